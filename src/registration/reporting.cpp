#include "registration/reporting.h"

#include "frame/services.h"

namespace vermalia {
namespace {

// Whether another module's table program reports is that module's affair, and is not relied on.
bool was_reported_by_its_table(const Failure& failure) {
  return failure.source.starts_with("OVRMA") && !goes_unreported(failure.status);
}

}  // namespace

Failure reported(const Context& context, Operation operation, Failure failure) {
  if (!was_reported_by_its_table(failure)) {
    report_failure(context, failure.source, operation, failure.status);
  }
  return failure;
}

Result<> required(const Context& context, Operation operation, const Reply& reply) {
  if (reply) return {};
  return reported(context, operation, reply.error());
}

}  // namespace vermalia
