// How a scan ends: quietly, or cut short and saying so.
#include <set>

#include "monitoring/scan/scan_fixture.h"
#include "suite/transaction.h"
#include "support/sweep.h"

namespace vermalia::testing {
namespace {

using ::testing::HasSubstr;

constexpr std::string_view kTooLarge = "No termino: una suma tiene mas de 15 digitos";

// Each completion notice as "server recipient body".
Texts completion_notices(Scene& scene) {
  Texts notices;
  for (const Texts& mail : scene.user.watch().mails) {
    // Notices of cases go through the same list of mails; the subject tells the two kinds apart.
    if (trim(mail.at(9)) != "Confirmando la culminacion del procesamiento de su solicitud")
      continue;
    notices.push_back(concat(mail[2], ' ', mail[4], ' ', trim(mail[11])));
  }
  return notices;
}

TEST(ScanRun, EndsSilentlyWithoutParameters) {
  // The parameters belong to another institution than the one scanned, so the scan finds none and
  // does nothing, without flagging an error.
  Scene scene(with(scan_parameters(), Parameters::institution_code, "0002"));
  scene.add(deposit(scene.account, kDay, kUnusual));
  scene.scan();
  EXPECT_THAT(scene.cases(), IsEmpty());
  EXPECT_FALSE(scene.is_flagged());
  EXPECT_THAT(scene.user.watch().mails, IsEmpty());
}

TEST(ScanRun, OnlyAnUpperCaseRSkipsTheCollection) {
  Scene scene;
  scene.add(deposit(scene.account, kDay, kUnusual));
  // This run must come first. After a run that collects, the case would already exist and its
  // absence could not be tested.
  scene.scan("20260301", "20260331", "R");
  EXPECT_THAT(scene.cases(), IsEmpty());
  scene.scan("20260301", "20260331", "r");
  EXPECT_THAT(scene.cases(), SizeIs(1));
}

TEST(ScanRun, AFlagPassedInEndsItAfterTheLoansWithOneNoticeToTheLastAddress) {
  Scene scene(with(scan_parameters(), Parameters::mail_recipients[2], "tercero@example.org"));
  scene.add(loan_payment(scene.loan, kDay, kUnusual));
  scene.user.context().flag_error();
  // The digits start at position 90 of the text. The notice ends with 7, so it carries 98
  // characters, and the long run of blanks shrinks to three.
  scene.user.common().set(CommonArea::message_text,
                          padded("", 90).replace(0, 1, "a") + "0123456789");
  // The reads are counted beforehand, because setting up the scene may already have used the
  // table.
  const int savings_reads = scene.user.watch().calls_of("OBINA04");
  scene.scan();
  EXPECT_THAT(scene.cases(), IsEmpty());
  EXPECT_EQ(scene.user.watch().calls_of("OBINA04"), savings_reads);
  EXPECT_THAT(completion_notices(scene),
              ElementsAre("correo tercero@example.org El proceso   solicitado a   01234567"));
}

TEST(ScanRun, OnlyTheEndOfATableOrOneThatIsNotOpenEndsACollection) {
  struct Row {
    std::string_view table;
    Operation operation;
    Status status;
    std::string_view message;
  };
  // A table that is not open ends its own collection quietly, and the deposit still becomes a
  // case. Any other refusal, such as state 4 here, flags an error, and then not even the deposit
  // gets a case.
  for (const Row& row :
       std::vector<Row>{{"OBINA04", Operation::get_next, Status::not_open, ""},
                        {"OWAZA03", Operation::get_next, Status::not_open, ""},
                        {"OBINA04", Operation::get_next, Status::key_not_found,
                         "No termino: OBINA04 respondio con el estado 4"},
                        {"OPSAA58", Operation::get_greater_or_equal, Status::key_not_found,
                         "No termino: OPSAA58 respondio con el estado 4"}}) {
    Scene scene;
    scene.add(deposit(scene.account, kDay, kUnusual),
              contribution(scene.ana, Date(20260301), kCent));
    scene.user.watch().answer_table(row.table, row.operation, row.status);
    scene.scan();
    EXPECT_EQ(scene.message(), row.message);
    EXPECT_EQ(scene.is_flagged(), !row.message.empty());
    EXPECT_THAT(scene.cases(), SizeIs(row.message.empty() ? 1 : 0));
  }
}

TEST(ScanRun, ASumBeyondFifteenDigitsIsAFailure) {
  // Four of these exceed the largest amount by a little, while each one fits. With fifteen nines
  // as the largest, a quarter is 250,000,000,000,000 and four make a number of sixteen digits.
  // Being static, the constant needs no capture in the lambdas.
  static constexpr Money kQuarter = cents(Money::kLargestCents / 4 + 1);
  const std::vector<std::function<void(Scene&)>> overflows{
      [](Scene& scene) {  // of two movements with one key
        const auto payment = loan_payment(scene.loan, kDay, kLargest);
        scene.add(payment, payment);
      },
      [](Scene& scene) {  // of the amounts of one movement, each of which fits
        auto payment = loan_payment(scene.loan, kDay, kQuarter);
        auto& amounts = payment.group(LoanMovementRecord::amounts);
        for (const size_t place : {1, 2, 3}) amounts.set(MovementAmounts::amounts[place], kQuarter);
        scene.add(payment);
      },
      [](Scene& scene) {  // of a window
        scene.add(deposit(scene.account, kDay, kCent), remittance(scene.ana, kDay, kLargest));
      },
      [](Scene& scene) {  // of a line that lies in both windows
        // The deposit fits in either window, but its line adds it once for each, which doubles the
        // largest amount.
        scene.add(deposit(scene.account, kDay, kLargest));
      }};
  for (const auto& add_movements : overflows) {
    Scene scene;
    add_movements(scene);
    scene.scan();
    EXPECT_TRUE(scene.is_flagged());
    EXPECT_EQ(scene.message(), kTooLarge);
    EXPECT_THAT(scene.cases(), IsEmpty());
  }
}

TEST(ScanRun, EndsATransactionThatItFindsOpenButTriesOnlyTwice) {
  // Without refusals, the scan meets the caller's open transaction, ends it and succeeds at the
  // second try. Two refusals use up both tries, and the scan gives up with state 37.
  for (const int refusals : {0, 2}) {
    Scene scene;
    scene.add(deposit(scene.account, kDay, kUnusual));
    Transaction callers(scene.user.context());
    require(callers.begin());
    scene.user.watch().answer_table("TRANSAC", Operation::begin_concurrent_transaction,
                                    Status::transaction_active, refusals);
    scene.scan();
    EXPECT_THAT(scene.cases(), SizeIs(refusals == 0 ? 1 : 0));
    EXPECT_EQ(scene.message(),
              refusals == 0 ? "" : "No termino: TRANSAC respondio con el estado 37");
  }
}

TEST(ScanRun, AnErrorThatAnotherProgramFlagsDuringACaseUndoesItAndKeepsItsOwnText) {
  Scene scene;
  scene.add(deposit(scene.account, kDay, kUnusual));
  scene.user.watch().intercept("SDAXA62", [&](Arguments /*arguments*/) {
    // The text is set at the first call only. The completion notice looks up the same table later,
    // and by then the flag is up.
    if (!scene.is_flagged()) scene.user.common().set(CommonArea::message_text, "Disco lleno");
    scene.user.context().flag_error();
    return false;
  });
  scene.scan();
  EXPECT_THAT(scene.cases(), IsEmpty());
  EXPECT_TRUE(scene.is_flagged());
  EXPECT_THAT(completion_notices(scene), ElementsAre(HasSubstr("solicitado Disco lleno")));
}

// These failures cost a mail, a log entry, a profile, an office or a close, and stop nothing. The
// report tells on whose file the record manager failed.
bool is_survivable(std::string_view fault, const Texts& reports) {
  // The report, where there is one, names the file that really failed, so it goes before the
  // fault's own name. An empty name means that nothing failed. OKTUA12 is forgiven for one
  // operation alone, the other tables for any.
  const std::string_view failed = reports.empty() ? fault : reports.front();
  return failed.empty() || failed == "OKTUA12 1" ||
         is_one_of(failed.substr(0, failed.find(' ')),
                   {"SDAXA62", "INTEGRA1", "OVRMA41", "SDAXA05"});
}

void expect_whole_cases(Scene& scene, size_t count) {
  EXPECT_THAT(scene.cases(), SizeIs(count));
  EXPECT_THAT(scene.alerts(), SizeIs(count));
  EXPECT_THAT(scene.notices(), SizeIs(count));
  // The first two lines belong to the loan's case. The other three belong to the deposit's case,
  // whose windows also hold the loan payment of the day before. M lines show 14000000 because each
  // movement counts in both windows.
  const Texts whole{"I 20260310 004 7000000", "M 20260310 004 14000000", "M 20260310 004 14000000",
                    "I 20260311 003 7000000", "M 20260311 003 14000000"};
  // No case has no lines, one has two and two have five. A higher count makes at() throw.
  const size_t lines = std::array<size_t, 3>{0, 2, 5}.at(count);
  EXPECT_EQ(scene.line_summaries(), Texts(whole.begin(), whole.begin() + lines));
  const auto counters = scene.user.records_of<AlertSequenceRecord>(kCaseSequences);
  // The counter must match the cases stored, so a case that is undone also gives its number back.
  // Before the first case there is no counter record.
  EXPECT_EQ(
      counters.empty() ? 0 : counters[0][AlertSequenceRecord::last_key][AlertKey::sequence_counter],
      count);
}

TEST(ScanRun, WhateverFailsEveryCaseIsWholeOrAbsentAndAScanCutShortSaysSo) {
  std::set<size_t> counts_when_cut_short;
  sweep_failures([&](Fault& fault) {
    Scene scene;
    const Date later{20260312};
    // The remittance falls after both unusual movements, so it enters neither window and the
    // expected lines stay as listed.
    scene.add(loan_payment(scene.loan, kDay, kUnusual),
              deposit(scene.account, Date(20260311), kUnusual),
              remittance(scene.ana, later, kCent));
    fault.strikes(scene.user.watch(),
                  [&] { scan_period(scene.user.context(), Date(20260301), Date(20260331)); });
    // A scan that was not cut short must have stored both cases. One that was may have stored
    // fewer, but those must be complete.
    const size_t count = scene.is_flagged() ? scene.cases().size() : 2;
    expect_whole_cases(scene, count);
    // If removing a file is what fails, a work file may rightly be left behind.
    if (!fault.what().starts_with("remove")) {
      EXPECT_THAT(scene.installation.work_files(), IsEmpty());
    }
    // A failing file may be the mail's copy, which stops nothing, or a work file.
    if (!fault.what().ends_with("file")) {
      EXPECT_EQ(scene.is_flagged(), !is_survivable(fault.what(), scene.user.watch().reports));
    }
    if (!scene.is_flagged()) return;

    counts_when_cut_short.insert(count);
    EXPECT_NE(fault.what(), "remove file");
    EXPECT_THAT(scene.message(), HasSubstr("respondio con el estado"));
    // The addresses for the notice come from the parameters. If reading those fails, there is
    // nobody to write to.
    const bool has_parameters = !scene.message().starts_with("No termino: OVRMA32") &&
                                !scene.message().starts_with("No termino: OVRMA42");
    EXPECT_THAT(completion_notices(scene), SizeIs(has_parameters ? 1 : 0));

    // A flag still raised would end the next scan after the loans. Once it is cleared, the scan
    // must add just the missing cases and repeat none.
    scene.user.context().clear_error_flag();
    scene.scan();
    expect_whole_cases(scene, 2);
  });
  // Failures must have struck both before the first case and between the two. A scan that reports
  // an error although both cases are stored would add a 2 here and fail.
  EXPECT_THAT(counts_when_cut_short, ElementsAre(0, 1));
}

}  // namespace
}  // namespace vermalia::testing
