// A table whose file may lie on another machine. The server is asked for at every open. A missing
// file is created whatever the open mode, but only once until the program is released.
#pragma once

#include "frame/table_engine.h"

namespace vermalia {

class ServerTable final : public TableEngine {
 public:
  using TableEngine::TableEngine;

 private:
  Status open_file(const TableCall& call) override;
  Bytes owner(CommonArea& common) const override { return common.bytes(CommonArea::remote_owner); }

  ServerPathRecord server_;  // the service finds it as it left it, but for the name
  bool creation_attempted_ = false;
};

}  // namespace vermalia
