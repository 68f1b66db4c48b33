// bmail sends one notice. The setting QORT_MAIL_DELIVERY says how: "outbox", the default, or
// "smtp".

#include <cstdio>
#include <cstdlib>

#include "host/mailer/delivery.h"

namespace qort {
namespace {

std::optional<std::string> send(std::span<const char* const> options) {
  const auto notice = parse_options(options);
  if (!notice) return "usage: bmail -s SERVER -t RECIPIENT -f SENDER [-h] -a SUBJECT -b BODY [-c]";
  const std::string message = compose_message(*notice, std::time(nullptr));
  const char* const setting = std::getenv("QORT_MAIL_DELIVERY");
  const std::string_view delivery = setting && *setting ? setting : "outbox";
  if (delivery == "outbox") return put_in_outbox(message);
  if (delivery == "smtp") return send_by_smtp(*notice, message);
  return R"(QORT_MAIL_DELIVERY must be "outbox" or "smtp")";
}

}  // namespace
}  // namespace qort

int main(int argc, char** argv) {
  const auto failure = qort::send({argv + 1, argv + argc});
  if (failure) std::fprintf(stderr, "bmail: %s\n", failure->c_str());
  return failure ? EXIT_FAILURE : EXIT_SUCCESS;
}
