#include "frame/table_engine.h"

#include <cstdint>
#include <limits>

#include "frame/services.h"

namespace vermalia {
namespace {

constexpr auto kNoOperation = static_cast<Operation>(-1);

Operation decode_operation(std::string_view text) {
  const auto number = parse_digits(text);
  const bool fits_a_word = number && *number <= std::numeric_limits<int16_t>::max();
  return fits_a_word ? static_cast<Operation>(*number) : kNoOperation;
}

OpenMode decode_open_mode(std::string_view text) {
  OpenModeArgument mode;
  mode.set_text(text);
  return static_cast<OpenMode>(mode.value());
}

// Opening and creating are the engine's own affair, and transactions that of `TRANSAC`.
bool is_for_callers(Operation operation) {
  return operation != kNoOperation && operation != Operation::open &&
         operation != Operation::create &&
         (operation < Operation::begin_transaction || operation > Operation::abort_transaction);
}

bool is_store(Operation operation) {
  return operation == Operation::insert || operation == Operation::update;
}

// A record manager may know more searches than the module uses, so it is the others that are
// listed.
bool may_be_search(Operation operation) {
  return !is_store(operation) && operation != Operation::erase &&
         operation != Operation::get_next && operation != Operation::get_previous;
}

}  // namespace

TableEngine::TableEngine(const TableProgram& table)
    : table_(table),
      interface_(table),
      usage_(table.usage_tag),
      operations_(decode_operation),
      key_uses_([this](std::string_view text) { return use_of(TableArguments::key_of(text)); }),
      open_modes_(decode_open_mode) {}

int TableEngine::call(RunUnit& unit, Arguments arguments) {
  const TableArguments received(arguments);
  TableCall call = decode(unit, received);
  if (call.operation != Operation::close) {
    const KeyUse& key = key_uses_.of(received.key_number());  // as decoded: only compared again
    const auto key_value = received.key_value(key.place, key.length);
    if (!key_value) return VERMALIA_SHORT_ARGUMENT;
    call.key_value = *key_value;
  }

  usage_.begin(call.context, call.operation);
  if (call.operation == Operation::close) {
    close(call);
  } else if (is_for_callers(call.operation)) {
    serve(call);
  } else {
    report_failure(call.context, table_.name_for_failed_operations, call.operation,
                   Status::invalid_operation);
    answer(call, Status::invalid_operation);
  }
  if (call.open_mode == OpenMode::read_only) {
    send(call.context, Operation::unlock, received.record(), received.record(), last_key_number_);
  }
  return usage_.end(call.context, {received.operation(), received.status(), received.key_number(),
                                   received.open_mode()});
}

KeyUse TableEngine::use_of(int key_number) const {
  const Key* key = table_.file.key(key_number);
  return {key_number, interface_.place_of(key_number), key ? key->length() : 0};
}

// Most calls find the file open and are answered at the first attempt: only the others need the
// patience of retries.
Status TableEngine::perform(const TableCall& call) {
  if (!is_open_) return retry(call, std::nullopt);
  const Status status = attempt(call);
  return is_ordinary(status) ? status : retry(call, status);
}

Status TableEngine::retry(const TableCall& call, std::optional<Status> failed) {
  Patience patience(call.context.unit);
  Patience reopenings(call.context.unit, table_.on_lock == OnLock::reopen
                                             ? call.context.common[CommonArea::lock_retry_limit]
                                             : 0);
  for (;;) {
    if (failed && !prepare_retry(call, *failed, patience, reopenings)) {
      report_failure(call.context, table_.name_for_failed_operations, call.operation, *failed);
      return *failed;
    }
    if (!is_open_) {
      if (const Status opened = open(call); opened != Status::ok) return opened;
    }
    const Status status = attempt(call);
    if (is_ordinary(status)) return status;
    failed = status;
  }
}

// Inlined, since every call makes one attempt, and most make only that.
[[gnu::always_inline]] inline Status TableEngine::attempt(const TableCall& call) {
  const Bytes record = call.arguments.record();
  if (is_store(call.operation)) {
    for (const Segment field : table_.cleaned) {
      clean_text(call.context, record.subspan(field.offset, field.length));
    }
  }
  last_key_number_ = call.key_number;
  const Status status =
      send(call.context, call.operation, record, key_buffer(call), call.key_number);
  if (status == Status::ok && call.operation != Operation::unlock) {
    table_.file.keys[0].extract(record.data(), current_key_.data());
  }
  return status;
}

// An alternate key's value that leads the record is not part of it. It goes to the record manager
// in a buffer of the engine's own, so that the key that comes back cannot overwrite the record.
inline Bytes TableEngine::key_buffer(const TableCall& call) {
  const bool leads_record = call.key_value.data() == call.arguments.record().data();
  const Key* key =
      call.key_number != 0 && leads_record ? table_.file.key(call.key_number) : nullptr;
  if (!key) return call.key_value;
  if (may_be_search(call.operation)) {
    std::copy_n(call.key_value.data(), key->length(), own_key_buffer_.data());
  }
  return own_key_buffer_;
}

Status TableEngine::send(const Context& context, Operation operation, Bytes data, Bytes key,
                         int key_number) {
  return call_record_manager(context, position_,
                             {operation, data, definition_.record_length, key, key_number});
}

}  // namespace vermalia
