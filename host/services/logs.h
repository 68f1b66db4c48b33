// The usage, error and message logs. Several processes may add to them at once, and no transaction
// takes an entry back. A log that cannot be written never stops the work that it tells of.
#pragma once

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "host/services/clock.h"
#include "schema/common_area.h"
#include "schema/service_records.h"

namespace qort {

// "user 00000001: ", which leads a line about what one user's call did.
std::string user_of(const CommonArea& common);

class Logs {
 public:
  Logs(std::filesystem::path folder, Clock& clock);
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
  void error(std::string_view text) { add_line(error_log(), text); }
  void message(std::string_view text) { add_line(folder_ / "messages.log", text); }
  // That `operation` of the table or file `name` answered `status` to the user of `common`, as
  // "user 00000001: OVRMA03 operation 2 status 18", and then `consequence`.
  void failure(const CommonArea& common, std::string_view name, int operation, int status,
               std::string_view consequence = {});

  std::filesystem::path error_log() const { return folder_ / "errors.log"; }

 private:
  static constexpr size_t kUsageBlockSize = 800 * UsageRecord::kSize;

  void add_line(const std::filesystem::path& log, std::string_view text);

  std::filesystem::path folder_;
  Clock& clock_;
  std::unique_ptr<char[]> unwritten_usage_ =
      std::make_unique_for_overwrite<char[]>(kUsageBlockSize);
  size_t unwritten_size_ = 0;
};

}  // namespace qort
