// A report in its two stages: a work file of fixed-width lines, and then the final file.
#pragma once

#include "exports/export_names.h"
#include "exports/export_outcome.h"
#include "exports/report_line.h"
#include "frame/local_file.h"

namespace vermalia::exports {

// The work file lasts as long as this object. An earlier final file stays as it is until a whole
// new one takes its place.
class ReportFile {
 public:
  // Creates the work file. A failure shows at the first `add`, or else in `publish`.
  ReportFile(const Context& context, const ExportNames& names, const ReportFormat& format,
             std::string_view period);
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;
  ~ReportFile();

  // Each is false when a write failed, which may show as late as the close.
  bool add(const ReportItem& item);
  bool close();

  // Converts the work file into the final file, or shows why it cannot. While the error flag is
  // set it does neither.
  void publish();

  // The whole end of an export that reports a single item. One that stopped publishes an empty
  // file, so that the item of an earlier call does not pass for this call's.
  void publish_only(const Outcome<ReportItem>& item);

 private:
  Result<void, Message> convert();

  const Context& context_;
  const ExportNames& names_;
  ReportFormat format_;
  std::string period_;
  LocalFile work_file_;
  bool is_whole_;  // it was created, and no write has failed
  size_t line_count_ = 0;
  size_t digest_ = 0;  // of the lines that were added
};

}  // namespace vermalia::exports
