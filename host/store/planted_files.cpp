#include "host/store/planted_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <deque>

namespace qort {
namespace {

namespace fs = std::filesystem;

// As many as the system itself follows along one path, so that a loop of links ends.
constexpr int kMostLinks = 40;

std::string refusal_of_link(const fs::path& link, uid_t owner) {
  return vermalia::concat(link.string(), " is a link owned by user ", std::to_string(owner));
}

const char* kind_of(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISSOCK(mode)) return "a socket";
  return "a device";
}

// Nothing when `facts` show a regular file that may be used so.
std::optional<std::string> refusal_of(const fs::path& file, const struct stat& facts,
                                      bool is_written) {
  if (!S_ISREG(facts.st_mode)) {
    return vermalia::concat(file.string(), " is ", kind_of(facts.st_mode), ", not a regular file");
  }
  if (is_written && facts.st_nlink > 1) {
    return vermalia::concat(file.string(), " has ", std::to_string(facts.st_nlink), " links");
  }
  return std::nullopt;
}

// The way from a folder without links to a file, taken one name at a time.
class Walk {
 public:
  Walk(const fs::path& file, std::string& refusal) : file_(file), refusal_(refusal) {}

  std::optional<fs::path> to_the_end() {
    std::error_code error;
    folder_ = fs::canonical(file_.has_parent_path() ? file_.parent_path() : ".", error);
    if (error) {
      refuse(vermalia::concat(file_.parent_path().string(), ": ", error.message()));
      return std::nullopt;
    }
    ahead_.push_back(file_.filename());
    while (!ahead_.empty()) {
      const fs::path name = std::move(ahead_.front());
      ahead_.pop_front();
      Step step = Step::goes_on;
      if (name.has_root_directory()) {
        folder_ = name;
      } else if (name == "..") {
        folder_ = folder_.parent_path();
      } else if (!name.empty() && name != ".") {
        step = take(folder_ / name);
      }
      if (step == Step::arrives) return folder_ / name;
      if (step == Step::is_refused) return std::nullopt;
    }
    refuse(vermalia::concat(folder_.string(), " is a folder, not a regular file"));
    return std::nullopt;
  }

 private:
  enum class Step { goes_on, arrives, is_refused };

  Step take(const fs::path& entry) {
    // Until a link leads elsewhere, the entry is the file that the caller named.
    const fs::path& named = links_ == 0 ? file_ : entry;
    const int number = ::open(entry.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    const Descriptor opened(number);
    struct stat facts {};
    const bool is_last = ahead_.empty();
    if (!opened || fstat(number, &facts) != 0) {
      return errno == ENOENT && is_last ? Step::arrives : fail(named);
    }
    if (S_ISLNK(facts.st_mode)) return follow(number, facts.st_uid, named);
    if (is_last) {
      auto refused = refusal_of(named, facts, true);
      return refused ? refuse(std::move(*refused)) : Step::arrives;
    }
    if (!S_ISDIR(facts.st_mode)) return fail(named, ENOTDIR);
    folder_ = entry;
    return Step::goes_on;
  }

  Step follow(int link, uid_t owner, const fs::path& named) {
    if (owner != 0 && owner != geteuid()) return refuse(refusal_of_link(named, owner));
    if (++links_ > kMostLinks) return fail(file_, ELOOP);
    std::array<char, PATH_MAX> target{};
    const ssize_t size = readlinkat(link, "", target.data(), target.size());
    if (size < 0) return fail(named);
    if (static_cast<size_t>(size) == target.size()) return fail(named, ENAMETOOLONG);
    const fs::path leads_to(std::string_view(target.data(), size));
    ahead_.insert(ahead_.begin(), leads_to.begin(), leads_to.end());
    return Step::goes_on;
  }

  Step fail(const fs::path& named, int error = errno) {
    return refuse(vermalia::concat(named.string(), ": ", std::strerror(error)));
  }
  Step refuse(std::string why) {
    refusal_ = std::move(why);
    return Step::is_refused;
  }

  const fs::path& file_;
  std::string& refusal_;
  fs::path folder_;
  std::deque<fs::path> ahead_;
  int links_ = 0;
};

}  // namespace

Descriptor open_unless_planted(const fs::path& file, int flags, std::string& refusal) {
  const int number = ::open(file.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  Descriptor opened(number);
  struct stat facts {};
  if (!opened) {
    const int error = errno;
    if (error == ELOOP && lstat(file.c_str(), &facts) == 0 && S_ISLNK(facts.st_mode)) {
      refusal = refusal_of_link(file, facts.st_uid);
    }
    errno = error;
    return opened;
  }
  if (fstat(number, &facts) != 0) return {};
  if (auto refused = refusal_of(file, facts, (flags & O_ACCMODE) != O_RDONLY)) {
    refusal = std::move(*refused);
    return {};
  }
  return opened;
}

std::optional<fs::path> link_free_path(const fs::path& file, std::string& refusal) {
  return Walk(file, refusal).to_the_end();
}

}  // namespace qort
