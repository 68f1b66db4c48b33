/*
 * Puts fixed values for one default operator into the common area: its identity, file access, the
 * integration log and printing. The helpers each write a group of fields straight into the
 * caller's area, and only the working date comes from the caller.
 */
#include "host/services/sign_on.h"

#include "schema/service_records.h"

namespace qort {
namespace {

using namespace vermalia;

void identify(CommonArea& common) {
  constexpr std::string_view kInstitutionName = "COOPERATIVA DE AHORRO Y CREDITO";
  common.set(CommonArea::institution_code, "0001");
  common.set(CommonArea::company_name, kInstitutionName);
  common.set(CommonArea::heading_name, kInstitutionName);
  common.set(CommonArea::user_id, 1);
  common.set(CommonArea::user_name, "OPERADOR");
  common.set(CommonArea::station_id, 1);
}

void set_up_files(CommonArea& common) {
  common.set(CommonArea::drive_letter, 'C');
  common.set(CommonArea::path_mode, '1');
  common.set(CommonArea::transaction_switch, '1');
  // The fill has left spaces here, which are not a zero, so the zero is written out.
  common.set(CommonArea::rm_client_word, 0);
  common.set(CommonArea::lock_retry_limit, 3);
}

void set_up_integration_log(CommonArea& common) {
  common.set(CommonArea::integration_switch, '1');
  common.set(CommonArea::integration_log_path, kIntegrationLogPath);
  common.set(CommonArea::integration_log_key_number, 0);
  // Taken from the record type, so that the length follows any change to its layout.
  common.set(CommonArea::integration_log_length, IntegraLogRecord::kSize);
}

void set_up_printing(CommonArea& common) {
  common.set(CommonArea::office_key, "00010001");
  common.set(CommonArea::print_width, 139);
  for (const auto position : CommonArea::print_positions) common.set(position, 60);
  common.set(CommonArea::spool_code, "0001");
  common.set(CommonArea::home_currency_text, "M.N.");
  common.set(CommonArea::home_currency_name, "MONEDA NACIONAL");
}

}  // namespace

void sign_on_default_user(CommonArea& common, Date today) {
  // This has to come first, since a later fill would wipe what the helpers set.
  common.fill(' ');
  identify(common);
  set_up_files(common);
  set_up_integration_log(common);
  set_up_printing(common);
  common.set(CommonArea::working_date, today);
  common.set(CommonArea::error_flag, '0');
  common.set(CommonArea::message_code, 0);
}

}  // namespace qort
