/*
 * Checks a scoring run as a whole: which customers it selects, how it begins, ends or aborts its
 * transaction, what it logs and when it leaves the error flag raised. WatchedDesk listens to the
 * calls of TRANSAC and can refuse one, and EveryScoring puts the same questions to all three
 * programs on top of it. The plain tests cover what sets the programs apart. The last test makes
 * the calls fail in turn and names the tables a run cannot do without.
 */
#include <set>

#include "monitoring/scoring/scoring_fixture.h"
#include "support/sweep.h"

namespace vermalia::testing {
namespace {

constexpr std::string_view kBegin = "01419";
constexpr std::string_view kEnd = "00020";
constexpr std::string_view kAbort = "00021";

class WatchedDesk : public ScoringDesk {
 public:
  // The handler notes each operation before deciding, so refused ones are listed too. It returns
  // true when it has answered the call itself, and false lets TRANSAC go on. It captures this, so
  // a desk must stay where it was built.
  WatchedDesk() {
    user.watch().intercept("TRANSAC", [this](Arguments arguments) {
      transactions.emplace_back(arguments.as<OperationArgument>(1).text());
      if (transactions.back() != refused) return false;
      arguments.as<StatusArgument>(2) = static_cast<int>(Status::transaction_active);
      return true;
    });
  }

  std::vector<int64_t> scored() {
    std::vector<int64_t> numbers;
    for (const auto& score : scores()) {
      numbers.push_back(read_digits(score[Ovrma29Record::customer_code]));
    }
    return numbers;
  }

  // The usage records of the scoring programs themselves.
  std::vector<std::string> logged_uses() {
    std::vector<std::string> tags;
    for (const UsageRecord& use : user.usage_log()) {
      const std::string_view tag = trim_right(use[UsageRecord::program_tag]);
      if (tag.starts_with("Ovrmr08")) tags.emplace_back(tag);
    }
    return tags;
  }

  std::vector<std::string> transactions;
  std::string_view refused;
};

class EveryScoring : public ::testing::TestWithParam<std::string>, protected WatchedDesk {
 protected:
  EveryScoring() { add(customer(1)); }
  void score() { run(GetParam()); }

