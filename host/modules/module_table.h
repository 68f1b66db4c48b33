// One table program of another module.
#pragma once

#include <memory>
#include <optional>
#include <string>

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
  ModuleTable(RecordManager& manager, const ModuleDeclaration& declaration);

  // Takes the table-program call.
  int run(const TableArguments& arguments);

 private:
  // Nothing when the key's buffer cannot hold the key.
  std::optional<Request> request_for(const TableArguments& arguments, Operation operation,
                                     int key_number) const;
  Status perform(const Request& request);
  Status open_and_perform(const Request& request);
  void close(int key_number);
  RecordManager* manager();
  FileLayout stored_layout() const;

  RecordManager& shared_manager_;
  ModuleDeclaration declaration_;
  std::string path_;
  std::unique_ptr<RecordManager> scratch_manager_;
  std::optional<Handle> handle_;
};

}  // namespace qort
