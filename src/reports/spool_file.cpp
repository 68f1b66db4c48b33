/*
 * Carries out the record manager calls for one file, which share its path, lengths, position block
 * and open flag. look_up must come before create and attempt, because they send the lengths it
 * finds; set_path may replace the path afterwards. Failures are reported through succeeded, except
 * that attempt returns the bare status for its caller to judge.
 */
#include "reports/spool_file.h"

#include <utility>

#include "frame/file_definition.h"
#include "frame/services.h"
#include "schema/service_records.h"

namespace vermalia::reports {

SpoolFile::SpoolFile(const Context& context, const FileLayout& layout)
    : context_(context), layout_(layout), path_(FileDefinitionRecord::short_path.kWidth, ' ') {}

bool SpoolFile::look_up() {
  const auto definition = look_up_file(context_, layout_.tag, kOpeningByItself);
  // No definition is not a failure here: the path stays blank, and the caller can test for that.
  if (!definition) return true;
  if (std::cmp_greater(definition->record_length, layout_.record_length)) {
    // The status is not ok, so this reports the failure and gives false.
    return succeeded(Operation::open, Status::data_buffer_too_short);
  }
  set_path(definition->path);
  record_length_ = definition->record_length;
  page_size_ = definition->page_size;
  return true;
}

bool SpoolFile::exists() const { return file_exists(context_, path_); }

bool SpoolFile::create() {
  std::string description =
      describe_file(layout_, {.record_length = record_length_,
                              .page_size = page_size_,
                              .file_flags = FileDescription::kBalancedIndexes});
  const RecordManagerCall call{.operation = Operation::create,
                               .data = description,
                               .data_length = static_cast<int>(description.size()),
                               .key = path_};
  return succeeded(call.operation, call_record_manager(context_, position_, call));
}

bool SpoolFile::open(OpenMode mode) {
  const RecordManagerCall call{
      .operation = Operation::open, .key = path_, .key_number = static_cast<int>(mode)};
  is_open_ = succeeded(call.operation, call_record_manager(context_, position_, call));
  return is_open_;
}

void SpoolFile::close() {
  // The flag is cleared before the call, so the destructor does not repeat an earlier close, even
  // one that failed.
  if (!std::exchange(is_open_, false)) return;
  const RecordManagerCall call{.operation = Operation::close, .key = path_};
  succeeded(call.operation, call_record_manager(context_, position_, call));
}

Status SpoolFile::attempt(Operation operation, Bytes record) {
  // The key is a copy of the record's first bytes, so the caller must fill the key fields before
  // any operation.
  std::string key(as_text(record.first(layout_.keys[0].length())));
  return call_record_manager(context_, position_, {operation, record, record_length_, key});
}

bool SpoolFile::succeeded(Operation operation, Status status) const {
  if (status != Status::ok) report_failure(context_, layout_.tag, operation, status);
  return status == Status::ok;
}

}  // namespace vermalia::reports
