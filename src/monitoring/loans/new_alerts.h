// The keys of the alerts that one run has raised, kept in a work file.
#pragma once

#include "frame/local_file.h"
#include "suite/integration_log.h"
#include "tables/alert_records.h"

namespace vermalia::loans {

class NewAlerts {
 public:
  explicit NewAlerts(const Context& context);

  Result<> create() { return file_.open_output(); }
  Result<> add(const AlertKey& key);

  // Stamps each of the alerts again, as of now and outside any transaction. One that cannot be read
  // or updated keeps its first stamp; only a failure of the work file is one of the run.
  Result<> stamp_again(IntegrationLog& log);

 private:
  Context context_;
  WorkFile file_;
  bool is_empty_ = true;
};

}  // namespace vermalia::loans
