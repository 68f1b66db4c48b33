// bmail sends one notice. The setting QORT_MAIL_DELIVERY says how: "outbox", the default, or
// "smtp". A notice that is not sent by SMTP goes into the outbox all the same, so that nothing is
// lost and it can be sent again.

#include <cstdio>
#include <cstdlib>

#include "fields/text.h"
#include "host/mailer/delivery.h"

namespace qort {
namespace {

using vermalia::concat;

std::string not_sent(const Notice& notice, std::string_view failure, std::string_view message) {
  std::string problem;
  const auto kept = put_in_outbox(message, problem);
  return concat(
      "notice \"", notice.subject, "\" to ", notice.recipient.mailbox, " not sent: ", failure,
      kept ? concat("; kept as ", kept->string()) : concat("; not kept either: ", problem));
}

std::optional<std::string> send(std::span<const char* const> options) {
  std::string problem;
  const auto notice = parse_options(options, problem);
  if (!notice) return problem;
  const std::string message = compose_message(*notice, std::time(nullptr));
  const char* const setting = std::getenv("QORT_MAIL_DELIVERY");
  const std::string_view delivery = setting && *setting ? setting : "outbox";
  if (delivery == "outbox") {
    if (put_in_outbox(message, problem)) return std::nullopt;
    return problem;
  }
  if (delivery != "smtp") return R"(QORT_MAIL_DELIVERY must be "outbox" or "smtp")";
  const auto failure = send_by_smtp(*notice, message);
  if (!failure) return std::nullopt;
  return not_sent(*notice, *failure, message);
}

}  // namespace
}  // namespace qort

int main(int argc, char** argv) {
  auto failure = qort::send({argv + 1, argv + argc});
  if (!failure) return EXIT_SUCCESS;
  vermalia::blank_controls(*failure);  // the subject and the server's reply may hold any byte
  std::fprintf(stderr, "bmail: %s\n", failure->c_str());
  return EXIT_FAILURE;
}
