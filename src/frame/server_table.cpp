#include "frame/server_table.h"

#include <utility>

namespace vermalia {
namespace {

constexpr size_t kRemotePathWidth = 87;

// The suite's server-path service takes a table call, and expects it to carry the operation of a
// close.
constexpr int kServerPathRequest = static_cast<int>(Operation::close);

// D:\DATA\T59.DAT on server SRV1, share D, is \\SRV1\D\DATA\T59.DAT. All blanks are dropped.
std::string remote_open_path(std::string_view catalogue_path, const ServerPathRecord& server) {
  const std::string_view name = server[ServerPathRecord::server_name];
  if (is_blank(name)) return padded(catalogue_path, kRemotePathWidth);

  std::string_view on_share = catalogue_path.substr(0, FileDefinitionRecord::short_path.kWidth);
  if (on_share[1] == ':') on_share.remove_prefix(2);
  std::string path = concat(R"(\\)", name, '\\', server[ServerPathRecord::share_letter], on_share);
  std::erase(path, ' ');
  return padded(path, kRemotePathWidth);
}

void ask_for_server(const TableCall& call, ServerPathRecord& server) {
  server.fill(ServerPathRecord::server_name, ' ');
  const TableArguments& received = call.arguments;
  // Copies, since the service may change them.
  StatusArgument status = received.status();
  KeyNumberArgument key_number = received.key_number();
  OpenModeArgument open_mode = received.open_mode();
  call.context.unit.find("SDAXA43")(call.context.common, OperationArgument(kServerPathRequest),
                                    server, status, key_number, open_mode);
}

}  // namespace

Status ServerTable::open_file(const TableCall& call) {
  ask_for_server(call, server_);
  definition().path = remote_open_path(definition().path, server_);

  Status status = send_open(call);
  if (status == Status::file_not_found && !std::exchange(creation_attempted_, true)) {
    if (!create_file(call.context)) return Status::file_not_found;
    status = send_open(call);
  }
  return judge_open(call.context, status);
}

}  // namespace vermalia
