// `_BTRV` and `TRANSAC`: the record manager as the suite's programs call it.
#include <algorithm>

#include "host/store/file_description.h"
#include "host/store/record_manager.h"
#include "schema/common_area.h"
#include "schema/table_interface.h"

namespace qort {
namespace {

// The arguments of `_BTRV`. The two client fields that follow them mean nothing to this host.
class Call {
 public:
  static std::vector<size_t> parameter_sizes() {
    constexpr size_t kWord = BinaryWord::kSize;
    // In the order of the indexes used below: status at 1, block at 2, data at 3 with its length
    // at 4, key value at 5, key number at 6. A change here must be made there too.
    return {kWord,       kWord, PositionBlock::kSize, kUnmeasured, kWord,
            kUnmeasured, kWord, kUnmeasured,          kUnmeasured};
  }

  explicit Call(Arguments arguments) : arguments_(arguments) {}

  Operation operation() const { return static_cast<Operation>(word(0).value()); }
  // Writes through to the caller's argument, so a const call can still answer.
  void answer(Status status) const { word(1) = static_cast<int>(status); }
  PositionBlock& block() const { return arguments_.as<PositionBlock>(2); }
  // As much as both the buffer and the data length allow.
  Bytes data() const {
    const Bytes buffer = arguments_.bytes(3);
    // A negative length counts as 0 before it becomes unsigned, or else it would turn into a huge
    // one. With a buffer of 100 bytes, a length of -1 gives 0 bytes, 40 gives 40 and 500 gives
    // 100.
    return buffer.first(std::min<size_t>(buffer.size(), std::max(word(4).value(), 0)));
  }
  Bytes key_value() const { return arguments_.bytes(5); }
  // Open and create take the file's path from the key buffer.
  std::string_view path() const { return as_text(key_value()); }
  int key_number() const { return word(6).value(); }
  // An open needs no key, so its key number carries the mode.
  OpenMode open_mode() const { return static_cast<OpenMode>(key_number()); }

 private:
  BinaryWord& word(size_t index) const { return arguments_.as<BinaryWord>(index); }

  Arguments arguments_;
};

// Both programs end here, `_BTRV` with whatever operation nothing else has claimed, so an unknown
// code is answered as invalid. The two kinds of begin are treated alike.
Status transact(RecordManager& manager, Operation operation) {
  switch (operation) {
    case Operation::begin_transaction:
    case Operation::begin_concurrent_transaction:
      return manager.begin_transaction();
    case Operation::end_transaction:
      return manager.end_transaction();
    case Operation::abort_transaction:
      return manager.abort_transaction();
    default:
      return Status::invalid_operation;
  }
}

// The modes make no difference: a table keeps the mode of its first opener, and later callers
// write through it. The owner name in the data buffer is never looked at.
Status open_file(RecordManager& manager, const Call& call) {
  // The mode is cast from whatever number the caller passed, so both ends of the range are
  // checked.
  if (call.open_mode() > OpenMode::normal || call.open_mode() < OpenMode::read_only) {
    return Status::invalid_key_number;
  }
  return manager.open_file(call.path(), call.block());
}

Status create_file(RecordManager& manager, const Call& call) {
  const auto layout = read_description(as_text(call.data()));
  return layout ? manager.create(call.path(), *layout) : Status::invalid_description;
}

Status use_file(RecordManager& manager, const Call& call) {
  // Looked up anew in each call and not kept, since opening another block may drop the handle that
  // this points to.
  Handle* handle = manager.blocks().find(call.block());
  if (!handle) return Status::not_open;
  if (call.operation() == Operation::unlock) return handle->unlock();
  return handle->perform({call.operation(), call.key_number(), call.data(), call.key_value()});
}

Status perform(RecordManager& manager, const Call& call) {
  const Operation operation = call.operation();
  if (is_record_operation(operation) || operation == Operation::unlock) {
    return use_file(manager, call);
  }
  if (operation == Operation::open) return open_file(manager, call);
  if (operation == Operation::close) return manager.close_file(call.block());
  if (operation == Operation::create) return create_file(manager, call);
  return transact(manager, operation);
}

}  // namespace

Programs record_manager_programs(RecordManager& manager) {
  // The status goes back through the arguments; the 0 returned says nothing of it.
  const auto call_manager = [&manager](Arguments arguments) {
    const Call call(arguments);
    call.answer(perform(manager, call));
    return 0;
  };
  const auto call_transaction = [&manager](Arguments arguments) {
    const auto operation = static_cast<Operation>(arguments.as<OperationArgument>(1).value());
    // Goes straight to `transact`, so a record operation passed to `TRANSAC` is answered as
    // invalid and not performed.
    arguments.as<StatusArgument>(2) = static_cast<int>(transact(manager, operation));
    return 0;
  };
  return {{"_BTRV", Call::parameter_sizes(), call_manager},
          {"TRANSAC",
           {CommonArea::kSize, OperationArgument::kSize, StatusArgument::kSize, kUnmeasured,
            kUnmeasured},
           call_transaction}};
}

}  // namespace qort
