/*
 * Keeps a message as a numbered .eml file in the outbox folder, and words what became of a notice.
 * not_sent and may_have_gone_out both store the message while they build their text, so calling
 * either one writes to disk; not_kept only words a problem it is given. A message counts as kept
 * once its file and the folder are both synced.
 */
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
  // Reached when any step above fails. The file goes, so that the outbox holds no partial message
  // that the caller is told was not kept.
  root.remove(outbox.latest());
  problem = "cannot write to the outbox";
  return std::nullopt;
}

namespace {

std::string told_of(const Notice& notice, std::string_view outcome) {
  return concat("notice \"", notice.subject, "\" to ", notice.recipient.mailbox, ' ', outcome);
}

// Where the message was kept, and then `after`, or else `not_kept` and why not.
std::string kept(const RootFolder& root, std::string_view message, std::string_view after,
                 std::string_view not_kept) {
  std::string problem;
  // An empty `place` means that `problem` has been filled in, so just one of the two ends up in
  // the text.
  const auto place = put_in_outbox(root, message, problem);
  return place ? concat("kept as ", place->string(), after) : concat(not_kept, problem);
}

}  // namespace

std::string not_sent(const RootFolder& root, const Notice& notice, std::string_view failure,
                     std::string_view message) {
  return told_of(notice,
                 concat("not sent: ", failure, "; ", kept(root, message, "", "not kept either: ")));
}

std::string not_kept(const Notice& notice, std::string_view problem) {
  return told_of(notice, concat("not kept: ", problem));
}

std::string may_have_gone_out(const RootFolder& root, const Notice& notice,
                              std::string_view failure, std::string_view message) {
  return told_of(
      notice, concat("may have gone out: ", failure, "; ",
                     kept(root, message, ": look for it before sending it again", "not kept: ")));
}

}  // namespace qort
