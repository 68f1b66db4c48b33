// `OVRMA01A`: the user's own copy of the registration file, in the temporary folder. It holds the
// registrations until they are transferred, and is created whenever it is missing.
#pragma once

#include "frame/table_engine.h"

namespace vermalia {

// With this command in the common area, an open goes to the registration file itself.
constexpr std::string_view kUseRegistrationFile = "BUSCA VERMAL";

class StationCopy final : public TableEngine {
 public:
  using TableEngine::TableEngine;

 private:
  void serve(const TableCall& call) override;
  void close(const TableCall& call) override;
  Status open_file(const TableCall& call) override;

  std::string copy_path_;  // empty unless the file last opened was the copy
};

}  // namespace vermalia