  // A table program can only delete a file that it has opened.
  void forget_scores() {
    scores();
    close_table(user.context(), kCustomerScores, kDeleteOnClose);
  }
};

INSTANTIATE_TEST_SUITE_P(Scoring, EveryScoring,
                         ::testing::Values("OVRMR08", "OVRMR08A", "OVRMR08AI"));

TEST_P(EveryScoring, InsertsThenUpdatesAndLogsEachInOneTransaction) {
  // The flag is raised beforehand because a completed run has to clear it. The later time set
  // before the second run tells the update from the insertion in the stamp and in the log.
  user.context().flag_error();
  score();
  const Ovrma29Record inserted = score_of(customer(1));
  installation.now.time = Time(11000000);
  score();
  const Ovrma29Record updated = score_of(customer(1));

  EXPECT_EQ(error_flag(), '0');
  EXPECT_THAT(transactions, ElementsAre(kBegin, kEnd, kBegin, kEnd));
  EXPECT_EQ(updated[Ovrma29Record::stamp][MarkedStamp::time], Time(11000000));
  const std::string tag = concat("Ovrmr", lower_case(GetParam().substr(5)));
  EXPECT_THAT(logged_uses(), ElementsAre(tag, tag));
  std::vector<std::string> entries;
  for (const auto& entry : user.integration_log())
    entries.emplace_back(entry.text().substr(18, 3543));
  const std::string program = padded(GetParam(), 10);
  // Behind the date and the seconds the insertion has 000000000 and the update 000100000. With the
  // 33 characters up to there, 10 of the program and 3500 of the padded score, an entry makes the
  // 3543 cut out above.
  EXPECT_THAT(
      entries,
      ElementsAre(
          concat("OVRMA29   20260320103045000000000", program, padded(inserted.text(), 3500)),
          concat("OVRMA29   20260320110000000100000", program, padded(updated.text(), 3500))));
}

TEST_P(EveryScoring, TellsAnInstitutionThatIsNotSetUpAndLeavesTheFlagAlone) {
  // The parameters stay missing in the later runs, which still report 000110518, so the
  // institution is checked before them. No run gets as far as a transaction, and a flag raised by
  // the caller survives, unlike in a completed run.
  remove(scoring_parameters());
  score();
  replace(with(institution(), InstitutionRecord::country_code, ""));
  score();
  EXPECT_EQ(error_flag(), '0');
  remove(institution());
  user.context().flag_error();
  score();
  EXPECT_EQ(error_flag(), '1');
  EXPECT_THAT(user.watch().messages, ElementsAre("000110519", "000110518", "000110518"));
  EXPECT_THAT(transactions, IsEmpty());
  EXPECT_THAT(scored(), IsEmpty());
}

TEST_P(EveryScoring, StoresNothingWhenTheTransactionIsRefused) {
  // A refused begin ends the run at once, while a refused end is followed by an abort, so the list
  // reads begin, then begin, end, abort.
  for (const std::string_view operation : {kBegin, kEnd}) {
    refused = operation;
    score();
    EXPECT_EQ(error_flag(), '1');
    EXPECT_THAT(scored(), IsEmpty());
  }
  EXPECT_THAT(transactions, ElementsAre(kBegin, kBegin, kEnd, kAbort));
}

TEST_P(EveryScoring, UndoesTheRunWhenACalledProgramSetsTheFlag) {
  user.watch().intercept("OPSAA38", [this](Arguments) {
    user.context().flag_error();
    return false;
  });
  score();
  EXPECT_THAT(transactions, ElementsAre(kBegin, kAbort));

  // With the switch on 2 the run leaves the transaction to its caller: TRANSAC is called neither
  // for the failed run nor for the good one, and the failed one still stores nothing.
  user.common().set(CommonArea::transaction_switch, '2');
  score();
  EXPECT_EQ(error_flag(), '1');
  EXPECT_THAT(scored(), IsEmpty());
  user.watch().intercept("OPSAA38", {});
  score();
  EXPECT_THAT(scored(), ElementsAre(1));
  EXPECT_THAT(transactions, ElementsAre(kBegin, kAbort));
}

TEST_P(EveryScoring, ClosesItsOwnTablesBeforeTheCommitAndKeepsTheLogOpen) {
  std::vector<std::string> events;
  for (const std::string table : {"SDAXA03", "OKTUA01", "OKTUA120", "OPSAA38", "TRANSAC"}) {
    user.watch().intercept(table, [&events, table](Arguments arguments) {
      const auto operation = arguments.as<OperationArgument>(1).text();
      if (operation == "00001" || operation == kEnd) events.push_back(table);
      return false;
    });
  }
  // The first run opens the log, so that the second can show that it neither opens nor closes it.
  // Of the other tables only closings are noted; 477 is the length of a score record.
  score();
  user.watch().intercept("_BTRV", [&](Arguments arguments) {
    const RecordManagerView call{arguments};
    const int length = call.data_length();
    const bool is_opened_or_closed = call.operation() <= Operation::close;
    if (is_opened_or_closed && length == IntegraLogRecord::kSize) events.emplace_back("log");
    if (call.operation() == Operation::close && (length == 1760 || length == 477)) {
      events.push_back(std::to_string(length));
    }
    return false;
  });
  events.clear();
  score();
  EXPECT_THAT(events, ElementsAre("SDAXA03", "1760", "OKTUA01", "OKTUA120", "477", "TRANSAC"));
}

TEST_P(EveryScoring, UnlocksEachStoredScoreOnlyInARunOverTheInstitution) {
  int unlocks = 0;
  user.watch().intercept("_BTRV", [&](Arguments arguments) {
    const RecordManagerView call{arguments};
    unlocks += call.operation() == Operation::unlock && call.data_length() == Ovrma29Record::kSize;
    return false;
  });
  score();
  EXPECT_EQ(unlocks, GetParam() == "OVRMR08AI" ? 0 : 1);
}

TEST(Scoring, EachProgramSelectsItsOwnCustomers) {
  WatchedDesk desk;
  const CustomerRecord inactive = with(customer(2), CustomerRecord::state, '0');
  const CustomerRecord exempt = with(customer(3), CustomerRecord::type_code, kExemptType);
  // OVRMR08 takes customers 1 to 5 whatever their state or type, but not those of institutions
  // 0000 and 0002. OVRMR08A also drops the inactive one, the exempt type and type 00007. OVRMR08AI
  // scores the inactive customer but passes over the exempt one without an error.
  desk.add(customer(1), inactive, exempt, with(customer(4), CustomerRecord::type_code, "00007"),
           customer(5), customer_type("00007", "07", "OTRA ENTIDAD"),
           with(customer(6), CustomerRecord::institution_code, "0000"),
           with(customer(7), CustomerRecord::institution_code, "0002"));

  desk.run("OVRMR08A");
  EXPECT_THAT(desk.scored(), ElementsAre(1, 5));
  desk.run("OVRMR08AI", exempt);
  EXPECT_EQ(desk.error_flag(), '0');
  desk.run("OVRMR08AI", inactive);
  EXPECT_THAT(desk.scored(), ElementsAre(1, 2, 5));
  desk.run("OVRMR08");
  EXPECT_THAT(desk.scored(), ElementsAre(1, 2, 3, 4, 5));
  EXPECT_THAT(desk.transactions, ::testing::Not(::testing::Contains(kAbort)));
}

TEST(Scoring, HandsOverUnderTheCurrentVersionAndKeepsTheOlderScores) {
  WatchedDesk desk;
  Ovrma29Record earlier;
  earlier.fill('7');
  put_text(earlier.bytes().first(14), "000100000001SS");
  store_in(desk.user.context(), kCustomerScores, earlier);
  desk.add(customer(1));
  // Version 00 makes OVRMR08 hand the run to OVRMR08A, whose usage record is the only one. The
  // sevens stay up to byte 62, and the first factor, 15 characters and 6 digits, ends at 83.
  desk.user.common().set(CommonArea::integration_version, "00");
  desk.run("OVRMR08");

  const Ovrma29Record score = desk.score_of(customer(1));
  EXPECT_EQ(score.text().substr(0, 83),
            concat("000100000001SS", std::string(48, '7'), "PERSONA NATURAL000010"));
  EXPECT_EQ(factor(score, 13), " 000000");
  EXPECT_THAT(desk.logged_uses(), ElementsAre("Ovrmr08a"));
}

TEST(Scoring, KeepsTheFinishedCustomersOfAnInstitutionButAbortsForOne) {
  for (const std::string_view program : {"OVRMR08", "OVRMR08A", "OVRMR08AI"}) {
    SCOPED_TRACE(program);
    WatchedDesk desk;
    desk.add(customer(1), customer(2), customer(3));
    // The customers are stored before the watch is set, so only an insert made by the run can be
    // refused. A run over the institution stops at customer 2, commits customer 1 and does not go
    // on to customer 3.
    desk.user.watch().intercept("_BTRV", [](Arguments arguments) {
      const RecordManagerView call{arguments};
      const bool is_second = as_text(call.data()).starts_with("000100000002");
      if (call.operation() != Operation::insert || !is_second) return false;
      call.answer(Status::duplicate_key);
      return true;
    });
    desk.run(program, customer(2));

    const bool is_for_one = program == "OVRMR08AI";
    EXPECT_EQ(desk.error_flag(), '1');
    EXPECT_THAT(desk.transactions, ElementsAre(kBegin, is_for_one ? kAbort : kEnd));
    EXPECT_EQ(desk.scored(), is_for_one ? std::vector<int64_t>{} : std::vector<int64_t>{1});
    EXPECT_EQ(desk.user.integration_log().size(), is_for_one ? 0 : 1);
  }
}

TEST(Scoring, TellsAnInstitutionWithoutCustomersFromCustomersLostMidway) {
  for (const std::string_view program : {"OVRMR08", "OVRMR08A"}) {
    SCOPED_TRACE(program);
    WatchedDesk desk;
    desk.run(program);
    EXPECT_EQ(desk.error_flag(), '0');

    desk.add(customer(1), customer(2));
    // The step to the second customer fails once the first is scored. That must raise the flag,
    // whereas finding no customer at all does not; both runs still commit.
    desk.user.watch().answer_table("OKTUA01", Operation::get_next, Status::not_open);
    desk.run(program);
    EXPECT_EQ(desk.error_flag(), '1');
    EXPECT_THAT(desk.scored(), ElementsAre(1));
    EXPECT_THAT(desk.transactions, ElementsAre(kBegin, kEnd, kBegin, kEnd));
  }
}

// Whatever fails, the flag is clear only when every customer has a score.
TEST_P(EveryScoring, SaysSoWheneverAFailureCutsItShort) {
  add(customer(2), loan_of(customer(2)), application_of(loan_of(customer(2))),
      with(about<CustomerPersonalDataRecord>(customer(2)), CustomerPersonalDataRecord::country_code,
           kHomeCountry));
  const size_t selected = GetParam() == "OVRMR08AI" ? 1 : 2;
  std::set<std::string> fatal_tables;
  sweep_failures([&](Fault& fault) {
    // Scores left from the turn before would hide customers that this run missed, so they are
    // deleted first.
    forget_scores();
    installation.now.time = installation.now.time.next();  // or the log would fill with duplicates
    Workstation newcomer(installation);
    fault.strikes(newcomer.watch(), [&] {
      CustomerRecord given = customer(2);
      selected == 1 ? newcomer.call(GetParam(), given) : newcomer.call(GetParam());
    });
    if (newcomer.context().error_flagged()) {
      fatal_tables.insert(fault.what().substr(0, fault.what().find(' ')));
    } else {
      EXPECT_EQ(scores().size(), selected);
    }
    EXPECT_THAT(newcomer.watch().messages, IsEmpty());
  });

  // The sets must match exactly: a table outside this one may fail as long as the selected
  // customers are scored, and a name in it has raised the flag for at least one fault. OVRMR08AI
  // is given its customer, so OKTUA01 is not fatal to it.
  std::set<std::string> expected{"SDAXA03", "TRANSAC", "_BTRV"};
  if (selected > 1) expected.insert("OKTUA01");
  if (GetParam() == "OVRMR08") {
    expected.insert({"OKTUA120", "OPSAA38", "OPSAA21"});
  } else {
    expected.insert({"OKTUA12", "OKTUA42", "OKTUA15", "OKTUA13", "OKTUA171", "OKTUA18", "SDAXA05"});
  }
  EXPECT_EQ(fatal_tables, expected);
}

}  // namespace
}  // namespace vermalia::testing
