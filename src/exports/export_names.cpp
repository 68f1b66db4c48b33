/*
 * Builds the paths of one export's files from the drive and the name parts. They are filled in
 * even when are_safe is false, so that flag must be looked at before any of them is opened.
 */
#include "exports/export_names.h"

#include "frame/paths.h"

namespace vermalia::exports {
namespace {

bool are_harmless(const NameParts& parts) {
  return !can_steer_path_from_within(concat(parts.code, parts.date_part, parts.included_code));
}

}  // namespace

ExportNames::ExportNames(const CommonArea& common, const NameParts& parts)
    : are_safe(has_usable_drive(common) && are_harmless(parts)) {
  // Type '1', code "ABC" and date part "2401" give \qort\exportar\1ABC2401.002 on the drive.
  const auto name = [&](char initial, std::string_view code, std::string_view extension) {
    return on_drive(common,
                    concat(R"(\qort\exportar\)", initial, code, parts.date_part, extension));
  };
  work_file = name('T', parts.code, ".002");
  final_file = name(parts.report_type, parts.code, ".002");
  draft_file = name(parts.report_type, parts.code, ".tmp");
  included_file = name(parts.report_type, parts.included_code, ".Inc");
  missing_loan_list = on_drive(common, concat(kTemporaryFolder, "NoExiste-Opsaa38.Txt"));
}

}  // namespace vermalia::exports
