#include "fields/text.h"
#include "host/files/numbered_files.h"
#include "host/mailer/delivery.h"

namespace qort {

using vermalia::concat;

std::optional<std::filesystem::path> put_in_outbox(const RootFolder& root, std::string_view message,
                                                   std::string& problem) {
  constexpr const char* kOutbox = "outbox";
  root.make_folder(kOutbox);
  NumberedFiles outbox(root, kOutbox, ".eml");
  Descriptor file = outbox.create_next();
  if (!file) {
    problem = "cannot create a file in the outbox";
    return std::nullopt;
  }
  // Until its folder is synced, a crash may lose the file's name.
  if (file.append(message) && file.sync() && file.close() &&
      root.open_folder(kOutbox).file.sync()) {
    return outbox.latest();
  }
  root.remove(outbox.latest());
  problem = "cannot write to the outbox";
  return std::nullopt;
}

std::string not_sent(const RootFolder& root, const Notice& notice, std::string_view failure,
                     std::string_view message) {
  std::string problem;
  const auto kept = put_in_outbox(root, message, problem);
  return concat(
      "notice \"", notice.subject, "\" to ", notice.recipient.mailbox, " not sent: ", failure,
      kept ? concat("; kept as ", kept->string()) : concat("; not kept either: ", problem));
}

}  // namespace qort
