#include <fcntl.h>

#include "host/files/numbered_files.h"
#include "host/mailer/delivery.h"

namespace qort {

std::optional<std::filesystem::path> put_in_outbox(std::string_view message, std::string& problem) {
  constexpr const char* kOutbox = "outbox";
  std::error_code ignored;
  std::filesystem::create_directory(kOutbox, ignored);
  NumberedFiles outbox(kOutbox, ".eml");
  Descriptor file = outbox.create_next();
  if (!file) {
    problem = "cannot create a file in the outbox";
    return std::nullopt;
  }
  // Until its folder is synced, a crash may lose the file's name.
  if (file.append(message) && file.sync() && file.close() && Descriptor(kOutbox, O_RDONLY).sync()) {
    return outbox.latest();
  }
  std::filesystem::remove(outbox.latest(), ignored);
  problem = "cannot write to the outbox";
  return std::nullopt;
}

}  // namespace qort
