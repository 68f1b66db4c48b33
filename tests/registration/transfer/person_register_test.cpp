/*
 * Checks the rows that a full transfer writes to the person register for the performer, orderer
 * and beneficiary of each registration. Each test puts registrations at the station, runs a loan
 * payment and reads the register back through persons(). Where the timing or the mode of a record
 * manager call matters, the test hooks "_BTRV" and picks out the register's calls by their record
 * length.
 */
#include "registration/transfer/transfer_fixture.h"
#include "suite/lookup.h"

namespace vermalia::testing {
namespace {

using namespace std::string_literals;

class PersonRegisterTest : public TransferTest {
 protected:
  std::vector<PersonRegisterRecord> persons() {
    return user.records_of<PersonRegisterRecord>(kPersonRegister);
  }
};

TEST_F(PersonRegisterTest, HoldsEachParticipantsBlockAsItStands) {
  R entered = deposit(100);
  // Neighbouring bytes differ and the pattern repeats only after 23, so a field copied from an
  // offset that is slightly out does not match.
  for (size_t at = 354; at < 2248; ++at) entered.bytes()[at] = static_cast<char>('a' + at % 23);
  user.common().set(CommonArea::station_id, 25);
  user.common().set(CommonArea::working_date, Date(20260319));
  at_station({entered});
  transfer_payment();

  // The three bytes at block + 345 are left out of the row. The tail is passed separately because
  // its distance varies: it follows at block + 439 for the first two persons (354 + 439 = 793),
  // but 100 bytes later for the beneficiary, at 2089 instead of 1989.
  const auto entry = [&](std::string_view document, size_t block, size_t tail) {
    const std::string_view text = entered.text();
    return concat("0001", padded(document, 20), text.substr(block, 345),
                  text.substr(block + 348, 91), text.substr(tail, 158), std::string(10, ' '),
                  text[tail + 158], "\0\0\0\0\x1F\0\0\0\x02\x5F\x31\x02\x02\x60\x32\x0F"s);
  };
  const auto known = persons();
  ASSERT_EQ(known.size(), 3);
  EXPECT_EQ(known[0].text(), entry("1 40000001", 354, 793));
  EXPECT_EQ(known[1].text(), entry("1 40000002", 952, 1391));
  EXPECT_EQ(known[2].text(), entry("1 40000007", 1550, 2089));
  EXPECT_THAT(changes_logged("OVRMA66"), ElementsAre("00", "00", "00"));
  EXPECT_EQ(user.integration_log().back()[IntegraLogRecord::record_image],
            padded(known[2].text(), 3500));
}

TEST_F(PersonRegisterTest, TheLastWordOnADocumentStandsEvenWhenBlank) {
  // Customer 7 is both performer and beneficiary, so one row is written twice: inserted for the
  // performer, then updated ("01") for the beneficiary, whose blank phone replaces the earlier
  // one. The orderer's empty document still gets a row, whose blank key sorts first.
  R entered = deposit(100, 7);
  entered.document(Role::orderer) = IdentityDocument();
  entered.set(R::of(Role::beneficiary, PersonBlock::phone), "");
  at_station({entered});
  transfer_payment();

  const auto known = persons();
  ASSERT_EQ(known.size(), 2);
  EXPECT_EQ(known[0].text().substr(0, 24), padded("0001", 24));
  EXPECT_EQ(known[1].text().substr(331, 10), "          ");
  EXPECT_THAT(changes_logged("OVRMA66"), ElementsAre("00", "00", "01"));
}

TEST_F(PersonRegisterTest, APersonWhomAnotherStationHasJustInsertedIsUpdated) {
  auto theirs = of_institution<PersonRegisterRecord>();
  theirs.set(PersonRegisterRecord::document, deposit(100).document(Role::performer));
  Workstation colleague(installation);
  bool is_inserted = false;
  // Just before the transfer's first insert of a person, a colleague inserts the same document.
  // The transfer's own insert then meets a taken key and has to become an update, without a
  // report. The flag is set before the colleague stores, so this happens once.
  watch.intercept("_BTRV", [&](Arguments arguments) {
    const RecordManagerView call{arguments};
    if (call.operation() == Operation::insert &&
        call.data_length() == PersonRegisterRecord::kSize && !std::exchange(is_inserted, true)) {
      colleague.store(kPersonRegister, theirs);
    }
    return false;
  });
  at_station({deposit(100), deposit(200, 3)});
  transfer_payment();

  EXPECT_THAT(watch.reports, IsEmpty());
  EXPECT_THAT(amounts_of(stored()), ElementsAre(100, 200));
  EXPECT_EQ(persons().at(0).person().text(), deposit(100).person(Role::performer).text());
}

TEST_F(PersonRegisterTest, IsNeverWrittenThroughAReadOnlyOpen) {
  store_in(user.context(), kPersonRegister, PersonRegisterRecord());
  std::vector<int> modes;
  watch.intercept("_BTRV", [&](Arguments arguments) {
    const RecordManagerView call{arguments};
    if (call.operation() == Operation::open && call.data_length() == PersonRegisterRecord::kSize) {
      // For an open, the key number carries the mode, and -2 is read-only. The lookup opens the
      // register that way, and the transfer must open it again with 0. Just two opens also show
      // that it is not reopened for each person or registration. The store above comes before the
      // hook so that its open is not counted.
      modes.push_back(call.key_number());
    }
    return false;
  });
  ignore(Lookup<PersonRegisterRecord>(user.context(), kPersonRegister).find("0001"));
  at_station({deposit(100), deposit(200)});
  transfer_payment();
  EXPECT_THAT(modes, ElementsAre(-2, 0));
}

}  // namespace
}  // namespace vermalia::testing
