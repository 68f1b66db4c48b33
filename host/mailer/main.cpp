// bmail sends one notice. The setting QORT_MAIL_DELIVERY says how: "outbox", the default, or
// "smtp". A notice that is not sent, by SMTP or because the setting is neither, goes into the
// outbox all the same, so that nothing is lost and it can be sent again.

#include <cstdio>
#include <cstdlib>

#include "fields/text.h"
#include "host/mailer/delivery.h"
#include "host/services/clock.h"

namespace qort {
namespace {

std::optional<std::string> send(std::span<const char* const> options) {
  std::string problem;
  const auto notice = parse_options(options, problem);
  if (!notice) return problem;
  const std::string message = compose_message(*notice, std::time(nullptr));
  const RootFolder root(".");  // the mailer runs in the root folder
  const auto delivery = delivery_setting(problem);
  if (!delivery) return not_sent(root, *notice, problem, message);
  if (*delivery == Delivery::outbox) {
    if (put_in_outbox(root, message, problem)) return std::nullopt;
    return not_kept(*notice, problem);
  }
  const auto failure = send_by_smtp(*notice, message);
  if (!failure) return std::nullopt;
  return not_sent(root, *notice, *failure, message);
}

}  // namespace
}  // namespace qort

int main(int argc, char** argv) {
  auto failure = qort::send({argv + 1, argv + argc});
  if (!failure) return EXIT_SUCCESS;
  vermalia::blank_controls(*failure);  // the subject and the server's reply may hold any byte
  // Its standard error is the host's error log, whose every line begins with the date and time.
  const std::string now = qort::readable(qort::Clock({}).now());
  const bool is_told = std::fprintf(stderr, "%s bmail: %s\n", now.c_str(), failure->c_str()) >= 0 &&
                       std::fflush(stderr) == 0;
  return is_told ? qort::kToldWhatBecameOfTheNotice : qort::kToldNothing;
}
