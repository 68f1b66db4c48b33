// One run of the register as a job of the suite's print spool.
#pragma once

#include <optional>
#include <string_view>

#include "reports/register_lines.h"
#include "reports/spool_file.h"
#include "reports/spool_records.h"

namespace vermalia::reports {

// No failure of the spool stops the register: each is reported, and a job that could not start
// takes no lines.
class SpoolJob {
 public:
  // Creates the spool's files where they are missing, and enters the job under the next number of
  // the path mode. Only a job that starts puts the print positions for its width into use.
  SpoolJob(const Context& context, std::string_view text_file_name);
  // Enters the job's page and line counts.
  ~SpoolJob();

  void hand_over(const PrintedLine& line);

 private:
  bool prepare_files();
  void create_catalogue();
  bool insert_headers();

  bool enter_job();
  std::optional<int64_t> take_number();
  bool read_header(SpoolJobRecord& header);

  bool link_to(std::string_view text_file_name);
  bool open_lines();

  Context context_;
  SpoolFile catalogue_;
  SpoolFile lines_;
  SpoolFile links_;
  std::optional<SpoolJobRecord> job_;  // once it is in the catalogue
  bool has_started_ = false;
  int64_t page_count_ = 0;
  int64_t line_count_ = 0;
  int64_t lines_on_page_ = 0;
};

}  // namespace vermalia::reports
