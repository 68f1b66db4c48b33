/*
 * Serves pages from a list of frames kept in order of use, with a map from page number to frame,
 * and writes a changed page to the file only when its frame is needed or on a flush.
 */
#include "host/files/page_cache.h"

namespace qort {

char* PageCache::to_change(PageNumber number) {
  Frame& frame = fetch(number);
  frame.is_changed = true;
  return frame.bytes.data();
}

char* PageCache::add(PageNumber number) {
  Frame& frame = make_room_for(number);
  frame.is_changed = true;
  frame.bytes.fill(0);
  return frame.bytes.data();
}

void PageCache::flush() {
  for (Frame& frame : frames_) write_back(frame);
}

PageCache::Frame& PageCache::fetch(PageNumber number) {
  if (const auto known = places_.find(number); known != places_.end()) {
    // Splicing moves the frame without copying it, so the iterators in places_ and the addresses
    // handed out stay good.
    frames_.splice(frames_.begin(), frames_, known->second);
    return frames_.front();
  }
  Frame& frame = make_room_for(number);
  if (has_failed_ || !file_.read_at(number * kPageSize, frame.bytes)) {
    has_failed_ = true;
    frame.bytes.fill(0);
  }
  return frame;
}

PageCache::Frame& PageCache::make_room_for(PageNumber number) {
  if (frames_.size() < capacity_) {
    frames_.emplace_front();
  } else {
    // The old page must be written and forgotten before its frame takes the new number.
    write_back(frames_.back());
    places_.erase(frames_.back().number);
    frames_.splice(frames_.begin(), frames_, std::prev(frames_.end()));
  }
  places_[number] = frames_.begin();
  frames_.front().number = number;
  return frames_.front();
}

void PageCache::write_back(Frame& frame) {
  // Clearing the mark first means that a failed write is not tried again.
  if (!std::exchange(frame.is_changed, false)) return;
  if (!file_.write_at(frame.number * kPageSize, vermalia::as_text(frame.bytes))) has_failed_ = true;
}

}  // namespace qort
