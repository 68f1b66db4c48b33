/*
 * Turns paths of the suite into places beneath the root folder and carries out operations there,
 * with refusals told as statuses. Open files are owned by a list, and callers hold plain pointers
 * into it that serve only to use a file and to name it when closing.
 */
#include "host/files/local_files.h"

#include <fcntl.h>

#include <filesystem>

#include "host/paths.h"

namespace qort {
namespace {

FileStatus done_unless(const std::optional<Refusal>& refusal) {
  return refusal ? failure_of(*refusal) : VERMALIA_FILE_OK;
}

}  // namespace

FileStatus LocalFiles::open(std::string_view path, const vermalia_file_layout& layout,
                            vermalia_open_mode mode, LocalFile*& file) {
  file = nullptr;
  const auto place = map_path(path);
  auto opened = layout.kind == VERMALIA_FILE_INDEXED ? indexed_file(layout, mode)
                                                     : sequential_file(layout, mode);
  if (!place || !opened) return VERMALIA_FILE_FAILED;
  // A file that fails to open is destroyed here without being closed, and never enters the list.
  if (const FileStatus status = opened->open(root_, *place)) return status;
  file = open_files_.emplace_back(std::move(opened)).get();
  return VERMALIA_FILE_OK;
}

FileStatus LocalFiles::close(const LocalFile* file) {
  // Only addresses are compared, so a null pointer or one that is not in the list is refused
  // without being followed.
  const auto known = std::ranges::find(open_files_, file, &std::unique_ptr<LocalFile>::get);
  if (known == open_files_.end()) return VERMALIA_FILE_FAILED;
  // Taken out of the list first, the file is gone afterwards whatever its closing answers.
  const auto closing = std::move(*known);
  open_files_.erase(known);
  return closing->close();
}

bool LocalFiles::exists(std::string_view path) const {
  const auto place = map_path(path);
  return place && root_.open_file(*place, O_PATH);
}

FileStatus LocalFiles::remove(std::string_view path) const {
  const auto place = map_path(path);
  return place ? done_unless(root_.remove(*place)) : VERMALIA_FILE_FAILED;
}

FileStatus LocalFiles::rename(std::string_view from, std::string_view to) const {
  const auto source = map_path(from);
  const auto target = map_path(to);
  if (!source || !target) return VERMALIA_FILE_FAILED;
  const std::filesystem::path folder = std::filesystem::path(*source).parent_path();
  const std::filesystem::path new_place(*target);
  // Within one folder, a single sync of that folder puts the change of name on the disk.
  if (new_place.parent_path() != folder) return VERMALIA_FILE_FAILED;
  const Opened file = root_.open_file(*source, O_RDONLY);
  if (!file) return failure_of(file.refusal);
  const Opened parent = root_.open_folder(folder.native());
  // The contents are synced before the name changes, or a power cut could leave the new name on
  // contents that never reached the disk. The folder is opened beforehand, so that failing to open
  // it changes nothing.
  return ok_if(file.file.sync() && parent && !root_.rename(*source, new_place.filename()) &&
               parent.file.sync());
}

FileStatus LocalFiles::create_folder(std::string_view path) const {
  const auto place = map_path(path);
  return place ? done_unless(root_.make_folder(*place)) : VERMALIA_FILE_FAILED;
}

}  // namespace qort
