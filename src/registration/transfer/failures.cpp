/*
 * Counts the end of the file as success and leaves every other reply to `required`.
 */
#include "registration/transfer/failures.h"

namespace vermalia::transfer {

Result<> required_unless_at_end(const Context& context, Operation operation, const Reply& reply) {
  if (reply.status() == Status::end_of_file) return {};
  return required(context, operation, reply);
}

}  // namespace vermalia::transfer
