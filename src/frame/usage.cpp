#include "frame/usage.h"

#include <algorithm>
#include <cstring>

namespace vermalia {
namespace {

// What the usage table is handed at every exit.
const OperationArgument kInsert(static_cast<int>(Operation::insert));
const KeyNumberArgument kKeyZero(0);
const OpenModeArgument kModeZero(0);

// Every call writes the fields up to the end of the process title, which lie end to end, from the
// common area and the clock; the rest of the record comes from the blank one.
constexpr size_t kWrittenPart = end_of(UsageRecord::process_title);
static_assert(UsageRecord::user_name.offset == 0 &&
              UsageRecord::user_id.offset == end_of(UsageRecord::user_name) &&
              UsageRecord::start_date.offset == end_of(UsageRecord::user_id) &&
              UsageRecord::start_time.offset == end_of(UsageRecord::start_date) &&
              UsageRecord::end_date.offset == end_of(UsageRecord::start_time) &&
              UsageRecord::end_time.offset == end_of(UsageRecord::end_date) &&
              UsageRecord::process_title.offset == end_of(UsageRecord::end_time));

// A field of the common area as it stands. The two are as wide, so this is a few moves, where
// `set` would allow for overlap and padding.
template <class To, class From>
void copy_field(UsageRecord& record, To to, const CommonArea& common, From from) {
  static_assert(To::kWidth == From::kWidth);
  std::memcpy(record.bytes(to).data(), common.text(from).data(), To::kWidth);
}

}  // namespace

Usage::Usage(std::string_view program_tag) {
  blank_record_.set(UsageRecord::program_tag, program_tag);
  blank_record_.set(UsageRecord::reserved_zeros, 0);
  blank_record_.set(UsageRecord::inserts, 0);
  blank_record_.set(UsageRecord::updates, 0);
  blank_record_.set(UsageRecord::deletes, 0);
}

void Usage::begin(const Context& context, Operation operation) {
  const CommonArea& common = context.common;
  const Moment now = context.unit.now();
  std::memcpy(record_.bytes().data() + kWrittenPart, blank_record_.text().data() + kWrittenPart,
              UsageRecord::kSize - kWrittenPart);
  copy_field(record_, UsageRecord::user_name, common, CommonArea::user_name);
  copy_field(record_, UsageRecord::user_id, common, CommonArea::user_id);
  record_.set_text(UsageRecord::start_date, dates_.of(now.date.number()));
  record_.set_text(UsageRecord::start_time, times_.of(now.time.number()));
  copy_field(record_, UsageRecord::process_title, common, CommonArea::process_title);
  copy_field(record_, UsageRecord::institution_code, common, CommonArea::institution_code);
  copy_field(record_, UsageRecord::station_id, common, CommonArea::station_id);
  record_.set(UsageRecord::path_mode, common[CommonArea::path_mode]);

  switch (operation) {
    case Operation::insert:
      return record_.set(UsageRecord::inserts, 1);
    case Operation::update:
      return record_.set(UsageRecord::updates, 1);
    case Operation::erase:
      return record_.set(UsageRecord::deletes, 1);
    case Operation::get_next:
      return record_.fill(UsageRecord::program_tag, ' ');
    default:
      return;
  }
}

int Usage::end(const Context& context, const CallFields& fields) {
  const Moment now = context.unit.now();
  record_.set_text(UsageRecord::end_date, dates_.of(now.date.number()));
  record_.set_text(UsageRecord::end_time, times_.of(now.time.number()));
  context.unit.usage_log()(context.common, record_);

  fields.operation = kInsert;
  fields.key_number = kKeyZero;
  fields.open_mode = kModeZero;
  const int answer = context.unit.usage_table()(context.common, fields.operation, record_, area_,
                                                fields.status, fields.key_number, fields.open_mode);
  // The work is done by now, so a usage service that refuses must not make it look undone.
  return std::max(answer, 0);
}

}  // namespace vermalia
