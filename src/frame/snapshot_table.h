// A table with a snapshot: a local indexed file beside its own, which answers reads by key 0 when
// the common area asks for it. It is filled one record at a time as reads miss, and shared by all
// users. Changes to the table do not reach it until the suite has it emptied.
#pragma once

#include <optional>

#include "frame/local_file.h"
#include "frame/table_engine.h"

namespace vermalia {

class SnapshotTable final : public TableEngine {
 public:
  using TableEngine::TableEngine;

  int call(RunUnit& unit, Arguments arguments) override;

 private:
  void serve(const TableCall& call) override;
  void close(const TableCall& call) override;

  void name_snapshot(const TableCall& call, const FileDefinition& table_file);
  void empty_snapshot(const TableCall& call);
  Result<> open_snapshot(const TableCall& call);
  Status read_through_snapshot(const TableCall& call);
  void add_to_snapshot(std::string_view record);

  std::optional<LocalFile> snapshot_;  // open for input from the first snapshot read to a close
};

}  // namespace vermalia
