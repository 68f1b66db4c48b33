#include "exports/report_file.h"

#include <cstring>

#include "exports/conversion.h"
#include "frame/services.h"

namespace vermalia::exports {
namespace {

// Takes the line eight bytes at a time, since its lines are long. Each step is one to one in the
// bytes that it takes, so that a change in any one word always changes the digest.
size_t digest_after(size_t digest, std::string_view line) {
  constexpr uint64_t kPrime = 0x100000001b3;
  const auto take = [&](uint64_t word) { digest = (digest ^ word) * kPrime; };
  size_t at = 0;
  for (; at + sizeof(uint64_t) <= line.size(); at += sizeof(uint64_t)) {
    uint64_t word = 0;
    std::memcpy(&word, line.data() + at, sizeof(word));
    take(word);
  }
  for (; at < line.size(); ++at) take(static_cast<unsigned char>(line[at]));
  take(line.size());
  return digest;
}

}  // namespace

// The work file holds records, not text: a line end in a field must not start another line.
ReportFile::ReportFile(const Context& context, const ExportNames& names, const ReportFormat& format,
                       std::string_view period)
    : context_(context),
      names_(names),
      format_(format),
      period_(period),
      work_file_(context.unit, "RELEVANTES", names.work_file, record_file(format.line_length())),
      is_whole_(names.are_safe && work_file_.open_output()) {}

ReportFile::~ReportFile() {
  ignore(work_file_.close());
  if (names_.are_safe) remove_file(context_, names_.work_file);
}

bool ReportFile::add(const ReportItem& item) {
  const std::string line = report_line(format_, period_, item);
  ++line_count_;
  digest_ = digest_after(digest_, line);
  is_whole_ = is_whole_ && work_file_.write(line);
  return is_whole_;
}

bool ReportFile::close() {
  if (work_file_.close()) return true;
  is_whole_ = false;
  return false;
}

void ReportFile::publish() {
  if (context_.error_flagged()) return;
  if (const auto converted = convert(); !converted) show_message(context_, converted.error());
}

void ReportFile::publish_only(const Outcome<ReportItem>& item) {
  if (item) add(*item);
  end_reading(context_, item ? Outcome<>() : item.error());
  publish();
}

// Exactly the lines that were added must come back. Another user's export may have a work file
// of the same name, and then empties this one or writes its own lines into it.
Result<void, Message> ReportFile::convert() {
  if (!is_whole_ || !close() || !work_file_.open_input()) return Message::work_file_not_read;
  WorkFile draft(context_.unit, "DEFINITIVO", names_.draft_file, line_file(format_.line_length()));
  if (!draft.open_output()) return Message::final_file_not_written;

  std::string line(format_.line_length(), ' ');
  size_t digest = 0;
  for (size_t done = 0; done < line_count_; ++done) {
    if (!work_file_.read_next(line)) return Message::work_file_not_read;
    digest = digest_after(digest, line);
    if (!draft.write(final_line(format_, line))) return Message::final_file_not_written;
  }
  if (digest != digest_) return Message::work_file_not_read;
  if (!draft.rename_to(names_.final_file)) return Message::final_file_not_written;
  draft.keep();
  return {};
}

}  // namespace vermalia::exports
