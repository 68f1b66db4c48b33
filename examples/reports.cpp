// The three reports on the registration file. Unlike the other programs, they take days as
// DDMMYYYY.
#include "account.h"
#include "month.h"
#include "vermalia/vermalia.h"

namespace example {
namespace {

struct Days {
  Chars<8> first{"01032026"};
  Chars<8> last{"31032026"};
};

Path captured(std::string_view kind, std::string_view extension) {
  return Path("drives/c/qort/sucave") / concat(kind, "-vermal-01032026-31032026", extension);
}

void cash_register(Institution& institution, Days& days) {
  called(OVRMT02A(&institution.common, &days.first, &days.last));

  // It lies in the user's folder, under the option's title and the time of the run.
  const Path text = files_in("drives/c/qort/textos/00000001").at(0);
  for (const auto* amount : {" 40,000.00", " 70,000.00", " 800.00"}) expect_in(text, amount);
  tell("OVRMT02A", "The register of cash operations lists the 3 registrations.");
  show(text, 6 + 3 * 4);  // the heading, and each registration with its three participants
}

void capture_files(Institution& institution, Days& days) {
  Chars<57> operations_name;
  Chars<57> participants_name;

  called(
      OVRMT28A(&institution.common, &days.first, &days.last, &operations_name, &participants_name));
  tell("OVRMT28A", "The capture system's files of all 3. We set them aside.");
  show(set_aside(captured("operaciones", ".txt"), "all"), 3, "|0000000000000800.00|");
  // The next program writes its participants under the same name.
  show(set_aside(captured("participantes", ".txt"), "all"), 3);
  set_aside(captured("participantes", ".idx"), "all");

  called(
      OVRMT51A(&institution.common, &days.first, &days.last, &operations_name, &participants_name));
  tell("OVRMT51A", "The same of the 2 that reach their customer's thresholds.");
  // Seven lines of empty fields come first.
  show(captured("operaciones", ".csv"), 7 + 2, ";0000000000070000.00;");
  show(captured("participantes", ".txt"), 2);
}

}  // namespace

void print_the_reports(Institution& institution) {
  heading("Reports");
  institution.choose("REGISTRO DE OPERACIONES", march(31));
  Days days;
  cash_register(institution, days);
  capture_files(institution, days);
}

}  // namespace example
