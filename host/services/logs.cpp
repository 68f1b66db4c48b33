#include "host/services/logs.h"

#include <fcntl.h>

#include "host/files/descriptor.h"

namespace qort {
namespace {

// The log is opened for each addition, so that it may be moved away at any time.
bool add_to(const std::filesystem::path& log, std::string_view bytes, size_t record_length = 1) {
  return Descriptor(log, O_WRONLY | O_CREAT).append(bytes, record_length);
}

std::string readable(Moment moment) {
  const auto [date, time] = moment;
  return concat(digits(date.year(), 4), '-', digits(date.month(), 2), '-', digits(date.day(), 2),
                ' ', digits(time.hour(), 2), ':', digits(time.minute(), 2), ':',
                digits(time.second(), 2));
}

}  // namespace

std::string user_of(const CommonArea& common) {
  return concat("user ", common.text(CommonArea::user_id), ": ");
}

Logs::Logs(std::filesystem::path folder, Clock& clock)
    : folder_(std::move(folder)), clock_(clock) {}

void Logs::flush() {
  if (unwritten_size_ == 0) return;
  if (!add_to(folder_ / "usage.log", {unwritten_usage_.get(), unwritten_size_},
              UsageRecord::kSize)) {
    error(concat("usage.log cannot be written; records lost: ",
                 std::to_string(unwritten_size_ / UsageRecord::kSize)));
  }
  unwritten_size_ = 0;
}

void Logs::failure(const CommonArea& common, std::string_view name, int operation, int status,
                   std::string_view consequence) {
  error(concat(user_of(common), trim(name), " operation ", std::to_string(operation), " status ",
               std::to_string(status), consequence));
}

void Logs::add_line(const std::filesystem::path& log, std::string_view text) {
  std::string line = concat(readable(clock_.now()), ' ', text);
  blank_controls(line);
  add_to(log, line + '\n');
}

}  // namespace qort
