// A table program is a declaration. One engine runs all of them.
#pragma once

#include <string_view>

#include "frame/program.h"
#include "schema/table_interface.h"

namespace vermalia {

enum class TableKind {
  plain,
  station_copy,  // a file of the user's own, in the layout of the dictionary's
  snapshot,      // can answer reads by key 0 from a local file beside its own
  on_server,     // lies wherever the suite's server-path service says
};

// What a close with key number "9999" does.
enum class OnClose { keep_file, delete_file };

// Which updates are repeated when another user changed the record first. The rest are reported.
enum class OnConflict { repeat, repeat_unless_by_key_buffer };

// What a locked record leads to: waiting, or reopening as often as the common area allows.
enum class OnLock { wait, reopen };

// What becomes of the file creator's state once it has made the table's file.
enum class OnCreation { release_creator, keep_creator };

using CleanedFields = ShortList<Segment, 22>;

struct TableProgram {
  std::string_view name;
  FileLayout file;  // another program's, for a table with a borrowed tag
  std::string_view usage_tag;
  // In error reports, and towards the file creator.
  std::string_view own_name = file.tag;
  std::string_view name_for_failed_operations = own_name;

  KeyBufferSizes key_buffers;
  KeyPlaces key_places;
  // Cleaned in this order, in the caller's record, before every attempt to insert or update.
  CleanedFields cleaned;

  TableKind kind = TableKind::plain;
  OnClose on_close = OnClose::keep_file;
  OnConflict on_conflict = OnConflict::repeat;
  OnLock on_lock = OnLock::wait;
  OnCreation on_creation = OnCreation::release_creator;
  // Where sites with the code "TUXA" keep the file, below the suite's drive.
  std::string_view tuxa_path;

  constexpr operator TableInterface() const { return {name, file, key_buffers, key_places}; }
};

template <size_t RecordSize, class Encoding>
constexpr Segment segment_of(Field<RecordSize, Encoding> field) {
  return {static_cast<uint16_t>(field.offset), Encoding::kWidth};
}

// The program of `table` under a second name: the same file and tags, but a state of its own.
constexpr TableProgram under_second_name(std::string_view name, TableProgram table) {
  table.name = name;
  return table;
}

// `table` is a constant, and outlives the entry.
ProgramEntry table_entry(const TableProgram& table);

}  // namespace vermalia
