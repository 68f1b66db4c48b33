/*
 * Builds a `FileLayout` from fixed-size parts read front to back: one for the file, then one or
 * more for each key. The view of the unread bytes is the shared state. Each part taken shortens
 * it, so a key starts where the one before it stopped, and one unfit part voids the whole layout.
 */
#include "host/store/file_description.h"

#include "schema/record_manager.h"

namespace qort {
namespace {

// Takes the next part off `rest`; null when it is cut short.
template <class Part>
const Part* take(std::string_view& rest) {
  if (rest.size() < Part::kSize) return nullptr;
  const Part& part = overlay<Part>(rest);
  rest.remove_prefix(Part::kSize);
  return &part;
}

// Positions count from 1. In a record of 8 bytes, position 5 with length 4 gives offset 4 and just
// fits; position 6 would end at 9 and is refused.
std::optional<Segment> segment_within(int record_length, const SegmentDescription& segment) {
  const int offset = segment[SegmentDescription::position] - 1;
  const int length = segment[SegmentDescription::length];
  if (offset < 0 || length < 1 || offset + length > record_length) return std::nullopt;
  return Segment{static_cast<uint16_t>(offset), static_cast<uint16_t>(length)};
}

std::optional<Key> take_key(std::string_view& rest, int number, int record_length) {
  Key key{.number = number};
  while (const auto* description = take<SegmentDescription>(rest)) {
    const auto segment = segment_within(record_length, *description);
    // Fullness is checked before the push, the key's total length after it; either break refuses
    // the key.
    if (!segment || key.segments.full()) break;
    key.segments.push_back(*segment);
    if (key.length() > kLongestKey) break;

    const int flags = (*description)[SegmentDescription::flags];
    // One flagged segment is enough to let the whole key allow duplicates.
    key.allows_duplicates |= (flags & SegmentDescription::kDuplicates) != 0;
    if ((flags & SegmentDescription::kAnotherFollows) == 0) return key;
  }
  return std::nullopt;
}

}  // namespace

std::optional<FileLayout> read_description(std::string_view description) {
  const auto* file = take<FileDescription>(description);
  if (!file || (*file)[FileDescription::key_count] < 1) return std::nullopt;

  const int record_length = (*file)[FileDescription::record_length];
  FileLayout layout{.record_length = static_cast<size_t>(record_length)};
  for (int number = 0; number < (*file)[FileDescription::key_count]; ++number) {
    const auto key = take_key(description, number, record_length);
    if (!key || layout.keys.full()) return std::nullopt;
    layout.keys.push_back(*key);
  }
  return layout;
}

}  // namespace qort
