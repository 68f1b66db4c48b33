#include "registration/teller_window.h"
#include "suite/participants.h"
#include "tables/person_register_record.h"

namespace vermalia::testing {
namespace {

class FullRegistrationTest : public TellerWindow {
 protected:
  std::string beneficiary(auto field) const {
    return text_of(registration, Role::beneficiary, field);
  }
  std::string_view header() const { return registration.text().substr(64, 64); }

  TellerOperation deposit = new_deposit_of(kFull, units(40'000), 77);
  R& registration = deposit.registration;
  const std::string unfilled_header =
      concat("0000000000000000", "000077", "00000000000", padded("", 25), "000", "000");
};

TEST_F(FullRegistrationTest, RegistersFromTheHigherThresholdOn) {
  store(context, cash_thresholds({.lower = units(900), .upper = units(800), .group = "00009"}));
  const struct {
    std::string_view group;
    bool is_foreign;
    int64_t threshold;
  } cases[] = {
      {kPersonType, false, 3'500'000}, {kPersonType, true, 1'000'000}, {"00009", false, 90'000}};
  for (const auto& [group, is_foreign, threshold] : cases) {
    for (const int step : {-1, 0, 1}) {
      TellerOperation operation = deposit_of(kFull, cents(threshold + step));
      operation.threshold_group = group;
      if (is_foreign) operation.use_foreign_currency();
      EXPECT_EQ(operation.evaluate(context), step < 0 ? "00" : "01") << threshold + step;
    }
  }
  EXPECT_THAT(stored(), IsEmpty());
}

TEST_F(FullRegistrationTest, OnlyListedOperationTypesAreLookedAt) {
  TellerOperation by_transfer = deposit;
  by_transfer.type = operation_type(kLoanPaymentByTransfer);
  const size_t logged = user.usage_log().size();
  EXPECT_EQ(by_transfer.initialise(context), "00");
  EXPECT_EQ(by_transfer.registration[R::transaction_number], 77);
  EXPECT_THAT(user.usage_log(), SizeIs(logged + 1));  // the table program's call alone

  user.watch().answer_record_manager(Operation::get_equal, Status::io_error, 1, 71);
  EXPECT_EQ(deposit.evaluate(context), "99");
}

TEST_F(FullRegistrationTest, ACustomerFillsTheBeneficiaryAndTheHeader) {
  deposit.document_type = kTaxCard;
  deposit.document_number = "10400000071";
  deposit.given_names = "AS TYPED";
  registration.set(R::stamps, "leftover");
  registration.set(R::accum_date, kToday);
  EXPECT_EQ(deposit.evaluate(context), "01");

  EXPECT_EQ(registration.document(Role::beneficiary).text(), padded("3 10400000071", 20));
  EXPECT_EQ(header(), concat("2026032010304500", "000077", "00300100301",
                             padded("DEPOSITO EN AHORROS", 25), "001", "000"));
  const std::string packed_zero("\0\0\0\0\x0F", 5);
  EXPECT_EQ(registration.text().substr(2278, 10), "N00000000M");
  EXPECT_EQ(registration[R::stamps], concat(packed_zero, packed_zero, '0', packed_zero));

  P expected = initial_person();
  expected.set(P::first_surname, "HUERTAL");
  expected.set(P::second_surname, "ALBORNO");
  expected.set(P::given_names, "ANA");
  expected.set(P::address, "AVENIDA DEL MOLINO");
  expected.set(P::address_number, "107");
  expected.set(P::locality, "0015000100020000");
  expected.set(P::phone, "555000007");
  expected.set(P::birth_date, 19800615);
  expected.set(P::nationality, "AN");
  expected.set(P::economic_activity_code, "4711000");
  expected.set(P::economic_activity, "VENTA AL POR MENOR");
  EXPECT_EQ(registration.person(Role::beneficiary).text(), expected.text());
}

TEST_F(FullRegistrationTest, MissingCatalogueEntriesGiveBlanksNotThePreviousCustomers) {
  deposit.evaluate(context);
  CustomerRecord stranger = luis;
  stranger.set(CustomerRecord::activity_code, "9999999");
  stranger.set(CustomerRecord::country_code, "0099");
  stranger.set(CustomerRecord::locality, "0099009900990099");
  store(context, stranger);
  deposit.document_number = "40000008";
  deposit.evaluate(context);
  EXPECT_EQ(beneficiary(P::given_names), "LUIS");
  EXPECT_EQ(beneficiary(P::economic_activity_code) + beneficiary(P::economic_activity), "");
  EXPECT_EQ(beneficiary(P::nationality), "");
  EXPECT_EQ(beneficiary(P::locality), kHomeLocality);  // as passed
}

TEST_F(FullRegistrationTest, ThePersonRegisterComesBeforeWhatWasTyped) {
  auto entry = of_institution<PersonRegisterRecord>();
  entry.set(PersonRegisterRecord::document, ana[CustomerRecord::first_document]);
  entry.set(PersonRegisterRecord::surname_to_nationality, "FROM THE REGISTER");
  store_in(context, kPersonRegister, entry);
  EXPECT_EQ(deposit.evaluate(context), "01");
  EXPECT_EQ(beneficiary(P::first_surname), "FROM THE REGISTER");
  EXPECT_EQ(beneficiary(P::given_names), "");
  EXPECT_EQ(header(), unfilled_header);
}

TEST_F(FullRegistrationTest, AnUnknownBeneficiaryStaysAsTyped) {
  registration.set(R::of(Role::beneficiary, P::first_surname), "LEFT OVER");
  registration.set(R::operation_time, Time(9000000));
  deposit.document_number = "";
  EXPECT_EQ(deposit.evaluate(context), "01");
  EXPECT_EQ(beneficiary(P::first_surname), "LEFT OVER");

  deposit.document_number = "49999999";
  EXPECT_EQ(deposit.evaluate(context), "01");
  EXPECT_EQ(beneficiary(P::first_surname), "HUERTAL");
  EXPECT_EQ(beneficiary(P::address), "AVENIDA DEL MOLINO");
  EXPECT_EQ(beneficiary(P::phone), "");
  EXPECT_EQ(header(), unfilled_header);

  user.watch().answer_table("OKTUA01", Operation::get_equal, Status::io_error);
  EXPECT_EQ(deposit.evaluate(context), "99");
}

TEST_F(FullRegistrationTest, StoresInUpperCaseWithTheAccountAndTheStamps) {
  user.common().set(CommonArea::user_id, 12345678);
  user.common().set(CommonArea::station_id, 42);
  deposit.evaluate(context);
  cast(registration, Role::performer, luis);
  registration.set(R::of(Role::performer, P::second_surname), "de la cruz");
  registration.set(R::of(Role::beneficiary, P::address), "calle sol");
  registration.set(R::of(Role::performer, P::occupation), "sastre");
  EXPECT_EQ(deposit.print_and_store(context), "99");

  EXPECT_EQ(text_of(registration, Role::performer, P::second_surname), "DE LA CRUZ");
  EXPECT_EQ(text_of(registration, Role::performer, P::occupation), "sastre");
  EXPECT_EQ(beneficiary(P::address), "CALLE SOL");
  EXPECT_EQ(registration[R::account_number], padded("001-001-000-0000007-1", 30));
  EXPECT_EQ(registration[R::stamp_mark], '0');

  R expected = registration;
  expected.set(R::accum_date, kToday);
  expected.set(R::stamps, {"\x01\x23\x45\x67\x8F"
                           "\x00\x00\x00\x04\x2F"
                           "1"
                           "\x02\x02\x60\x32\x0F",
                           16});
  EXPECT_THAT(stored(), ElementsAre(expected));
}

TEST_F(FullRegistrationTest, AnUnreadableCatalogueStopsTheForm) {
  deposit = deposit_of(kFull, units(40'000));
  for (const size_t record_length : {70, 111, 112}) {
    user.watch().answer_record_manager(Operation::get_equal, Status::io_error, 1, record_length);
    deposit.print_and_store(context);
  }
  for (const std::string_view table : {"OKTUA15", "OKTUA18"}) {
    user.watch().answer_table(table, Operation::get_equal, Status::io_error);
    deposit.print_and_store(context);
  }
  EXPECT_THAT(installation.print_jobs(), IsEmpty());
  EXPECT_THAT(stored(), IsEmpty());
}

}  // namespace
}  // namespace vermalia::testing
