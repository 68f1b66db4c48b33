#include "host/files/local_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "host/files/descriptor.h"
#include "host/paths.h"

namespace qort {

namespace fs = std::filesystem;

FileStatus LocalFiles::open(std::string_view path, const vermalia_file_layout& layout,
                            vermalia_open_mode mode, LocalFile*& file) {
  file = nullptr;
  const auto place = place_of(path);
  auto opened = layout.kind == VERMALIA_FILE_INDEXED ? indexed_file(layout, mode)
                                                     : sequential_file(layout, mode);
  if (!place || !opened) return VERMALIA_FILE_FAILED;
  if (const FileStatus status = opened->open(*place)) return status;
  file = open_files_.emplace_back(std::move(opened)).get();
  return VERMALIA_FILE_OK;
}

FileStatus LocalFiles::close(const LocalFile* file) {
  const auto known = std::ranges::find(open_files_, file, &std::unique_ptr<LocalFile>::get);
  if (known == open_files_.end()) return VERMALIA_FILE_FAILED;
  const auto closing = std::move(*known);
  open_files_.erase(known);
  return closing->close();
}

bool LocalFiles::exists(std::string_view path) const {
  const auto place = place_of(path);
  std::error_code unknown;
  return place && fs::is_regular_file(*place, unknown);
}

FileStatus LocalFiles::remove(std::string_view path) const {
  const auto place = place_of(path);
  if (!place) return VERMALIA_FILE_FAILED;
  return unlink(place->c_str()) == 0 ? VERMALIA_FILE_OK : last_failure();
}

FileStatus LocalFiles::rename(std::string_view from, std::string_view to) const {
  const auto source = place_of(from);
  const auto target = place_of(to);
  if (!source || !target || source->parent_path() != target->parent_path()) {
    return VERMALIA_FILE_FAILED;
  }
  const Descriptor file(*source, O_RDONLY);
  if (!file) return last_failure();
  return ok_if(file.version() && file.sync() &&
               std::rename(source->c_str(), target->c_str()) == 0 &&
               Descriptor(target->parent_path(), O_RDONLY).sync());
}

FileStatus LocalFiles::create_folder(std::string_view path) const {
  const auto place = place_of(path);
  if (!place) return VERMALIA_FILE_FAILED;
  if (mkdir(place->c_str(), ACCESSPERMS) == 0) return VERMALIA_FILE_OK;
  if (errno != EEXIST) return last_failure();
  std::error_code unknown;
  return ok_if(fs::is_directory(*place, unknown));
}

std::optional<fs::path> LocalFiles::place_of(std::string_view path) const {
  const auto place = map_path(path);
  return place ? std::optional(root_ / *place) : std::nullopt;
}

}  // namespace qort
