#include "frame/snapshot_table.h"

#include "frame/services.h"

namespace vermalia {
namespace {

constexpr std::string_view kEmptySnapshot = "BORRADO AUXILIARES";
constexpr char kReadSnapshot = '|';

constexpr std::string_view kTableExtension = ".DAT";
constexpr std::string_view kSnapshotExtension = ".ACT";

}  // namespace

// The command takes the place of the whole call: nothing is answered and no usage is logged.
int SnapshotTable::call(RunUnit& unit, Arguments arguments) {
  if (!holds(arguments.as<CommonArea>(0)[CommonArea::command_text], kEmptySnapshot)) {
    return TableEngine::call(unit, arguments);
  }
  empty_snapshot(decode(unit, TableArguments(arguments)));
  return 0;
}

void SnapshotTable::serve(const TableCall& call) {
  const bool is_snapshot_read =
      call.operation == Operation::get_equal && call.key_number == 0 &&
      call.context.common[CommonArea::snapshot_read_flag] == kReadSnapshot;
  answer(call, is_snapshot_read ? read_through_snapshot(call) : perform(call));
}

void SnapshotTable::close(const TableCall& call) {
  TableEngine::close(call);
  snapshot_.reset();
}

// Without the usual extension the name would be that of the table's own file: no snapshot, then.
void SnapshotTable::name_snapshot(const TableCall& call, const FileDefinition& table_file) {
  std::string path = table_file.path.substr(0, FileDefinitionRecord::short_path.kWidth);
  const size_t extension = path.rfind(kTableExtension);
  if (extension == std::string::npos) return;
  path.replace(extension, kTableExtension.size(), kSnapshotExtension);
  const FileLayout& file = table().file;
  snapshot_.emplace(call.context.unit, file.tag, std::move(path),
                    indexed_file(file.record_length, file.keys[0].length()));
}

void SnapshotTable::empty_snapshot(const TableCall& call) {
  snapshot_.reset();
  if (const auto table_file = look_up(call)) name_snapshot(call, *table_file);
  if (snapshot_) ignore(snapshot_->open_output());
  snapshot_.reset();
}

// A snapshot that cannot be opened only makes every read miss.
Result<> SnapshotTable::open_snapshot(const TableCall& call) {
  const auto table_file = look_up(call);
  if (!table_file) return table_file.error();
  name_snapshot(call, *table_file);
  if (!snapshot_) return {};
  if (!file_exists(call.context, snapshot_->path())) ignore(snapshot_->open_output());
  ignore(snapshot_->open_input());
  return {};
}

Status SnapshotTable::read_through_snapshot(const TableCall& call) {
  if (!snapshot_) {
    // An open table can answer without the dictionary; a closed one would only fail on it again.
    const auto opened = open_snapshot(call);
    if (!opened && !is_open()) return opened.error().status;
  }
  const Bytes record = call.arguments.record().first(table().file.record_length);
  if (snapshot_ && snapshot_->read(record)) return Status::ok;

  const Status status = perform(call);
  if (status == Status::ok && snapshot_) add_to_snapshot(as_text(record));
  return status != Status::ok && is_ordinary(status) ? Status::key_not_found : status;
}

// The caller has its record already, so a snapshot that cannot be written costs only time.
void SnapshotTable::add_to_snapshot(std::string_view record) {
  if (snapshot_->open_update()) ignore(snapshot_->write(record));
  ignore(snapshot_->open_input());
}

}  // namespace vermalia
