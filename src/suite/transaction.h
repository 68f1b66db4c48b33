// A record-manager transaction that is aborted unless it is committed.
//
//   Transaction transaction(context);
//   if (auto begun = transaction.begin(); !begun) return begun;
//   if (auto stored = store_everything(); !stored) return stored;
//   return transaction.commit();
#pragma once

#include "frame/context.h"
#include "frame/result.h"

namespace vermalia {

// With the transaction switch at '2' nothing is ever sent, and each store stands alone.
// A refused begin or end sets the error flag; an abort leaves it to the caller. Nothing is
// reported.
class Transaction {
 public:
  explicit Transaction(const Context& context);
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction() { abort(); }

  // Clears the error flag first. A transaction that is already open is a refusal like any other.
  Result<> begin();

  // The periodic scan's begin. It settles a transaction that is already open as `commit` would, and
  // then tries once more. The error flag is cleared only when a transaction has begun.
  Result<> take_over();

  // Fails, and aborts, when the error flag is set or the end is refused.
  Result<> commit();

  // Does nothing unless this transaction is open.
  void abort();

 private:
  bool is_wanted() const;
  Result<> try_to_begin();
  Failure refused(Failure failure) const;
  Result<> send(Operation operation);

  Context context_;
  Callee& service_;
  bool is_open_ = false;
};

}  // namespace vermalia
