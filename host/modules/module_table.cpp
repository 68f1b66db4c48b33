/*
 * Answers table-program calls by turning their arguments into requests on a record-manager handle
 * that stays open from one call to the next. A record operation first tries that handle; without
 * one, or when it answers must_reopen, the file is opened, and created first for an insert or a
 * scratch table. The resulting status goes back through the arguments, while the return value
 * tells only whether the arguments could be used.
 */
#include "host/modules/module_table.h"

#include "host/paths.h"

namespace qort {
namespace {

// The answers that a caller is expected to deal with. A table program reports none of them.
bool is_expected(Status status) {
  return status == Status::ok || status == Status::not_open || status == Status::key_not_found ||
         status == Status::duplicate_key || status == Status::end_of_file;
}

}  // namespace

ModuleTable::ModuleTable(RecordManager& manager, Logs& logs, const ModuleDeclaration& declaration)
    : shared_manager_(manager),
      logs_(logs),
      declaration_(declaration),
      path_(data_file_path(declaration.table.name)) {}

int ModuleTable::run(const TableArguments& arguments) {
  const auto operation = static_cast<Operation>(arguments.operation().value());
  const int key_number = arguments.requested_key();
  // Close and unlock keep this ok: unlock does nothing at all, and close has no status of its own.
  Outcome outcome{operation, Status::ok};
  if (operation == Operation::close) {
    close(key_number);
  } else if (is_record_operation(operation)) {
    const auto request = request_for(arguments, operation, key_number);
    // Leaves before the status argument is written and before anything is logged.
    if (!request) return VERMALIA_SHORT_ARGUMENT;
    outcome = perform(*request);
  } else if (operation != Operation::unlock) {
    outcome.status = Status::invalid_operation;
  }
  if (!is_expected(outcome.status)) {
    logs_.failure(arguments.common(), declaration_.table.name, static_cast<int>(outcome.operation),
                  static_cast<int>(outcome.status));
  }
  arguments.status() = static_cast<int>(outcome.status);
  return 0;
}

std::optional<Request> ModuleTable::request_for(const TableArguments& arguments,
                                                Operation operation, int key_number) const {
  const auto key_value = arguments.key_value(declaration_.table, key_number);
  if (!key_value) return std::nullopt;
  const TieBreak& tie_break = declaration_.tie_break;
  // For the loan movements, key 7 gets a tie_break_length of 41 and the other keys 0. The ceiling
  // is the key value's first 12 bytes for customer evaluations, and empty where ceiling_length is
  // 0.
  return Request{.operation = operation,
                 .key_number = key_number,
                 .record = arguments.record(),
                 .key_value = *key_value,
                 .tie_break_length = key_number == tie_break.key ? tie_break.segment.length : 0U,
                 .ceiling = as_text(*key_value).substr(0, declaration_.ceiling_length)};
}

ModuleTable::Outcome ModuleTable::perform(const Request& request) {
  // A missing handle counts as must_reopen, so the first call and the first one after a close take
  // the same path as a stale handle.
  const Status status = handle_ ? handle_->perform(request) : Status::must_reopen;
  return status == Status::must_reopen ? open_and_perform(request)
                                       : Outcome{request.operation, status};
}

ModuleTable::Outcome ModuleTable::open_and_perform(const Request& request) {
  const Operation operation = request.operation;
  RecordManager* files = manager();
  if (!files) return {operation, Status::unavailable};
  if (operation == Operation::insert || declaration_.is_scratch) {
    // Checked before the create, so that an insert with a bad key number leaves no new file
    // behind.
    if (!declaration_.table.file.key(request.key_number)) {
      return {operation, Status::invalid_key_number};
    }
    const Status created = files->create(path_, stored_layout());
    // An existing file is the usual case for an insert, and goes on to the open.
    if (created != Status::ok && created != Status::file_exists)
      return {Operation::create, created};
  }
  const Status opened = files->open_file(path_, handle_);
  // Tried once only: a second must_reopen goes back to the caller as the answer.
  if (handle_) return {operation, handle_->perform(request)};
  // A missing file becomes not_open, which run does not log; other failures are logged under open
  // rather than the caller's operation.
  return {Operation::open, opened == Status::file_not_found ? Status::not_open : opened};
}

void ModuleTable::close(int key_number) {
  // The handle is let go before the file it refers to is removed. A scratch table closed with any
  // other key number keeps its rows.
  handle_.reset();
  if (scratch_manager_ && key_number == kDeleteOnClose) scratch_manager_->remove(path_);
}

RecordManager* ModuleTable::manager() {
  if (!declaration_.is_scratch) return &shared_manager_;
  std::string problem;
  // Made on first use and then kept, since the rows live in it. If opening fails the pointer stays
  // null, the call answers unavailable and the next one tries again.
  if (!scratch_manager_) scratch_manager_ = RecordManager::open(kInMemory, {}, problem);
  return scratch_manager_.get();
}

FileLayout ModuleTable::stored_layout() const {
  const TieBreak& tie_break = declaration_.tie_break;
  FileLayout layout{.record_length = declaration_.table.file.record_length};
  // `key` is a copy, so the added segment stays out of the declaration. Key 7 of the loan
  // movements is thus stored as its 42 bytes and 41 more.
  for (Key key : declaration_.table.file.keys) {
    if (key.number == tie_break.key && tie_break.segment.length > 0) {
      key.segments.push_back(tie_break.segment);
    }
    layout.keys.push_back(key);
  }
  return layout;
}

}  // namespace qort
