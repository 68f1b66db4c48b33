/*
 * Makes table and file calls of a transfer fail and checks three things afterwards: the report
 * lines, what is left in the source copies, and what reached the registration table. The single
 * tests each set up one particular failure and compare the exact reports. The sweep repeats a
 * whole deposit transfer with one storage call after another failing, runs it again without the
 * failure, and finishes with a loan payment. Since each registration carries its own amount, a
 * lost one and a doubled one can both be told from the amounts in the table.
 */
#include "registration/transfer/transfer_fixture.h"
#include "support/sweep.h"

namespace vermalia::testing {
namespace {

using ::testing::AnyOf;
using ::testing::Contains;
using ::testing::IsSubsetOf;
using ::testing::IsSupersetOf;
using TransferFailureTest = TransferTest;

// The fixture stores operation types for savings deposits and loan payments only, so the type of a
// counter payment is not found and the run ends before it touches the station copy.
TEST_F(TransferFailureTest, AnUnknownOperationLeavesTheStationCopy) {
  at_station({deposit(100)});
  user.call(kFull, caller_operation(kCounterPayment));
  EXPECT_THAT(watch.reports, ElementsAre("OGATA01 5 4"));
  EXPECT_THAT(amounts_of(left_at_station()), ElementsAre(100));
}

TEST_F(TransferFailureTest, ATableThatIsNotOpenIsNotAtItsEnd) {
  at_station({deposit(100), deposit(200)});
  // A report line reads table, operation, status: here 9 for get_greater_or_equal and 3 for
  // not_open. The first run stops at its opening search and takes nothing. The second stores and
  // removes 100 before its get_next fails, which leaves 200. Had not_open been taken for the end
  // of the table, neither run would have reported anything.
  watch.answer_record_manager(Operation::get_greater_or_equal, Status::not_open);
  transfer_payment();
  watch.answer_record_manager(Operation::get_next, Status::not_open);
  transfer_payment();
  EXPECT_THAT(watch.reports, ElementsAre("OVRMA01A 9 3", "OVRMA01A 6 3"));
  EXPECT_THAT(amounts_of(left_at_station()), ElementsAre(200));
}

TEST_F(TransferFailureTest, AnInsertThatNeverSucceedsIsReportedOnce) {
  at_station({deposit(100)});
  watch.answer_record_manager(Operation::insert, Status::disk_full);
  transfer_payment();
  // A taken key normally moves the time on and tries again. With the duplicate answer repeated
  // this often, no later time helps, so the transfer has to give up by itself, report once and
  // keep the registration at the station.
  watch.answer_record_manager(Operation::insert, Status::duplicate_key, 1'000'000);
  transfer_payment();
  EXPECT_THAT(watch.reports, ElementsAre("OVRMA01 2 18", "OVRMA01 2 5"));
  EXPECT_THAT(left_at_station(), ElementsAre(deposit(100)));
}

TEST_F(TransferFailureTest, AnUnreadableAccountReturnsAtOnce) {
  at_station({deposit(100)});
  user.common().set(CommonArea::command_text, "BUSCA VERMAL");
  user.common().set(CommonArea::integration_command, "SI GRABA INTEGRA5");
  // The account is read before any registration is moved. The early return is seen from what stays
  // as it was: the integration command, which a completed full transfer blanks, and the usage log,
  // whose last entry is not the transfer's.
  watch.answer_table("OBINA02", Operation::get_equal, Status::io_error);
  transfer_deposit();
  EXPECT_THAT(watch.reports, ElementsAre("OBINA02 5 2"));
  EXPECT_EQ(trim_right(user.common()[CommonArea::integration_command]), "SI GRABA INTEGRA5");
  EXPECT_NE(trim_right(user.usage_log().back()[UsageRecord::program_tag]), "Ovrmr03r");

  // Under "BUSCA VERMAL" a store to the station's table lands in the registration table. 200
  // turning up there, with the station copy still present, shows that the command was put back on
  // the way out.
  user.store(kStationRegistrations, deposit(200));  // the command holds again
  EXPECT_THAT(amounts_of(stored()), ElementsAre(200));
  EXPECT_TRUE(has_station_copy());
}

TEST_F(TransferFailureTest, ADamagedAccountCopyKeepsBothCopies) {
  at_station({deposit(1)});
  in_account_copy({deposit(100)});
  // Overwrites the first of the copy's two files with bytes that are no valid content. The
  // station's own registration must not be stored in its place: a copy that cannot be read is not
  // the same as one without registrations.
  write_file(installation.place_of(R"(C:\qort\sistemas\temp)") / account_files()[0],
             std::string(5000, 'x'));
  transfer_deposit();
  EXPECT_THAT(watch.reports, ElementsAre("ACCTCOPY 12 2"));
  EXPECT_EQ(account_files().size(), 2);
  EXPECT_THAT(amounts_of(left_at_station()), ElementsAre(1));
  EXPECT_THAT(stored(), IsEmpty());
}

// Every storage call of a transfer fails in turn, and the transfer is then run once more.
enum class Source { station, station_beside_empty_copy, account_copy };

// One program on one road. `name` becomes the suffix of the test's name, so it may hold only
// letters, digits and underscores.
struct Sweep {
  std::string_view name;
  std::string_view program;
  Source source;
  bool failed_deletes_take_effect = false;
};

// Tells registrations apart by beneficiary as well as by amount: customer 7 for the transferred
// ones, 8 for those made out for the co-holder, 9 for the loan payment that waits.
class TransferSweep : public ::testing::TestWithParam<Sweep> {
 protected:
  // Already in the registration table before the transfer, with form mark 'N', so that the marks
  // pass has something to change.
  static constexpr int kEarlier = 10;
  static constexpr int kStandIn = 1;  // the station's own record of what the account copy holds
  static constexpr int kWaiting = 2;  // a loan payment for customer 9, left at the station

