// The record manager against a plain list of rows, over long seeded random sequences.
#include <map>
#include <random>

#include "fixture.h"

namespace vermalia::testing {
namespace {

// Key 0 allows duplicates, key 1 is unique and comes after it, key 2 has long runs of duplicates.
constexpr FileLayout kModelLayout{
    {}, 6, {primary_key_with_duplicates(2), {1, {{3, 1}, {1, 2}}, false}, {2, {{4, 1}}, true}}};

// The record "abcdef" yields "ab" for key 0, "dbc" for key 1 and "e" for key 2. This repeats the
// segments of kModelLayout by hand, so the two must change together. The last byte belongs to no
// key.
std::string key_of(const std::string& record, int key) {
  const std::string values[] = {
      {record[0], record[1]}, {record[3], record[1], record[2]}, {record[4]}};
  return values[key];
}

using Row = std::pair<int, std::string>;  // the order of insertion, and the record
using Rows = std::map<int, std::string>;
using Place = std::pair<std::string, int>;

// Orders rows by key value, then by insertion among duplicates. Key 1 takes 0 instead: a record
// inserted with the value of an erased one, on which a handle still stands, then counts as the
// same place and not as the next.
Place place_of(const Row& row, int key) {
  return {key_of(row.second, key), key == 1 ? 0 : row.first};
}

// What one open file should answer. The position is a copy that outlives an erase, so steps go on
// from where the record stood, while has_current alone decides whether an update or erase may act.
struct ModelHandle {
  std::optional<Row> position;
  bool has_current = false;

  Status move_to(const Row& row) {
    position = row;
    has_current = true;
    return Status::ok;
  }

  Status get(const Rows& rows, Operation operation, int key, const std::string& value) {
    const bool steps = operation == get_next || operation == get_previous;
    if (steps && !position) return Status::no_current_record;
    // Sorted by place, so the answer is the first entry, or the last when going backward. Strings
    // compare their bytes as unsigned, which puts \x80 after \x7F.
    std::map<Place, Row> found;
    for (const Row row : rows) {
      const Place place = place_of(row, key);
      if ((operation == get_equal && place.first != value) ||
          (operation == get_greater && place.first <= value) ||
          (operation == get_greater_or_equal && place.first < value) ||
          (operation == get_next && place <= place_of(*position, key)) ||
          (operation == get_previous && place >= place_of(*position, key))) {
        continue;
      }
      found[place] = row;
    }
    // A search that finds nothing takes away the current record but not the position. A step past
    // either end changes neither.
    if (!steps) has_current = false;
    if (found.empty()) return operation == get_equal ? Status::key_not_found : Status::end_of_file;
    const bool backward = operation == get_last || operation == get_previous;
    return move_to(backward ? found.rbegin()->second : found.begin()->second);
  }

  Status store(Rows& rows, const Row& row) {
    for (const auto& [order, record] : rows) {
      // The row's own number is passed over, so an update may keep its unique key. A refusal
      // leaves the rows and the position untouched.
      if (order != row.first && key_of(record, 1) == key_of(row.second, 1)) {
        return Status::duplicate_key;
      }
    }
    rows[row.first] = row.second;
    return move_to(row);
  }

  Status perform(Rows& rows, Operation operation, int key, const Row& given) {
    if (operation == insert) return store(rows, given);
    if (operation != update && operation != erase) {
      return get(rows, operation, key, key_of(given.second, key));
    }
    if (!has_current) return Status::no_current_record;
    const auto stored = rows.find(position->first);
    // The copy shows whether another handle, or an abort, has changed or removed the record since
    // this one read it.
    if (stored == rows.end() || stored->second != position->second) return Status::conflict;
    // An updated record keeps its insertion number, and with it its rank among duplicates.
    if (operation == update) return store(rows, {position->first, given.second});
    rows.erase(stored);
    has_current = false;
    return Status::ok;
  }
};

class Model : public ::testing::TestWithParam<unsigned> {
 protected:
  struct Party {
    RecordManagerFile file;
    ModelHandle model;
    int key = 0;
  };

  bool one_in(unsigned count) { return random() % count == 0; }
  Party& any_party() { return parties[random() % parties.size()]; }

  std::string random_record() {
    std::string record(kModelLayout.record_length, ' ');
    // Five byte values on both sides of the signed boundary, zero included. Three bytes make key
    // 1, so at most 5 * 5 * 5 = 125 rows can exist and inserts often meet a duplicate.
    for (char& byte : record) byte = "\0a\x7F\x80\xFF"[random() % 5];
    return record;
  }

