// Calls `_BTRV` and `TRANSAC` on a record manager alone, without the rest of the host.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "host/store/record_manager.h"
#include "schema/common_area.h"

namespace vermalia::testing {

// One user of the database in `folder`. Throws when it cannot be opened.
class RecordManagerUser {
 public:
  explicit RecordManagerUser(const std::filesystem::path& folder,
                             std::chrono::milliseconds patience = std::chrono::minutes(1));

  qort::RecordManager& manager() { return *manager_; }

  // `_BTRV`, with a data length of the whole data buffer unless one is given.
  Status call(Operation operation, PositionBlock& block, Bytes data, Bytes key, int key_number,
              std::optional<int> data_length = {});
  Status create(std::string path, std::string description);
  Status create(const std::string& path, const FileLayout& layout);

  // `TRANSAC`.
  Status transact(std::string_view operation);
  Status begin() { return transact("01419"); }
  Status end() { return transact("00020"); }
  Status abort() { return transact("00021"); }

 private:
  std::unique_ptr<qort::RecordManager> manager_;
  qort::Programs programs_;
  std::unique_ptr<CommonArea> common_ = std::make_unique<CommonArea>();
};

// A position block with its two buffers.
struct RecordManagerFile {
  RecordManagerUser& user;
  std::string record;
  std::string key = std::string(kLongestKey, ' ');
  PositionBlock block;

  Status open(std::string path, OpenMode mode = OpenMode::normal);
  Status call(Operation operation, int key_number = 0) {
    return user.call(operation, block, record, key, key_number);
  }
  // Blank-pads `text` into the record first.
  Status write(Operation operation, std::string_view text, int key_number = 0);
  Status insert(std::string_view text) { return write(Operation::insert, text); }
  Status update(std::string_view text) { return write(Operation::update, text); }
  // The record without its trailing blanks, or else "status" and its number.
  std::string get(Operation operation, std::string_view key_value = {}, int key_number = 0);
  // Every record in the order of a key, each followed by ",".
  std::string scan(int key_number = 0);
};

}  // namespace vermalia::testing
