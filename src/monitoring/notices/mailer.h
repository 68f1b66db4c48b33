// Hands one mail to the suite's mailer.
#pragma once

#include <string_view>

#include "frame/context.h"

namespace vermalia::notices {

struct Mail {
  std::string_view server;
  std::string_view recipient;
  std::string_view subject;
  std::string_view body;
};

// Leaves a copy of the command in a `BATCH` file in the current folder, and starts the mailer
// without a shell. Whatever a shell would act on is taken out of the body and blanked in the copy.
//
// An address is never edited: the mailer is not started when server, recipient or sender is blank,
// could be taken for an option, or holds a control byte. The suite's error log then tells why,
// unless the recipient is blank, as it is for a completion that follows no alert. No failure
// reaches the caller.
void send_mail(const Context& context, const Mail& mail);

}  // namespace vermalia::notices
