#include "host/host.h"

#include <fcntl.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "host/services/sign_on.h"
#include "host/suite.h"

namespace qort {
namespace {

namespace fs = std::filesystem;

constexpr std::array kFixedFolders{"logs",
                                   "outbox",
                                   "printed",
                                   "drives/c/parametr",
                                   "drives/c/qort/cgi-bin",
                                   "drives/c/qort/datos",
                                   "drives/c/qort/exportar",
                                   "drives/c/qort/sistemas/temp",
                                   "drives/c/qort/sucave",
                                   "drives/c/qort/textos"};

bool make_fixed_folders(const RootFolder& root, std::string& problem) {
  for (const char* const folder : kFixedFolders) {
    if (const auto refusal = root.make_folders(folder)) {
      problem = concat("cannot make ", (root.path() / folder).string(), ": ", refusal->reason());
      return false;
    }
  }
  return true;
}

// The root itself is made as the system finds the way to it: the folders above it are those of
// whoever opens the installation.
RootFolder open_root(const fs::path& root, std::string& problem) {
  std::error_code error;
  const fs::path folder = fs::absolute(root, error);  // the caller may change folder later
  if (!error) fs::create_directories(folder, error);
  RootFolder opened(folder);
  if (error || !opened) {
    const std::string why = error ? error.message() : std::strerror(errno);
    problem = concat("no root folder \"", root.string(), "\": ", why);
  }
  return opened;
}

// Another user may be making it at this very moment.
bool make_integration_log(RecordManager& records, std::string& problem) {
  if (records.exists(kIntegrationLogPath)) return true;
  const Status status = records.create(kIntegrationLogPath, kIntegrationLogFile);
  if (status == Status::ok || status == Status::file_exists) return true;
  problem = "cannot create the integration log: status " + std::to_string(static_cast<int>(status));
  return false;
}

// With fs.protected_hardlinks at 0, anyone may give any file a name in a folder that they may
// write, even a file that they may not read. The host looks at each file that it writes for a
// second name, but a name given and taken away within one tick of the file's change time goes
// unseen, so in a root that its group may write the setting is told of. Nothing is told when it
// cannot be read.
bool lets_anyone_link_any_file() {
  char setting = 0;
  const Descriptor file("/proc/sys/fs/protected_hardlinks", O_RDONLY);
  return file.read_at(0, {&setting, 1}) && setting == '0';
}

constexpr std::string_view kUnguardedLinks =
    "fs.protected_hardlinks is 0, so any member may give another user's file a name in this shared "
    "root: set it to 1";

}  // namespace

std::unique_ptr<Host> Host::open(const fs::path& root, const HostOptions& options,
                                 std::string& problem) {
  auto mail = mail_settings(problem);
  if (!mail) return nullptr;
  RootFolder folder = open_root(root, problem);
  if (!folder || !make_fixed_folders(folder, problem)) return nullptr;
  auto records =
      RecordManager::open(folder.path() / "records.db", options.writer_patience, problem);
  if (!records || !make_integration_log(*records, problem)) return nullptr;
  const bool is_shared = folder.is_shared();
  auto suite =
      std::make_unique<Suite>(std::move(folder), options, std::move(records), std::move(*mail));
  if (is_shared && lets_anyone_link_any_file()) suite->logs().error(kUnguardedLinks);
  return std::unique_ptr<Host>(new Host(std::move(suite)));
}

Host::Host(std::unique_ptr<Suite> suite)
    : suite_(std::move(suite)), platform_(platform_of(*suite_)) {}

Host::~Host() = default;

void Host::sign_on(CommonArea& common) const {
  sign_on_default_user(common, suite_->clock().now().date);
}

const vermalia_platform& Host::platform() const { return platform_; }

void Host::flush_logs() { suite_->logs().flush(); }

void Host::log_refusal(std::string_view program, int answer) {
  suite_->log_refusal(program, answer);
}

}  // namespace qort
