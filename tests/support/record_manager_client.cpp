/*
 * Runs the record manager's two programs directly, with argument lists built here, and turns the
 * status they leave into a `Status`. Everything on a file goes through `RecordManagerUser::call`,
 * while transactions go through `transact`. A `RecordManagerFile` keeps its position block and
 * buffers from one call to the next, so it must be opened before it reads or writes, and a
 * get-next goes on from where the last read stood.
 */
#include "support/record_manager_client.h"

#include <stdexcept>

#include "schema/table_interface.h"

namespace vermalia::testing {
namespace {

// A refusal of the arguments is a mistake in the test and throws; a failed operation is not, and
// comes back in the status argument.
void run(const qort::Program& program, Arguments arguments) {
  if (arguments.check(program.parameter_sizes) != 0 || program.run(arguments) < 0) {
    throw std::logic_error(program.name + " refused its arguments");
  }
}

}  // namespace

RecordManagerUser::RecordManagerUser(const std::filesystem::path& folder,
                                     std::chrono::milliseconds patience) {
  std::string problem;
  manager_ = qort::RecordManager::open(folder / "records.db", patience, problem);
  if (!manager_) throw std::runtime_error(problem);
  programs_ = qort::record_manager_programs(*manager_);
}

// The status starts at -1, so a program that leaves it alone is not taken for one that succeeded.
Status RecordManagerUser::call(Operation operation, PositionBlock& block, Bytes data, Bytes key,
                               int key_number, std::optional<int> data_length) {
  BinaryWord status(-1);
  run(programs_[0], argument_list(BinaryWord(static_cast<int>(operation)), status, block, data,
                                  BinaryWord(data_length.value_or(static_cast<int>(data.size()))),
                                  key, BinaryWord(key_number), Bytes(), Bytes()));
  return static_cast<Status>(status.value());
}

// A create passes the description as its data and the path as its key, and its position block is
// dropped afterwards.
Status RecordManagerUser::create(std::string path, std::string description) {
  PositionBlock block;
  return call(Operation::create, block, description, path, 0);
}

Status RecordManagerUser::create(const std::string& path, const FileLayout& layout) {
  return create(path, describe_file(layout, {static_cast<int>(layout.record_length), 4096}));
}

Status RecordManagerUser::transact(std::string_view operation) {
  StatusArgument status(9999999);
  run(programs_[1], argument_list(*common_, Chars<5>(operation), status, Bytes(), Bytes()));
  return static_cast<Status>(status.value());
}

// The data buffer holds the owner name, but the length passed is the record's, so `record` must
// have its full size before the open. The mode travels as the key number.
Status RecordManagerFile::open(std::string path, OpenMode mode) {
  Chars<9> owner("OWNERNAME");
  return user.call(Operation::open, block, owner.bytes(), path, static_cast<int>(mode),
                   static_cast<int>(record.size()));
}

Status RecordManagerFile::write(Operation operation, std::string_view text, int key_number) {
  put_text(record, text);
  return call(operation, key_number);
}

// Gives text in either case, so that one comparison checks both: the trimmed record, or "status 4"
// for a status of 4.
std::string RecordManagerFile::get(Operation operation, std::string_view key_value,
                                   int key_number) {
  put_text(key, key_value);
  const Status status = call(operation, key_number);
  if (status == Status::ok) return std::string(trim_right(record));
  return "status " + std::to_string(static_cast<int>(status));
}

// Two records "A" and "B" give "A,B,", and an empty file gives "". Any status but ok ends the
// scan, a failure as well as the end of the file.
std::string RecordManagerFile::scan(int key_number) {
  std::string records;
  for (Status status = call(Operation::get_first, key_number); status == Status::ok;
       status = call(Operation::get_next, key_number)) {
    records += concat(trim_right(record), ',');
  }
  return records;
}

}  // namespace vermalia::testing
