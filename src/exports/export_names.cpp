#include "exports/export_names.h"

#include "frame/paths.h"

namespace vermalia::exports {
namespace {

// A dot is harmless: it can neither start nor end a name.
bool are_harmless(const NameParts& parts) {
  return !has_control_or(concat(parts.code, parts.date_part, parts.included_code), R"(\/:)");
}

}  // namespace

ExportNames::ExportNames(const CommonArea& common, const NameParts& parts)
    : are_safe(has_usable_drive(common) && are_harmless(parts)) {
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
