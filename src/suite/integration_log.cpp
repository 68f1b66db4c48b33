#include "suite/integration_log.h"

#include <algorithm>
#include <array>
#include <utility>

#include "frame/services.h"

namespace vermalia {
namespace {

using Entry = IntegraLogRecord;

constexpr int kLongestEntry = Entry::kSize;
constexpr int64_t kLastSequence = power_of_ten(Entry::sequence.kWidth) - 1;

// Customers, savings and loans, in the order of their switches in `integration_modules`.
constexpr std::array<std::string_view, 3> kModulePrefixes{"OKTU", "OBIN", "OPSA"};

bool logs_all_tables(const CommonArea& common) {
  return common[CommonArea::integration_switch] == '1';
}

bool logs_chosen_modules(const CommonArea& common) {
  return common[CommonArea::integration_switch] != '2' &&
         holds(common[CommonArea::integration_command], kLogChosenModules);
}

bool is_of_a_chosen_module(const CommonArea& common, std::string_view table_tag) {
  const std::string_view switches = common[CommonArea::integration_modules];
  for (size_t module = 0; module < kModulePrefixes.size(); ++module) {
    if (table_tag.starts_with(kModulePrefixes[module])) return switches[module] != ' ';
  }
  return false;
}

// A greater length would have the record manager read past the end of the entry.
bool has_usable_length(const CommonArea& common) {
  const int length = common[CommonArea::integration_log_length];
  return length > 0 && length <= kLongestEntry;
}

std::string_view change_code(Change change) { return change == Change::insert ? "00" : "01"; }

void sign(Entry& entry, const CommonArea& common) {
  entry.set(Entry::user_name, common[CommonArea::user_name]);
  entry.set(Entry::user_id, common[CommonArea::user_id]);
  entry.set(Entry::station_id, common[CommonArea::station_id]);
}

}  // namespace

void IntegrationLog::write(const Context& context, std::string_view table_tag, Change change,
                           std::string_view record) {
  const CommonArea& common = context.common;
  if (!logs_all_tables(common) && !logs_chosen_modules(common)) return;

  sign(entry_, common);
  entry_.set(Entry::table_tag, table_tag);
  entry_.set_text(Entry::log_date, common.text(CommonArea::working_date));
  entry_.set(Entry::log_time, context.unit.now().time);
  entry_.set(Entry::change_kind, change_code(change));
  entry_.set(Entry::program_tag, program_tag_);
  entry_.set(Entry::record_image, record);

  if (logs_all_tables(common)) write_part(context, all_tables_);
  if (logs_chosen_modules(common) && is_of_a_chosen_module(common, entry_[Entry::table_tag])) {
    write_part(context, chosen_modules_);
  }
}

void IntegrationLog::close(const Context& context) {
  for (Part* part : {&all_tables_, &chosen_modules_}) {
    if (!std::exchange(part->is_open, false) || !logs_all_tables(context.common)) continue;
    const Status status =
        send(context, Operation::close, context.common.bytes(CommonArea::integration_log_path));
    if (status != Status::ok && status != Status::not_open) {
      report_failure(context, part->name, Operation::close, status);
    }
  }
}

// Another process may have closed the shared position block, so one "not open" earns a second try.
void IntegrationLog::write_part(const Context& context, Part& part) {
  Status status = Status::not_open;
  for (int attempt = 0; attempt < 2 && status == Status::not_open; ++attempt) {
    if (part.stamps_entries) stamp(context);
    if (!has_usable_length(context.common)) {
      return report_failure(context, part.name, Operation::insert, Status::data_buffer_too_short);
    }
    if (!part.is_open && !open(context, part)) return;
    status = insert(context);
    part.is_open = status != Status::not_open;
  }
  if (status != Status::ok) report_failure(context, part.name, Operation::insert, status);
}

void IntegrationLog::stamp(const Context& context) {
  const Moment now = context.unit.now();
  entry_.set(Entry::log_date, now.date);
  entry_.set(Entry::log_time, now.time);
  make_upper_case(entry_.bytes(Entry::table_tag));
  make_upper_case(entry_.bytes(Entry::program_tag));
}

bool IntegrationLog::open(const Context& context, Part& part) {
  sequences_.forget();  // it may be another file by now
  context.common.set(CommonArea::integration_log_key_number, 0);
  const Status status =
      send(context, Operation::open, context.common.bytes(CommonArea::integration_log_path));
  if (status != Status::ok) report_failure(context, part.name, Operation::open, status);
  return status == Status::ok;
}

// Climbs past the sequences that are taken. Once one is stored, the next entry of the same key
// starts above it.
Status IntegrationLog::insert(const Context& context) {
  entry_.set(Entry::sequence, 0);  // all sequences of one key share one count
  int64_t& sequence = sequences_.next_for(entry_, context.unit.abort_count());
  for (;;) {
    entry_.set(Entry::sequence, sequence);
    const Status status = send(context, Operation::insert, entry_.bytes(Entry::key));
    const bool is_taken = status == Status::ok || status == Status::duplicate_key;
    if (!is_taken || sequence == kLastSequence) return status;
    ++sequence;
    if (status == Status::ok) return status;
  }
}

Status IntegrationLog::send(const Context& context, Operation operation, Bytes key) {
  CommonArea& common = context.common;
  return call_record_manager(
      context, common.group(CommonArea::integration_log_position),
      {.operation = operation,
       .data = entry_.bytes(),
       .data_length = std::clamp(common[CommonArea::integration_log_length], 0, kLongestEntry),
       .key = key,
       .key_number = common[CommonArea::integration_log_key_number]});
}

int64_t& IntegrationLog::Sequences::next_for(const Entry& entry, size_t abort_count) {
  // An abort takes entries out of the log, and so frees their sequences.
  if (entry[Entry::log_time] != time_ || abort_count != abort_count_) forget();
  time_ = entry[Entry::log_time];
  abort_count_ = abort_count;
  return next_[std::string(entry[Entry::key])];
}

}  // namespace vermalia
