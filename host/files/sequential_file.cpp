// Files of lines, and files of fixed-length records with nothing between them.

#include <fcntl.h>

#include <array>
#include <cstdio>
#include <string>
#include <utility>

#include "host/files/local_file.h"

namespace qort {
namespace {

constexpr size_t kBufferSize = 64 << 10;

class SequentialFile : public LocalFile {
 public:
  SequentialFile(const vermalia_file_layout& layout, bool is_output)
      : layout_(layout), is_output_(is_output) {}
  ~SequentialFile() override {
    // The stream may still flush from buffer_, so it is closed before the members are destroyed.
    if (stream_) std::fclose(stream_);
  }

  FileStatus open(const RootFolder& root, const std::string& place) override {
    Opened opened = root.open_file(place, is_output_ ? O_WRONLY | O_CREAT | O_TRUNC : O_RDONLY);
    if (!opened) return failure_of(opened.refusal);
    stream_ = fdopen(opened.file.number(), is_output_ ? "w" : "r");
    if (!stream_) return VERMALIA_FILE_FAILED;
    // The stream owns the descriptor from here; until then a failed return leaves it to `opened`
    // to close.
    opened.file.release();
    // A stream takes a buffer only before its first read or write.
    return ok_if(std::setvbuf(stream_, buffer_.data(), _IOFBF, buffer_.size()) == 0);
  }

  FileStatus use(vermalia_file_operation operation, Bytes record) override {
    const auto allowed = is_output_ ? VERMALIA_FILE_WRITE : VERMALIA_FILE_READ_NEXT;
    // After one lost write nothing more is taken: the file would have a gap.
    if (operation != allowed || std::ferror(stream_)) return VERMALIA_FILE_FAILED;
    if (layout_.kind == VERMALIA_FILE_LINES) {
      return is_output_ ? write_line(as_text(record)) : read_line(record);
    }
    // A record that is too short is refused, and a longer one is cut: with a length of 80, only
    // the first 80 of 100 bytes are used.
    if (record.size() < layout_.record_length) return VERMALIA_FILE_FAILED;
    record = record.first(layout_.record_length);
    return is_output_ ? write(as_text(record)) : read_record(record);
  }

  FileStatus close() override {
    // The error mark is read before fclose, which ends the stream; fclose itself tells of a failed
    // last flush. The exchange leaves null, so the destructor does not close again.
    const bool lost_a_write = is_output_ && std::ferror(stream_);
    return ok_if(std::fclose(std::exchange(stream_, nullptr)) == 0 && !lost_a_write);
  }

 private:
  FileStatus write(std::string_view bytes) {
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), stream_);
    return ok_if(!std::ferror(stream_));
  }

  FileStatus write_line(std::string_view line) {
    return write(text_.assign(trim_right(line)).append(kLineEnd));
  }

  // Only CR LF ends a line, so a stray line feed in a field cannot split its record in two.
  FileStatus read_line(Bytes line) {
    text_.clear();
    for (int c = getc_unlocked(stream_); c != EOF; c = getc_unlocked(stream_)) {
      text_ += static_cast<char>(c);
      // The whole ending is compared only when its last byte arrives. "A", LF, "B", CR LF is thus
      // one line.
      if (c == kLineEnd.back() && text_.ends_with(kLineEnd)) break;
    }
    if (std::ferror(stream_)) return VERMALIA_FILE_FAILED;
    // An empty line still brings its CR LF, so nothing at all means the end. A last line without
    // an ending counts as a line.
    if (text_.empty()) return VERMALIA_FILE_END;
    if (text_.ends_with(kLineEnd)) text_.resize(text_.size() - kLineEnd.size());
    put_text(line, text_);
    return VERMALIA_FILE_OK;
  }

  FileStatus read_record(Bytes record) {
    text_.resize(record.size());
    const size_t count = std::fread(text_.data(), 1, text_.size(), stream_);
    // Only a read that stops exactly between records is the end: 30 bytes left of an 80-byte
    // record are a failure.
    if (count == 0 && std::feof(stream_)) return VERMALIA_FILE_END;
    if (count < record.size()) return VERMALIA_FILE_FAILED;
    put_text(record, text_);
    return VERMALIA_FILE_OK;
  }

  vermalia_file_layout layout_;
  bool is_output_;
  std::FILE* stream_ = nullptr;
  std::string text_;
  std::array<char, kBufferSize> buffer_;
};

}  // namespace

std::unique_ptr<LocalFile> sequential_file(const vermalia_file_layout& layout,
                                           vermalia_open_mode mode) {
  if (mode == VERMALIA_OPEN_UPDATE) return nullptr;
  // Reading records of length 0 would succeed for ever, as a read of no bytes never meets the end.
  if (layout.kind == VERMALIA_FILE_RECORDS && layout.record_length == 0) return nullptr;
  return std::make_unique<SequentialFile>(layout, mode == VERMALIA_OPEN_OUTPUT);
}

}  // namespace qort
