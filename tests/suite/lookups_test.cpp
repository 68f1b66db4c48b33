/*
 * Stores records laid out byte by byte and finds them again through the suite's lookups for
 * customers, loans, operation classes, thresholds and localities. Many tests then make the next
 * read of a table fail, to show that an error is kept apart from a record that is missing.
 * Counting the calls for a table shows which answers come without a read. The last tests cover the
 * choice of tables, the path of an account's file and the date and message routines.
 */
#include <gmock/gmock.h>

#include "frame/core_tables.h"
#include "schema/suite_tables.h"
#include "suite/accounts.h"
#include "suite/cash_thresholds.h"
#include "suite/customers.h"
#include "suite/dates.h"
#include "suite/loans.h"
#include "suite/messages.h"
#include "suite/operation_classes.h"
#include "support/installation.h"

namespace vermalia::testing {
namespace {

using TextsAt = std::initializer_list<std::pair<size_t, std::string_view>>;

// Records are laid out here by position, so that a wrong declaration shows.
template <class Layout>
Layout with(TextsAt texts) {
  Layout record;
  // Offsets count from 0, and each text must end within the record. Bytes that no text covers keep
  // the layout's initial values.
  for (const auto& [offset, text] : texts)
    put_text(record.bytes().subspan(offset, text.size()), text);
  return record;
}

// Amounts are stored encoded, so a test that places one by offset needs its encoded bytes and not
// its digits.
std::string packed(int64_t cents) {
  return std::string(Scalar<encoding::Amount>(Money::from_cents(cents)).text());
}

class Lookups : public ::testing::Test {
 protected:
  template <class Layout>
  void store(const TableInterface& table, TextsAt texts) {
    user.store(table, with<Layout>(texts));
  }
  // Strikes one call for this table and operation. Reads of other tables go on as usual.
  void fail_next(const TableInterface& table, Operation operation = Operation::get_equal) {
    user.watch().answer_table(table.name, operation, Status::io_error);
  }
  int calls_of(const TableInterface& table) { return user.watch().calls_of(table.name); }

