// How the table engine finds, creates, opens and closes its file.
#include "frame/paths.h"
#include "frame/services.h"
#include "frame/table_engine.h"

namespace vermalia {
namespace {

// The creator's answer when it cannot be called at all.
constexpr std::string_view kCreatorMissing = "01";

}  // namespace

Result<FileDefinition> TableEngine::look_up(const TableCall& call) const {
  const TableArguments& received = call.arguments;
  return look_up_file(
      call.context, table_.file.tag,
      {received.operation().text(), received.key_number().text(), received.open_mode().text()});
}

Status TableEngine::open(const TableCall& call) {
  definition_ = {};  // a close must not delete a file that the dictionary no longer vouches for
  const auto found = look_up(call);
  if (!found) return found.error().status;
  if (static_cast<size_t>(found->record_length) > table_.file.record_length) {
    return judge_open(call.context,
                      Status::data_buffer_too_short);  // a read would overrun the record
  }
  definition_ = *found;
  return open_file(call);
}

Status TableEngine::open_file(const TableCall& call) {
  const CommonArea& common = call.context.common;
  if (!table_.tuxa_path.empty() && common[CommonArea::site_code] == "TUXA") {
    if (!has_usable_drive(common)) return judge_open(call.context, Status::invalid_path);
    put_text(definition_.path, on_drive(common, table_.tuxa_path));
  }
  if (call.open_mode == OpenMode::normal) return open_or_create(call);
  return judge_open(call.context, send_open(call));
}

Status TableEngine::open_or_create(const TableCall& call) {
  if (!file_exists(call.context, definition_.path) && !create_file(call.context)) {
    return Status::file_not_found;
  }
  return judge_open(call.context, send_open(call));
}

bool TableEngine::create_file(const Context& context) {
  Callee& creator = context.unit.find("OVRMR01");
  ResultArgument result(kCreatorMissing);
  creator(context.common, NameArgument(table_.own_name), NameArgument(table_.file.tag),
          Bytes(definition_.path), BinaryWord(definition_.record_length),
          BinaryWord(definition_.page_size), result);
  // The creation also fails when another user has just made the file.
  if (result.value() != kDone) return file_exists(context, definition_.path);
  if (table_.on_creation == OnCreation::release_creator) creator.release();
  return true;
}

Status TableEngine::send_open(const TableCall& call) {
  const Status status = send(call.context, Operation::open, owner(call.context.common),
                             definition_.path, static_cast<int>(call.open_mode));
  is_open_ = status == Status::ok;
  last_key_number_ = 0;
  return status;
}

Status TableEngine::judge_open(const Context& context, Status status) const {
  if (status == Status::ok || status == Status::file_not_found) return Status::ok;
  report_failure(context, table_.own_name, Operation::open, status);
  return status;
}

void TableEngine::close(const TableCall& call) {
  close_file(call.context);
  if (call.key_number == kDeleteOnClose && table_.on_close == OnClose::delete_file) {
    remove_file(call.context, definition_.path);
  }
}

void TableEngine::close_file(const Context& context) {
  if (!is_open_) return;
  is_open_ = false;
  const Status status =
      send(context, Operation::close, owner(context.common), definition_.path, last_key_number_);
  if (status != Status::ok) report_failure(context, table_.own_name, Operation::close, status);
}

}  // namespace vermalia
