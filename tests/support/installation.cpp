/*
 * Opens a host on the installation's folder and builds a user's run unit over it, with or without
 * the watched platform between the two. A workstation's calls go from its run unit through that
 * platform to the host, and all of them share the common area that was signed on at the start.
 * What the host leaves behind is read back from its files, or through `_BTRV` for the integration
 * log. The installation must outlive its workstations, which keep a reference to it.
 */
#include "support/installation.h"

#include <stdexcept>

#include "boundary/library_programs.h"
#include "frame/services.h"
#include "host/paths.h"

namespace vermalia::testing {
namespace {

// A folder that is not there gives an empty list, as `absent` takes the error instead of an
// exception. The directory yields its entries in no set order, hence the sort.
std::vector<std::string> names_in(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code absent;
  for (const auto& entry : std::filesystem::directory_iterator(folder, absent)) {
    names.push_back(entry.path().filename());
  }
  std::ranges::sort(names);
  return names;
}

// The clock holds a reference to the installation, so a test that moves `now` moves the time of a
// host already open.
std::unique_ptr<qort::Host> open_host(Installation& installation, Workstation::Setup setup) {
  qort::HostOptions options;
  if (setup != Workstation::Setup::benchmark) {
    options.clock = [&installation] { return installation.now; };
  }
  if (setup == Workstation::Setup::test) options.writer_patience = std::chrono::milliseconds(2);
  std::string problem;
  auto host = qort::Host::open(installation.root(), options, problem);
  if (!host) throw std::runtime_error(problem);
  return host;
}

// Answers 0 for every mail without running anything.
vermalia_platform without_mail(vermalia_platform platform) {
  platform.run_mailer = [](void* /*context*/, const char* const* /*argv*/) { return 0; };
  return platform;
}

}  // namespace

std::filesystem::path Installation::place_of(std::string_view suite_path) const {
  return root() / qort::map_path(suite_path).value();
}

std::vector<std::string> Installation::files_in(std::string_view suite_folder) const {
  return names_in(place_of(suite_folder));
}

// The names are sorted first and each is then replaced by its file's text, so the order of the
// jobs is that of their file names.
std::vector<std::string> Installation::print_jobs() const {
  std::vector<std::string> jobs = names_in(root() / "printed");
  for (std::string& job : jobs) job = contents_of(root() / "printed" / job);
  return jobs;
}

Workstation::Workstation(Installation& installation, Setup setup)
    : installation_(installation),
      host_(open_host(installation, setup)),
      watch_(host_->platform()),
      unit_(setup == Setup::test ? watch_.platform() : without_mail(host_->platform()),
            library_programs()) {
  host_->sign_on(*common_);
  common_->set(CommonArea::working_date, installation.now.date);
}

std::vector<IntegraLogRecord> Workstation::integration_log() {
  PositionBlock position;
  IntegraLogRecord entry;
  std::string key(common()[CommonArea::integration_log_path]);
  const auto send = [&](Operation operation) {
    return call_record_manager(context(), position,
                               {operation, entry.bytes(), IntegraLogRecord::kSize, key});
  };
  builders::require(Reply("integration log", send(Operation::open)));
  // The open took the path from this buffer; the reads need it as wide as the key.
  key.resize(IntegraLogRecord::key.kWidth);
  std::vector<IntegraLogRecord> entries;
  Status status = send(Operation::get_first);
  for (; status == Status::ok; status = send(Operation::get_next)) entries.push_back(entry);
  // Closes before the status is looked at, so a read that failed does not leave the file open when
  // `require` throws.
  send(Operation::close);
  if (status != Status::end_of_file) builders::require(Reply("integration log", status));
  return entries;
}

// The records lie end to end without separators: the third begins at 2 * `kSize`. The flush comes
// first, to bring what the host still holds into the file.
std::vector<UsageRecord> Workstation::usage_log() {
  host_->flush_logs();
  const std::string log = contents_of(installation_.root() / "logs" / "usage.log");
  std::vector<UsageRecord> records;
  for (size_t at = 0; at < log.size(); at += UsageRecord::kSize) {
    records.push_back(overlay<UsageRecord>(std::string_view(log).substr(at)));
  }
  return records;
}

}  // namespace vermalia::testing
