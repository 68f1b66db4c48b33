#include "host/files/numbered_files.h"
#include "host/mailer/delivery.h"

namespace qort {

std::optional<std::filesystem::path> put_in_outbox(std::string_view message, std::string& problem) {
  constexpr const char* kOutbox = "outbox";
  const RootFolder root(".");  // the mailer runs in the root folder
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

}  // namespace qort
