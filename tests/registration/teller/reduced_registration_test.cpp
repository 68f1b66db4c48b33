#include "registration/teller_window.h"

namespace vermalia::testing {
namespace {

class ReducedRegistrationTest : public TellerWindow {
 protected:
  std::string beneficiary(auto field) const {
    return text_of(registration, Role::beneficiary, field);
  }
  void set_amount(Money amount) { deposit.movement.set(teller::MovementRecord::amount, amount); }

  TellerOperation deposit = new_deposit_of(kReduced, units(40'000), 77);
  R& registration = deposit.registration;
};

TEST_F(ReducedRegistrationTest, TheTwoThresholdsDecideWhatIsStored) {
  const struct {
    int64_t amount;
    bool is_foreign;
    std::string_view result;
    std::string_view marks;  // of the stored record, if there is one
  } cases[] = {
      {99'999, false, "01", ""},
      {100'000, false, "01", ""},
      {100'001, false, "00", "N00000000A"},
      {3'499'999, false, "00", "N00000000A"},
      {3'500'000, false, "00", "N20260320M"},
      {3'500'001, false, "00", "N20260320M"},
      {30'000, true, "01", ""},
      {30'001, true, "00", "N00000000A"},
      {999'999, true, "00", "N00000000A"},
      {1'000'000, true, "00", "N20260320M"},
  };
  for (const auto& [amount, is_foreign, result, marks] : cases) {
    SCOPED_TRACE(amount);
    TellerOperation operation = new_deposit_of(kReduced, cents(amount));
    if (is_foreign) operation.use_foreign_currency();
    EXPECT_EQ(operation.evaluate(context), result);
    const std::vector<R> all = stored();
    EXPECT_EQ(all.empty() ? "" : all[0].text().substr(2278, 10), marks);
    close_table(context, kStationRegistrations, kDeleteOnClose);
  }
}

TEST_F(ReducedRegistrationTest, ASmallAmountIsPreparedForTheCaller) {
  set_amount(units(500));
  deposit.given_names = "AS TYPED";
  user.watch().answer_table("OKTUA01", Operation::get_equal, Status::io_error);
  EXPECT_EQ(deposit.evaluate(context), "01");
  EXPECT_EQ(beneficiary(P::given_names), "AS TYPED");
  EXPECT_EQ(registration[R::office_code], 0);

  EXPECT_EQ(deposit.evaluate(context), "01");
  EXPECT_EQ(registration.text().substr(44, 84),
            concat(padded("1 40000007", 20), "0000000000000000", "000077", "00300100301",
                   padded("DEPOSITO EN AHORROS", 25), "001", "000"));
  EXPECT_EQ(beneficiary(P::given_names), "ANA");
  EXPECT_EQ(beneficiary(P::birth_date), "19800615");
  EXPECT_EQ(beneficiary(P::nationality), "ANDALIA");
  EXPECT_EQ(beneficiary(P::economic_activity), "VENTA AL POR MENOR");
  EXPECT_EQ(registration[R::accum_mark], 'M');
}

TEST_F(ReducedRegistrationTest, AnIndividualRegistrationIsStoredAtOnceAndMarkedWhenPrinted) {
  registration.set(R::transaction_amount, units(1));
  registration.set(R::of(Role::performer, P::birth_date), 1021975);
  deposit.given_names = "";
  deposit.address = "";
  EXPECT_EQ(deposit.evaluate(context), "00");

  EXPECT_EQ(deposit.given_names.value(), padded("ANA", 40));
  EXPECT_EQ(deposit.address.value(), padded("AVENIDA DEL MOLINO", 40));
  EXPECT_EQ(registration.text().substr(44, 36), padded("1 40000007", 20) + "2026032010304500");
  EXPECT_EQ(text_of(registration, Role::performer, P::birth_date), "19750201");
  EXPECT_EQ(beneficiary(P::given_names), "ANA");
  EXPECT_EQ(beneficiary(P::birth_date), "19800615");
  EXPECT_EQ(beneficiary(P::occupation), "VENTA AL POR MENOR");
  EXPECT_EQ(beneficiary(P::nationality), "ANDALIA");
  EXPECT_EQ(registration[R::account_number], padded("001-001-000-0000007-1", 30));
  EXPECT_EQ(registration[R::transaction_amount], units(1));
  R expected = registration;
  expected.set(R::transaction_amount, units(40'000));
  EXPECT_THAT(stored(), ElementsAre(expected));

  installation.now.time = Time(10310000);
  deposit.print_and_store(context);
  expected.set(R::form_mark, 'S');
  expected.set(R::stamp_mark, '1');
  EXPECT_THAT(stored(), ElementsAre(expected));
}

TEST_F(ReducedRegistrationTest, AnIndividualRegistrationKeepsTheBeneficiarysOwnDocument) {
  cast(registration, Role::beneficiary, luis);
  deposit.evaluate(context);
  EXPECT_EQ(stored().at(0).document(Role::beneficiary).text(), padded("1 40000008", 20));
}

TEST_F(ReducedRegistrationTest, InAMonthlyTotalTheBeneficiaryTakesEveryRole) {
  set_amount(units(5'000));
  TellerOperation typed = deposit;
  deposit.given_names = "";
  deposit.evaluate(context);

  typed.document_number = "40000008";
  typed.given_names = "LUIS";
  typed.registration.set(R::of(Role::beneficiary, P::birth_date), 1021975);
  typed.registration.set(R::of(Role::beneficiary, P::nationality), "BOREAL");
  typed.evaluate(context);

  const auto summary = [](const R& record, Role role) {
    return concat(trim_right(record.document(role).text()), '/',
                  text_of(record, role, P::given_names), '/', text_of(record, role, P::address),
                  '/', text_of(record, role, P::birth_date), '/',
                  text_of(record, role, P::nationality));
  };
  const std::vector<R> all = stored();
  for (const Role role : kRoles) {
    EXPECT_EQ(summary(all.at(0), role), "1 40000007/ANA/AVENIDA DEL MOLINO/19800615/AN");
    EXPECT_EQ(summary(all.at(1), role), "1 40000008/LUIS/AVENIDA DEL MOLINO/19750201/BOREAL");
  }
}

TEST_F(ReducedRegistrationTest, AFailedStoreIsNeverTakenForDone) {
  for (const auto& [amount, result] : {std::pair(40'000, "01"), std::pair(5'000, "99")}) {
    set_amount(units(amount));
    user.watch().answer_record_manager(Operation::insert, Status::disk_full, 1, R::kSize);
    EXPECT_EQ(TellerOperation(deposit).evaluate(context), result);

    TellerOperation anonymous = deposit;
    anonymous.document_type = "";
    anonymous.document_number = "";
    EXPECT_EQ(anonymous.evaluate(context), result);
  }
  EXPECT_THAT(stored(), IsEmpty());
}

TEST_F(ReducedRegistrationTest, APrintedRegistrationIsStoredWithTheCallersStampsAndCase) {
  deposit = deposit_of(kReduced, units(500));
  registration.set(R::of(Role::performer, P::given_names), "Ana");
  registration.set(R::accum_date, Date(20260319));
  registration.set(R::user_id, 55);
  R expected = registration;
  expected.set(R::form_mark, 'S');
  expected.set(R::stamp_mark, '1');
  deposit.print_and_store(context);
  EXPECT_THAT(stored(), ElementsAre(expected));
}

class JointAccountTest : public ReducedRegistrationTest {
 protected:
  JointAccountTest() {
    store(context, account);
    deposit = deposit_of(kReduced, units(500), 77);
    watch_printing();
  }

  const SavingsAccountRecord account = joint_account_of(ana);
};

TEST_F(JointAccountTest, TheDeclarationGrowsWithTheAccountButTheOperationItselfIsStored) {
  std::vector<R> copy;
  for (int number = 11; number <= 20; ++number) {
    copy.push_back(builders::registration({customer(number)}, kToday, units(number)));
  }
  write_account_copy(context, account, copy);
  const R as_passed = registration;
  deposit.print_and_store(context);

  EXPECT_THAT(sent, SizeIs(4 + 3 * (1 + 10 * 11) + 16 + 1));
  EXPECT_EQ(stored().at(0)[R::key], as_passed[R::key]);
  EXPECT_EQ(registration[R::all_documents], copy.back()[R::all_documents]);
  EXPECT_EQ(registration[R::transaction_number], 77);
  EXPECT_EQ(registration[R::transaction_amount], units(500));
}

TEST_F(JointAccountTest, WithoutACopyThatCanBeNamedNobodyIsListed) {
  deposit.print_only(context);
  EXPECT_THAT(sent, SizeIs(4 + 3 + 16 + 1));

  write_account_copy(context, account, {registration});
  user.common().set(CommonArea::drive_letter, '.');
  sent.clear();
  deposit.print_only(context);
  EXPECT_THAT(sent, SizeIs(4 + 3 + 16 + 1));
}

}  // namespace
}  // namespace vermalia::testing
