// The catalog tables that only the suite's screens use. The module knows their keys and which
// texts to clean; what the records mean is the screens' affair, so they go by their numbers.
#pragma once

#include "tables/catalog_tables.h"

namespace vermalia {

// A table that lies wherever the suite's server-path service says. A locked record opens its file
// again, and an update by a key buffer that meets another user's change is reported, not repeated.
constexpr TableProgram shared_screen_table(const FileLayout& file, std::string_view own_name,
                                           KeyBufferSizes key_buffers, CleanedFields cleaned) {
  TableProgram table = under_own_name(file, own_name);
  table.kind = TableKind::on_server;
  table.key_buffers = key_buffers;
  table.cleaned = cleaned;
  table.on_conflict = OnConflict::repeat_unless_by_key_buffer;
  table.on_lock = OnLock::reopen;
  return table;
}

inline constexpr std::array kScreenTables{
    deletable_table(kOvrma23File, "Ovrma23"),
    deletable_table(kOvrma25File, "Ovrma25"),
    deletable_table(kOvrma26File, "Ovrma26"),
    deletable_table(kOvrma28File, "Ovrma28"),
    TableProgram{.name = "OVRMA33",
                 .file = kOvrma33File,
                 .usage_tag = "Ovrma33",
                 .key_buffers = {84, 11},
                 .cleaned = {{18, 80}}},
    TableProgram{.name = "OVRMA34",
                 .file = kOvrma34File,
                 .usage_tag = "Ovrma34",
                 .key_buffers = {32, 0},
                 .cleaned = {{27, 270}}},
    TableProgram{
        .name = "OVRMA35", .file = kOvrma35File, .usage_tag = "OVRMA35", .key_buffers = {16}},
    TableProgram{.name = "OVRMA38",
                 .file = kOvrma38File,
                 .usage_tag = "OVRMA38",
                 .cleaned = {{8, 250}},
                 .on_close = OnClose::delete_file},
    deletable_table(kOvrma39File, "OVRMA39"),
    TableProgram{.name = "OVRMA40",
                 .file = kOvrma40File,
                 .usage_tag = "OVRMA40",
                 .key_buffers = {20, 44},
                 .cleaned = {{68, 40}, {28, 40}}},
    deletable_table(kOvrma43File, "OVRMA43"),
    under_second_name("OVRMA46", kAlertHeaders),
    under_second_name("OVRMA48", kAlertNotices),
    TableProgram{.name = "OVRMA51",
                 .file = kOvrma51File,
                 .usage_tag = "OVRMA51",
                 .key_buffers = {110},
                 .on_close = OnClose::delete_file,
                 .on_creation = OnCreation::keep_creator},
    deletable_table(kOvrma52File, "OVRMA52"),
    deletable_table(kOvrma53File, "OVRMA53"),
    shared_screen_table(kOvrma59File, "Ovrma59", {44}, {{10, 40}}),
    described_codes(kOvrma62File, "Ovrma62"),
    under_own_name(kOvrma63File, "Ovrma63"),
    under_own_name(kOvrma64File, "Ovrma64"),
    shared_screen_table(kOvrma65File, "Ovrma65", {54}, {{8, 50}, {58, 100}}),
};

}  // namespace vermalia