  Installation installation;
  Workstation user{installation};
  const Context context = user.context();
};

TEST_F(Lookups, FindsACustomerByCodeOrByEitherDocument) {
  // Document 3 222 is the second document of this customer and the first of the next, so the order
  // of the search decides who is found.
  store<CustomerRecord>(kCustomers, {{0, "000100000001"}, {392, "00011 111"}, {416, "00013 222"}});
  store<CustomerRecord>(kCustomers, {{0, "000100000002"}, {392, "00013 222"}, {416, "00013 333"}});
  Customers customers(context);
  const auto code_of = [&](std::string_view type, std::string_view number) {
    // The star takes for granted that the read succeeded. Whether a customer was found is a
    // separate question, asked in the next line.
    const auto found = *customers.by_document("0001", identity_document(type, number));
    return found ? std::string((*found)[CustomerRecord::customer_code]) : "nobody";
  };

  EXPECT_EQ(code_of("1", "111"), "00000001");
  EXPECT_EQ(code_of("3", "222"), "00000002") << "a first document comes before a second";
  EXPECT_EQ(code_of("3", "333"), "00000002");
  EXPECT_EQ(code_of("1", "333"), "nobody");
  EXPECT_TRUE(*customers.by_code("000100000002"));
  EXPECT_TRUE(is_missing(customers.by_code("000200000002")));

  fail_next(kCustomers);
  // This document exists, so a false result can only be the failed read. A missing customer would
  // give a true result with nothing in it.
  EXPECT_FALSE(customers.by_document("0001", identity_document("3", "333")));
}

TEST_F(Lookups, ABlankDocumentNumberFindsNobodyWithoutARead) {
  // Both documents of this customer have a blank number, so a search for a blank one would find
  // the customer if it were carried out.
  store<CustomerRecord>(kCustomers, {{0, "000100000001"}, {392, "00011 "}, {416, "0001"}});
  const int calls = calls_of(kCustomers);
  EXPECT_TRUE(is_missing(Customers(context).by_document("0001", identity_document("1", ""))));
  EXPECT_TRUE(is_missing(Customers(context).by_document("0001", {})));
  EXPECT_EQ(calls_of(kCustomers), calls);
}

TEST_F(Lookups, AnUnknownCustomerTypeIsAPersonWithNothingOfTheTypeBefore) {
  store<CustomerTypeRecord>(kCustomerTypes, {{0, "000100007Ministry"}, {39, "07"}});
  // One object serves both lookups, so anything left of the Ministry's record would show in the
  // second.
  Customers customers(context);
  EXPECT_TRUE(customers.type_of(with<CustomerRecord>({{0, "0001"}, {460, "00007"}}))->is_exempt());
  // The unknown type gets the key that was asked for and 01 at offset 39, and is otherwise an
  // empty record.
  EXPECT_EQ(customers.type_of(with<CustomerRecord>({{0, "0001"}, {460, "00008"}}))->text(),
            with<CustomerTypeRecord>({{0, "000100008"}, {39, "01"}}).text());
}

TEST_F(Lookups, SeeksALoanAmongTheCurrentThenTheSettled) {
  // The stored key has two digits after the customer that the sought one lacks: 00 for a current
  // loan, 99 for a settled one. Loan 1 exists as both, and the current one must win.
  store<LoanRecord>(kLoans, {{0, "000100000001000000000000000001"}, {321, "CUR"}});
  store<LoanRecord>(kLoans, {{0, "000100000001990000000000000001"}, {321, "OLD"}});
  store<LoanRecord>(kLoans, {{0, "000100000001990000000000000002"}, {321, "SET"}});
  Loans loans(context);

  EXPECT_EQ(loans.find("0001000000010000000000000001")->value()[LoanRecord::office_code], "CUR");
  EXPECT_EQ(loans.find("0001000000010000000000000002")->value()[LoanRecord::office_code], "SET");
  EXPECT_TRUE(is_missing(loans.find("0001000000010000000000000003")));
  // A loan found nowhere is described as a settled one, with 99 in its key and zeros in the 328
  // characters after it.
  EXPECT_EQ(unknown_loan("0001000000010000000000000003").text(),
            "000100000001990000000000000003" + std::string(328, '0'));

  fail_next(kLoans);
  // The loan exists among the settled, but the failed read of the current ones must end the search
  // instead of counting as not found.
  EXPECT_FALSE(loans.find("0001000000010000000000000002"));
}

TEST_F(Lookups, SumsOnlyThisLoansDeductibleCharges) {
  const auto loan = with<LoanRecord>({{0, "00010000000100010002"}, {33, "0000000005"}});
  Loans loans(context);
  EXPECT_EQ(*loans.deductible_charges(loan), Money()) << "no file of charges yet";

  store<ChargeTypeRecord>(kChargeTypes, {{0, "0001A001"}, {68, "1"}});
  store<ChargeTypeRecord>(kChargeTypes, {{0, "0001A002"}, {68, "0"}});
  // Each amount has a digit place of its own, so the sum tells which charges went in. A0001 and
  // A1001 both belong to type A001, and 20 + 50000 is 50020. A0002 is of a type marked 0, A0003
  // has no type, and the first and last charges belong to loans 4 and 6.
  const std::pair<std::string_view, int> charges[] = {
      {"0000000004A0001", 1},    {"0000000005A0001", 20},    {"0000000005A0002", 300},
      {"0000000005A0003", 4000}, {"0000000005A1001", 50000}, {"0000000006A0001", 600000}};
  for (const auto& [key, cents] : charges) {
    store<LoanChargeRecord>(kLoanCharges,
                            {{0, "000100000001010002"}, {18, key}, {34, packed(cents)}});
  }
  EXPECT_EQ(*loans.deductible_charges(loan), Money::from_cents(50020));

  // A failure part of the way through the charges must not pass for a smaller sum.
  fail_next(kLoanCharges, Operation::get_next);
  EXPECT_FALSE(loans.deductible_charges(loan));
  fail_next(kChargeTypes);
  // A new object has to read the charge types itself, so the failure is sure to be met.
  EXPECT_FALSE(Loans(context).deductible_charges(loan));
}

TEST_F(Lookups, EachMovementOfAnUnknownOperationKeepsItsOwnClass) {
  store<OperationTypeRecord>(kOperationTypes, {{0, "000100100"}, {66, "5"}});
  const int calls = calls_of(kOperationTypes);
  OperationClasses classes(context);
  const auto classified = [&](std::string_view code, std::string_view own) {
    auto movement = with<LoanMovementRecord>({{0, "0001"}, {74, code}, {245, own}});
    // The mark '!' stands for a failed read, apart from any class.
    return classes.classify(movement) ? movement.text()[245] : '!';
  };

  EXPECT_EQ(classified("000200", "1"), '1');
  EXPECT_EQ(classified("000100", "1"), '5');
  // The same unknown operation as in the first call, now with class 3. What is remembered is that
  // the operation is unknown, not the class of the movement that asked first.
  EXPECT_EQ(classified("000200", "3"), '3');
  EXPECT_EQ(classified("900100", "3"), '5');
  // Four movements cost two reads, because the second 000200 is remembered and 900100 uses the
  // type already read for 000100.
  EXPECT_EQ(calls_of(kOperationTypes) - calls, 2);

  store<OperationTypeRecord>(kOperationTypes, {{0, "000100300"}, {66, "4"}});
  fail_next(kOperationTypes);
  EXPECT_EQ(classified("000300", "1"), '!');
  EXPECT_EQ(classified("000300", "1"), '4') << "a failure is not remembered";
}

TEST_F(Lookups, PrefersTheOfficesOwnThresholds) {
  store<Ovrma02Record>(kCashThresholds, {{0, "0001GROUP00000001"}, {42, "A"}});
  store<Ovrma02Record>(kCashThresholds, {{0, "0001GROUP00007001"}, {42, "O"}});
  CashThresholds thresholds(context);
  EXPECT_EQ(thresholds.find({"0001", "GROUP", "007", "001"})->value().text()[42], 'O');
  // Office 008 has no record of its own and gets the one stored under office 000.
  EXPECT_EQ(thresholds.find({"0001", "GROUP", "008", "001"})->value().text()[42], 'A');
  // The last part must match in both records, so there is nothing to fall back on for 002.
  EXPECT_TRUE(is_missing(thresholds.find({"0001", "GROUP", "007", "002"})));
}

TEST_F(Lookups, ReadsByAKeyOfSeveralSegments) {
  store<LocalityCodeRecord>(kLocalityCodes, {{0, "0001REPORTED0015000300000000"}});
  Lookup<LocalityCodeRecord> codes(context, kLocalityCodes, LocalityCodeRecord::kByLocality);
  // Each level has four digits. Three levels give 0015000300070000, which is not stored, and two
  // give 0015000300000000, which is.
  EXPECT_TRUE(is_missing(codes.find("0001", locality_to_level("0015000300070009", 3))));
  EXPECT_TRUE(*codes.find("0001", locality_to_level("0015000300070009", 2)));
}

TEST_F(Lookups, OnlyTheExactOptionChoosesTheAlternateTables) {
  user.common().set(CommonArea::option_id, "FYeDT131");
  EXPECT_EQ(savings_accounts_table(context).name, "OBINA110");
  EXPECT_EQ(contributions_table(context).name, "OWAZA13");
  // One digit more than the option above, so a comparison of the beginning alone would choose
  // wrongly.
  user.common().set(CommonArea::option_id, "FYeDT1310");
  EXPECT_EQ(savings_accounts_table(context).name, "OBINA02");
  EXPECT_EQ(contributions_table(context).name, "OWAZA02");
}

TEST_F(Lookups, NamesAnAccountsFileOnlyFromHarmlessParts) {
  const auto path = [&](std::string_view account) {
    return account_file_path(user.common(), account_key_of("0001", account), kAccountCopyName);
  };
  // Separators are dropped, and so is everything from the blank on. The digits 001002000, 0000123
  // and 4 follow the institution in the file name.
  EXPECT_EQ(path("001.002/000-0000123-4 tail"),
            R"(C:\qort\sistemas\temp\00000001000100100200000001234Ovrma01.dat)");
  EXPECT_EQ(path(R"(001-002-000-\..\123-4)"), std::nullopt);
  // Written as text, since the number field could not otherwise hold these characters. The account
  // is a good one here, so the user id alone prevents the path.
  user.common().set_text(CommonArea::user_id, "../other");
  EXPECT_EQ(path("001-002-000-0000123-4"), std::nullopt);
}

TEST_F(Lookups, SpeaksToTheDateRoutinesAndTheMessageDisplay) {
  SuiteDates dates(context);
  // February 2024 has 29 days, so it is 29 days to 1 March and 9 more to the 10th.
  EXPECT_EQ(dates.days_between(Date(20240201), Date(20240310)), 38);
  // There is no 31 February, so the day falls back to the last of the month.
  EXPECT_EQ(dates.months_before(Date(20260531), 3), Date(20260228));
  EXPECT_TRUE(dates.is_valid(Date(20240229)));
  EXPECT_FALSE(dates.is_valid(Date(20010229)));

  show_message(context, Message::alert_without_reasons);
  EXPECT_THAT(user.watch().messages, ::testing::ElementsAre("001105253"));
}

}  // namespace
}  // namespace vermalia::testing
