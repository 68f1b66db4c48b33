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
  Opened created = outbox.create_next();
  if (!created) {
    problem = concat("cannot create a file in the outbox: ", created.refusal.reason());
    return std::nullopt;
  }
  Descriptor& file = created.file;
  // Until its folder is synced, a crash may lose the file's name.
  if (file.append(message) && file.sync() && file.close() &&
      root.open_folder(kOutbox).file.sync()) {
    return outbox.latest();
  }
  root.remove(outbox.latest());
  problem = "cannot write to the outbox";
  return std::nullopt;
}

namespace {

std::string told_of(const Notice& notice, std::string_view outcome) {
  return concat("notice \"", notice.subject, "\" to ", notice.recipient.mailbox, ' ', outcome);
}

}  // namespace

std::string not_sent(const RootFolder& root, const Notice& notice, std::string_view failure,
                     std::string_view message) {
  std::string problem;
  const auto kept = put_in_outbox(root, message, problem);
  return told_of(notice, concat("not sent: ", failure,
                                kept ? concat("; kept as ", kept->string())
                                     : concat("; not kept either: ", problem)));
}

std::string not_kept(const Notice& notice, std::string_view problem) {
  return told_of(notice, concat("not kept: ", problem));
}

std::string may_have_gone_out(const Notice& notice, std::string_view failure) {
  return told_of(notice, concat("may have gone out, and is not kept: ", failure,
                                "; look for it before sending it again"));
}

}  // namespace qort
