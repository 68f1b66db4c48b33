/*
 * Checks how a suspicious case becomes a one-line report, both with free reasons (`call_ovrmr10`)
 * and with a coded reason (`call_ovrmr12`). Each test lays out or builds a case record, runs the
 * export and compares the report with a golden file or one column. The reasons are looked for in
 * the captured work line, whose capture must be set up before the call.
 */
#include "exports/fixture.h"

namespace vermalia::testing {
namespace {

using SuspiciousCase = Exports;

// By position, so that a wrong declaration shows.
template <class Layout>
Layout laid_out(std::initializer_list<std::pair<size_t, std::string_view>> texts) {
  Layout record;
  for (const auto& [offset, text] : texts) put_text(record.bytes().subspan(offset), text);
  return record;
}

TEST_F(SuspiciousCase, ACaseBecomesOneLineThatItsReasonsCannotChange) {
  // The semicolon would add a column and the line break a second line if this text reached the
  // report.
  constexpr std::string_view kReasons = "Pago; en efectivo\r\n3000001FORGED LINE";
  std::string work_line;
  keep_work_file_in(work_line);
  parameters = laid_out<exports::InstitutionReportParams>({{4, "R12345076543200990001SEDE1"}});
  call_ovrmr10(
      laid_out<exports::CaseExportRecord>({{0, "0001"}, {20, "00000007"}, {97, kReasons}}));
  EXPECT_EQ(file(kCaseReport), golden("exports/suspicious_person.txt"));
  // The last 4000 bytes hold the free text. They start at 586 + 4205 = 4791, and the 4000 before
  // them, for a coded reason, stay blank.
  EXPECT_EQ(work_line.substr(586), padded("", 4205) + padded(kReasons, 4000));
  EXPECT_THAT(files(), ElementsAre(kCaseReport));
  EXPECT_THAT(messages(), IsEmpty());
}

TEST_F(SuspiciousCase, ACodedCaseReplacesTheMonthsFileAndNamesItsReasonInTheWorkLineOnly) {
  call_ovrmr10(suspicious_case(ana, "Sin sustento"));
  std::string work_line;
  keep_work_file_in(work_line);
  for (const auto& [code, text] : {std::pair{"001", "Comportamiento Sospechoso"},
                                   {"002", "Intento de Soborno"},
                                   {"003", "Intimidaci\xF3n"},
                                   {"004", "No entrega de su documentaci\xF3n"},
                                   {"005", ""}}) {
    // All five codes must give the same report, while the work line changes; 005 has no text and
    // leaves blanks.
    call_ovrmr12(laid_out<Ovrma34Record>({{0, "000100000010"}, {20, code}, {27, "A\r\nB"}}));
    EXPECT_EQ(file(kCaseReport), golden("exports/suspicious_company.txt"));
    EXPECT_EQ(work_line.substr(791), padded(text, 4000) + padded("A\r\nB", 4000));
  }
}

TEST_F(SuspiciousCase, WithoutItsInstitutionNobodyIsANational) {
  call_ovrmr12(coded_suspicious_case(ana, "001"));
  EXPECT_THAT(column_of(file(kCaseReport), 16), ElementsAre("1"));
  erase(institution());
  call_ovrmr12(coded_suspicious_case(ana, "001"));
  EXPECT_THAT(column_of(file(kCaseReport), 16), ElementsAre("2"));
  EXPECT_THAT(messages(), IsEmpty());
}

TEST_F(SuspiciousCase, AMissingCustomerEmptiesTheReport) {
  write_file(place_of(kCaseReport), kEarlierReport);
  // Customer 55 is not stored. The earlier report is emptied, not kept.
  call_ovrmr10(suspicious_case(customer(55), ""));
  EXPECT_THAT(messages(), ElementsAre("000010844"));
  EXPECT_THAT(files(), ElementsAre(kCaseReport));
  EXPECT_EQ(file(kCaseReport), "");
}

}  // namespace
}  // namespace vermalia::testing
