#include "host/files/numbered_files.h"
#include "host/mailer/delivery.h"

namespace qort {

std::optional<std::string> put_in_outbox(std::string_view message) {
  constexpr const char* kOutbox = "outbox";
  std::error_code ignored;
  std::filesystem::create_directory(kOutbox, ignored);
  NumberedFiles outbox(kOutbox, ".eml");
  Descriptor file = outbox.create_next();
  if (!file) return "cannot create a file in the outbox";
  if (file.append(message) && file.sync() && file.close()) return std::nullopt;
  std::filesystem::remove(outbox.latest(), ignored);
  return "cannot write to the outbox";
}

}  // namespace qort
