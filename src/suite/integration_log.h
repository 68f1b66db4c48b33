// Passes each record that a process has stored on to the rest of the suite.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "frame/context.h"
#include "schema/service_records.h"

namespace vermalia {

enum class Change { insert, update };

// The integration command under which the stores into the customers, savings and loans tables
// are also logged by the second part.
constexpr std::string_view kLogChosenModules = "SI GRABA INTEGRA5";

// A member of each process that logs, since its later calls write through the log as this call
// opened it. The file is the suite's, and its position block in the common area is shared by all.
// A failure is reported, and costs only the entry: it never reaches the process or its error flag.
// Processes mostly write through a `LoggedTable`.
class IntegrationLog {
 public:
  explicit IntegrationLog(std::string_view program_tag) : program_tag_(program_tag) {}

  // Call it right after the store. The entry holds the first 3500 bytes of the record.
  void write(const Context& context, std::string_view table_tag, Change change,
             std::string_view record);

  // The next entry opens the log again.
  void close(const Context& context);

 private:
  // Each of the two parts opens the log, writes its entry and reports for itself.
  struct Part {
    std::string_view name;
    bool stamps_entries = false;  // with upper-case tags and the system's date and time
    bool is_open = false;
  };

  // Entries that agree in the rest of their key are told apart by their sequence. Remembering the
  // last one spares a burst of such entries from trying every sequence from zero.
  class Sequences {
   public:
    // The sequence that this entry should try first, to be kept up to date by the caller.
    int64_t& next_for(const IntegraLogRecord& entry, size_t abort_count);
    void forget() { next_.clear(); }

   private:
    std::map<std::string, int64_t> next_;  // by key, for entries of `time_` only
    Time time_;
    size_t abort_count_ = 0;
  };

  void write_part(const Context& context, Part& part);
  void stamp(const Context& context);
  bool open(const Context& context, Part& part);
  Status insert(const Context& context);
  Status send(const Context& context, Operation operation, Bytes key);

  std::string program_tag_;
  Part all_tables_{.name = "INTEGRA1", .stamps_entries = true};
  Part chosen_modules_{.name = "INTEGRA5"};
  IntegraLogRecord entry_;
  Sequences sequences_;
};

}  // namespace vermalia
