// The pages of a file, of which only those used most recently are in memory.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <unordered_map>

#include "host/files/descriptor.h"

namespace qort {

constexpr size_t kPageSize = 4096;

using PageNumber = uint32_t;

// A page's address is good until `capacity` other pages have been asked for. A page that cannot be
// read comes as zeros, and from then on the cache has failed; so it has when one cannot be written.
class PageCache {
 public:
  // The file is not touched until the cache is full or flushed.
  PageCache(const Descriptor& file, size_t capacity) : file_(file), capacity_(capacity) {}

  char* to_read(PageNumber number) { return fetch(number).bytes.data(); }
  char* to_change(PageNumber number);
  // A page of zeros that the file does not have yet.
  char* add(PageNumber number);

  void flush();
  bool has_failed() const { return has_failed_; }

 private:
  struct Frame {
    PageNumber number;
    bool is_changed;
    std::array<char, kPageSize> bytes;
  };

  Frame& fetch(PageNumber number);
  Frame& make_room_for(PageNumber number);
  void write_back(Frame& frame);

  const Descriptor& file_;
  size_t capacity_;
  std::list<Frame> frames_;  // the most recently used first
  std::unordered_map<PageNumber, std::list<Frame>::iterator> places_;
  bool has_failed_ = false;
};

}  // namespace qort
