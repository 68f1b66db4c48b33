#include "host/services/logs.h"

#include <fcntl.h>

#include <iostream>

#include "host/files/descriptor.h"

namespace qort {
namespace {

std::string place_of(std::string_view log) { return concat("logs/", log); }

// What a log cannot take is not lost without a word.
void to_standard_error(std::string_view log, std::string_view line) {
  std::cerr << log << ": " << line << std::flush;
}

}  // namespace

std::string user_of(const CommonArea& common) {
  return concat("user ", common.text(CommonArea::user_id), ": ");
}

Logs::Logs(const RootFolder& root, Clock& clock) : root_(root), clock_(clock) {}

void Logs::flush() {
  if (unwritten_size_ == 0) return;
  const std::string_view unwritten(unwritten_usage_.get(), unwritten_size_);
  unwritten_size_ = 0;
  if (add_to(kUsageLog, unwritten, UsageRecord::kSize)) return;
  const size_t lost = unwritten.size() / UsageRecord::kSize;
  error(concat(kUsageLog, " cannot be written; records lost: ", std::to_string(lost)));
  for (size_t record = 0; record < lost; ++record) {
    to_standard_error(kUsageLog,
                      stamped(unwritten.substr(record * UsageRecord::kSize, UsageRecord::kSize)));
  }
}

void Logs::failure(const CommonArea& common, std::string_view name, int operation, int status,
                   std::string_view consequence) {
  error(concat(user_of(common), trim(name), " operation ", std::to_string(operation), " status ",
               std::to_string(status), consequence));
}

Opened Logs::open_error_log() const {
  return root_.open_file(place_of(kErrorLog), O_WRONLY | O_CREAT | O_APPEND);
}

// The log is opened for each addition, so that it may be moved away at any time.
bool Logs::add_to(std::string_view log, std::string_view bytes, size_t record_length) const {
  return root_.open_file(place_of(log), O_WRONLY | O_CREAT).file.append(bytes, record_length);
}

void Logs::add_line(std::string_view log, std::string_view text) {
  const std::string line = stamped(text);
  if (!add_to(log, line)) to_standard_error(log, line);
}

std::string Logs::stamped(std::string_view text) const {
  std::string line = concat(readable(clock_.now()), ' ', text);
  blank_controls(line);
  return line + '\n';
}

}  // namespace qort
