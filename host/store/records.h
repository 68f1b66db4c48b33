// The records of every file, and their key entries.
#pragma once

#include <string>
#include <vector>

#include "host/store/catalog.h"

namespace qort {

// A file in use, and what has been made sure of about it.
struct OpenFile : StoredFile {
  // When it was last seen listed, and how many files this connection had removed by then.
  Database::Moment listed_at = 0;
  uint64_t removals_then = 0;
  uint64_t writable_in_turn = 0;
};

struct StoredRecord {
  int64_t id = 0;
  std::string_view data;
};

enum class Direction { forward, backward };

// The key entries from `from` up to, but without, `to`.
struct KeyRange {
  std::string_view from;
  std::string_view to;
};

// Records that were read together, in the order of reading.
struct Batch {
  std::vector<int64_t> ids;
  std::string data;  // end to end
  Database::Moment read_at = 0;
};

// Every record given to a write has the file's record length. A refused write changes nothing.
class Records {
 public:
  Records(Database& database, Catalog& catalog) : database_(database), catalog_(catalog) {}

  // Replaces `batch` with at most `limit` records, which may be none.
  Status read(const OpenFile& file, KeyRange range, Direction direction, size_t limit,
              Batch& batch);
  // Whether reading `file` again would give the same records.
  bool is_current(const OpenFile& file, const Batch& batch) {
    return !database_.may_have_changed(file.id, batch.read_at);
  }

  bool is_removed(OpenFile& file);
  bool is_stopped() const { return database_.is_stopped(); }

  // Gives `record` its id.
  Status insert(OpenFile& file, StoredRecord& record);
  // Both answer `conflict` when the record is no longer as it was read.
  Status update(const OpenFile& file, StoredRecord as_read, std::string_view data);
  Status erase(const OpenFile& file, StoredRecord as_read);

 private:
  Status prepare_to_insert(OpenFile& file);
  Status check_unchanged(const OpenFile& file, StoredRecord as_read);
  // These concern the keys in which `record` differs from `other`: all, if `other` is empty.
  Status add_entries(const OpenFile& file, StoredRecord record, std::string_view other);
  Status remove_entries(const OpenFile& file, StoredRecord record, std::string_view other,
                        const Key* until);

  Database& database_;
  Catalog& catalog_;
  int64_t last_id_ = 0;

  Statement forward_ = database_.statement(
      "SELECT record, data FROM keys CROSS JOIN records ON id = record"
      " WHERE entry >= ? AND entry < ? ORDER BY entry");
  Statement backward_ = database_.statement(
      "SELECT record, data FROM keys CROSS JOIN records ON id = record"
      " WHERE entry >= ? AND entry < ? ORDER BY entry DESC");
  Statement highest_id_ = database_.statement(
      "SELECT last_erased, (SELECT max(id) FROM records) FROM files WHERE id = ?");
  Statement stored_ = database_.statement("SELECT data FROM records WHERE id = ? AND file = ?");
  Statement add_record_ = database_.statement("INSERT INTO records VALUES (?, ?, ?)");
  Statement replace_record_ = database_.statement("UPDATE records SET data = ? WHERE id = ?");
  Statement remove_record_ = database_.statement("DELETE FROM records WHERE id = ?");
  Statement retire_id_ =
      database_.statement("UPDATE files SET last_erased = ?1 WHERE id = ?2 AND last_erased < ?1");
  Statement add_entry_ = database_.statement("INSERT OR IGNORE INTO keys VALUES (?, ?)");
  Statement remove_entry_ = database_.statement("DELETE FROM keys WHERE entry = ?");
};

}  // namespace qort