  void begin_or_finish() {
    if (!in_transaction) {
      ASSERT_EQ(user.begin(), Status::ok);
      before_transaction = rows;
    } else if (one_in(2)) {
      ASSERT_EQ(user.end(), Status::ok);
    } else {
      ASSERT_EQ(user.abort(), Status::ok);
      // The rows go back first, because aborted() looks in them for the records that vanished.
      rows = before_transaction;
      aborted();
    }
    in_transaction = !in_transaction;
  }

  // Where a rolled-back record would stand among duplicates inserted later is left open.
  void aborted() {
    for (Party& party : parties) {
      if (party.model.position && !rows.contains(party.model.position->first)) {
        party.file.open(kPath);
        party.model = {};
      }
    }
  }

  void compare(Party& party, Operation operation, const std::string& given) {
    const bool is_shut_out = in_transaction && &party.file.user == &colleague;
    // During the transaction the colleague only reads, and is held to the rows from before it. The
    // comparison needs insert and update to be numbered below erase, and the reads above it.
    if (is_shut_out && operation <= erase) return;
    party.file.record = given;
    party.file.key = key_of(given, party.key);

    // The call number doubles as the insertion number, so later inserts sort after earlier ones.
    const Status expected = party.model.perform(is_shut_out ? before_transaction : rows, operation,
                                                party.key, {++calls, given});
    ASSERT_EQ(party.file.call(operation, party.key), expected) << "call " << calls;
    // After a failure or an erase, the record and key buffers must still hold what was passed in.
    const bool delivers = expected == Status::ok && operation != erase;
    const std::string& record = delivers ? party.model.position->second : given;
    ASSERT_EQ(party.file.record + party.file.key, record + key_of(record, party.key));
  }

  // Such searches are answered from what was read ahead. That must not outlast any write or abort,
  // and must leave the position that a step, an update or a delete expects.
  void search_upwards(Party& party) {
    constexpr Operation kSearches[] = {get_equal, get_greater, get_greater_or_equal};
    constexpr Operation kWrites[] = {insert, update, erase};
    std::vector<std::string> sought(40);
    std::ranges::generate(sought, [this] { return random_record(); });
    std::ranges::sort(sought, {}, [&](const auto& record) { return key_of(record, party.key); });
    for (const std::string& record : sought) {
      compare(party, kSearches[random() % std::size(kSearches)], record);
      if (one_in(4)) compare(party, one_in(4) ? get_previous : get_next, record);
      if (one_in(8)) compare(any_party(), kWrites[random() % std::size(kWrites)], random_record());
      if (one_in(30)) begin_or_finish();
    }
  }

  std::mt19937 random{GetParam()};
  TemporaryFolder folder;
  RecordManagerUser user{folder.path()};
  RecordManagerUser colleague{folder.path()};
  Status created = user.create(kPath, kModelLayout);
  // The first two share a user, and so its transaction; the third sees only what is committed.
  // They open the file that the member above creates, so the order of declaration matters.
  std::array<Party, 3> parties{{{opened(user)}, {opened(user)}, {opened(colleague)}}};
  Rows rows;
  Rows before_transaction;
  bool in_transaction = false;
  int calls = 0;
};

TEST_P(Model, AgreesWithTheRecordManager) {
  constexpr Operation kMix[] = {insert,   insert,    update,      erase,
                                get_next, get_next,  get_next,    get_previous,
                                get_last, get_first, get_greater, get_greater_or_equal,
                                get_equal};
  // A failed ASSERT leaves only the function it stands in, so the loop checks for failures itself.
  while (calls < 12000 && !HasFailure()) {
    if (one_in(40)) begin_or_finish();
    Party& party = any_party();
    if (one_in(5)) party.key = static_cast<int>(random() % 3);
    const Operation operation = kMix[random() % std::size(kMix)];
    const bool scans = operation == get_next || operation == get_previous;
    for (auto times = scans ? 1 + random() % 6 : 1; times > 0; --times) {
      compare(party, operation, random_record());
    }
    if (one_in(20)) search_upwards(party);
  }
  // Guards against a run that agreed only because the file stayed almost empty.
  EXPECT_GT(rows.size(), 20U);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Model, ::testing::Values(1, 2, 3, 4));

}  // namespace
}  // namespace vermalia::testing
