// One table program of another module.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host/services/logs.h"
#include "host/store/record_manager.h"
#include "schema/table_arguments.h"

namespace qort {

// Bytes that order the records which tie in a key, though callers know the key without them.
struct TieBreak {
  int key = 0;
  Segment segment;
};

// A table's declaration, and where it departs from the plain table.
struct ModuleDeclaration {
  const TableInterface& table;
  TieBreak tie_break;
  // Get last gives the last record whose first bytes, so many, are not above the caller's.
  size_t ceiling_length = 0;
  // The rows are private and kept in memory, from the first call until a close deletes them.
  bool is_scratch = false;
};

class ModuleTable {
 public:
  ModuleTable(RecordManager& manager, Logs& logs, const ModuleDeclaration& declaration);

  // Takes the table-program call. Any answer but ok, not open, not found, duplicate and end of
  // file is also reported in the error log, as the library's own table programs report theirs.
  int run(const TableArguments& arguments);

 private:
  // A status, and the operation that met it: the caller's own, or the open or create before it.
  struct Outcome {
    Operation operation;
    Status status;
  };

  // Nothing when the key's buffer cannot hold the key.
  std::optional<Request> request_for(const TableArguments& arguments, Operation operation,
                                     int key_number) const;
  Outcome perform(const Request& request);
  Outcome open_and_perform(const Request& request);
  void close(int key_number);
  RecordManager* manager();
  FileLayout stored_layout() const;

  RecordManager& shared_manager_;
  Logs& logs_;
  ModuleDeclaration declaration_;
  std::string path_;
  std::unique_ptr<RecordManager> scratch_manager_;
  std::optional<Handle> handle_;
};

}  // namespace qort
