// The usage, error and message logs. Several processes may add to them at once, and no transaction
// takes an entry back. A log that cannot be written never stops the work that it tells of: what it
// cannot take goes to standard error instead, after the log's name, with its time.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "host/files/root_folder.h"
#include "host/services/clock.h"
#include "schema/common_area.h"
#include "schema/service_records.h"

namespace qort {

// "user 00000001: ", which leads a line about what one user's call did.
std::string user_of(const CommonArea& common);

class Logs {
 public:
  // The logs lie in the folder "logs" beneath `root`.
  Logs(const RootFolder& root, Clock& clock);
  Logs(const Logs&) = delete;
  Logs& operator=(const Logs&) = delete;
  ~Logs() { flush(); }

  // Kept back until there is a block of them.
  void usage(const UsageRecord& record) {
    std::memcpy(unwritten_usage_.get() + unwritten_size_, record.text().data(), UsageRecord::kSize);
    unwritten_size_ += UsageRecord::kSize;
    if (unwritten_size_ == kUsageBlockSize) flush();
  }
  void flush();

  // One line, after the date and time, written at once.
  void error(std::string_view text) { add_line(kErrorLog, text); }
  void message(std::string_view text) { add_line(kMessageLog, text); }
  // That `operation` of the table or file `name` answered `status` to the user of `common`, as
  // "user 00000001: OVRMA03 operation 2 status 18", and then `consequence`.
  void failure(const CommonArea& common, std::string_view name, int operation, int status,
               std::string_view consequence = {});

  // The error log, open for a child process to add to.
  Opened open_error_log() const;

 private:
  static constexpr size_t kUsageBlockSize = 800 * UsageRecord::kSize;
  static constexpr std::string_view kUsageLog = "usage.log";
  static constexpr std::string_view kErrorLog = "errors.log";
  static constexpr std::string_view kMessageLog = "messages.log";

  void add_line(std::string_view log, std::string_view text);
  // The text after the date and time, with the control bytes blanked, as one line.
  std::string stamped(std::string_view text) const;

  bool add_to(std::string_view log, std::string_view bytes, size_t record_length = 1) const;

  const RootFolder& root_;
  Clock& clock_;
  std::unique_ptr<char[]> unwritten_usage_ =
      std::make_unique_for_overwrite<char[]>(kUsageBlockSize);
  size_t unwritten_size_ = 0;
};

}  // namespace qort
