// The block that the suite sets up for a signed-on user and passes first to every program.
// Bytes that are not named here are the suite's own.
#pragma once

#include "fields/record.h"
#include "schema/record_manager.h"

namespace vermalia {

struct CommonArea : Record<250542> {
  // Who is working, where and on what.
  static constexpr Text<0, 4> site_code{};
  static constexpr Text<24, 4> institution_code{};
  static constexpr Digits<165, 8> user_id{};
  static constexpr Digits<181, 8> station_id{};
  static constexpr Text<250459, 18> user_name{};
  static constexpr Text<363, 15> option_id{};
  static constexpr Text<378, 100> process_title{};
  static constexpr Text<1898, 35> process_name{};
  static constexpr Text<1239, 80> caller_name{};
  static constexpr Text<216, 88> heading_name{};
  static constexpr Text<304, 44> company_name{};
  static constexpr DisplayDate<98> working_date{};

  // Paths.
  static constexpr Char<1338> drive_letter{};
  static constexpr Char<122> path_mode{};
  static constexpr Char<249066> text_file_switch{};

  // Commands and switches.
  static constexpr Text<1159, 80> command_text{};
  static constexpr Char<23> snapshot_read_flag{};
  static constexpr Char<4> transaction_switch{};
  static constexpr Char<250477> alt_create_flag{};
  static constexpr Text<2081, 2> integration_version{};

  // Printing. The positions are three pairs: those in use, those for a wide page, and those for a
  // narrow one.
  static constexpr Text<11, 8> office_key{};
  static constexpr Char<1851> printer_kind{};
  static constexpr Digits<1364, 4> print_width{};
  static constexpr Repeated<1340, 6, encoding::Digits<4>> print_positions{};
  static constexpr Text<1892, 4> office_number{};
  static constexpr Text<1970, 4> home_currency_text{};
  static constexpr Text<1974, 20> home_currency_name{};
  static constexpr Text<478, 4> spool_code{};
  static constexpr Text<2299, 28> error_report_area{};

  // The integration log.
  static constexpr Char<2076> integration_switch{};
  static constexpr Text<679, 80> integration_command{};
  static constexpr Text<599, 50> integration_modules{};
  static constexpr Text<2123, 44> integration_log_path{};
  static constexpr Word<2167> integration_log_key_number{};
  static constexpr Word<2169> integration_log_length{};
  static constexpr Group<2171, PositionBlock> integration_log_position{};

  // Messages and errors.
  static constexpr Digits<2104, 9> message_code{};
  static constexpr Char<2122> error_flag{};  // '0' no error, '1' error
  static constexpr Text<2328, 200> message_text{};
  static constexpr Char<2881> fatal_report_flag{};

  // The record manager's client.
  static constexpr Word<2059> rm_client_word{};
  static constexpr Text<2061, 15> rm_client_id{};
  static constexpr Text<249715, 9> file_owner{};
  static constexpr Text<249499, 9> remote_owner{};
  static constexpr Digits<2972, 4> lock_retry_limit{};

  // What a file-definition lookup leaves for the suite's services to see.
  static constexpr Text<5, 6> lookup_operation{};
  static constexpr Text<250478, 5> saved_operation{};
  static constexpr Text<250483, 4> saved_key_number{};
  static constexpr Text<250487, 3> saved_open_mode{};
  static constexpr Text<250490, 52> def_request_name{};
  static constexpr Word<2797> lib_length{};
  static constexpr Char<2799> lib_result{};
};

}  // namespace vermalia
