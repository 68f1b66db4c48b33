#include "frame/local_file.h"

#include <utility>

namespace vermalia {
namespace {

// The platform writes only to the buffer of a read, and that one comes in writable.
vermalia_arg as_argument(std::string_view bytes) {
  return {const_cast<char*>(bytes.data()), bytes.size()};
}

Status as_table_status(vermalia_file_status status) {
  switch (status) {
    case VERMALIA_FILE_OK:
      return Status::ok;
    case VERMALIA_FILE_END:
      return Status::end_of_file;
    case VERMALIA_FILE_DUPLICATE:
      return Status::duplicate_key;
    case VERMALIA_FILE_NO_RECORD:
      return Status::key_not_found;
    case VERMALIA_FILE_ABSENT:
      return Status::file_not_found;
    default:
      return Status::io_error;
  }
}

std::string index_path(std::string_view data_path) {
  const size_t last = data_path.find_last_of(R"(.\/)");
  const bool has_extension = last != std::string_view::npos && data_path[last] == '.';
  return concat(has_extension ? data_path.substr(0, last) : trim_right(data_path), ".idx");
}

}  // namespace

LocalFile::LocalFile(const RunUnit& unit, std::string_view name, std::string path,
                     vermalia_file_layout layout)
    : platform_(unit.platform()), name_(name), path_(std::move(path)), layout_(layout) {}

Reply LocalFile::open(vermalia_open_mode mode) {
  if (const Reply closed = close(); !closed) return closed;
  void* handle = nullptr;
  const Reply opened =
      reply(platform_.open_file(platform_.context, as_argument(path_), &layout_, mode, &handle));
  if (opened) handle_ = handle;
  return opened;
}

Reply LocalFile::close() {
  if (!handle_) return reply(VERMALIA_FILE_OK);
  return reply(platform_.close_file(platform_.context, std::exchange(handle_, nullptr)));
}

Reply LocalFile::use(vermalia_file_operation operation, std::string_view record) {
  if (!handle_) return reply(VERMALIA_FILE_FAILED);
  return reply(platform_.use_file(platform_.context, handle_, operation, as_argument(record)));
}

void LocalFile::remove() {
  ignore(close());
  platform_.remove_file(platform_.context, as_argument(path_));
  if (layout_.kind == VERMALIA_FILE_INDEXED) {
    platform_.remove_file(platform_.context, as_argument(index_path(path_)));
  }
}

Reply LocalFile::rename_to(std::string new_path) {
  if (const Reply closed = close(); !closed) return closed;
  const Reply renamed =
      reply(platform_.rename_file(platform_.context, as_argument(path_), as_argument(new_path)));
  if (renamed) path_ = std::move(new_path);
  return renamed;
}

Reply LocalFile::reply(vermalia_file_status status) const {
  return {name_, as_table_status(status)};
}

Reply create_folder(const RunUnit& unit, std::string_view path) {
  const vermalia_platform& platform = unit.platform();
  return {"folder", as_table_status(platform.create_folder(platform.context, as_argument(path)))};
}

}  // namespace vermalia
