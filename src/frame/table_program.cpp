#include "frame/table_program.h"

#include "frame/server_table.h"
#include "frame/snapshot_table.h"
#include "frame/station_copy.h"

namespace vermalia {
namespace {

std::unique_ptr<Program> make_table(const TableProgram& table) {
  switch (table.kind) {
    case TableKind::station_copy:
      return std::make_unique<StationCopy>(table);
    case TableKind::snapshot:
      return std::make_unique<SnapshotTable>(table);
    case TableKind::on_server:
      return std::make_unique<ServerTable>(table);
    case TableKind::plain:
      break;
  }
  return std::make_unique<TableEngine>(table);
}

}  // namespace

ProgramEntry table_entry(const TableProgram& table) {
  const TableInterface interface = table;
  ProgramEntry entry{table.name, parameter_sizes(interface),
                     [&table] { return make_table(table); }};
  for (size_t buffer = 1; buffer <= table.key_buffers.size(); ++buffer) {
    entry.assumed_sizes[TableArguments::kRecord + buffer] = interface.whole_size_of(buffer);
  }
  return entry;
}

}  // namespace vermalia
