#include "host/files/numbered_files.h"
#include "host/mailer/delivery.h"

namespace qort {

std::optional<std::string> put_in_outbox(std::string_view message) {
  constexpr const char* kOutbox = "outbox";
  const RootFolder root(".");  // the mailer runs in the root folder
  root.make_folder(kOutbox);
  NumberedFiles outbox(root, kOutbox, ".eml");
  Descriptor file = outbox.create_next();
  if (!file) return "cannot create a file in the outbox";
  if (file.append(message) && file.sync() && file.close()) return std::nullopt;
  root.remove(outbox.latest());
  return "cannot write to the outbox";
}

}  // namespace qort
