/*
 * Exercises a station's own copy of the registrations, a file whose path is built from the user id
 * in eight digits and the table's tag. A plain close keeps that file, and a close with key number
 * 9999 deletes it. One command text turns the same program to the shared registration file, where
 * the request to delete must have no effect.
 */
#include "frame/core_tables.h"
#include "support/raw_table.h"

namespace vermalia::testing {
namespace {

constexpr std::string_view kCopyPath = R"(C:\qort\sistemas\temp\00000001OVRMA01.dat)";
constexpr std::string_view kRegistration = "00010111111111";

class StationCopyTest : public TableTest {
 protected:
  size_t registrations() { return user.records_of<RegistrationRecord>(kRegistrations).size(); }

  RawTable copy{user, kStationRegistrations};
};

TEST_F(StationCopyTest, IsCreatedInAnyModeAndDeletedOnlyOnRequest) {
  EXPECT_EQ(copy.with(kRegistration).call(kInsert, "0000", "00q"), "0000000");
  copy.call(kClose);
  EXPECT_TRUE(exists(kCopyPath));
  EXPECT_EQ(registrations(), 0);

  user.common().set(CommonArea::user_id, 2);
  copy.call(kClose, "9999");  // removes the file of the last open, although it is closed
  EXPECT_FALSE(exists(kCopyPath));
  EXPECT_EQ(copy.call(kGetFirst, "0000", "00r"), "0000009");
  EXPECT_TRUE(exists(R"(C:\qort\sistemas\temp\00000002OVRMA01.dat)"));
}

TEST_F(StationCopyTest, DropsAnInsertWithoutParticipants) {
  // The key alone names no participant, so the record is dropped before a file is made. The status
  // field keeps its old contents and tells the caller nothing.
  EXPECT_EQ(copy.with("0001").call(kInsert), kUntouched);
  EXPECT_FALSE(exists(kCopyPath));

  RegistrationRecord nobody;
  EXPECT_FALSE(Table<RegistrationRecord>(user.context(), kStationRegistrations).insert(nobody));
}

TEST_F(StationCopyTest, CanStandForTheRegistrationFileButNeverDeletesIt) {
  user.common().set(CommonArea::command_text, "BUSCA VERMAL");
  copy.with(kRegistration).call(kInsert);
  copy.call(kClose, "9999");
  EXPECT_EQ(registrations(), 1);

  // The whole command text has to match. With the extra X the call goes to the station's own file,
  // which holds nothing.
  user.common().set(CommonArea::command_text, "BUSCA VERMAL X");
  EXPECT_EQ(copy.call(kGetEqual), "0000004");
}

TEST_F(StationCopyTest, RefusesAUserIdThatWouldSteerItsPath) {
  // The text has the eight characters of a user id, so its length does not give it away, but the
  // backslash would add a folder to the path.
  user.common().set_text(CommonArea::user_id, R"(otra\123)");
  EXPECT_EQ(copy.with(kRegistration).call(kInsert), "0000011");
  EXPECT_THAT(watch.reports, ElementsAre("OVRMA01 0 11"));
}

TEST(RegistrationRecord, StepsOverTheBeneficiarysExtraField) {
  RegistrationRecord registration;
  registration.fill('.');
  PersonBlock person;
  person.set(PersonBlock::first_surname, "QUISPE");
  person.set(PersonBlock::exposed_person_name, "ROJAS");
  registration.set_person(Role::beneficiary, person);

  EXPECT_EQ(registration.text().substr(1549, 7), ".QUISPE");
  // The person is written from 1550 on, in two parts around bytes 1989 to 2088. The dots show that
  // these 100 bytes keep their old contents.
  EXPECT_EQ(registration.text().substr(1988, 102), concat(' ', std::string(100, '.'), ' '));
  EXPECT_EQ(registration.text().substr(2197, 52), padded("ROJAS", 51) + '.');
  EXPECT_EQ(registration.person(Role::beneficiary), person);
}

}  // namespace
}  // namespace vermalia::testing
