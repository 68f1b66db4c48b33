/*
 * Runs the two export programs, which turn a period's registrations into an operations file and a
 * participants file, and checks their text, numbering, grouping and selection. Tests store
 * registrations in an office that already has customers and cash thresholds, call
 * export_to_capture and read both files back by line, field or slot. CaptureSelection reduces the
 * selective form to the days it reports, so its tests can vary one condition for each day. A sweep
 * fails the storage calls one by one and expects whole files or none.
 */
#include "reports_fixture.h"
#include "support/golden.h"
#include "support/sweep.h"

namespace vermalia::testing {
namespace {

using namespace builders;
using ::testing::SizeIs;
using P = PersonBlock;

constexpr std::string_view kFull = "OVRMT28A";
constexpr std::string_view kSelective = "OVRMT51A";

struct OfficeWithCustomers : Office {
  OfficeWithCustomers() {
    store(customer(1), customer(2), customer(3), customer(4), cash_thresholds(),
          cash_thresholds({.upper = units(10'000), .currency = kForeignCurrency}));
  }
};

// Field `number`, counted from 1, of a line of the full form.
std::string field_of(std::string_view line, int number) {
  while (--number > 0) line.remove_prefix(line.find('|') + 1);
  // The last field has no '|' after it, and substr then takes the rest. A number past the last
  // field also gives the last one, because npos + 1 is 0 and nothing is removed.
  return std::string(trim(line.substr(0, line.find('|'))));
}

struct CaptureExport : ::testing::Test, OfficeWithCustomers {
  void store_the_month();

  std::vector<std::string> operation_fields(int number) const {
    std::vector<std::string> fields = lines_of(operations());
    for (std::string& field : fields) field = field_of(field, number);
    return fields;
  }

  // For each operation its filled slots, as "slot:roles:customer".
  std::vector<std::string> rosters() const {
    std::vector<std::string> all;
    for (const std::string& record : lines_of(participants())) {
      std::string& roster = all.emplace_back();
      for (int slot = 1; slot <= 32; ++slot) {
        // A record is an eight-digit number followed by 32 slots of 560 bytes, each beginning with
        // one byte that is skipped. Slot 2 starts at 568 and is read from 569.
        const std::string entry = record.substr(8 + 560 * (slot - 1) + 1, 559);
        if (field_of(entry, 1) == "0") continue;
        // Customers' document numbers start from 40,000,000, so 40000003 is shown as customer 3.
        roster += concat(roster.empty() ? "" : " ", std::to_string(slot), ':', field_of(entry, 2),
                         ':', std::to_string(read_digits(field_of(entry, 5)) - 40'000'000));
      }
    }
    return all;
  }

  // Registrations of one transaction, a second apart.
  void store_transaction(const std::vector<std::array<int, 3>>& casts) {
    int second = 0;
    for (const auto& persons : casts) {
      R record = deposit(10, persons);
      // Times count hundredths, so 100 is one second. The amount equals the position in the list,
      // which lets a test see which registration began an operation.
      record.set(R::operation_time, Time(10000000 + 100 * ++second));
      record.set(R::transaction_amount, units(second));
      store(record);
    }
  }
};

RegistrationRecord with_an_odd_orderer(RegistrationRecord record) {
  P person = record.person(Role::orderer);
  // The literal is split because a hex escape takes in every hex digit after it, and the 'e' of
  // "ez" is one.
  person.set(P::first_surname,
             "Nu\xF1"
             "ez");
  person.set(P::second_surname, "de la Vega");
  person.set(P::given_names, "rosa maria");
  person.set(P::occupation_code, "1234567");
  person.set(P::occupation, "vendedora de abarrotes");
  // '|', ';' and, in the phone, a line break could each end a field or a line early if they were
  // written as they stand.
  person.set(P::address, "Jr. Sol 12;b|c");
  person.set(P::locality, "1234567890123456");
  person.set(P::phone, "555\r\n0002");
  person.set(P::nationality, "marciana");
  person.set(P::person_type_code, 1234567);
  record.set_person(Role::orderer, person);
  record.document(Role::orderer).set(IdentityDocument::type, "0");
  return record;
}

void CaptureExport::store_the_month() {
  // In these tests deposit takes the day of the month first and then the customers who act as
  // performer, orderer and beneficiary.
  R joint = with_an_odd_orderer(deposit(2, {3, 2, 1}));
  joint.document(Role::beneficiary) = customer(1)[CustomerRecord::second_document];
  joint.set(R::reported_operation_type, 99);
  joint.set(R::operation_type_text, "giro a;b|c");
  joint.set(R::funds_origin_code, 1234);
  joint.set(R::involved_entity_code, 123);
  joint.set(R::transaction_amount, Money::from_cents(4'000'050));
  // Same day and performer as `joint` but one second later. The time does not separate operations,
  // so both belong to one.
  R joined = deposit(2, {3, 3, 4});
  joined.set(R::operation_time, Time(10000100));

  R foreign = deposit(31, {2, 2, 2});
  foreign.set_text(R::office_code, kDistantOffice);
  foreign.set(R::currency_code, kForeignCurrency);
  foreign.set(R::funds_origin_code, 1234567);
  foreign.set(R::transaction_amount, units(12'000));

  R nowhere = deposit(1, {4, 1, 4});
  nowhere.set(R::office_code, 77);
  nowhere.set(R::funds_origin_code, 0);
  nowhere.set(R::transaction_amount, Money::from_cents(Money::kLargestCents));

  R reversal = deposit(15, {1, 2, 2});
  reversal.set(R::transaction_amount, Money::from_cents(-50'005));

  // The last day before the period and the first one after it; neither may appear in the files.
  R before = deposit(1);
  before.set(R::operation_date, Date(20260228));
  R after = deposit(1);
  after.set(R::operation_date, Date(20260401));
  store(joined, joint, foreign, nowhere, reversal, before, after);
}

TEST_F(CaptureExport, WritesTheFullForm) {
  store_the_month();
  export_to_capture(kFull);
  // The two trailing blanks make up for "Operaciones" being two letters shorter than
  // "Participantes"; both names fill the same length.
  EXPECT_EQ(operations_name.value(),
            R"(C:\QORT\Sucave\Operaciones-Vermal-01032026-31032026.txt  )");
  EXPECT_EQ(participants_name.value(),
            R"(C:\QORT\Sucave\Participantes-Vermal-01032026-31032026.txt)");
  EXPECT_EQ(operations(), golden("reports/operations_full.txt"));
  EXPECT_EQ(participants(), golden("reports/participants_full.txt"));
  EXPECT_THAT(capture_files(), SizeIs(3));
  EXPECT_EQ(common[CommonArea::process_name], padded("Ovrmt28a", 35));
}

TEST_F(CaptureExport, WritesTheSelectiveForm) {
  store_the_month();
  export_to_capture(kSelective);
  EXPECT_EQ(operations_name.value(),
            R"(C:\QORT\Sucave\Operaciones-Vermal-01032026-31032026.csv  )");
  EXPECT_EQ(operations(), golden("reports/operations_selective.csv"));
  EXPECT_EQ(participants(), golden("reports/participants_selective.txt"));
  // The selective form goes through a work file, which must be gone at the end.
  EXPECT_THAT(work_files(), IsEmpty());
  EXPECT_EQ(common[CommonArea::process_name], padded("Ovrmt51a", 35));
}

TEST_F(CaptureExport, EachProgramNumbersOnFromItsLastRun) {
  store(deposit(10), deposit(11));
  for (const auto program : {kFull, kSelective}) {
    export_to_capture(program);
    // Each run writes two operations, so the second run numbers them 3 and 4. The selective
    // program gets the same numbers after the full one has run, which shows that each keeps its
    // own count.
    export_to_capture(program);
    const auto records = lines_of(participants());
    ASSERT_THAT(records, SizeIs(2));
    EXPECT_EQ(records[0].substr(0, 8), "00000003");
    EXPECT_EQ(lines_of(operations()).back().substr(0, 8), "00000004");
  }
}

TEST_F(CaptureExport, GivesEmptyFilesWhenTheInstitutionHasNothingToReport) {
  export_to_capture(kFull);
  EXPECT_THAT(capture_files(), SizeIs(3)) << "there is no registration file yet";

  // The second case has a registration, but another institution's. Changing the institution code
  // afterwards brings it out, so it was the code that kept it back.
  R of_another = deposit(10);
  of_another.set(R::institution_code, "0002");
  store(of_another);
  export_to_capture(kFull);
  EXPECT_THAT(capture_files(), SizeIs(3));
  EXPECT_EQ(operations() + participants(), "");

  common.set(CommonArea::institution_code, "0002");
  export_to_capture(kFull);
  EXPECT_THAT(operation_fields(2), ElementsAre("10/03/2026"));
}

TEST_F(CaptureExport, AnyPartOfTheTransactionButItsTimeMakesAnotherOperation) {
  const std::function<void(R&)> changes[] = {
      [](R& r) { r.set(R::operation_date, Date(20260311)); },
      [](R& r) { r.document(Role::performer).set(IdentityDocument::type, "2"); },
      [](R& r) { r.set(R::transaction_number, 2); },
      [](R& r) { r.set(R::operation_type_code, 9999); },
      [](R& r) { r.set(R::module_code, 999); },
      [](R& r) { r.set(R::operation_class, 99); },
      [](R& r) { r.set(R::office_code, 2); },
      [](R& r) { r.set(R::currency_code, "001"); }};
  R record = deposit(10);
  store(record);
  // The changes add up in one record, so each registration differs from the one before by a single
  // part besides the time. The first and eight changes make nine operations.
  for (const auto& change : changes) {
    change(record);
    record.set(R::operation_time, record[R::operation_time].next());
    store(record);
  }
  export_to_capture(kFull);
  EXPECT_THAT(lines_of(operations()), SizeIs(9));
}

TEST_F(CaptureExport, AFullGroupDropsItsRepeatedEntries) {
  // Performers have slots 1 to 8, orderers 9 to 16 and beneficiaries 17 to 32, and a person with
  // several roles in one registration takes one slot for all of them. Repeats are dropped only
  // when a group is full. Customer 1 performs eleven times, so his group is thinned out at the
  // ninth and then fills again, which is why slots 2 to 4 still repeat him.
  store_transaction({{1, 1, 1},
                     {1, 2, 2},
                     {1, 2, 2},
                     {1, 3, 3},
                     {1, 4, 4},
                     {1, 5, 5},
                     {1, 6, 6},
                     {1, 7, 7},
                     {1, 8, 9},
                     {1, 9, 9},
                     {1, 9, 9}});
  export_to_capture(kFull);
  EXPECT_THAT(rosters(), ElementsAre("1:E=O=B:1 2:E:1 3:E:1 4:E:1 9:O=B:2 10:O=B:3 11:O=B:4 "
                                     "12:O=B:5 13:O=B:6 14:O=B:7 15:O:8 16:O=B:9 17:B:9"));
}

TEST_F(CaptureExport, PersonsWhoStillDoNotFitBeginAFurtherOperation) {
  std::vector<std::array<int, 3>> casts;
  // Eighteen different beneficiaries for sixteen slots, with no repeats to drop. Customers 2 to 17
  // fit; the seventeenth registration, for customer 18, begins a new operation, whose amount is
  // therefore 17.00. The repeated performer alone never forces a new one.
  for (int beneficiary = 2; beneficiary <= 19; ++beneficiary) casts.push_back({1, 1, beneficiary});
  store_transaction(casts);
  export_to_capture(kFull);
  EXPECT_THAT(operation_fields(12), ElementsAre("0000000000000001.00", "0000000000000017.00"));
  EXPECT_THAT(rosters(),
              ElementsAre("1:E=O:1 2:E=O:1 3:E=O:1 4:E=O:1 5:E=O:1 6:E=O:1 7:E=O:1 8:E=O:1 "
                          "17:B:2 18:B:3 19:B:4 20:B:5 21:B:6 22:B:7 23:B:8 24:B:9 25:B:10 26:B:11 "
                          "27:B:12 28:B:13 29:B:14 30:B:15 31:B:16 32:B:17",
                          "1:E=O:1 2:E=O:1 17:B:18 18:B:19"));
}

TEST_F(CaptureExport, ADocumentTypeKeepsTheCodeOfItsFirstClass) {
  auto later = customer_type("00009", "01", "EXTRANJERO");
  // Type 1 already has code 01 from an earlier class, so this 05 must not replace it. Types 4 and
  // 5 are new and get 002 and 005. Type 6 exists only at another institution and gives 000, as
  // does a registration without a type, although the entry with a blank type carries a code.
  later.set_text(CustomerTypeRecord::document_types[0], "1                    05");
  later.set_text(CustomerTypeRecord::document_types[2], "                     01");
  later.set_text(CustomerTypeRecord::document_types[13], "4                    02");
  later.set_text(CustomerTypeRecord::document_types[14], "5                    05");
  auto of_another = later;
  of_another.set(CustomerTypeRecord::institution_code, "0002");
  of_another.set_text(CustomerTypeRecord::document_types[0], "6                    01");
  store(later, of_another);
  int day = 0;
  for (const auto* type : {"1", "4", "5", "6", ""}) {
    R record = deposit(++day);
    record.document(Role::performer).set(IdentityDocument::type, type);
    store(record);
  }
  export_to_capture(kFull);
  std::string codes;
  for (const auto& record : lines_of(participants())) codes += field_of(record, 5) + " ";
  EXPECT_EQ(codes, "001 002 005 000 000 ");
}

TEST_F(CaptureExport, AFailedNationalityLeavesTheRestOfThatRegistrationUnconverted) {
  store(deposit(10, {1, 2, 2}), deposit(11, {1, 2, 2}));
  // Answers one nationality lookup with an error. In the first registration both the performer and
  // the orderer then keep the start of their text, "ANDALI"; the second is converted to "AN"
  // again.
  watch.answer_table("OKTUA15", Operation::get_equal, Status::io_error);
  export_to_capture(kFull);
  std::string nationalities;
  for (const auto& record : lines_of(participants())) {
    // Slot 1 holds the first performer and slot 9, eight slots further on, the first orderer.
    nationalities += record.substr(8 + 325, 7) + record.substr(8 + 8 * 560 + 325, 7);
  }
  EXPECT_EQ(nationalities, "ANDALI|ANDALI|AN    |AN    |");
}

TEST_F(CaptureExport, CreatesNothingUnderANameThatCouldLeadElsewhere) {
  const struct {
    char drive;
    std::string_view user, first_day, last_day;
  } cases[] = {{'\\', "00000001", "01032026", "31032026"},
               {'C', R"(\..\..\x)", "01032026", "31032026"},
               {'C', "00000001", "01/03/26", "31032026"},
               {'C', "00000001", "01032026", "3103:026"},
               {'C', "00000001", "01032026", "310326\r\n"}};
  for (const auto& unsafe : cases) {
    common.set(CommonArea::drive_letter, unsafe.drive);
    common.set_text(CommonArea::user_id, unsafe.user);
    // Arms the very first storage call to fail. If injected() is still empty afterwards, the
    // programs gave up before making any.
    watch.fail_storage_call(1);
    for (const auto program : {kFull, kSelective}) {
      export_to_capture(program, unsafe.first_day, unsafe.last_day);
    }
    EXPECT_EQ(watch.injected(), "") << "no file or table was touched";
    EXPECT_TRUE(is_blank(operations_name.value()));
  }
  watch.fail_storage_call(0);
  // Neither text is a date in the expected form, but both have eight characters that can stand in
  // a file name, and that is all that is asked of them.
  export_to_capture(kFull, "1.3.2026", "ENDLESS!");
  EXPECT_THAT(capture_files(), SizeIs(3));
}

TEST_F(CaptureExport, DoesNotMakeItsFolderButStillNamesItsFiles) {
  std::filesystem::remove(installation.place_of(kCaptureFolder));
  export_to_capture(kFull);
  EXPECT_FALSE(exists(installation.place_of(kCaptureFolder)));
  // The caller gets the names even though no file was made, so a filled name is no proof that the
  // file exists.
  EXPECT_FALSE(is_blank(participants_name.value()));
}

// Only the codes of documents and nationalities, and the closing of a table, may fail unheeded.
TEST(CaptureExportSweep, TheFilesAreWholeOrGoneWithThoseOfAnEarlierRun) {
  for (const auto program : {kFull, kSelective}) {
    OfficeWithCustomers office;
    office.store(deposit(10), deposit(11, {1, 2, 3}));
    sweep_failures([&](Fault& fault) {
      // A run without failure comes first: it gives the sizes to compare with and leaves an
      // earlier run's files, which a failing run must not leave behind as if they were its own.
      office.export_to_capture(program);
      const auto sizes = std::pair(office.operations().size(), office.participants().size());
      // Cleared so that a name found later can only come from the failing run.
      office.participants_name = "";
      if (!fault.strikes(office.watch, [&] { office.export_to_capture(program); })) return;

      EXPECT_FALSE(is_blank(office.participants_name.value()));
      // When the removal itself fails, a file may remain, so nothing further can be asked.
      if (fault.what() == "remove file") return;
      EXPECT_THAT(office.work_files(), IsEmpty());
      const bool may_go_on =
          is_one_of(fault.what(), {"OKTUA12 9", "OKTUA12 6", "OKTUA15 5", "_BTRV 1"});
      // "close file" can strike at several files. If the capture files are still there, it struck
      // the selective form's work file, after the results were complete.
      const bool is_the_work_file_done =
          program == kSelective && fault.what() == "close file" && !office.capture_files().empty();
      if (may_go_on || is_the_work_file_done) {
        // Sizes are compared and not contents, because the operation numbers go on from run to run
        // and a failed code lookup changes text but not its length.
        EXPECT_EQ(std::pair(office.operations().size(), office.participants().size()), sizes);
      } else {
        EXPECT_THAT(office.capture_files(), IsEmpty());
      }
    });
  }
}

struct CaptureSelection : CaptureExport {
  // The days of the month that are reported, each followed by a blank.
  std::string selected_days() {
    export_to_capture(kSelective);
    std::string days;
    const auto lines = lines_of(operations());
    EXPECT_GE(lines.size(), 7U);
    // Seven lines of heading come before the operations. The day follows the eight-digit number
    // and one separator, hence position 9.
    for (size_t i = 7; i < lines.size(); ++i) days += lines[i].substr(9, 2) + " ";
    return days;
  }
};

TEST_F(CaptureSelection, TheMinimumDependsOnAccountAndEntity) {
  auto thresholds = cash_thresholds({.lower = units(100), .upper = units(200), .office = "001"});
  // Each kind of registration has its own minimum: 200 without account and entity, 300 with both,
  // and 100 with just one of them.
  thresholds.set(Ovrma02Record::value_4, units(300));
  thresholds.set(Ovrma02Record::selection_codes[49], "ZZ");
  store(thresholds);
  const struct {
    bool has_account, has_entity;
    int minimum;
  } kinds[] = {{false, false, 200}, {true, true, 300}, {true, false, 100}, {false, true, 100}};
  int day = 0;
  for (const auto& kind : kinds) {
    // Odd days are one cent short of the minimum and even days meet it exactly, so only 02, 04, 06
    // and 08 are reported.
    for (const Money amount : {units(kind.minimum) - Money::from_cents(1), units(kind.minimum)}) {
      R record = deposit(++day);
      if (!kind.has_account) record.set(R::account_number, "");
      record.set(R::involved_entity_code, kind.has_entity ? 5 : 0);
      record.set(R::transaction_amount, amount);
      record.set(R::selection_code, "ZZ");
      store(record);
    }
  }
  // Days 20 and 21 must stay out: the first for a selection code that is not listed, the second
  // because its amount is negative, however large it is without the sign.
  R unlisted = deposit(20);
  unlisted.set(R::selection_code, "02");
  R negative = deposit(21);
  negative.set(R::transaction_amount, -units(40'000));
  store(unlisted, negative);
  EXPECT_EQ(selected_days(), "02 04 06 08 ");
}

TEST_F(CaptureSelection, GoesByTheFirstCustomerFromTheBeneficiaryBack) {
  CustomerRecord untyped = company(7);
  untyped.group(CustomerRecord::first_document).set(IdentityDocument::type, "");
  store(company(5), untyped);  // companies have no thresholds, and number 6 is no customer
  R untyped_beneficiary = deposit(6, {1, 6, 7});
  untyped_beneficiary.document(Role::beneficiary) = untyped[CustomerRecord::first_document];
  // The search goes from beneficiary to orderer to performer and stops at the first known
  // customer. Days 2 and 3 stop at company 5 and drop out, although customer 1 performs both. Day
  // 4 passes over number 6 twice and day 5 once before reaching customer 1. Day 6 also passes over
  // the company without a document type. Day 7 finds nobody.
  store(deposit(1, {1, 1, 1}), deposit(2, {1, 1, 5}), deposit(3, {1, 5, 6}), deposit(4, {1, 6, 6}),
        deposit(5, {5, 1, 6}), untyped_beneficiary, deposit(7, {6, 6, 6}));
  EXPECT_EQ(selected_days(), "01 06 04 05 ");
}

TEST_F(CaptureSelection, TranslatesTheCurrencyOrTakesItForTheLocalOne) {
  store_in(user.context(), kCurrencyTranslations, report_code("99001", "USD"));
  int day = 0;
  for (const auto* currency : {"USD", "EUR", "ZZZ"}) {
    for (const int amount : {999, 1'000}) {
      R record = deposit(++day);
      record.set(R::currency_code, currency);
      record.set(R::account_number, "");
      // Days 1 to 4 have 9,990 or 10,000, days 5 and 6 have 34,965 or 35,000. USD is translated to
      // the foreign currency, whose minimum is 10,000, so day 2 qualifies. EUR and ZZZ have no
      // translation and count as local, where 10,000 is too little and 35,000 enough.
      record.set(R::transaction_amount, units(amount * (day <= 4 ? 10 : 35)));
      store(record);
    }
  }
  EXPECT_EQ(selected_days(), "02 06 ");
}

TEST_F(CaptureSelection, AnOperationIsSplitByARegistrationBetweenItsOwn) {
  // The selective form follows the beneficiary and not the day, so customer 2's registration of
  // day 11 comes between the two of day 10. Only neighbouring registrations are joined, and day 10
  // appears twice.
  store(deposit(10, {1, 1, 1}), deposit(11, {1, 1, 2}), deposit(10, {1, 1, 3}));
  EXPECT_EQ(selected_days(), "10 11 10 ");
}

TEST_F(CaptureSelection, PassesOverARegistrationThatIsGoneByTheSecondReading) {
  store(deposit(10), deposit(11));
  // The selected registrations are read again by key. This answers just one such read, of a record
  // of the registrations' size, as if it had been deleted in between; the export goes on with the
  // next.
  watch.answer_record_manager(Operation::get_equal, Status::key_not_found, 1, R::kSize);
  EXPECT_EQ(selected_days(), "11 ");
}

TEST_F(CaptureSelection, ReportsNothingWhileTheErrorFlagIsSet) {
  store(deposit(10));
  common.set(CommonArea::error_flag, '1');
  // selected_days() also requires the seven heading lines, so the files are still made, only
  // without operations.
  EXPECT_EQ(selected_days(), "");
  EXPECT_THAT(capture_files(), SizeIs(3));
  EXPECT_THAT(work_files(), IsEmpty());
}

}  // namespace
}  // namespace vermalia::testing
