/*
 * Opens files through a walk from their folder that controls which links are followed, and finds
 * the link-free path of a file that may not exist yet. Making a file is left to the caller's
 * function, and its result is opened under the same checks as a file found there. The two opening
 * functions report an unfit file in `refusal` and other errors in `errno`.
 */
#include "host/store/planted_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/files/root_folder.h"
#include "host/files/walk.h"

namespace qort {
namespace {

namespace fs = std::filesystem;

// The folder of `file`, where the walk to it starts.
RootFolder folder_of(const fs::path& file) {
  return RootFolder(file.has_parent_path() ? file.parent_path() : ".");
}

// The refusal's reason, or else its error in `errno`.
void tell(const Refusal& refusal, std::string& reason) {
  if (refusal.is_unfit()) reason = refusal.reason();
  // Set last, since building the text may change `errno`.
  errno = refusal.error;
}

}  // namespace

Descriptor open_unless_planted(const fs::path& file, int flags, std::string& refusal) {
  const RootFolder folder = folder_of(file);
  if (!folder) return {};
  Opened opened = folder.open_file_without_links(file.filename().string(), flags);
  if (!opened) tell(opened.refusal, refusal);
  return std::move(opened.file);
}

// `refusal` must come in empty: text left in it would keep a missing file from being made.
Descriptor open_or_make(const fs::path& file, int flags, std::string& refusal,
                        const std::function<bool(bool is_exclusive)>& make) {
  const bool may_make = (flags & O_CREAT) != 0;
  const bool is_exclusive = may_make && (flags & O_EXCL) != 0;
  // The opens below never create anything. `make` has to honour exclusiveness itself, as the last
  // open would accept a file that was already there.
  flags &= ~(O_CREAT | O_EXCL);
  if (!is_exclusive) {
    Descriptor opened = open_unless_planted(file, flags, refusal);
    if (opened || !refusal.empty() || errno != ENOENT || !may_make) return opened;
  }
  if (!make(is_exclusive)) return {};
  return open_unless_planted(file, flags, refusal);
}

// Unlike the opens above, this puts every failure into `refusal`, system errors included.
std::optional<fs::path> link_free_path(const fs::path& file, std::string& refusal) {
  const RootFolder folder = folder_of(file);
  if (!folder) {
    refusal = vermalia::concat(folder.path().string(), ": ", std::strerror(errno));
    return std::nullopt;
  }
  const std::string name = file.filename();  // the walk keeps a view of it
  Walk walk(folder, name);
  while (walk.to_last_name()) {
    // `O_PATH` with `O_NOFOLLOW` gets hold of a link itself, and does not wait on a FIFO.
    const Descriptor found(
        openat(walk.folder(), walk.last_name(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!found && errno == ENOENT) {
      const auto place = place_of(walk.folder());
      if (place) return *place / walk.last_name();
      walk.fail(ENOENT);
      break;
    }
    // The database is written, so a second name of it is refused as well.
    if (walk.accepts(found, O_RDWR, S_IFREG)) {
      // The path is taken from the descriptor just accepted, not looked up again by name.
      if (auto place = place_of(found.number())) return place;
      walk.fail(ENOENT);
      break;
    }
  }
  refusal = walk.refusal().reason();
  return std::nullopt;
}

}  // namespace qort
