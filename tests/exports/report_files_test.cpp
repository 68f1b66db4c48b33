// What all five exports do with their files, above all when something fails.
#include <set>

#include "exports/fixture.h"
#include "support/sweep.h"

namespace vermalia::testing {
namespace {

using ::testing::Contains;
using ::testing::IsSubsetOf;

// Two payments with their alert details and a charge are stored before each test. `header` is
// declared last but is ready when the constructor body runs, since members are initialised first.
class ReportFiles : public Exports {
 protected:
  ReportFiles() {
    for (const int day : {2, 3}) {
      LoanMovementRecord movement = loan_payment(loan, Date::of(2026, 3, day), units(40'000));
      movement.set(LoanMovementRecord::movement_class, "08");
      store(context, movement);
      store_detail(header, movement);
    }
    store(context, charge_on(loan, units(1)));
  }

  // The order matters: the messages of a missing folder and the usage tags in the last test are
  // compared one by one in this order.
  void call_all() {
    call_ovrmr06();
    call_ovrmr11();
    call_ovrmr09(header);
    call_ovrmr10(suspicious_case(ana, ""));
    call_ovrmr12(coded_suspicious_case(ana, "001"));
  }

  // Both relevant-operations exports have a line to write.
  void expect_the_end_of_a_missing_folder() {
    call_all();
    EXPECT_THAT(messages(),
                ElementsAre("000010849", "000010849", "000010850", "000010850", "000010850"));
  }

  // Whatever fails, `report` is whole, or as it was, or, after a failed look-up, `when_stopped`.
  // Gives each kind of failure of a file with its messages.
  std::set<std::string> sweep(std::string_view report, std::string_view when_stopped,
                              const std::function<void()>& call) {
    // An undisturbed run gives the contents that count as whole in the sweep.
    call();
    const std::string whole = file(report);
    std::set<std::string> outcomes;
    sweep_failures([&](Fault& fault) {
      // Putting the earlier report back before each fault keeps an untouched file apart from an
      // emptied one, and from what the previous round left.
      write_file(place_of(report), kEarlierReport);
      fault.strikes(user.watch(), call);
      const Texts shown = messages();
      const std::string contents = file(report);
      EXPECT_THAT(files(), IsSubsetOf({report, kIncludedFile}));
      // A flag left set would keep later exports from converting anything.
      EXPECT_FALSE(context.error_flagged());
      if (contents == whole) {
        EXPECT_THAT(shown, IsEmpty());
      } else if (fault.what().ends_with("file")) {
        // A failed file operation must leave the old report and exactly one message. The size is
        // asserted because `shown[0]` needs an element. Pairs such as "open file 000010850" go
        // into a set, where repeats fall together.
        EXPECT_EQ(contents, kEarlierReport);
        ASSERT_EQ(shown.size(), 1);
        outcomes.insert(concat(fault.what(), ' ', shown[0]));
      } else {
        EXPECT_EQ(contents, when_stopped);
      }
    });
    return outcomes;
  }

  const AlertHeaderRecord header = store_alert(loan);
};

// Opening, writing and closing can each fail with either of two messages, reading on only with
// 000010850 and renaming only with 000010851.
const std::set<std::string> kFailuresOfOneItem{"open file 000010850",  "write file 000010850",
                                               "close file 000010850", "read next file 000010850",
                                               "open file 000010851",  "write file 000010851",
                                               "close file 000010851", "rename file 000010851"};

// Unlike for an alert or a case, a failed write or close can give 000010849 here, and a failed
// look-up must keep the earlier report.
TEST_F(ReportFiles, NoFailureLeavesAShortRelevantReport) {
  const auto outcomes = sweep(kRelevantReport, kEarlierReport, [&] { call_ovrmr11(); });
  EXPECT_THAT(outcomes,
              ::testing::UnorderedElementsAre(
                  "open file 000010849", "write file 000010849", "close file 000010849",
                  "open file 000010850", "read next file 000010850", "open file 000010851",
                  "write file 000010851", "close file 000010851", "rename file 000010851"));
}

TEST_F(ReportFiles, NoFailureLeavesAPartialAlert) {
  EXPECT_EQ(sweep(kUnusualReport, "", [&] { call_ovrmr09(header); }), kFailuresOfOneItem);
}

TEST_F(ReportFiles, NoFailureLeavesAPartialCase) {
  EXPECT_EQ(sweep(kCaseReport, "", [&] { call_ovrmr10(suspicious_case(ana, "")); }),
            kFailuresOfOneItem);
}

TEST_F(ReportFiles, AShortIndexedFileComesWithAMessageOrNotAtAll) {
  call_ovrmr06();
  const std::string whole = file(kIndexedWorkFile);
  const Texts failed = sweep_failures([&](Fault& fault) {
    fault.strikes(user.watch(), [&] { call_ovrmr06(); });
    // A message must come from a fault of a file. Any other fault stays silent, and then the
    // indexed file must be either whole or gone altogether.
    if (const Texts shown = messages(); !shown.empty()) {
      EXPECT_THAT(shown, ElementsAre("000010849"));
      EXPECT_TRUE(fault.what().ends_with("file"));
    } else if (file(kIndexedWorkFile) != whole) {
      EXPECT_THAT(files(), ElementsAre(kIncludedFile));
      EXPECT_FALSE(fault.what().ends_with("file"));
    }
  });
  // Makes sure that the sweep reported this failure, so the test cannot pass on an empty sweep.
  EXPECT_THAT(failed, Contains("OPSAA01 5"));
}

TEST_F(ReportFiles, AWorkFileThatSomeoneElseEmptiedIsNotConverted) {
  write_file(place_of(kRelevantReport), kEarlierReport);
  user.watch().intercept("OPSAA58", [&](Arguments /*arguments*/) {
    remove(place_of("tr123452603.002"));
    write_file(place_of("tr123452603.002"), "");
    return false;
  });
  call_ovrmr11();
  EXPECT_THAT(messages(), ElementsAre("000010850"));
  EXPECT_EQ(file(kRelevantReport), kEarlierReport);
}

// Another user's export starts by emptying the file. This one writes on at its old place, so the
// file ends up as long as it should be, with a hole where its first lines were.
TEST_F(ReportFiles, AWorkFileThatLostItsFirstLinesIsNotConverted) {
  // These 27 payments join the two of the fixture: a hole needs lines written before the cut as
  // well as after it.
  for (int day = 4; day <= 30; ++day) {
    store(context, loan_payment(loan, Date::of(2026, 3, day), units(40'000)));
  }
  write_file(place_of(kRelevantReport), kEarlierReport);
  user.watch().intercept("OPSAA58", [&](Arguments /*arguments*/) {
    resize_file(place_of("tr123452603.002"), 0);
    return false;
  });
  call_ovrmr11();
  EXPECT_THAT(messages(), ElementsAre("000010850"));
  EXPECT_EQ(file(kRelevantReport), kEarlierReport);
}

TEST_F(ReportFiles, WhileTheErrorFlagIsSetNothingIsConverted) {
  context.flag_error();
  call_all();
  EXPECT_THAT(files(), ElementsAre(kIncludedFile, kIndexedWorkFile, "t0765432603.idx"));
  EXPECT_THAT(messages(), IsEmpty());
}

TEST_F(ReportFiles, AMissingFolderShowsAMessageEvenForAnEmptyPeriod) {
  remove(installation.place_of(kExportFolder));
  expect_the_end_of_a_missing_folder();
  // The period now starts after the payments of 2 and 3 March. With no line to write, the message
  // is 000010850 instead of 000010849.
  from = "20260310";
  call_ovrmr06();
  call_ovrmr11();
  EXPECT_THAT(messages(), ElementsAre("000010850", "000010850"));
}

TEST_F(ReportFiles, ANameThatCouldLeadElsewhereTouchesNoFile) {
  store(context, loan_payment(loan_of(ana, 99), Date(20260301), units(1)));
  user.watch().intercept("REMOVE", [](Arguments /*arguments*/) {
    ADD_FAILURE() << "something is removed";
    return true;
  });
  // With A\BCDE as report code, a name built like tr123452603.002 would begin with ta\, so this
  // folder is there to show any file led into it.
  create_directory(place_of("ta"));
  for (const char steering : {'\\', '/', ':', '\n'}) {
    parameters.set(exports::InstitutionReportParams::report_code, concat('A', steering, "BCDE"));
    parameters.set(exports::InstitutionReportParams::entity_code, concat("0A", steering, "BCDE"));
    expect_the_end_of_a_missing_folder();
  }
  parameters = report_parameters();
  user.common().set(CommonArea::drive_letter, '\\');
  expect_the_end_of_a_missing_folder();

  user.common().set(CommonArea::drive_letter, 'C');
  // Names take the third to sixth characters of the period, 2603 for March 2026; here they would
  // be 26/3. The working date gets the same slash.
  period = "2026/331";
  user.common().set_text(CommonArea::working_date, period.text());
  expect_the_end_of_a_missing_folder();

  EXPECT_THAT(files(), ElementsAre("ta"));
  EXPECT_TRUE(is_empty(place_of("ta")));
  EXPECT_THAT(installation.work_files(), IsEmpty());
}

TEST_F(ReportFiles, BlanksAndDotsInTheCodesStay) {
  parameters.set(exports::InstitutionReportParams::report_code, "R .5");
  parameters.set(exports::InstitutionReportParams::entity_code, "9 7");
  period = "20050131";
  call_all();
  // Codes are lower-cased and filled up to six characters, and the period 20050131 gives 0501,
  // hence "1r .5  0501". The file that starts with 2 has 260320 instead, which does not follow the
  // period.
  EXPECT_THAT(files(), ElementsAre("1r .5  0501.002", "1r .5  0501.inc", "2 7    260320.002",
                                   "3r .5  0501.002", "t9 7   0501.002", "t9 7   0501.idx"));
  EXPECT_THAT(file("3r .5  0501.002"), ::testing::StartsWith("3;501;1;;R .5;9 7;"));
}

TEST_F(ReportFiles, EachExportClosesTheCataloguesAndLogsItsUse) {
  // Building the fixture may already have logged uses, so only entries from here on count.
  const size_t earlier = user.usage_log().size();
  call_all();
  Texts tags;
  const auto log = user.usage_log();
  for (size_t i = earlier; i < log.size(); ++i) {
    const std::string tag(trim(log[i][UsageRecord::program_tag]));
    if (tag.starts_with("Ovrmr") || tag == "Ovrma05") tags.push_back(tag);
  }
  EXPECT_THAT(tags, ElementsAre("Ovrma05", "Ovrmr06", "Ovrma05", "Ovrmr11", "Ovrma05", "Ovrmr09",
                                "Ovrma05", "Ovrmr10", "Ovrma05", "Ovrmr12"));
}

}  // namespace
}  // namespace vermalia::testing
