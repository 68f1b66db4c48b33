/*
 * Keeps the list of files in the `files` table and turns its rows into StoredFile values and back.
 * A lookup joins two columns: the description, and the key numbers that it cannot hold. Files
 * created inside a transaction are also remembered in `created_`, so that their rows can be
 * inserted again after a roll-back, and removing a file takes it off that list.
 */
#include "host/store/catalog.h"

#include <utility>

#include "host/store/file_description.h"
#include "host/store/key_entry.h"

namespace qort {
namespace {

// Drawn, not counted: a counter would go back with a roll-back, and hand the id of a file that
// outlives the roll-back to another.
int64_t new_file_id() {
  std::array<char, StoredId::kWidth> bits{};
  sqlite3_randomness(bits.size(), bits.data());
  return StoredId::read(as_text(bits)) / 2;  // so that the id after it fits an entry too
}

Status read_listing(const Statement& row, StoredFile& file) {
  const auto described = read_description(row.bytes(1));
  const std::string_view key_numbers = row.bytes(2);
  if (!described || described->keys.size() != key_numbers.size()) return Status::io_error;

  file = {row.integer(0), {.record_length = described->record_length}};
  // A described key carries its position, which picks its real number: with key numbers 0 and 5,
  // the second key reads as 1 and becomes 5.
  for (Key key : described->keys) {
    key.number = static_cast<unsigned char>(key_numbers[key.number]);
    file.layout.keys.push_back(key);
  }
  return Status::ok;
}

template <class Name>
Status look_up(Statement& query, Name name, StoredFile& file) {
  const auto read = [&] { return read_listing(query, file); };
  return query.first_row(Status::file_not_found, read, name);
}

}  // namespace

Status Catalog::find(std::string_view place, StoredFile& file) {
  return look_up(by_place_, place, file);
}

Status Catalog::find(int64_t id, StoredFile& file) { return look_up(by_id_, id, file); }

Status Catalog::create(std::string_view place, const FileLayout& layout) {
  const CreateOptions options{.record_length = static_cast<int>(layout.record_length)};
  Listing listing{new_file_id(), std::string(place), describe_file(layout, options)};
  for (const Key& key : layout.keys) listing.key_numbers += static_cast<char>(key.number);
  // Reading the description back refuses a layout that a later find could not read.
  if (!read_description(listing.description)) return Status::invalid_description;

  // A file that is there already is no reason to wait for the turn to write.
  if (StoredFile file; find(place, file) == Status::ok) return Status::file_exists;
  const Status status = add(listing);
  // Outside a transaction no later roll-back can undo the row, so nothing is remembered.
  if (status == Status::ok && database_.in_transaction()) created_.push_back(std::move(listing));
  return status;
}

Status Catalog::add(const Listing& listing) {
  return database_.write(listing.id, [&] {
    return add_.change(Status::file_exists, listing.id, listing.place, listing.description,
                       listing.key_numbers);
  });
}

Status Catalog::remove(const StoredFile& file) {
  ++removals_;
  // Otherwise a roll-back would bring back a file that was both created and removed in the
  // transaction.
  std::erase_if(created_, [&](const Listing& listing) { return listing.id == file.id; });
  const KeyEntry first(file.id);
  const KeyEntry beyond(file.id + 1);
  return database_.write(file.id, [&] {
    Status status = remove_file_.change(Status::file_not_found, file.id);
    // Records go before keys, because this delete finds them through the keys.
    if (status == Status::ok) status = remove_records_.run(first.start(), beyond.start());
    return status == Status::ok ? remove_keys_.run(first.start(), beyond.start()) : status;
  });
}

Status Catalog::restore_created_files() {
  // The list is emptied first, so after a failure the files not yet reached are forgotten, and a
  // second call adds nothing.
  for (const Listing& listing : std::exchange(created_, {})) {
    const Status status = add(listing);
    if (status != Status::ok && status != Status::file_exists) return status;
  }
  return Status::ok;
}

}  // namespace qort
