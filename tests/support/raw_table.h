// A table program called the way the suite's screens call it: with the bare argument texts.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "frame/services.h"
#include "support/installation.h"

namespace vermalia::testing {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::string_view kClose = "00001";
constexpr std::string_view kInsert = "00002";
constexpr std::string_view kUpdate = "00003";
constexpr std::string_view kDelete = "00004";
constexpr std::string_view kGetEqual = "00005";
constexpr std::string_view kGetNext = "00006";
constexpr std::string_view kGetFirst = "00012";

// What the status argument holds before each call.
constexpr std::string_view kUntouched = "7777777";

class RawTable {
 public:
  RawTable(Workstation& user, const TableInterface& table)
      : record(table.file.record_length, ' '), user_(user), name_(table.name) {
    for (const size_t size : table.key_buffers) key_buffers.emplace_back(size, ' ');
  }

  // Puts `text` in the record, blank-padded.
  RawTable& with(std::string_view text) {
    put_text(record, text);
    return *this;
  }

  // Gives the status.
  std::string call(std::string_view code, std::string_view key = "0000",
                   std::string_view mode = "000") {
    operation = code;
    key_number = key;
    open_mode = mode;
    Chars<7> status(kUntouched);
    std::vector arguments{argument(user_.common()), argument(operation), argument(Bytes(record))};
    for (std::string& buffer : key_buffers) arguments.push_back(argument(Bytes(buffer)));
    arguments.insert(arguments.end(),
                     {argument(status), argument(key_number), argument(open_mode)});
    return_value = user_.context().unit.find(name_).call({arguments.data(), arguments.size()});
    return std::string(status.value());
  }

  std::string_view text() const { return trim_right(record); }

  std::string record;
  std::vector<std::string> key_buffers;
  Chars<5> operation;
  Chars<4> key_number;
  Chars<3> open_mode;
  int return_value = 0;

 private:
  Workstation& user_;
  std::string_view name_;
};

class TableTest : public ::testing::Test {
 protected:
  bool exists(std::string_view path) { return file_exists(user.context(), path); }

  // Has the dictionary give this path and record length for every tag.
  void define_files_as(std::string path, int record_length) {
    watch.intercept("SDAXA02", [=](Arguments arguments) {
      auto& definition = arguments.as<FileDefinitionRecord>(2);
      definition.set(FileDefinitionRecord::path, path);
      definition.set(FileDefinitionRecord::record_length, record_length);
      definition.set(FileDefinitionRecord::page_size, 4096);
      arguments.as<StatusArgument>(3) = 0;
      return true;
    });
  }

  // From now on, notes the operation of every record-manager call.
  void trace_operations() {
    watch.intercept("_BTRV", [this](Arguments arguments) {
      operations.push_back(static_cast<int>(RecordManagerView{arguments}.operation()));
      return false;
    });
  }

  Installation installation;
  Workstation user{installation};
  WatchedPlatform& watch = user.watch();
  std::vector<int> operations;
};

}  // namespace vermalia::testing
