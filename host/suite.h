// What a host is made of: the record manager, the files, the logs, and the programs over them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "host/files/local_files.h"
#include "host/files/root_folder.h"
#include "host/host.h"
#include "host/parameter_check.h"
#include "host/services/logs.h"
#include "host/services/mail_service.h"
#include "host/store/record_manager.h"

namespace qort {

class Suite {
 public:
  // `root` is open at an absolute path, and has its folders. `mail` has been checked.
  Suite(RootFolder root, const HostOptions& options, std::unique_ptr<RecordManager> records,
        MailSettings mail);

  // A program as the suite keeps it, with its parameters laid out for the check.
  struct Offered {
    Program program;
    ParameterCheck check;
  };

  // By a name in any letter case, trailing blanks aside. Null, and a line in the error log, for an
  // unknown name.
  Offered* find(std::string_view name);
  // A negative answer is logged.
  int call(const Offered& offered, const vermalia_arg* args, size_t count);
  void log_refusal(std::string_view program, int answer);

  // Rolls back an open transaction, flushes the logs and ends the process.
  [[noreturn]] void end_run(int exit_code);

  Clock& clock() { return clock_; }
  Logs& logs() { return logs_; }
  LocalFiles& files() { return files_; }
  const MailService& mail() const { return mail_; }

 private:
  void offer(Programs programs);

  RootFolder root_;
  Clock clock_;
  Logs logs_;
  LocalFiles files_;
  MailService mail_;
  std::unique_ptr<RecordManager> records_;
  std::unordered_map<std::string, Offered> programs_;  // by upper-case name
};

// The suite behind the C boundary, which no exception crosses.
vermalia_platform platform_of(Suite& suite);

}  // namespace qort
