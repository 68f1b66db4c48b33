/*
 * Gives each test its own LocalFiles over a temporary folder, in which drives/c serves as drive
 * C:. open() throws on a bad status, so that a failed preparation stops the test, while try_open()
 * returns the status to tests that expect a refusal. FullDisk limits the size of files for the
 * whole process.
 */
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "host/files/local_files.h"
#include "support/temporary_folder.h"

namespace qort {

using vermalia::testing::contents_of;
using vermalia::testing::write_file;

// Local files in an empty drive C:.
class FilesFixture : public ::testing::Test {
 protected:
  FilesFixture() { std::filesystem::create_directories(drive); }

  LocalFile* open(std::string_view path, const vermalia_file_layout& layout,
                  vermalia_open_mode mode) {
    LocalFile* file = nullptr;
    if (files.open(path, layout, mode, file)) throw std::runtime_error("cannot open the file");
    return file;
  }

  FileStatus try_open(std::string_view path, const vermalia_file_layout& layout,
                      vermalia_open_mode mode) {
    LocalFile* file = nullptr;
    return files.open(path, layout, mode, file);
  }

  // Takes the record by value, so what an operation reads into it is lost. Call file->use directly
  // to see it.
  static FileStatus use(LocalFile* file, vermalia_file_operation operation, std::string record) {
    return file->use(operation, record);
  }

  // The records up to the end; a failure shows as "failed".
  static std::vector<std::string> read_on(LocalFile* file, size_t width) {
    std::vector<std::string> records;
    std::string record(width, '?');
    FileStatus status = VERMALIA_FILE_OK;
    while (!(status = file->use(VERMALIA_FILE_READ_NEXT, record))) records.push_back(record);
    if (status != VERMALIA_FILE_END) records.emplace_back("failed");
    return records;
  }

  // Members are destroyed in reverse order, so files goes before the folder that it works in.
  vermalia::testing::TemporaryFolder root;
  std::filesystem::path drive = root.path() / "drives/c";
  RootFolder root_folder{root.path()};
  LocalFiles files{root_folder};
};

// While it lasts, no file can grow beyond `size` bytes.
class FullDisk {
 public:
  explicit FullDisk(rlim_t size) {
    // With the signal ignored, a write beyond the limit fails with an error instead of ending the
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &before_);
    const rlimit limit{size, before_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FullDisk() { setrlimit(RLIMIT_FSIZE, &before_); }

 private:
  rlimit before_{};
};

}  // namespace qort
