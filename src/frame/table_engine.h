// Runs a table program: finds, creates and opens its file on first use, hands the caller's
// operation to the record manager, retries what can be retried and reports what is unexpected.
#pragma once

#include <array>
#include <optional>

#include "frame/file_definition.h"
#include "frame/kept_digits.h"
#include "frame/patience.h"
#include "frame/table_program.h"
#include "frame/usage.h"
#include "schema/table_arguments.h"

namespace vermalia {

// What a key number asks of a call: the key, and where the caller keeps its value and how long
// that is. A key that the file lacks has no length, and is refused by the record manager.
struct KeyUse {
  int number = 0;
  KeyPlace place;
  size_t length = 0;
};

// One call of a table program, with its numbers decoded.
struct TableCall {
  Context context;
  TableArguments arguments;
  Operation operation;
  int key_number;
  OpenMode open_mode;
  Bytes key_value;  // where the caller keeps the value of that key
};

// The open file and its position are lasting state: a get next goes on from wherever the last
// call, by any caller, left off, and the file stays in the mode of the call that opened it.
class TableEngine : public Program {
 public:
  explicit TableEngine(const TableProgram& table);

  int call(RunUnit& unit, Arguments arguments) override;

 protected:
  // Answers any call but a close.
  virtual void serve(const TableCall& call) { answer(call, perform(call)); }
  // Never writes the caller's status.
  virtual void close(const TableCall& call);
  // Anything but "ok" ends the call. A file that is not there may still be "ok": the table then
  // stays closed, and the operation answers 3.
  virtual Status open_file(const TableCall& call);
  virtual Bytes owner(CommonArea& common) const { return common.bytes(CommonArea::file_owner); }

  // The call's numbers, read from the caller's fields. Inlined, since every call starts here: the
  // call is then made in place.
  [[gnu::always_inline]] TableCall decode(RunUnit& unit, TableArguments received) {
    return {.context = {unit, received.common()},
            .arguments = received,
            .operation = operations_.of(received.operation()),
            .key_number = key_uses_.of(received.key_number()).number,
            .open_mode = open_modes_.of(received.open_mode())};
  }
  // The caller's operation, with all its retries.
  Status perform(const TableCall& call);
  void answer(const TableCall& call, Status status) {
    answers_.put(call.arguments.status(), static_cast<int>(status));
  }

  Result<FileDefinition> look_up(const TableCall& call) const;
  Status open_or_create(const TableCall& call);
  bool create_file(const Context& context);
  Status send_open(const TableCall& call);
  Status judge_open(const Context& context, Status status) const;
  void close_file(const Context& context);

  const TableProgram& table() const { return table_; }
  bool is_open() const { return is_open_; }
  // That of the last attempt to open. A variant puts its own path here before it opens.
  FileDefinition& definition() { return definition_; }

 private:
  KeyUse use_of(int key_number) const;
  Status open(const TableCall& call);
  // Goes on from an attempt that `failed`, or makes the first.
  Status retry(const TableCall& call, std::optional<Status> failed);
  Status attempt(const TableCall& call);
  Bytes key_buffer(const TableCall& call);
  bool prepare_retry(const TableCall& call, Status status, Patience& patience,
                     Patience& reopenings);
  bool reopen_for_lock(const TableCall& call, Patience& reopenings);
  bool can_repeat_update(const TableCall& call) const;
  bool read_again(const Context& context);
  Status send(const Context& context, Operation operation, Bytes data, Bytes key, int key_number);

  const TableProgram& table_;
  const TableInterface interface_;
  Usage usage_;
  // What the last call's numbers meant and looked like. They only spare work: no call sees them.
  KeptDigits<StatusArgument::kSize> answers_;
  KeptReading<OperationArgument, Operation> operations_;
  KeptReading<KeyNumberArgument, KeyUse> key_uses_;
  KeptReading<OpenModeArgument, OpenMode> open_modes_;
  FileDefinition definition_;
  bool is_open_ = false;
  PositionBlock position_;
  // That of the caller's last operation, or 0 after an open: the unlock after a read-only call and
  // the close go with it.
  int last_key_number_ = 0;
  // Key 0 of the current record as it was read, whatever the caller has made of it since.
  std::array<char, kLongestKey> current_key_{};
  std::array<char, kLongestKey> own_key_buffer_{};
};

}  // namespace vermalia
