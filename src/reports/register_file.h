// The register's text file, in the user's own folder.
#pragma once

#include <optional>
#include <string>

#include "frame/context.h"
#include "frame/local_file.h"
#include "reports/register_lines.h"

namespace vermalia::reports {

// The file stays only when it is finished with every line written. Where the common area switches
// it off, or names no drive, there is no file and nothing here does anything.
class RegisterFile {
 public:
  // Makes the folder and the file.
  explicit RegisterFile(const Context& context);

  // The folder, the process title and the time stamp; empty without a file. The file's path is
  // this name up to its first blank.
  const std::string& name() const { return name_; }

  void write(const RegisterLine& line);
  void finish();

 private:
  std::string name_;
  std::optional<WorkFile> file_;  // dropped, and so removed, at the first failure
};

}  // namespace vermalia::reports
