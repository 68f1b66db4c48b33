// The records that pass between the module and the suite's services.
#pragma once

#include <string_view>

#include "fields/record.h"
#include "schema/file_layout.h"

namespace vermalia {

// A program's or a file's name in a call.
using NameArgument = Chars<8>;
// The answer of `EXIST`, `REMOVE`, the file creators and the date check.
using ResultArgument = Chars<2>;
constexpr std::string_view kDone = "00";

// The dictionary's entry for a tag (`SDAXA02`).
struct FileDefinitionRecord : Record<174> {
  static constexpr Text<0, 8> tag{};
  static constexpr Text<8, 44> path{};
  static constexpr Text<8, 42> short_path{};  // as much as some services take
  static constexpr Text<52, 44> second_path{};
  static constexpr Digits<166, 4> record_length{};
  static constexpr Digits<170, 4> page_size{};
};

// Where the tables that may lie on a server do lie (`SDAXA43`). A blank name means here.
struct ServerPathRecord : Record<420> {
  static constexpr Text<329, 30> server_name{};
  static constexpr Char<359> share_letter{};
};

// One call of one program (`Sdaxr974`, `SHUBA04`).
struct UsageRecord : Record<325> {
  static constexpr Text<0, 18> user_name{};
  static constexpr Text<18, 8> user_id{};
  static constexpr DisplayDate<26> start_date{};
  static constexpr DisplayTime<34> start_time{};
  static constexpr DisplayDate<42> end_date{};
  static constexpr DisplayTime<50> end_time{};
  static constexpr Text<58, 100> process_title{};
  static constexpr Text<258, 4> institution_code{};
  static constexpr Text<262, 20> program_tag{};
  static constexpr Text<282, 8> station_id{};
  static constexpr Digits<290, 9> reserved_zeros{};
  static constexpr Digits<303, 7> inserts{};
  static constexpr Digits<310, 7> updates{};
  static constexpr Digits<317, 7> deletes{};
  static constexpr Char<324> path_mode{};
};

using UsageArea = Record<60>;

// The work area of the text cleaner (`QUITA`).
using CleanTextArea = Chars<4096>;

// One stored record, passed on to the rest of the suite.
struct IntegraLogRecord : Record<3571> {
  static constexpr Text<0, 61> key{};
  static constexpr Text<0, 18> user_name{};
  static constexpr Text<18, 10> table_tag{};
  static constexpr DisplayDate<28> log_date{};
  static constexpr DisplayTime<36> log_time{};
  static constexpr Text<44, 2> change_kind{};
  static constexpr Digits<46, 5> sequence{};
  static constexpr Text<51, 10> program_tag{};
  static constexpr Text<61, 3500> record_image{};
  static constexpr Packed<3561, 8> user_id{};
  static constexpr Packed<3566, 8> station_id{};
};

inline constexpr FileLayout kIntegrationLogFile{
    {}, IntegraLogRecord::kSize, {primary_key(IntegraLogRecord::key.kWidth)}};

// One line for the print service (`Impresoras`), or the end of the job.
struct PrintServiceBlock : Record<751> {
  static constexpr Text<0, 200> job_title{};
  static constexpr Text<200, 300> line_text{};
  static constexpr Text<500, 2> function{};
  static constexpr Digits<502, 4> print_width{};
  static constexpr Digits<506, 4> zeros_after_width{};
  static constexpr Text<510, 2> printer_setting{};
  static constexpr Text<512, 150> printer_name{};
  static constexpr Text<662, 4> fixed_settings{};
  static constexpr Text<666, 2> second_printer_setting{};
  static constexpr Text<668, 80> printer_text{};

  static constexpr std::string_view kPrintLine = "01";
  static constexpr std::string_view kEndJob = "98";
  // What every job sends in its fixed settings, and in the second printer setting where the
  // printer's own record does not say.
  static constexpr std::string_view kUsualFixedSettings = "00 N";
  static constexpr std::string_view kUsualSecondSetting = "07";
};

}  // namespace vermalia
