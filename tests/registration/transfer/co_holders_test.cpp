#include "registration/transfer/transfer_fixture.h"
#include "suite/customers.h"

namespace vermalia::testing {
namespace {

using P = PersonBlock;

class CoHoldersTest : public TransferTest {
 protected:
  // In key order: the holder, customer 7, comes before the co-holders with identity cards.
  std::vector<std::string> beneficiaries() {
    std::vector<std::string> documents;
    for (const R& registration : stored()) {
      documents.emplace_back(trim_right(registration.document(Role::beneficiary).text()));
    }
    return documents;
  }

  void transfer_one(const R& registration = deposit(100), std::string_view program = kFull) {
    at_station({deposit(1)});
    in_account_copy({registration});
    transfer_deposit(program);
  }
};

TEST_F(CoHoldersTest, EveryCoHolderWhoIsACustomerGetsARegistration) {
  const CustomerRecord by_second =
      with(customer(12), CustomerRecord::second_document, identity_document("3 ", "777"));
  CoHoldersRecord entries = co_holders_of(
      account,
      {customer(7), customer(8), customer(9), customer(10), customer(11),
       with(by_second, CustomerRecord::first_document, by_second[CustomerRecord::second_document]),
       CustomerRecord(), customer(13)});
  entries.group(CoHoldersRecord::co_holders[2]).set(CoHolderEntry::document_type, "");
  entries.group(CoHoldersRecord::co_holders[3]).set(CoHolderEntry::document_number, "");
  store(user.context(), entries, customer(7), customer(8), customer(9), customer(10), by_second,
        customer(13));
  transfer_one();
  EXPECT_THAT(beneficiaries(), ElementsAre("1 40000007", "1 40000008", "1 40000013", "3 777"));
  EXPECT_EQ(changes_logged("OVRMA01").size(), 4);
  EXPECT_EQ(changes_logged("OVRMA66").size(), 3);
  EXPECT_THAT(watch.reports, IsEmpty());
}

TEST_F(CoHoldersTest, NoneForASingleHoldersAccountOrInTheReducedTransfer) {
  store(user.context(), customer(8), co_holders_of(account, {customer(8)}));
  transfer_one(deposit(100), kReduced);
  account = account_of(customer(7), 2);
  store(user.context(), account, co_holders_of(account, {customer(8)}));
  transfer_one();
  EXPECT_THAT(beneficiaries(), ElementsAre("1 40000007", "1 40000007"));
}

TEST_F(CoHoldersTest, ACoHolderInheritsNothingPersonal) {
  CustomerRecord eva = customer(8);
  eva.set(CustomerRecord::first_surname, "ROJAS");
  eva.set(CustomerRecord::second_surname, "PAZ");
  eva.set(CustomerRecord::given_names, "EVA");
  eva.set(CustomerRecord::street, "CALLE UNO");
  eva.set(CustomerRecord::street_number, "12");
  eva.set(CustomerRecord::interior, "B");
  eva.set(CustomerRecord::locality, "0008000300010004");
  eva.set(CustomerRecord::all_phones, std::string(20, ' ') + "5551234");
  const CustomerRecord unreachable =
      with(with(customer(9), CustomerRecord::all_phones, ""), CustomerRecord::country_code, "0099");
  store(user.context(), eva, unreachable, country(kHomeCountry, "ANDALIA", "AN"),
        co_holders_of(account, {eva, unreachable}));
  R entered = deposit(100);
  std::ranges::fill(entered.bytes().subspan(1550, 698), '7');
  transfer_one(entered);

  const std::vector<R> file = stored();
  ASSERT_EQ(file.size(), 3);
  std::string expected(file[0].text());
  expected.replace(44, 20, padded("1 40000008", 20));
  expected.replace(
      1550, 698,
      concat(padded("ROJAS", 40), padded("PAZ", 40), padded("EVA", 40),
             padded("099    NO DECLARA", 87), "7777", padded("CALLE UNO", 60),
             padded("12      - B", 20), "0008000300010004", "5551234   ", "19800615",
             padded("AN", 20), "7777777", padded("099    NO DECLARA", 87), std::string(100, '7'),
             std::string(87, ' '), "00000000000N777777700", std::string(50, ' '), "N"));
  EXPECT_EQ(file[1].text(), expected);
  EXPECT_TRUE(is_blank(file[2][R::of(Role::beneficiary, P::phone)]));
  EXPECT_TRUE(is_blank(file[2][R::of(Role::beneficiary, P::nationality)]));
}

TEST_F(CoHoldersTest, TheOccupationComesFromARegistrationThatTheCoHolderPerforms) {
  auto nurse = with(of_institution<Ovrma15Record>(), Ovrma15Record::occupation_code, "0000034");
  store(user.context(), with(nurse, Ovrma15Record::description, "ENFERMERA"), customer(8),
        customer(9), co_holders_of(account, {customer(8), customer(9)}));
  at_station({with(deposit(2, 8), R::of(Role::beneficiary, P::occupation_code), "0000034"),
              deposit(3, 9)});
  transfer_one();
  const std::vector<R> file = stored();
  ASSERT_EQ(file.size(), 3);
  EXPECT_EQ(trim_right(file[1].text().substr(1670, 87)), "0000034ENFERMERA");
  EXPECT_EQ(trim_right(file[2].text().substr(1670, 87)), "099    NO DECLARA");
  EXPECT_FALSE(has_station_copy());
}

TEST_F(CoHoldersTest, LikeRegistrationsOfOneMomentAreAllStored) {
  store(user.context(), customer(8), co_holders_of(account, {customer(8)}));
  at_station({deposit(1)});
  in_account_copy({deposit(100), deposit(200)});
  transfer_deposit();
  EXPECT_THAT(amounts_of(stored()), ElementsAre(100, 200, 100, 200));
}

TEST_F(CoHoldersTest, AFailedUpkeepEndsTheRunOnlyAfterTheCoHolders) {
  store(user.context(), customer(8), co_holders_of(account, {customer(8)}));
  at_station({deposit(1)});
  in_account_copy({deposit(100), deposit(200)});
  watch.answer_record_manager(Operation::insert, Status::duplicate_key, 4,
                              PersonRegisterRecord::kSize);
  transfer_deposit();
  EXPECT_THAT(amounts_of(stored()), ElementsAre(100, 100));
  transfer_deposit();
  transfer_deposit();
  EXPECT_THAT(amounts_of(stored()), ElementsAre(100, 200, 100, 200));
  EXPECT_THAT(watch.reports, ElementsAre("OVRMA66 2 5", "OVRMA66 2 5"));
}

}  // namespace
}  // namespace vermalia::testing
