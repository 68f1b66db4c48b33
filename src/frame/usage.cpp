#include "frame/usage.h"

#include <algorithm>

namespace vermalia {
namespace {

// What the usage table is handed at every exit.
const OperationArgument kInsert(static_cast<int>(Operation::insert));
const KeyNumberArgument kKeyZero(0);

}  // namespace

Usage::Usage(std::string_view program_tag) {
  blank_record_.set(UsageRecord::end_date, Date());
  blank_record_.set(UsageRecord::end_time, Time());
  blank_record_.set(UsageRecord::program_tag, program_tag);
  blank_record_.set(UsageRecord::reserved_zeros, 0);
  blank_record_.set(UsageRecord::inserts, 0);
  blank_record_.set(UsageRecord::updates, 0);
  blank_record_.set(UsageRecord::deletes, 0);
}

void Usage::begin(const Context& context, Operation operation) {
  const CommonArea& common = context.common;
  const Moment now = context.unit.now();
  record_ = blank_record_;
  record_.set(UsageRecord::user_name, common[CommonArea::user_name]);
  record_.set(UsageRecord::user_id, common.text(CommonArea::user_id));
  record_.set_text(UsageRecord::start_date, dates_.of(now.date.number()));
  record_.set_text(UsageRecord::start_time, times_.of(now.time.number()));
  record_.set(UsageRecord::process_title, common[CommonArea::process_title]);
  record_.set(UsageRecord::institution_code, common[CommonArea::institution_code]);
  record_.set(UsageRecord::station_id, common.text(CommonArea::station_id));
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
  fields.open_mode.fill('0');
  const int answer = context.unit.usage_table()(context.common, fields.operation, record_, area_,
                                                fields.status, fields.key_number, fields.open_mode);
  // The work is done by now, so a usage service that refuses must not make it look undone.
  return std::max(answer, 0);
}

}  // namespace vermalia
