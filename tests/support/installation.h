// A real host in a temporary folder, and the users who work on it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/table.h"
#include "host/host.h"
#include "schema/service_records.h"
#include "support/builders/storing.h"
#include "support/temporary_folder.h"
#include "support/watched_platform.h"

namespace vermalia::testing {

class Installation {
 public:
  const std::filesystem::path& root() const { return folder_.path(); }

  // Where a path of the suite lies, such as C:\qort\exportar.
  std::filesystem::path place_of(std::string_view suite_path) const;
  // The names in a folder of the suite, sorted and in lower case.
  std::vector<std::string> files_in(std::string_view suite_folder) const;
  // Those in the folder of the work files and the account copies.
  std::vector<std::string> work_files() const { return files_in(R"(C:\qort\sistemas\temp)"); }
  // The text of each print job, in the order printed.
  std::vector<std::string> print_jobs() const;

  // The clock stands still until a test moves it.
  Moment now{Date(20260320), Time(10304500)};

 private:
  TemporaryFolder folder_;
};

// One signed-on user with a run unit of their own, on the installation's working date.
class Workstation {
 public:
  enum class Setup {
    test,        // the installation's clock, a watched platform, and little patience with writers
    concurrent,  // the installation's clock and the bare host, but no mail
    benchmark,   // the system's clock and the bare host, but no mail
  };

  explicit Workstation(Installation& installation, Setup setup = Setup::test);

  CommonArea& common() { return *common_; }
  Context context() { return {unit_, *common_}; }
  WatchedPlatform& watch() { return watch_; }

  // Calls a program by name, with the common area before `arguments`.
  template <class... Items>
  int call(std::string_view program, Items&&... arguments) {
    return unit_.find(program)(*common_, arguments...);
  }

  // Fills a table. Throws when the record is not stored.
  template <class Layout>
  void store(const TableInterface& table, Layout record) {
    builders::require(Table<Layout>(context(), table, OpenMode::normal).insert(record));
  }

  // A whole table in the order of key 0. Reading it moves its table program's position.
  template <class Layout>
  std::vector<Layout> records_of(const TableInterface& table) {
    Table<Layout> client(context(), table, OpenMode::accelerated);
    std::vector<Layout> records;
    Layout record;
    Reply reply = client.get_first(record);
    for (; reply; reply = client.get_next(record)) records.push_back(record);
    if (reply.failed()) builders::require(reply);
    return records;
  }

  std::vector<IntegraLogRecord> integration_log();  // in the order of its key
  std::vector<UsageRecord> usage_log();

 private:
  Installation& installation_;
  std::unique_ptr<qort::Host> host_;
  std::unique_ptr<CommonArea> common_ = std::make_unique<CommonArea>();
  WatchedPlatform watch_;
  RunUnit unit_;
};

}  // namespace vermalia::testing