  static bool is_savings_road() { return GetParam().source == Source::account_copy; }

  // Three registrations, the first of which starts a marks pass, and a co-holder.
  static void prepare(Teller& teller) {
    const std::vector<R> entered{accumulation(deposit(100), 'S', kDay), deposit(200), deposit(300)};
    // Module code 4 belongs to another operation than the deposit. On the savings road this
    // registration must outlast the deposit runs and be stored by the payment at the end.
    R waiting = with(deposit(kWaiting), R::module_code, 4);
    cast(waiting, Role::beneficiary, customer(9));
    store(teller.user.context(), accumulation(deposit(kEarlier), 'N'), customer(8),
          co_holders_of(teller.account, {customer(8)}));
    teller.at_station({waiting});
    teller.at_station(is_savings_road() ? std::vector{deposit(kStandIn)} : entered);
    if (is_savings_road()) teller.in_account_copy(entered);
    if (GetParam().source == Source::station_beside_empty_copy) teller.in_account_copy({});
    teller.watch.failed_deletes_take_effect = GetParam().failed_deletes_take_effect;
  }

  static std::vector<int> amounts_for(Teller& teller, int beneficiary) {
    std::vector<R> registrations = teller.stored();
    std::erase_if(registrations, [&](const R& each) {
      return each.document(Role::beneficiary) !=
             customer(beneficiary)[CustomerRecord::first_document];
    });
    return amounts_of(registrations);
  }

  // A source could not be deleted from. On the savings road the station copy is one too, and it is
  // cleared only once the account copy has been read to its end.
  static bool may_store_twice(const Fault& fault, const std::vector<int>& stored_by_first_run) {
    // 300 is the last of the entered registrations. If the first run stored it, the account copy
    // had been read through, and a failing search from then on belongs to the clearing of the
    // station copy.
    const bool was_clearing_station = is_savings_road() &&
                                      std::ranges::count(stored_by_first_run, 300) == 1 &&
                                      is_one_of(fault.what(), {"read next file", "_BTRV 9"});
    return was_clearing_station || is_one_of(fault.what(), {"_BTRV 4", "delete from file"});
  }

  // Only a failure of the co-holder's own read or insert skips one, and none is stored twice.
  static void expect_co_holders(Teller& teller) {
    // Co-holders get registrations only from the full program on the savings road. Two instead of
    // three is accepted only with a single report, either of the co-holder's read or of the
    // insert; a size other than two must be exactly 100, 200 and 300.
    const std::vector<int> amounts = amounts_for(teller, 8);
    if (GetParam().program != kFull || !is_savings_road()) {
      EXPECT_THAT(amounts, IsEmpty());
    } else if (amounts.size() == 2) {
      EXPECT_THAT(amounts, IsSubsetOf({100, 200, 300}));
      EXPECT_THAT(teller.watch.reports, ElementsAre(AnyOf("OKTUA01 5 2", "OVRMA01 2 2")));
    } else {
      EXPECT_THAT(amounts, UnorderedElementsAre(100, 200, 300));
    }
  }
};

TEST_P(TransferSweep, NothingIsLost) {
  // Each round builds its own Teller, so nothing of one failure carries over into the next.
  const auto struck = sweep_failures([](Fault& fault) {
    Teller teller;
    prepare(teller);
    const auto run = [&] { teller.transfer_deposit(GetParam().program); };
    if (!fault.strikes(teller.watch, run)) return;
    // Both values have to be taken before the second run, which may add reports and registrations
    // of its own.
    const bool was_reported = !teller.watch.reports.empty();
    const std::vector<int> by_first_run = amounts_for(teller, 7);
    run();
    const std::vector<int> amounts = amounts_for(teller, 7);
    teller.transfer_payment(GetParam().program);

    const std::vector<int> waited = amounts_for(teller, 9);
    EXPECT_THAT(amounts, IsSupersetOf({kEarlier, 100, 200, 300}));
    EXPECT_THAT(waited, Contains(kWaiting));
    EXPECT_LE(amounts_for(teller, 7).size() + waited.size(),
              may_store_twice(fault, by_first_run) ? 6 : 5);
    expect_co_holders(teller);
    // A first run that reported nothing must already have stored everything, so the second may not
    // have added to it.
    EXPECT_TRUE(was_reported || amounts == by_first_run) << "the run stopped without a word";
    EXPECT_FALSE(teller.user.context().error_flagged());
    EXPECT_FALSE(teller.has_station_copy());
  });
  // Guards against a sweep that passes because it never reached these calls.
  EXPECT_THAT(struck, IsSupersetOf({"OGATA01 5", "OBINA02 5", "_BTRV 3", "_BTRV 4"}));
  if (is_savings_road()) {
    // One deletion for each of the three registrations in the account copy.
    EXPECT_THAT(struck, Contains("delete from file").Times(3));
  }
}

INSTANTIATE_TEST_SUITE_P(
    BothProgramsOnBothRoads, TransferSweep,
    ::testing::Values(Sweep{"FullStation", kFull, Source::station},
                      Sweep{"FullSavings", kFull, Source::account_copy},
                      Sweep{"FullSavingsWithLateFailures", kFull, Source::account_copy, true},
                      Sweep{"ReducedStation", kReduced, Source::station_beside_empty_copy},
                      Sweep{"ReducedSavings", kReduced, Source::account_copy}),
    [](const auto& each) { return std::string(each.param.name); });

}  // namespace
}  // namespace vermalia::testing
