// A disk that fails on request, under every SQLite database opened while it stands: it takes the
// place of SQLite's own file system as the default, and hands everything else on to it.
#pragma once

namespace vermalia::testing {

// One at a time, in one thread.
class FailingDisk {
 public:
  FailingDisk();
  FailingDisk(const FailingDisk&) = delete;
  FailingDisk& operator=(const FailingDisk&) = delete;
  ~FailingDisk();

  // The `nth` sync from now on fails, and only that one.
  void fail_sync(int nth);
  // Every database opened from now on is opened for reading only, as the system does with a file
  // that may not be written.
  void open_for_reading_only();
  // The writes to any file since the sync that failed, or since this disk was made.
  int writes_since_failure() const;
};

}  // namespace vermalia::testing
