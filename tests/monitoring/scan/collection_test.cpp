// Which movements are collected, and under whose name.
#include "monitoring/scan/collected_movements.h"
#include "monitoring/scan/scan_fixture.h"
#include "suite/customers.h"
#include "support/runs.h"
#include "support/sweep.h"

namespace vermalia::testing {
namespace {

using Line = CaseDetailRecord;

constexpr Date kEarlier{20251001};  // in the second window only

// A case on `kDay` whose second window shows what was collected.
void add_case(Scene& scene) { scene.add(contribution(scene.ana, kDay, units(50'001), 999)); }

// Runs the scan and returns the transaction numbers of the lines dated `kEarlier`, which leaves
// out the case's own movement on `kDay`. They are sorted, so the order of the modules does not
// matter.
Texts transactions_collected(Scene& scene) {
  add_case(scene);
  scene.scan();
  Texts transactions;
  for (const Line& line : scene.lines()) {
    if (line[Line::movement_date] != kEarlier) continue;
    transactions.emplace_back(line[Line::source][MovementSource::transaction_number]);
  }
  std::ranges::sort(transactions);
  return transactions;
}

TEST(ScanCollection, AWindowHoldsTheMovementsOfAllSixModules) {
  Scene scene;
  scene.add(loan_payment(scene.loan, Date(20251001), units(1), 11),
            deposit(scene.account, Date(20251002), units(2), 12),
            contribution(scene.ana, Date(20251003), units(3), 13),
            currency_purchase(scene.ana, Date(20251004), units(4), 2014),
            counter_payment(scene.ana, Date(20251005), units(5), 15),
            remittance(scene.ana, Date(20251006), units(6), 16));
  add_case(scene);
  scene.scan();
  EXPECT_THAT(scene.line_summaries(),
              ElementsAre("M 20251001 004 100", "M 20251002 003 200", "M 20251003 002 300",
                          "M 20251004 008 400", "M 20251005 005 500", "M 20251006 006 600",
                          "I 20260310 002 5000100", "M 20260310 002 5000100"));

  const std::string none(26, ' ');
  const std::string card = padded("1 40000007", 26);
  // Each row covers 144 bytes: 24 for the loan, 17 for the account, 26 for a document, 8 for the
  // customer code, 26 for another document, 23 for the remittance and 20 for the source. Parts
  // that a module does not use hold zeros or blanks, and these are compared too.
  const Texts expected{
      concat("000000070100010001000001", zeros(17), none, zeros(8), none, zeros(23),
             "00412000011004001001"),
      concat(zeros(24), "00100100000000071", none, zeros(8), none, zeros(23),
             "00301000012003001001"),
      concat(zeros(41), none, "00000007", none, zeros(23), "00201000013002001001"),
      concat(zeros(41), card, zeros(8), none, zeros(23), "00801002014000002001"),
      concat(zeros(41), none, zeros(8), card, zeros(23), "00590000015005001001"),
      concat(zeros(41), none, zeros(8), card, "00000120251006000016000", "00600000016000000001")};
  const std::vector<Line> lines = scene.lines();
  // Compares the six collected movements only; the case's two lines come after them. If lines are
  // missing, at() throws instead of reading past the end.
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(lines.at(i).text().substr(65, 144), expected[i]);
  }
}

// Each row changes the bytes at one offset. The rows of a module that pass come first.
TEST(ScanCollection, TakesOnlyCashMovementsInForceAndOfTheWatchedKinds) {
  using Changes = std::vector<std::pair<size_t, std::string_view>>;
  Scene scene;
  // Builds one movement for each row and then overwrites its bytes. Numbering starts at the base
  // plus one, so 101 and 102 are the first two loan rows, and a number in the result points to its
  // row.
  const auto add = [&](auto build, const auto& on, int transaction, const Changes& changes) {
    for (const auto& [offset, text] : changes) {
      auto movement = build(on, kEarlier, units(1), ++transaction);
      put_text(movement.bytes().subspan(offset, text.size()), text);
      scene.add(movement);
    }
  };
  add(loan_payment, scene.loan, 100,
      {{39, "08"},
       {39, "23"},
       {39, "13"},
       {39, "09"},
       {83, "2"},
       {245, "5"},
       {74, "009924"},
       {0, "0002"}});
  add(deposit, scene.account, 200,
      {{40, "08"},
       {40, "04"},
       {40, "05"},
       {40, "06"},
       {40, "07"},
       {40, "19"},
       {40, "20"},
       {40, "26"},
       {45, "000000"},
       {42, "5"},
       {154, "0"}});
  add(contribution, scene.ana, 300, {{37, "01"}, {37, "02"}, {123, "5"}});
  add(currency_purchase, scene.ana, 400, {{143, "3"}, {143, "2"}, {88, "5"}, {48, "9"}});
  add(counter_payment, scene.ana, 500, {{43, "95"}, {43, "96"}, {43, "07"}, {4, "1 40000007   "}});
  add(remittance, scene.ana, 600, {{890, " "}, {890, "2"}, {890, "3"}, {890, "\xD1"}, {733, "9"}});
  // Two rows pass for loans and for remittances, one for each of the other modules.
  EXPECT_THAT(transactions_collected(scene), ElementsAre("000101", "000102", "000201", "000301",
                                                         "000401", "000501", "000601", "000602"));
  // The other rows are passed over without a message.
  EXPECT_THAT(scene.user.watch().messages, IsEmpty());
}

TEST(ScanCollection, EvaluatesFromTheFirstDayToTheLastAndAddsUpMovementsOfOneKey) {
  Scene scene(with(scan_parameters(), Parameters::split_payment_months, 0));
  for (const int day : {20260228, 20260301, 20260331, 20260401}) {
    const auto part = deposit(scene.account, Date(day), units(5'001));
    // The two movements of a day differ only in their sequence, so they are added up: 2 x 5,001.00
    // = 10,002.00, or 1000200 cents. The first and last day of March are evaluated, the days just
    // outside are not.
    const auto afar = with(part, SavingsMovementRecord::office_code, kDistantOffice);
    scene.add(afar, with(afar, SavingsMovementRecord::sequence, 2));
  }
  scene.scan();
  EXPECT_THAT(scene.line_summaries(),
              ElementsAre("I 20260301 003 1000200", "I 20260331 003 1000200"));
}

// Both movements fall on 10 March, the end given to the scan, yet only the loan payment becomes a
// case.
TEST(ScanCollection, APeriodThatEndsBeforeItStartsHoldsOnlyTheLoansOfItsLastDay) {
  Scene scene;
  scene.add(loan_payment(scene.loan, kDay, kUnusual), deposit(scene.account, kDay, kUnusual));
  scene.scan("20260320", "20260310");
  ASSERT_THAT(scene.cases(), SizeIs(1));
  EXPECT_EQ(scene.cases()[0][CaseRecord::movement_code], kLoansModule);
}

TEST(ScanCollection, KnowsACustomerByEitherDocumentButNeverByABlankOne) {
  Scene scene;
  // The firm has only its second document, and the account is held under that one. The deposit and
  // the counter payment are found through it; the remittance of 3.00 appears in no line.
  const auto firm = with(company(8), CustomerRecord::first_document, IdentityDocument());
  const auto under_tax_card = with(account_of(firm), SavingsAccountRecord::holder_document,
                                   firm[CustomerRecord::second_document]);
  scene.add(firm, under_tax_card, deposit(under_tax_card, kDay, units(1)),
            counter_payment(firm, Date(20260201), units(2)),
            remittance(firm, Date(20260202), units(3)));
  scene.scan();
  EXPECT_THAT(scene.line_summaries(),
              ElementsAre("M 20260201 005 200", "I 20260310 003 100", "M 20260310 003 100"));
  EXPECT_EQ(scene.lines().at(0).text().substr(23, 27), padded("3  10400000081", 27));
}

TEST(ScanCollection, OneMenuOptionReadsItsOwnAccountsAndNoCallRemembersThem) {
  Scene scene;
  const CustomerRecord luis = customer(8);
  scene.add(luis, deposit(scene.account, kDay, units(1)));
  store_in(scene.user.context(), kAlternateSavingsAccounts,
           with(scene.account, SavingsAccountRecord::holder_document,
                luis[CustomerRecord::first_document]));
  scene.scan();
  EXPECT_THAT(scene.cases(), IsEmpty());

  scene.user.common().set(CommonArea::option_id, "FYeDT131");
  scene.scan();
  ASSERT_THAT(scene.cases(), SizeIs(1));
  EXPECT_TRUE(holds(scene.cases()[0][CaseRecord::customer_name], luis[CustomerRecord::name]));
}

TEST(ScanCollection, AnUnknownCustomerCodeStopsTheScanBeforeAnyEvaluation) {
  Scene scene;
  // The fill shows which part of the message the scan writes: the first 101 characters stay x,
  // then come the customer code in 27 places and the ending.
  scene.user.common().fill(CommonArea::message_text, 'x');
  // The loan payment would be a case on its own. That there is none shows that the scan stopped
  // while collecting, although the unknown customer's cent lies outside the evaluated period.
  scene.add(loan_payment(scene.loan, kDay, kUnusual), contribution(customer(9), kEarlier, kCent));
  scene.scan();
  EXPECT_THAT(scene.user.watch().messages, ElementsAre("000010844"));
  EXPECT_EQ(scene.message(), concat(std::string(101, 'x'), padded("00000009", 27), "  02"));
  EXPECT_THAT(scene.cases(), IsEmpty());
  EXPECT_FALSE(scene.is_flagged());
  EXPECT_THAT(scene.user.watch().mails, IsEmpty());
}

// Customer 8 has an account but no customer record. Ana's case is already stored when the pass
// reaches that holder, and customer 9's contribution after it is no longer evaluated.
TEST(ScanCollection, AnAccountOfNoCustomerStopsThePassAtItsHolder) {
  Scene scene;
  const SavingsAccountRecord strangers = account_of(customer(8));
  const CustomerRecord later = customer(9);
  scene.add(contribution(scene.ana, kDay, kUnusual), strangers, deposit(strangers, kDay, kCent),
            later, contribution(later, kDay, kUnusual));
  scene.scan();
  EXPECT_THAT(scene.user.watch().messages, ElementsAre("000010844"));
  EXPECT_EQ(scene.message().substr(101), concat(padded("1  40000008", 27), "  03"));
  EXPECT_THAT(scene.cases(), SizeIs(1));
  EXPECT_FALSE(scene.is_flagged());
}

TEST(ScanCollection, MovementsOfUnknownAccountsAreReportedOnceAndPassedOver) {
  Scene scene;
  // With both documents blank there is nothing to know this customer by, so the contribution below
  // is passed over like the deposits on unknown accounts.
  const auto undocumented =
      with(with(customer(8), CustomerRecord::first_document, IdentityDocument()),
           CustomerRecord::second_document, IdentityDocument());
  // These two are passed over as well, although their sum would not fit.
  const auto largest = deposit(account_of(customer(21)), Date(20260311), kLargest);
  scene.add(undocumented, deposit(account_of(customer(20)), kEarlier, kUnusual), largest,
            with(largest, SavingsMovementRecord::sequence, 2),
            contribution(undocumented, Date(20260312), kUnusual),
            contribution(scene.ana, kDay, kUnusual));
  scene.scan();
  // Three deposits on two unknown accounts and one undocumented contribution give a single
  // message, and ana's case is still found.
  EXPECT_THAT(scene.user.watch().messages, ElementsAre("000010844"));
  EXPECT_EQ(trim(scene.message()), "03");
  ASSERT_THAT(scene.cases(), SizeIs(1));
  EXPECT_EQ(scene.cases()[0][CaseRecord::movement_code], kContributionsModule);
}

constexpr std::string_view kOwnersAndPlaces[] = {"C1", "A2", "C3", "B4", "C5", "A6", "A7"};

// Each movement is a letter for its owner and a digit for its place in the input.
Result<std::string> by_owner(const Context& context, std::span<const std::string_view> added_names,
                             size_t batch_size) {
  using scan::CollectedMovement;
  // The calls have a fixed order: add everything, rewind once, then fetch owner by owner until an
  // empty group comes back. An error at any step ends the walk and is returned.
  scan::CollectedMovements collected(context, batch_size);
  for (const std::string_view name : added_names) {
    CollectedMovement movement;
    // The owner is made from the letter alone, while the name keeps the digit, so the result shows
    // both the grouping and the order within a group.
    movement.set(CollectedMovement::owner, identity_document("1", name.substr(0, 1)));
    movement.set(CollectedMovement::owner_name, name);
    if (const auto added = collected.add(movement); !added) return added.error();
  }
  if (const auto rewound = collected.rewind(); !rewound) return rewound.error();
  // The slash is added after each group, the last one included, so three owners give three slashes
  // and no input gives an empty string.
  for (std::string names;; names += '/') {
    const auto movements = collected.of_next_owner();
    if (!movements) return movements.error();
    if (movements->empty()) return names;
    for (const auto& movement : *movements) names += trim(movement[CollectedMovement::owner_name]);
  }
}

TEST(ScanWorkFiles, GiveEachOwnersMovementsInTheirOrderOrFailAndNeverStay) {
  // Seven movements in batches of three do not fit in memory at once, so work files are in play
  // when a fault strikes.
  sweep_failures([](Fault& fault) {
    Installation installation;
    Workstation user(installation);
    user.common().set_text(CommonArea::user_id, R"(..\..\ab)");
    Result<std::string> names = std::string();
    const bool struck =
        fault.strikes(user.watch(), [&] { names = by_owner(user.context(), kOwnersAndPlaces, 3); });
    // Failure is accepted only if a fault struck. A run that succeeds in spite of one must still
    // give the complete order.
    EXPECT_TRUE(names || struck);
    if (names) {
      EXPECT_EQ(*names, "A2A6A7/B4/C1C3C5/");
    }
    // If the removal itself is what fails, a file may stay behind, so those faults are left out of
    // this check.
    if (!fault.what().starts_with("remove")) {
      EXPECT_THAT(installation.work_files(), IsEmpty());
    }
  });
}

// All in memory, in one file, or in a file each: the order is the same, and nothing stays.
TEST(ScanWorkFiles, KeepEachOwnersOrderHoweverTheyAreBatched) {
  Installation installation;
  Workstation user(installation);
  // With seven movements these sizes lie at the edges: a batch of exactly seven is full and goes
  // to a file, while eight is not reached and all stay in memory.
  for (const size_t batch_size : {1, 7, 8}) {
    const Result<std::string> all = by_owner(user.context(), kOwnersAndPlaces, batch_size);
    const Result<std::string> none = by_owner(user.context(), {}, batch_size);
    // Both results are checked before they are dereferenced below.
    ASSERT_TRUE(all && none) << batch_size;
    EXPECT_EQ(*all, "A2A6A7/B4/C1C3C5/") << batch_size;
    EXPECT_EQ(*none, "") << batch_size;
  }
  EXPECT_THAT(installation.work_files(), IsEmpty());
}

}  // namespace
}  // namespace vermalia::testing
