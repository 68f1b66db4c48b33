#include "suite/transaction.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "support/installation.h"
#include "tables/catalog_tables.h"
#include "tables/profile_records.h"

namespace vermalia::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::string_view kBegin = "01419";
constexpr std::string_view kEnd = "00020";
constexpr std::string_view kAbort = "00021";

class TransactionTest : public ::testing::Test {
 protected:
  TransactionTest() {
    user.watch().intercept("TRANSAC", [this](Arguments arguments) {
      sent.emplace_back(arguments.as<OperationArgument>(1).text());
      const auto refusal = refusals.find(sent.back());
      if (refusal == refusals.end()) return false;
      arguments.as<StatusArgument>(2) = static_cast<int>(refusal->second);
      return true;
    });
  }

  void store(std::string_view institution) {
    InstitutionSwitchRecord record;
    record.set(InstitutionSwitchRecord::institution_code, institution);
    user.store(kInstitutionSwitches, record);
  }

  std::vector<std::string> stored() {
    std::vector<std::string> institutions;
    for (const auto& record : user.records_of<InstitutionSwitchRecord>(kInstitutionSwitches)) {
      institutions.emplace_back(record[InstitutionSwitchRecord::institution_code]);
    }
    return institutions;
  }

  // As the suite might, before it calls a process.
  void leave_a_transaction_open() {
    user.call("TRANSAC", OperationArgument(1419), StatusArgument(), KeyNumberArgument(0),
              OpenModeArgument(0));
    store("0009");
    sent.clear();
  }

  char error_flag() { return user.common()[CommonArea::error_flag]; }

  Installation installation;
  Workstation user{installation};
  std::vector<std::string> sent;
  std::map<std::string_view, Status> refusals;
  Transaction transaction{user.context()};
};

TEST_F(TransactionTest, KeepsWhatIsCommittedAndUndoesWhatIsLeft) {
  user.context().flag_error();
  for (const std::string_view institution : {"0001", "0002"}) {
    Transaction scoped(user.context());
    ASSERT_TRUE(scoped.begin());
    store(institution);
    if (institution == "0001") {
      EXPECT_TRUE(scoped.commit());
    }
  }
  EXPECT_THAT(stored(), ElementsAre("0001"));
  EXPECT_THAT(sent, ElementsAre(kBegin, kEnd, kBegin, kAbort));
  EXPECT_EQ(user.watch().releases_of("TRANSAC"), 4);
  EXPECT_EQ(error_flag(), '0');
}

TEST_F(TransactionTest, ARefusedEndAbortsAndSaysSo) {
  refusals[kEnd] = Status::disk_full;
  ASSERT_TRUE(transaction.begin());
  store("0001");

  const Result<> ended = transaction.commit();
  ASSERT_FALSE(ended);
  EXPECT_EQ(ended.error().status, Status::disk_full);
  EXPECT_EQ(error_flag(), '1');
  EXPECT_THAT(sent, ElementsAre(kBegin, kEnd, kAbort));
  EXPECT_THAT(stored(), IsEmpty());
}

TEST_F(TransactionTest, AnErrorFlaggedOnTheWayTurnsTheCommitIntoAnAbort) {
  ASSERT_TRUE(transaction.begin());
  user.context().flag_error();
  EXPECT_FALSE(transaction.commit());
  EXPECT_THAT(sent, ElementsAre(kBegin, kAbort));
}

TEST_F(TransactionTest, ABeginLeavesAnOpenTransactionToItsOwner) {
  leave_a_transaction_open();
  EXPECT_FALSE(transaction.begin());
  EXPECT_EQ(error_flag(), '1');
  transaction.abort();
  EXPECT_THAT(sent, ElementsAre(kBegin));
}

TEST_F(TransactionTest, WithTransactionsOffNothingIsSent) {
  user.common().set(CommonArea::transaction_switch, '2');
  user.context().flag_error();
  EXPECT_TRUE(transaction.take_over());
  EXPECT_EQ(error_flag(), '1');
  EXPECT_TRUE(transaction.begin());
  EXPECT_EQ(error_flag(), '0');
  EXPECT_TRUE(transaction.commit());
  transaction.abort();
  EXPECT_THAT(sent, IsEmpty());
}

TEST_F(TransactionTest, ATakeOverCommitsWhatItFindsOpen) {
  leave_a_transaction_open();
  EXPECT_TRUE(transaction.take_over());
  store("0001");
  transaction.abort();
  EXPECT_THAT(sent, ElementsAre(kBegin, kEnd, kBegin, kAbort));
  EXPECT_THAT(stored(), ElementsAre("0009"));
}

TEST_F(TransactionTest, ATakeOverAfterAnErrorAbortsWhatItFindsOpen) {
  leave_a_transaction_open();
  user.context().flag_error();
  EXPECT_TRUE(transaction.take_over());
  store("0001");
  EXPECT_TRUE(transaction.commit());
  EXPECT_THAT(sent, ElementsAre(kBegin, kAbort, kBegin, kEnd));
  EXPECT_THAT(stored(), ElementsAre("0001"));
}

TEST_F(TransactionTest, ATakeOverFailsWhenWhatItFoundCannotBeCommitted) {
  leave_a_transaction_open();
  refusals[kEnd] = Status::io_error;
  EXPECT_FALSE(transaction.take_over());
  EXPECT_EQ(error_flag(), '1');
  EXPECT_THAT(sent, ElementsAre(kBegin, kEnd, kAbort));
}

TEST_F(TransactionTest, ATakeOverTriesOnlyOnceMore) {
  leave_a_transaction_open();
  refusals[kBegin] = Status::transaction_active;
  EXPECT_FALSE(transaction.take_over());
  EXPECT_EQ(error_flag(), '1');
  transaction.abort();
  EXPECT_THAT(sent, ElementsAre(kBegin, kEnd, kBegin));
}

}  // namespace
}  // namespace vermalia::testing
