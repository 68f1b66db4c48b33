// Which files there are, and what they look like.
#pragma once

#include <string>
#include <vector>

#include "host/store/database.h"

namespace qort {

struct StoredFile {
  int64_t id = 0;  // never that of an earlier file, even at the same place
  FileLayout layout;
};

// A `place` is a suite path after mapping.
class Catalog {
 public:
  explicit Catalog(Database& database) : database_(database) {}

  // Both answer `file_not_found` when there is no such file.
  Status find(std::string_view place, StoredFile& file);
  Status find(int64_t id, StoredFile& file);

  Status create(std::string_view place, const FileLayout& layout);
  // Removes the file with its records and keys.
  Status remove(const StoredFile& file);
  uint64_t removals() const { return removals_; }

  // To be called when a transaction is over. The files that it created outlive a roll-back.
  void keep_created_files() { created_.clear(); }
  Status restore_created_files();

 private:
  struct Listing {
    int64_t id;
    std::string place;
    std::string description;
    std::string key_numbers;  // one byte each: a description can only number its keys in order
  };

  Status add(const Listing& listing);

  Database& database_;
  std::vector<Listing> created_;  // in the open transaction
  uint64_t removals_ = 0;

  Statement by_place_ =
      database_.statement("SELECT id, description, key_numbers FROM files WHERE place = ?");
  Statement by_id_ =
      database_.statement("SELECT id, description, key_numbers FROM files WHERE id = ?");
  Statement add_ = database_.statement(
      "INSERT OR IGNORE INTO files (id, place, description, key_numbers) VALUES (?, ?, ?, ?)");
  Statement remove_file_ = database_.statement("DELETE FROM files WHERE id = ?");
  Statement remove_records_ = database_.statement(
      "DELETE FROM records WHERE id IN (SELECT record FROM keys WHERE entry >= ? AND entry < ?)");
  Statement remove_keys_ = database_.statement("DELETE FROM keys WHERE entry >= ? AND entry < ?");
};

}  // namespace qort
