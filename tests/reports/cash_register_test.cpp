/*
 * Prints registers of stored registrations through Office and compares the text file and the spool
 * with what is expected, both in normal runs and when files or the record manager fail. Three
 * builders supply registrations with missing, oversized or foreign values. A test stores its
 * records, adjusts the common area, calls print_register and then reads the results, so settings
 * must be in place before the call. One registration on one page takes ten lines: six of heading
 * and four of its own.
 */
#include "reports_fixture.h"
#include "support/golden.h"
#include "support/sweep.h"

namespace vermalia::testing {
namespace {

using builders::units;
using ::testing::HasSubstr;
using ::testing::SizeIs;
using P = PersonBlock;

struct CashRegister : ::testing::Test, Office {};

RegistrationRecord undocumented_deposit() {
  R record = deposit(5, {1, 2, 3}, 12345);
  record.document(Role::performer).set(IdentityDocument::type, "");
  record.set(R::operation_time, Time(9055999));
  record.set(R::user_id, 1234);
  record.set(R::transaction_amount, Money::from_cents(3'500'050));
  record.set(R::local_amount, Money::from_cents(3'500'050));
  return record;
}

RegistrationRecord unprinted_foreign_deposit() {
  // Transaction 123456 and user 12345678 have more digits than the 00077 and 000001 in the
  // register line that FromTheWindow expects, so both strain the width of their columns.
  R record = deposit(10, {2, 2, 2}, 123456);
  record.set(R::form_mark, R::kUnprinted);
  record.set(R::operation_time, Time(14300000));
  record.set(R::user_id, 12345678);
  record.set(R::currency_code, builders::kForeignCurrency);
  record.set(R::transaction_amount, units(10'000));
  // The rate carries five decimals: 1'234'500 is 12.34500, and 10,000.00 times that gives the
  // 123,450.00 set as the local amount.
  record.set(R::exchange_rate, {1'234'500});
  record.set(R::local_amount, units(123'450));
  record.set(R::of(Role::performer, P::first_surname), "");
  record.set(R::of(Role::performer, P::second_surname), "");
  record.set(R::of(Role::performer, P::given_names), "Comercial   del Molino y Asociados S.A.");
  // The literal is split because a hex escape takes in every hex digit after it: in one piece, the
  // letters "ada" would be read as part of \xF1.
  record.set(R::of(Role::performer, P::address),
             "Avenida de la Ca\xF1"
             "ada Real, manzana catorce, lote nueve");
  record.set(R::of(Role::orderer, P::first_surname), "");
  record.set(R::of(Role::orderer, P::second_surname), "DE LA    VEGA");
  return record;
}

RegistrationRecord outsized_accumulation() {
  R record = deposit(15, {3, 3, 3});
  record.set(R::accum_mark, R::kAccumulated);
  record.set(R::user_id, 0);
  record.set(R::currency_code, "077");
  record.set(R::transaction_amount, units(10'000'000'000));
  record.set(R::exchange_rate, {100'000'000});
  // This is -99,999,999,999.99, which is not the product of amount and rate; a register that
  // recomputed it would differ from one that prints the stored value.
  record.set(R::local_amount, Money::from_cents(-9'999'999'999'999));
  record.document(Role::beneficiary) = {};
  record.set_person(Role::beneficiary, {});
  return record;
}

TEST_F(CashRegister, PrintsTwoPagesIntoTheFileAndTheSpool) {
  R unprinted_accumulation = deposit(7);
  unprinted_accumulation.set(R::form_mark, R::kUnprinted);
  unprinted_accumulation.set(R::accum_mark, R::kAccumulated);
  // The days are 15, 4, 5, 16, 7 and 10, out of order. In a period from the 5th to the 15th, two
  // lie on the limits and days 4 and 16 just beyond them, which exposes a limit that is off by
  // one.
  store(outsized_accumulation(), deposit(4), undocumented_deposit(), deposit(16),
        unprinted_accumulation, unprinted_foreign_deposit());
  common.set(CommonArea::heading_name,
             "COOPERATIVA DE AHORRO Y CREDITO VILLA SERENAOFICINA\nPRINCIPAL");
  // At print width 122 the page length is copied from this slot; ThePrintWidthChoosesThePageLength
  // shows the copying.
  common.set(CommonArea::print_positions[3], 15);

  print_register("05032026", "15032026");

  EXPECT_EQ(register_text(), golden("reports/register.txt"));
  EXPECT_EQ(spool_lines(), lines_of(golden("reports/register_spool.txt")));
  EXPECT_THAT(watch.reports, IsEmpty());
  // The name left behind lacks the final A of the one that print_register calls.
  EXPECT_EQ(common[CommonArea::process_name], padded("OVRMT02", 35));
}

// The common area asks for institution 0002, yet the registration expected is the other one, of
// the 10th. Ten lines leave no room for the record of the 11th.
TEST_F(CashRegister, IsAlwaysThatOfTheFirstInstitution) {
  R of_another = deposit(11);
  of_another.set(R::institution_code, "0002");
  store(deposit(10), of_another);
  common.set(CommonArea::institution_code, "0002");
  print_register();
  const auto lines = lines_of(register_text());
  ASSERT_THAT(lines, SizeIs(10));
  EXPECT_EQ(lines[6].substr(0, 10), "10/03/2026");
}

TEST_F(CashRegister, StartsAfreshUnderEitherName) {
  store(deposit(10));
  common.set(CommonArea::path_mode, '2');
  print_register();
  EXPECT_EQ(lines_of(register_text()).at(1).substr(74, 9), "PRACTICAS");

  common.set(CommonArea::path_mode, '1');
  // Called without the final A, the program must show nothing of the call before: the page number
  // is 1 again, PRACTICAS is gone with path mode 2, and ten lines mean that the file was replaced,
  // not extended.
  EXPECT_EQ(user.call("OVRMT02", Chars<8>("01032026"), Chars<8>("31032026")), 0);
  const auto lines = lines_of(register_text());
  ASSERT_THAT(lines, SizeIs(10));
  EXPECT_EQ(lines[0].substr(105), "PAGINA.-        1");
  EXPECT_EQ(trim(lines[1]), "FECHA.-");
  const UsageRecord usage = user.usage_log().back();
  EXPECT_EQ(trim(usage[UsageRecord::program_tag]), "Ovrmt02a");
  EXPECT_EQ(usage[UsageRecord::inserts], 1) << "it was that program's second call";
}

// The file is still created, but without even a heading.
TEST_F(CashRegister, WithoutRegistrationsIsAnEmptyFile) {
  print_register();
  EXPECT_THAT(installation.files_in(kUserFolder), SizeIs(1));
  EXPECT_EQ(register_text(), "");
}

TEST_F(CashRegister, NamesItsFileAfterUserAndTitle) {
  const struct {
    std::string_view user, title, folder, file;
  } cases[] = {
      {"00000002", "CAJA DEL MES", "00000002", "caja_del_mes_20_03_2026_10_30_45_00"},
      {"00000003", "CAJA Y BANCOS", "00000003", "caja"},
      {"00000004", "CAJA    CHICA", "00000004", "caja_20_03_2026_10_30_45_00"},
      {"ANA", "CAJA", "ANA", "caja_20_03_2026_10_30_45_00"},
      {R"(..\..\a:)", "../x\t:y", "______a_", "___x__y_20_03_2026_10_30_45_00"},
      // Blanks join up to the title's 42nd character, but nothing steers the path in all 61.
      {"00000005", R"(12345678901234567890123456789012345678901 AB\..\CD EF)", "00000005",
       "12345678901234567890123456789012345678901_ab____cd"},
      {"00000006", "123456789012345678901234567890123456789012 AB", "00000006",
       "123456789012345678901234567890123456789012"},
      {"00000007", "1234567890123456789012345678901234567890123456789012345678901XYZ", "00000007",
       "1234567890123456789012345678901234567890123456789012345678901_20_03_2026_10_30_45_00"}};
  // No registrations are needed, since an empty register still creates its file. Each case has a
  // user of its own, so its folder holds exactly one name. In the sixth, the blank after 41 digits
  // is character 42 and joins, while the one after CD is character 51 and ends the name. In the
  // seventh the blank is character 43 and ends it at once.
  for (const auto& named : cases) {
    common.set_text(CommonArea::user_id, named.user);
    common.set(CommonArea::process_title, named.title);
    print_register();
    EXPECT_THAT(installation.files_in(concat(R"(C:\QORT\TEXTOS\)", named.folder)),
                ElementsAre(named.file));
  }
}

TEST_F(CashRegister, GoesToTheSpoolAloneWhenThereIsNoFileToWrite) {
  store(deposit(10));
  common.set(CommonArea::text_file_switch, 'N');
  print_register();
  // The switch goes back on so that the drive letter alone prevents the second file.
  common.set(CommonArea::text_file_switch, 'S');
  common.set(CommonArea::drive_letter, '\\');
  print_register();

  EXPECT_THAT(installation.files_in(R"(C:\QORT\TEXTOS)"), IsEmpty());
  EXPECT_THAT(spool_lines("00000001.1"), SizeIs(10));
  EXPECT_THAT(spool_lines("00000002.1"), SizeIs(10));
  EXPECT_THAT(spool_links(), ElementsAre(padded("00100000001", 96), padded("00100000002", 96)));
}

// A link names only a file that the run writes.
TEST_F(CashRegister, LinksNoFileThatItCannotOpen) {
  store(deposit(10));
  // A folder that already bears the file's name makes opening the file fail.
  std::filesystem::create_directories(installation.place_of(kUserFolder) /
                                      "registro_20_03_2026_10_30_45_00");
  print_register();

  EXPECT_THAT(spool_lines("00000001.1"), SizeIs(10));
  EXPECT_THAT(spool_links(), ElementsAre(padded("00100000001", 96)));
}

TEST_F(CashRegister, ShowsTheCodeOfACurrencyThatCannotBeRead) {
  store(unprinted_foreign_deposit());
  watch.answer_record_manager(Operation::get_equal, Status::io_error, 1, CurrencyRecord::kSize);
  print_register();
  // The code 001 follows the amount 10,000.00 directly, in the place where a readable currency
  // shows its name.
  EXPECT_THAT(register_text(), HasSubstr("10,000.00001       "));
}

TEST_F(CashRegister, LeavesNoFileWhenTheReadingBreaksOff) {
  store(deposit(10), deposit(11));
  for (const Status status : {Status::io_error, Status::not_open}) {
    // The failure strikes the step to a further registration, when the first has already been
    // read, so there is a begun file to remove.
    watch.answer_record_manager(Operation::get_next, status, 1, R::kSize);
    print_register();
    EXPECT_THAT(installation.files_in(kUserFolder), IsEmpty());
  }
  // This is the job of the first run: heading and first registration stay in the spool although
  // the text file is gone.
  EXPECT_THAT(spool_lines(), SizeIs(10));
}

TEST(CashRegisterSweep, TheFileIsWholeOrGoneAndNoFailureOfTheSpoolTouchesIt) {
  sweep_failures([](Fault& fault) {
    // A new Office for each fault keeps the files and job numbers of one run out of the next.
    Office office;
    office.store(deposit(10));
    if (!fault.strikes(office.watch, [&] { office.print_register(); })) return;

    const bool is_of_the_file = !fault.what().starts_with("_BTRV");
    const auto& reports = office.watch.reports;
    // A failing file operation must leave no report, and a failing record manager call at least
    // one. It has to be an ASSERT placed here, because reports[0] is read below without a further
    // check.
    ASSERT_NE(is_of_the_file, !reports.empty());
    // When the registrations cannot be read the file must go; any other record manager failure,
    // "_BTRV 1" among them, must leave it with its ten lines.
    const bool is_of_the_reading =
        !is_of_the_file && reports[0].starts_with("OVRMA01") && fault.what() != "_BTRV 1";
    if (is_of_the_file || is_of_the_reading) {
      EXPECT_THAT(office.installation.files_in(kUserFolder), IsEmpty());
    } else {
      EXPECT_THAT(lines_of(office.register_text()), SizeIs(10));
    }
    if (is_of_the_file) {
      EXPECT_THAT(office.spool_lines(), SizeIs(10));
    }
    EXPECT_LE(reports.size(), 2U);
    EXPECT_FALSE(office.user.context().error_flagged());
  });
}

}  // namespace
}  // namespace vermalia::testing
