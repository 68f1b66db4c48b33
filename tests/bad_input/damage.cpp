/*
 * Spoils what programs read: the records of the tables, the plain files below a folder and the
 * common area. Records are changed through the record manager within one transaction, files are
 * rewritten whole, and the common area is changed in place. Each choice is drawn from the caller's
 * `Garbage`, and tables and files are visited in the order of their paths, so that equal draws
 * fall on equal targets.
 */
#include "bad_input/damage.h"

#include <map>
#include <set>

#include "frame/services.h"
#include "host/modules/module_tables.h"
#include "host/paths.h"
#include "schema/files.h"
#include "schema/table_arguments.h"
#include "suite/transaction.h"
#include "support/builders/storing.h"
#include "support/temporary_folder.h"

namespace vermalia::testing {
namespace {

namespace fs = std::filesystem;

struct Place {
  size_t offset;
  size_t length;
};

// Takes the width from the field's encoding, so that the lists below follow the layout of the
// common area.
template <class Encoding>
constexpr Place place_of(Field<CommonArea::kSize, Encoding> field) {
  return {field.offset, Encoding::kWidth};
}

struct Switch {
  Place field;
  std::string_view value;
};

// Exact values that random bytes would hardly ever spell. A field may be listed with several
// values, and the one drawn last stays.
constexpr Switch kSwitches[] = {{place_of(CommonArea::site_code), "TUXA"},
                                {place_of(CommonArea::option_id), "FYeDT131"},
                                {place_of(CommonArea::path_mode), "2"},
                                {place_of(CommonArea::text_file_switch), "N"},
                                {place_of(CommonArea::command_text), "BUSCA VERMAL"},
                                {place_of(CommonArea::command_text), "BORRADO AUXILIARES"},
                                {place_of(CommonArea::snapshot_read_flag), "|"},
                                {place_of(CommonArea::transaction_switch), "2"},
                                {place_of(CommonArea::alt_create_flag), "S"},
                                {place_of(CommonArea::integration_version), "00"},
                                {place_of(CommonArea::integration_switch), "2"},
                                {place_of(CommonArea::integration_command), "SI GRABA INTEGRA5"},
                                {place_of(CommonArea::integration_modules), "SSS"},
                                {place_of(CommonArea::printer_kind), "5"},
                                {place_of(CommonArea::printer_kind), "7"},
                                {place_of(CommonArea::print_width), "0080"},
                                {place_of(CommonArea::error_flag), "1"}};

// What file names are made of gets more than its share.
constexpr Place kNameParts[] = {place_of(CommonArea::user_id), place_of(CommonArea::drive_letter),
                                place_of(CommonArea::path_mode),
                                place_of(CommonArea::process_title),
                                place_of(CommonArea::working_date)};

// The record length of each file, by its path.
std::map<std::string, size_t> record_files() {
  std::map<std::string, size_t> files{
      {R"(C:\qort\sistemas\temp\00000001OVRMA01.dat)", kRegistrationFile.record_length}};
  const auto add = [&](const FileLayout* file) {
    files[qort::data_file_path(file->tag)] = file->record_length;
  };
  std::ranges::for_each(kModuleFiles, add);
  std::ranges::for_each(kSpoolFiles, add);
  std::string problem;
  // Listing the module's tables takes a manager and logs, so both are made here without a real
  // folder behind them.
  const auto manager = qort::RecordManager::open(qort::kInMemory, {}, problem);
  qort::Clock clock({});
  const qort::RootFolder nowhere({});
  qort::Logs logs(nowhere, clock);  // the tables are only listed, never called
  for (const qort::Program& table : qort::module_table_programs(*manager, logs)) {
    files[qort::data_file_path(table.name)] = table.parameter_sizes[TableArguments::kRecord];
  }
  return files;
}

// Gives about one record in `rarity` a damaged twin. A table that does not open is passed over.
void damage_table(const Context& context, std::string_view path, size_t record_length,
                  Garbage& garbage, size_t rarity) {
  PositionBlock position;
  std::string key = padded(path, kLongestKey);
  std::string record(record_length, ' ');
  const auto succeeds = [&](Operation operation, Bytes data) {
    const RecordManagerCall call{operation, data, static_cast<int>(data.size()), key};
    return call_record_manager(context, position, call) == Status::ok;
  };
  if (!succeeds(Operation::open, record)) return;
  std::vector<std::string> damaged;
  // The twins wait until the walk has ended, since one inserted earlier could turn up again
  // further on and be damaged twice.
  for (Operation get = Operation::get_first; succeeds(get, record); get = Operation::get_next) {
    if (!garbage.one_in(rarity)) continue;
    garbage.damage(damaged.emplace_back(record));
    // About two times in three the twin replaces its original, otherwise both stay. `record`
    // itself is still as it was read, because only the copy was damaged.
    if (!garbage.one_in(3)) succeeds(Operation::erase, record);
  }
  // A refused insert is ignored, so a table may end up with fewer records than before.
  for (std::string& twin : damaged) succeeds(Operation::insert, twin);
  succeeds(Operation::close, record);
}

Bytes part_of(CommonArea& common, Place field) {
  return common.bytes().subspan(field.offset, field.length);
}

}  // namespace

void damage_records(const Context& context, Garbage& garbage, size_t rarity) {
  Transaction transaction(context);
  builders::require(transaction.begin());
  for (const auto& [path, record_length] : record_files()) {
    // About one table in 25 gets a rarity of 1, which spares none of its records.
    damage_table(context, path, record_length, garbage, garbage.one_in(25) ? 1 : rarity);
  }
  builders::require(transaction.commit());
}

void damage_files(const fs::path& folder, Garbage& garbage, size_t rarity) {
  // The set is complete before the first file is written, and it sorts the paths, whose order the
  // iterator leaves open.
  for (const fs::path& file : std::set<fs::path>(fs::recursive_directory_iterator(folder), {})) {
    if (!fs::is_regular_file(file) || !garbage.one_in(rarity)) continue;
    std::string contents = contents_of(file);
    garbage.damage(contents);
    // The length is drawn from zero up to the full size, so a file may also end up empty.
    if (garbage.one_in(8)) contents.resize(garbage.below(contents.size() + 1));
    write_file(file, contents);
  }
}

void turn_switches(CommonArea& common, Garbage& garbage) {
  // Half the time nothing is turned, a quarter of the time one switch, and so on.
  while (garbage.one_in(2)) {
    const Switch turned = garbage.one_of(kSwitches);
    put_text(part_of(common, turned.field), turned.value);
  }
}

// The module's fields lie at the two ends of the area.
void damage_common_area(CommonArea& common, Garbage& garbage) {
  constexpr size_t kEnd = 3000;
  // A third of the calls damage one name part and nothing else. Of the rest one in eight goes to
  // the last 3000 bytes, which makes 1/12 of all calls against 7/12 for the first 3000.
  if (garbage.one_in(3)) return garbage.damage(part_of(common, garbage.one_of(kNameParts)));
  garbage.damage(garbage.one_in(8) ? common.bytes().last(kEnd) : common.bytes().first(kEnd));
}

}  // namespace vermalia::testing
