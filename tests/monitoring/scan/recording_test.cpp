// What is stored and mailed of a case.
#include "monitoring/scan/scan_fixture.h"
#include "support/child_processes.h"

namespace vermalia::testing {
namespace {

using namespace std::string_literals;

constexpr size_t kRecipient = 4;
constexpr size_t kBody = 11;

const std::string kFirstCase = "00012026000000000001";
// The s suffix keeps the zero bytes. Built from a plain character pointer, the string would end at
// the first of them and be empty; kTimeAndDate holds no zero byte and can do without it.
const std::string kUserAndStation = "\0\0\0\0\x1F\0\0\0\0\x1F"s;
const std::string kTimeAndDate = "\x01\x03\x04\x50\x0F\x02\x02\x60\x32\x0F";
const std::string kStamp = kUserAndStation + kTimeAndDate;
const std::string kZero = "\0\0\0\0\0\0\0\x0C"s;
// Eight bytes hold fifteen decimal digits, one to a half byte, and a sign in the last half. The
// digits here read 7000000, which is 70,000.00 in cents, and C is the plus sign.
const std::string kSeventyThousand = "\0\0\0\0\x70\0\0\x0C"s;
const std::string kName = "ANA HUERTAL ALBORNO";

// A count of zero gives an empty string, because the count is compared before it is lowered.
std::string times(size_t count, std::string_view text) {
  std::string repeated;
  while (count-- > 0) repeated += text;
  return repeated;
}

TEST(ScanRecording, StoresEveryByteOfACase) {
  Parameters parameters = scan_parameters();
  // The notice below shows 80 of these 90 characters. They start at byte 240 of the address block,
  // since the officer's address and two empty ones take up 80 bytes apiece before the fourth.
  parameters.set(Parameters::mail_recipients[3], std::string(90, 'd'));
  Scene scene(parameters);
  scene.add(loan_payment(scene.loan, kDay, kUnusual, 42));
  scene.scan();

  const std::string references = concat("000000070100010001000001", times(17, "0"), times(26, " "),
                                        times(8, "0"), times(26, " "), times(23, "0"));
  // The sequence record keeps the key drawn last, so after one case it equals that case's own key.
  EXPECT_EQ(scene.user.records_of<AlertSequenceRecord>(kCaseSequences).at(0).text(),
            kFirstCase + kStamp);
  EXPECT_EQ(scene.cases().at(0).text(),
            concat(kFirstCase, "000000", references, "202603102026031000000042001 00000000",
                   times(4000, " "), 'I', padded(kName, 40), "00412004001", kStamp));
  EXPECT_EQ(scene.alerts().at(0).text(),
            concat(kFirstCase, kSeventyThousand, "0090", kSeventyThousand, times(19, "0"),
                   times(60, " "), kSeventyThousand, "0181", kSeventyThousand, "0000", kStamp));

  // The two lines of the case differ in nothing but their class, kind and first amount. The
  // fifteen zeros fill up the record's sixteen amounts.
  const auto line = [&](std::string_view class_and_kind, std::string_view amount) {
    return concat("00012026000000000000001", padded("1  40000007", 27), "20260310", class_and_kind,
                  references, "00412000042004001001", padded(kName, 60), "00000000", amount,
                  times(15, kZero), kUserAndStation, '1', kTimeAndDate);
  };
  ASSERT_THAT(scene.lines(), SizeIs(2));
  EXPECT_EQ(scene.lines()[0].text(), line("000000I", kSeventyThousand));
  // These digits read 14000000, or 140,000.00: the payment lies in both look-back windows, and
  // this line adds its 70,000 once for each.
  EXPECT_EQ(scene.lines()[1].text(), line("000003M", "\0\0\0\x01\x40\0\0\x0C"s));

  const std::string message = concat("Operacion inusual cliente :", padded(kName, 35),
                                     " Documento: 1   ", padded("40000007", 25), kName);
  EXPECT_EQ(scene.notices().at(0).text(), concat(kFirstCase, padded(kComplianceOfficer, 240),
                                                 times(80, "d"), padded(message, 250), kStamp));
}

// Only C and D are written, D never on zero, and an amount that is no number is zero.
TEST(ScanRecording, StoresEachAmountOfALoanMovementWithItsProperSign) {
  Scene scene;
  auto payment = loan_payment(scene.loan, kDay, kUnusual, 42);
  // The digits 123 with sign F come back with C, and a zero with D comes back with C. The half
  // bytes A and B are no digits, so that amount becomes zero, while 123 with D stays negative.
  // Place 0 keeps the payment's own 70,000, which makes the movement unusual.
  const std::pair<size_t, std::string> stored[] = {{1, "\0\0\0\0\0\0\x12\x3F"s},
                                                   {2, "\0\0\0\0\0\0\0\x0D"s},
                                                   {3, "\0\0\0\0\0\xAB\0\x0C"s},
                                                   {4, "\0\0\0\0\0\0\x12\x3D"s}};
  for (const auto& [place, bytes] : stored) {
    payment.group(LoanMovementRecord::amounts).set_text(MovementAmounts::amounts[place], bytes);
  }
  scene.add(payment);
  scene.scan();

  ASSERT_THAT(scene.lines(), Not(IsEmpty()));
  EXPECT_EQ(scene.lines()[0].text(CaseDetailRecord::amounts),
            concat(kSeventyThousand, "\0\0\0\0\0\0\x12\x3C"s, kZero, kZero, "\0\0\0\0\0\0\x12\x3D"s,
                   times(11, kZero)));
}

TEST(ScanRecording, LogsEachStoreAndLeavesTheLastWindowInItsArguments) {
  Scene scene;
  scene.add(deposit(scene.account, kDay, kUnusual));
  scene.scan();
  Texts entries;
  for (const IntegraLogRecord& entry : scene.user.integration_log()) {
    EXPECT_EQ(entry[IntegraLogRecord::program_tag], "OVRMR14   ");
    entries.push_back(concat(trim(entry[IntegraLogRecord::table_tag]), ' ',
                             entry[IntegraLogRecord::change_kind]));
  }
  EXPECT_THAT(entries, ElementsAre("OVRMA44 00", "OVRMA44 00", "OVRMA44 01", "OVRMA45 00",
                                   "OVRMA47 00", "OVRMA54 00", "OVRMA56 00"));
  // The scan writes into the fields it was given: they no longer hold the period asked for but the
  // 181 days that end on the deposit's day.
  EXPECT_EQ(scene.first_day.text(), "20250910");
  EXPECT_EQ(scene.last_day.text(), "20260310");
}

TEST(ScanRecording, MailsEachOfficerOnceAndNothingAfterACleanRun) {
  // The second and third addresses stay empty, so two mails also prove that blank places are
  // passed over.
  Scene scene(with(scan_parameters(), Parameters::mail_recipients[3], "cuarto@example.org"));
  scene.user.common().set(CommonArea::process_title, "REVISION");
  scene.add(deposit(scene.account, kDay, kUnusual));
  scene.scan();
  const auto& mails = scene.user.watch().mails;
  ASSERT_THAT(mails, SizeIs(2));
  EXPECT_EQ(mails[0].at(kRecipient), kComplianceOfficer);
  EXPECT_EQ(mails[1].at(kRecipient), "cuarto@example.org");
  // The stored notice has 17 blanks after the name, 16 of padding and one before the next word.
  // The mail has three.
  EXPECT_EQ(trim(mails[1].at(kBody)),
            "El proceso REVISION   solicitado Operacion inusual cliente :ANA HUERTAL ALBORNO   "
            "Documento: 1   40000007");
}

TEST(ScanRecording, WithoutAddressesThereIsNoNoticeAndWithoutAServerNoMail) {
  Scene unaddressed(with(scan_parameters(), Parameters::mail_recipients[0], ""));
  Scene unserved;
  // Without this record the scan finds no mail server. The notice is still stored, whereas a
  // missing address leaves neither notice nor mail.
  unserved.user.watch().answer_table("SDAXA62", Operation::get_equal, Status::key_not_found);
  for (Scene* scene : {&unaddressed, &unserved}) {
    scene->add(deposit(scene->account, kDay, kUnusual));
    scene->scan();
    EXPECT_THAT(scene->cases(), SizeIs(1));
    EXPECT_THAT(scene->user.watch().mails, IsEmpty());
  }
  EXPECT_THAT(unaddressed.notices(), IsEmpty());
  EXPECT_THAT(unserved.notices().at(0)[CaseNoticeRecord::notice_text], ::testing::HasSubstr(kName));
}

TEST(ScanRecording, ARerunSkipsRecordedMovementsButNotThoseThatOnlyLayInAWindow) {
  Scene scene;
  scene.add(deposit(scene.account, Date(20260210), kUnusual),
            loan_payment(scene.loan, kDay, kUnusual), contribution(scene.ana, kDay, kUnusual));
  scene.scan();
  const size_t entries = scene.user.integration_log().size();
  scene.scan();
  // An unchanged log shows that the second run stored nothing at all, not merely that it added no
  // case.
  EXPECT_THAT(scene.user.integration_log(), SizeIs(entries));
  EXPECT_THAT(scene.user.watch().mails, SizeIs(2));

  // The deposit of 10 February counted in the windows of the first two cases but was itself
  // outside the period. Now that the period includes it, it gets a case of its own, and the two
  // movements that already have one do not get another.
  scene.scan("20260201", "20260331");
  ASSERT_THAT(scene.cases(), SizeIs(3));
  EXPECT_EQ(scene.cases()[2][CaseRecord::alert_key].text(), "00012026000000000003");
  EXPECT_EQ(scene.cases()[2][CaseRecord::movement_date], Date(20260210));
}

TEST(ScanRecording, TwoProcessesScanningAtOnceNeverDrawTheSameNumber) {
  Installation installation;
  const auto months =
      generate(Workstation(installation).context(),
               {.customers = 20, .movements = 120, .months = 2, .unusual_share = 1});
  // Each takes the next month that nobody has.
  expect_all_succeed(2, [&] {
    // Creating a directory succeeds for one process alone and returns false to the other, so the
    // two share out the months without any further signal.
    const std::string month =
        std::filesystem::create_directory(installation.root() / "taken") ? "202602" : "202603";
    Workstation user(installation, Workstation::Setup::benchmark);
    // For February the last day becomes 20260231. That is no calendar day, but it sorts after all
    // the days of the month, so it serves as an upper bound.
    user.call("OVRMR14", Chars<8>(month + "01"), Chars<8>(month + "31"), Chars<1>(), Bytes());
    return !user.context().error_flagged();
  });

  int64_t number = 0;
  for (const CaseRecord& record : Workstation(installation).records_of<CaseRecord>(kCases)) {
    // Counting along with the records catches a gap as well as a number drawn twice.
    EXPECT_EQ(record[CaseRecord::alert_key][AlertKey::sequence_counter], ++number);
  }
  EXPECT_EQ(number, 120);
  // Had one month held no unusual movement, its process would have drawn no number and the two
  // would never have competed.
  EXPECT_GT(std::min(months[0].unusual, months[1].unusual), 0);
}

}  // namespace
}  // namespace vermalia::testing
