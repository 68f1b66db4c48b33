// The whole road of one cash deposit: registered at the window, transferred, and reported.
#include "reports_fixture.h"
#include "support/builders/teller.h"

namespace vermalia::testing {
namespace {

using namespace builders;
using ::testing::HasSubstr;
using ::testing::SizeIs;

struct FromTheWindow : ::testing::Test, Office {};

TEST_F(FromTheWindow, ATransferredRegistrationComesOutInAllThreeReports) {
  const Date today = installation.now.date;
  const SavingsAccountRecord account = account_of(customer(7));
  store(customer(1), customer(2), customer(7), account);
  store_parameters(user.context(), today, today);
  // The number 77 ties the steps together: the transfer below names it again, and the register
  // prints it as 00077.
  TellerOperation operation =
      cash_deposit({customer(1), customer(2), customer(7)}, today, units(40'000), 77);
  // The operation has to evaluate to "01" before it is stored; an ASSERT stops here, as the later
  // steps would have nothing to work on.
  ASSERT_EQ(operation.evaluate(user.context()), "01");
  operation.print_and_store(user.context());
  print_register();
  EXPECT_EQ(register_text(), "") << "it is still the station's alone";

  ASSERT_EQ(user.call("OVRMR03R", deposit_into(account, 77)), 0);

  // The clock stands still, so this run writes to the same file name as the empty one before.
  print_register();
  const auto lines = lines_of(register_text());
  ASSERT_THAT(lines, SizeIs(10));
  EXPECT_EQ(lines[6],
            "20/03/2026 DEPOSITO EN AHORROS        00077 10:30    000001        40,000.00"
            "MONEDA NACIONAL                      40,000.00");
  EXPECT_EQ(lines[9],
            "     Beneficiario : HUERTAL  ALBORNO  ANA               AVENIDA DEL MOLINO"
            "                           1  40000007");

  for (const auto program : {"OVRMT28A", "OVRMT51A"}) {
    export_to_capture(program);
    // Joining both files lets one expected text run from the end of the operation's line into the
    // first participant's.
    std::string files = operations() + participants();
    // With separators unified and blanks removed, the same expectations serve both programs,
    // whatever padding they use.
    std::ranges::replace(files, ';', '|');
    std::erase(files, ' ');
    EXPECT_THAT(files, HasSubstr("00000001|20/03/2026|15|01|02|1|01||1|VENTASDELMES|000|"
                                 "0000000000040000.00|\r\n00000001|1|E|1|001|40000001|"));
    EXPECT_THAT(files, HasSubstr("|1|O|1|001|40000002|"));
    EXPECT_THAT(files, HasSubstr("|001|40000007|"));
    EXPECT_THAT(files, HasSubstr("|HUERTAL|ALBORNO|ANA|"));
    // All three persons share a single line.
    EXPECT_THAT(lines_of(participants()), SizeIs(1));
  }
  EXPECT_THAT(watch.reports, IsEmpty());
}

}  // namespace
}  // namespace vermalia::testing
