// The records of the suite's print spool.
#pragma once

#include "fields/record.h"

namespace vermalia::reports {

// `kSpoolJobFile`, the catalogue. Each path mode numbers its jobs by itself, and keeps the last
// number in a header record, which is its job 0.
struct SpoolJobRecord : Record<208> {
  static constexpr Text<0, 11> key{};
  static constexpr Digits<0, 2> leading_zeros{};
  static constexpr Char<2> path_mode{};
  static constexpr Digits<3, 8> job_number{};
  static constexpr Text<11, 100> title{};
  static constexpr Packed<111, 7> page_count{};
  static constexpr Packed<115, 9> line_count{};
  static constexpr Packed<120, 9> last_job_number{};  // in a header
  static constexpr PackedDate<120> creation_date{};   // in a job
  static constexpr Packed<125, 4> creation_time{};    // HHMM
  static constexpr Packed<128, 8> station_id{};
  static constexpr Packed<133, 8> user_id{};
  static constexpr Text<138, 3> first_setting{};
  static constexpr Text<141, 4> spool_code{};
  static constexpr Text<145, 42> line_file_path{};
  static constexpr Text<187, 2> second_setting{};
  static constexpr Text<189, 3> numbering_mark{};  // in a header; "000" starts again at 1
  static constexpr Digits<189, 3> line_width{};    // in a job
  static constexpr Text<192, 8> report_name{};
  static constexpr Digits<200, 8> trailing_zeros{};
};

// `kSpoolLineFile`: one printed line. Every job has a file of its own.
struct SpoolLineRecord : Record<322> {
  static constexpr Digits<0, 6> page{};
  static constexpr Digits<6, 3> line{};  // counts the page's records, not the lines of paper
  static constexpr Digits<9, 4> key_zeros{};
  static constexpr Digits<13, 3> advance{};
  static constexpr Text<16, 300> line_text{};
  static constexpr Digits<316, 6> trailing_zeros{};
};

// `kSpoolTextLinkFile`: the text file that was written along with a job.
struct SpoolTextLinkRecord : Record<96> {
  static constexpr Text<0, 11> job_key{};
  static constexpr Text<11, 85> text_file_name{};
};

}  // namespace vermalia::reports
