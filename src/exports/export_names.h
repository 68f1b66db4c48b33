// The names of one export's files.
#pragma once

#include <string>
#include <string_view>

#include "schema/common_area.h"

namespace vermalia::exports {

struct NameParts {
  char report_type;
  std::string_view code;  // blanks included
  std::string_view date_part;
  std::string_view included_code = code;
};

struct ExportNames {
  ExportNames(const CommonArea& common, const NameParts& parts);

  // False when the drive or a part could lead a name somewhere else. The export then touches no
  // file at all, and ends as if the export folder were missing.
  bool are_safe;

  std::string work_file;
  std::string final_file;
  std::string draft_file;  // the final file, while it is being written
  // Only the relevant-operations exports make these two.
  std::string included_file;
  std::string missing_loan_list;
};

}  // namespace vermalia::exports
