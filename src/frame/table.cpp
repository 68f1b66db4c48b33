#include "frame/table.h"

#include <array>

#include "frame/services.h"

namespace vermalia {

TableClient::TableClient(const Context& context, const TableInterface& table, OpenMode mode)
    : common_(context.common), program_(context.unit.find(table.name)), table_(table), mode_(mode) {
  for (size_t buffer = 1; buffer <= table.key_buffers.size(); ++buffer) {
    key_buffers_.emplace_back(table.whole_size_of(buffer), ' ');
  }
}

Reply TableClient::search(Operation operation, Bytes record, int key_number) {
  if (key_number == 0) return send(operation, record, key_number);
  const Key* key = table_.file.key(key_number);
  VERMALIA_EXPECTS(key);
  const KeyPlace place = table_.place_of(key_number);
  if (place.buffer != 0) {
    key->extract(record.data(), key_buffers_[place.buffer - 1].data());
    return send(operation, record, key_number);
  }

  const std::string as_it_was(as_text(record));
  key->extract(as_it_was.data(), &record[place.offset]);
  const Reply reply = send(operation, record, key_number);
  if (!reply) put_text(record, as_it_was);
  return reply;
}

Reply TableClient::send(Operation operation, Bytes record, int key_number) {
  return {table_.name, call(operation, record, key_number, mode_)};
}

void TableClient::close(int key_number) {
  std::string record(table_.file.record_length, ' ');
  call(Operation::close, record, key_number, OpenMode::normal);
}

Status TableClient::call(Operation operation, Bytes record, int key_number, OpenMode mode) {
  OperationArgument operation_argument(static_cast<int>(operation));
  StatusArgument status(static_cast<int>(Status::unavailable));
  KeyNumberArgument key_argument(key_number);
  OpenModeArgument mode_argument(static_cast<int>(mode));

  std::array<vermalia_arg, kPlainTableArguments + kMostKeyBuffers> arguments;
  auto* next =
      std::ranges::copy(argument_list(common_, operation_argument, record), arguments.data()).out;
  for (std::string& buffer : key_buffers_) *next++ = argument(Bytes(buffer));
  std::ranges::copy(argument_list(status, key_argument, mode_argument), next);
  program_.call({arguments.data(), table_.argument_count()});
  return status_of(status);
}

void close_table(const Context& context, const TableInterface& table, int key_number) {
  TableClient(context, table, OpenMode::normal).close(key_number);
}

}  // namespace vermalia
