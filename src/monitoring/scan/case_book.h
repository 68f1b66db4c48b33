// The stored cases: recording a new one, and knowing the movements that already have one.
#pragma once

#include "monitoring/notices/notifier.h"
#include "monitoring/scan/rules.h"
#include "suite/logged_table.h"

namespace vermalia::scan {

class CaseBook {
 public:
  CaseBook(const Context& context, const Ovrma42ParameterRecord& parameters, IntegrationLog& log,
           notices::Notifier& notifier);

  // Whether it is the movement that raised a case. Lying in a case's window does not count.
  Result<bool> has_case(const CustomerRecord& customer, const CollectedMovement& movement);

  // Stores the whole case in a transaction of its own, or nothing of it. The mail goes out before
  // the commit.
  Result<> record(const CustomerRecord& customer, const CollectedMovement& movement,
                  const Findings& findings);

 private:
  struct Case {
    AlertKey key;
    const CustomerRecord& customer;
    const CollectedMovement& movement;
    const Findings& findings;
    CaseDetailRecord last_line{};  // the notice quotes it
  };

  Result<> store_heading(const Case& unusual);
  Result<> store_lines(Case& unusual);
  Result<> store_window(Case& unusual, MovementRun movements);
  Result<> notify(const Case& unusual);
  CaseDetailRecord line_of(const Case& unusual, const CollectedMovement& movement, char kind) const;

  Context context_;
  const Ovrma42ParameterRecord& parameters_;
  IntegrationLog& log_;
  notices::Notifier& notifier_;
  LoggedTable<CaseRecord> cases_;
  LoggedTable<AlertRecord> alerts_;
  LoggedTable<CaseDetailRecord> lines_;
  LoggedTable<CaseNoticeRecord> notices_;
};

}  // namespace vermalia::scan
