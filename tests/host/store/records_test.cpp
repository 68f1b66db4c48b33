/*
 * Checks the order, position, buffers and statuses of single record operations, mostly through two
 * handles, file and theirs, on the same data. The handles keep a position that later steps,
 * updates and erases start from, so the order of calls within a test matters. Most answers are
 * compared as text, where "status 9" stands for a search or step that ran off the end and "status
 * 4" for a key that was not found.
 */
#include "fixture.h"

namespace vermalia::testing {
namespace {

TEST_F(Store, KeysCompareAsUnsignedBytesAndDuplicatesComeInInsertionOrder) {
  fill({"30 aB", "\xF1x bA", "10 aB", "\xFF\xFF \xFF\xFF", "20 aB"});
  // With signed characters \xF1 and \xFF would sort before the digits. Key 1 takes the two letters
  // in swapped order, so "30 aB" has the key Ba, and the three records that share it come as
  // inserted: 30, 10, 20.
  EXPECT_EQ(file.scan(0), "10 aB,20 aB,30 aB,\xF1x bA,\xFF\xFF \xFF\xFF,");
  EXPECT_EQ(file.scan(1), "\xF1x bA,30 aB,10 aB,20 aB,\xFF\xFF \xFF\xFF,");
  EXPECT_EQ(file.get(get_equal, "Ba", 1), "30 aB");
  EXPECT_EQ(file.get(get_greater, "Ab", 1), "30 aB");
  EXPECT_EQ(file.get(get_greater, "\xFF\xFF", 1), "status 9");
  EXPECT_EQ(file.get(get_greater_or_equal, "11"), "20 aB");
  EXPECT_EQ(file.get(get_last, "", 1), "\xFF\xFF \xFF\xFF");
  // Backwards the duplicates come in reverse, so the last inserted of the three, 20, is met first.
  EXPECT_EQ(file.get(get_previous, "", 1), "20 aB");
}

TEST_F(Store, ReadingGoesOnFromTheRecordLastReached) {
  fill({"10 cA", "30 bA", "50 aA", "70 dA", "20 eA"});
  // The position is on 20, the last record inserted. By key 1 the order is 50, 30, 10, 70, 20, so
  // the step after 30 gives 10.
  EXPECT_EQ(file.get(get_next), "30 bA") << "after an insert";
  EXPECT_EQ(file.get(get_next, "", 1), "10 cA") << "in another key's order";
  EXPECT_EQ(file.call(unlock), Status::ok);
  EXPECT_EQ(file.update("60 cA"), Status::ok);
  EXPECT_EQ(file.get(get_previous), "50 aA") << "after an update of the key";
  EXPECT_EQ(file.call(erase, 1), Status::ok);
  EXPECT_EQ(file.call(erase), Status::no_current_record);
  EXPECT_EQ(file.get(get_next), "60 cA") << "after a delete";
  EXPECT_EQ(file.get(get_equal, "99"), "status 4");
  // The failed search leaves no record to update, yet the place at 60 is kept, and the next step
  // goes on to 70.
  EXPECT_EQ(file.update("99 zZ"), Status::no_current_record);
  EXPECT_EQ(file.get(get_next), "70 dA") << "after a failed search";
  EXPECT_EQ(file.get(get_next), "status 9");
  EXPECT_EQ(theirs.insert("80 aA"), Status::ok);
  EXPECT_EQ(file.get(get_next), "80 aA") << "after the end";
}

TEST_F(Store, AScanSeesWhatOthersWriteAheadOfIt) {
  fill({"10", "20", "30", "40", "50", "60", "70"});
  file.get(get_first);
  EXPECT_EQ(file.get(get_next), "20");
  EXPECT_EQ(theirs.insert("25"), Status::ok);
  EXPECT_EQ(file.get(get_next), "25");
  auto second = opened(user);
  user.begin();
  second.get(get_equal, "30");
  second.call(erase);
  EXPECT_EQ(file.get(get_next), "40");
  second.insert("55");
  EXPECT_EQ(file.get(get_next), "50");
  // The abort brings 30 back and takes 55 away. The scan stands on 50, so it passes neither and
  // goes on to 60.
  user.abort();
  EXPECT_EQ(file.get(get_next), "60");
}

TEST_F(Store, ARecordThatReplacesTheLastOneComesAfterItAmongDuplicates) {
  fill({"10 aA", "20 aA"});
  EXPECT_EQ(file.call(erase), Status::ok);
  // The new record must not take over the erased one's place among the duplicates, or the scan
  // would count it as already passed.
  EXPECT_EQ(theirs.insert("30 aA"), Status::ok);
  EXPECT_EQ(file.get(get_next, "", 1), "30 aA");
}

TEST_F(Store, BuffersGetTheKeysOwnLengthAndNothingOnFailure) {
  file.key = "....";
  EXPECT_EQ(file.write(insert, "10 aB", 1), Status::ok);
  EXPECT_EQ(file.key, "Ba..");
  EXPECT_EQ(file.write(update, "11 aB", 0), Status::ok);
  EXPECT_EQ(file.key, "11..");

  file.record = "mine....++";
  for (const auto get : {get_equal, get_greater, get_greater_or_equal, get_next, get_previous}) {
    file.key = "zz..";
    EXPECT_NE(file.call(get), Status::ok);
    // Joining both buffers checks them at once: a failed read may write neither the record nor the
    // key.
    EXPECT_EQ(file.record + file.key, "mine....++zz..");
  }
  EXPECT_EQ(file.call(get_first, 1), Status::ok);
  // Both buffers are longer than needed. The record fills its 8 bytes, padded with spaces, and the
  // key its 2, and what lies behind them stays.
  EXPECT_EQ(file.record + file.key, "11 aB   ++Ba..");
}

TEST_F(Store, TheRecordWinsWhenItIsAlsoTheKeyBuffer) {
  std::string both = "10 aB  x";
  EXPECT_EQ(user.call(insert, file.block, both, both, 1), Status::ok);
  // An insert hands back the key, here Ba. Written over the shared buffer after the record, it
  // would leave "Ba aB  x".
  EXPECT_EQ(both, "10 aB  x");
  both = "Ba......";
  EXPECT_EQ(user.call(get_equal, file.block, both, both, 1), Status::ok);
  EXPECT_EQ(both, "10 aB  x");
}

TEST_F(Store, ARecordChangedSinceItWasReadIsAConflictUntilReadAgain) {
  fill({"10 aA"});
  theirs.get(get_first);
  EXPECT_EQ(theirs.update("10 bB"), Status::ok);
  EXPECT_EQ(file.call(erase), Status::conflict);
  // The first conflict does not refresh what the handle holds, so a retry without a new read is
  // refused as well.
  EXPECT_EQ(file.write(update, "10 cC", 1), Status::conflict);
  EXPECT_EQ(file.get(get_equal, "10"), "10 bB");
  EXPECT_EQ(file.write(update, "10 cC", 1), Status::ok);
  EXPECT_EQ(theirs.scan(1), "10 cC,");
  EXPECT_EQ(theirs.call(erase), Status::ok);
  // A record that another has erased since is also a conflict, not a missing current record.
  EXPECT_EQ(file.update("10 dD"), Status::conflict);
}

TEST_F(Store, BadRequestsGetAStatusAndChangeNothing) {
  EXPECT_EQ(file.call(get_next), Status::no_current_record);
  EXPECT_EQ(file.update("10"), Status::no_current_record);
  fill({"10 aA"});
  std::string record = "20 bB   ";
  std::string key = "20";
  for (const int operation : {-1, 10, 11, 15, 105, 32767}) {
    EXPECT_EQ(user.call(Operation{operation}, file.block, record, key, 0),
              Status::invalid_operation);
  }
  for (const auto operation : {insert, update, get_equal, get_first}) {
    const auto call = [&](Bytes data, Bytes value, int key_number, int length) {
      return user.call(operation, file.block, data, value, key_number, length);
    };
    EXPECT_EQ(call(record, key, 2, 8), Status::invalid_key_number);
    EXPECT_EQ(call(record, key, -1, 8), Status::invalid_key_number);
    EXPECT_EQ(call(record, key, 0, 7), Status::data_buffer_too_short);
    EXPECT_EQ(call(record, key, 0, -8), Status::data_buffer_too_short);
    // Here the stated length is right but the buffer holds 7 bytes, so both the length and the
    // real size have to be checked.
    EXPECT_EQ(call(Bytes(record).first(7), key, 0, 8), Status::data_buffer_too_short);
    EXPECT_EQ(call({}, key, 0, 8), Status::data_buffer_too_short);
    EXPECT_EQ(call(record, Bytes(key).first(1), 0, 8), Status::key_buffer_too_short);
  }
  EXPECT_EQ(record + key, "20 bB   20");
  EXPECT_EQ(file.scan(), "10 aA,");
}

}  // namespace
}  // namespace vermalia::testing
