#include "host/files/root_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

#include "support/temporary_folder.h"

namespace qort {
namespace {

namespace fs = std::filesystem;
using vermalia::testing::contents_of;
using vermalia::testing::write_file;

constexpr uid_t kOtherUser = 2001;

// A root, and beside it a folder "elsewhere" with a file that links may lead to.
class ARootFolder : public ::testing::Test {
 protected:
  ARootFolder() {
    fs::create_directories(root / "folder");
    fs::create_directory(elsewhere);
    write_file(elsewhere / "target.txt", "target");
  }

  // What opening `place` gives: its first bytes, or why it was not opened.
  std::string open(std::string_view place, int flags) const { return open_in(root, place, flags); }

  static std::string open_in(const fs::path& root, std::string_view place, int flags) {
    const Opened opened = RootFolder(root).open_file(place, flags);
    if (!opened) return opened.refusal.reason();
    char bytes[6] = {};
    return std::string(bytes, std::max<ssize_t>(0, read(opened.file.number(), bytes, 6)));
  }

  std::string at_root(std::string_view text) const {
    return root.string() + "/" + std::string(text);
  }

  vermalia::testing::TemporaryFolder folder;
  fs::path root = folder.path() / "root";
  fs::path elsewhere = folder.path() / "elsewhere";
};

TEST_F(ARootFolder, FollowsTheLinksOfItsOwnUserAnywhere) {
  fs::create_symlink(elsewhere, root / "linked");
  fs::create_symlink("linked/target.txt", root / "relative");
  fs::create_symlink("../relative", root / "folder/up");
  fs::create_symlink(elsewhere / "made.txt", root / "dangling");
  EXPECT_EQ(open("linked/target.txt", O_RDONLY), "target");
  EXPECT_EQ(open("folder/up", O_RDONLY), "target");
  EXPECT_EQ(open("dangling", O_WRONLY | O_CREAT), "");
  EXPECT_TRUE(fs::is_regular_file(elsewhere / "made.txt"));

  fs::create_symlink("loop", root / "loop");
  EXPECT_EQ(open("loop", O_RDONLY), at_root("loop: Too many levels of symbolic links"));
}

TEST_F(ARootFolder, FollowsNoLinkOfAnotherUser) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a link to another user";
  fs::create_symlink(elsewhere / "target.txt", root / "file");
  fs::create_symlink(elsewhere, root / "folder/linked");
  fs::create_symlink(elsewhere / "new.txt", root / "dangling");
  for (const char* link : {"file", "folder/linked", "dangling"}) {
    lchown((root / link).c_str(), kOtherUser, kOtherUser);
  }
  const std::string owned = " is a link owned by user 2001";
  EXPECT_EQ(open("file", O_RDONLY), at_root("file") + owned);
  EXPECT_EQ(open("folder/linked/target.txt", O_WRONLY), at_root("folder/linked") + owned);
  EXPECT_EQ(open("dangling", O_WRONLY | O_CREAT), at_root("dangling") + owned);
  EXPECT_EQ(contents_of(elsewhere / "target.txt"), "target");
  EXPECT_FALSE(fs::exists(elsewhere / "new.txt"));
}

// Anyone who may write a folder of the root may give a trusted link a second name there, or leave
// one behind: the link is refused under each of its names, wherever it stands on the way.
TEST_F(ARootFolder, FollowsNoLinkWithASecondName) {
  fs::create_symlink(elsewhere / "target.txt", root / "file");
  fs::create_symlink(elsewhere, root / "linked");
  fs::create_symlink(elsewhere / "new.txt", root / "dangling");
  for (const char* link : {"file", "linked", "dangling"}) {
    ASSERT_EQ(
        linkat(AT_FDCWD, (root / link).c_str(), AT_FDCWD, (root / "folder" / link).c_str(), 0), 0)
        << link;
  }
  const std::string two_names = " is a link with 2 names";
  EXPECT_EQ(open("folder/file", O_RDONLY), at_root("folder/file") + two_names);
  EXPECT_EQ(open("file", O_WRONLY), at_root("file") + two_names);
  EXPECT_EQ(open("folder/linked/target.txt", O_WRONLY), at_root("folder/linked") + two_names);
  EXPECT_EQ(open("folder/dangling", O_WRONLY | O_CREAT), at_root("folder/dangling") + two_names);
  EXPECT_EQ(RootFolder(root).make_folder("folder/linked/made")->reason(),
            at_root("folder/linked") + two_names);
  EXPECT_EQ(RootFolder(root).vouch_for_program("folder/file").refusal.reason(),
            at_root("folder/file") + two_names);
  EXPECT_EQ(contents_of(elsewhere / "target.txt"), "target");
  EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator()), 1);
}

// Links laid in and around a root, and what opening a place beneath it gives. Each link is
// root's, or another user's. Names and targets are relative to the folder that holds the root,
// where "<folder>" stands for that folder.
struct LinksAround {
  struct Link {
    const char* name;
    const char* target;
    uid_t owner;
  };
  const char* case_name;
  std::vector<Link> links;
  const char* root;  // the name by which the root is opened
  const char* place;
  const char* answer;
};

const LinksAround kLinksAround[] = {
    {"another user's link where root's has led outside",
     {{"root/out", "<folder>/outside/target.txt", 0},
      {"outside", "<folder>/elsewhere", kOtherUser}},
     "root",
     "out",
     "<folder>/outside is a link owned by user 2001"},
    {"another user's link where root's has led back into the root",
     {{"root/exportar", "<folder>/root/comun", 0},
      {"root/comun/reporte.txt", "<folder>/elsewhere/target.txt", kOtherUser}},
     "root",
     "exportar/reporte.txt",
     "<folder>/root/comun/reporte.txt is a link owned by user 2001"},
    {"root's links outside the root",
     {{"root/out", "<folder>/outside/target.txt", 0}, {"outside", "<folder>/elsewhere", 0}},
     "root",
     "out",
     "target"},
    {"root's link back into a root opened through another user's link",
     {{"linked root", "<folder>/root", kOtherUser},
      {"root/exportar", "<folder>/linked root/comun", 0},
      {"root/comun/reporte.txt", "<folder>/elsewhere/target.txt", 0}},
     "linked root",
     "exportar/reporte.txt",
     "target"},
    {"root's link back into a root opened by a path with a dot",
     {{"linked root", "<folder>/root", kOtherUser},
      {"root/exportar", "<folder>/linked root/comun", 0},
      {"root/comun/reporte.txt", "<folder>/elsewhere/target.txt", 0}},
     "linked root/.",
     "exportar/reporte.txt",
     "target"},
};

// The way to the root is the system's, but every link beneath it is judged, wherever a trusted
// link has led.
TEST_F(ARootFolder, JudgesEveryLinkWhereverATrustedLinkLeads) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a link to another user";
  const auto with_folder = [&](std::string text) {
    const std::string mark = "<folder>";
    if (text.starts_with(mark)) text.replace(0, mark.size(), folder.path().string());
    return text;
  };
  for (const LinksAround& laid : kLinksAround) {
    SCOPED_TRACE(laid.case_name);
    fs::create_directories(root / "comun");
    for (const auto& link : laid.links) {
      fs::create_symlink(with_folder(link.target), folder.path() / link.name);
      lchown((folder.path() / link.name).c_str(), link.owner, link.owner);
    }
    EXPECT_EQ(open_in(folder.path() / laid.root, laid.place, O_RDONLY), with_folder(laid.answer));
    for (const auto& link : laid.links) fs::remove(folder.path() / link.name);
  }
}

// A trusted link's target is looked for beneath the root by this path. A ".." after a link leads
// beneath the link's target, as the system takes it.
TEST_F(ARootFolder, ReadsItsPathAsTheSystemDoes) {
  fs::create_directories(folder.path() / "deep/sub");
  fs::create_directories(folder.path() / "deep/root");
  fs::create_symlink(folder.path() / "deep/sub", folder.path() / "link");
  const std::string outer = folder.path().string();
  EXPECT_EQ(RootFolder(outer + "/./root//").plain_path(), folder.path() / "root/");
  EXPECT_EQ(RootFolder(outer + "/link/../root").plain_path(),
            fs::canonical(folder.path() / "deep/root"));
}

// None of them makes the open wait, nor is changed by it.
TEST_F(ARootFolder, OpensOnlyARegularFileAndWritesNoneWithASecondLink) {
  mkfifo((root / "fifo").c_str(), 0600);
  fs::create_hard_link(elsewhere / "target.txt", root / "twice");
  const bool has_device = mknod((root / "device").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
  for (const int flags : {O_RDONLY, O_WRONLY}) {
    EXPECT_EQ(open("fifo", flags), at_root("fifo is a FIFO, not a regular file"));
    EXPECT_EQ(open("folder", flags), at_root("folder is a folder, not a regular file"));
    if (has_device) {
      EXPECT_EQ(open("device", flags), at_root("device is a device, not a regular file"));
    }
  }
  EXPECT_EQ(open("twice", O_RDONLY), "target");
  EXPECT_EQ(open("twice", O_WRONLY | O_TRUNC), at_root("twice has 2 links"));
  EXPECT_EQ(contents_of(elsewhere / "target.txt"), "target");
  EXPECT_EQ(RootFolder(root).open_folder("twice").refusal.reason(),
            at_root("twice is a regular file, not a folder"));
}

mode_t mode_of(const fs::path& file) {
  struct stat facts {};
  EXPECT_EQ(lstat(file.c_str(), &facts), 0) << file;
  return facts.st_mode & ALLPERMS;
}

// What the root makes under umask 022, in a root that its group may write and in one that it may
// not: the files and folders that it finds keep their modes.
TEST_F(ARootFolder, GivesTheGroupWhatItMakesOnlyWhereTheGroupMayWriteTheRoot) {
  struct Modes {
    mode_t root;
    mode_t file;
    mode_t folder;
  };
  for (const Modes modes : {Modes{02770, 0664, 02775}, Modes{0755, 0644, 0755}}) {
    SCOPED_TRACE(modes.root);
    fs::remove_all(root);
    fs::create_directory(root);
    chmod(root.c_str(), modes.root);
    write_file(root / "found.txt", "found");
    chmod((root / "found.txt").c_str(), 0640);
    fs::create_directory(root / "found");
    chmod((root / "found").c_str(), 0750);
    const mode_t umask_before = umask(022);
    const RootFolder opened(root);
    for (const int flags : {O_WRONLY | O_CREAT, O_WRONLY | O_CREAT | O_EXCL | O_TRUNC}) {
      EXPECT_TRUE(opened.open_file("made " + std::to_string(flags), flags));
    }
    EXPECT_TRUE(opened.open_file("found.txt", O_RDWR | O_CREAT | O_TRUNC));
    EXPECT_FALSE(opened.make_folders("folder/made/deeper"));
    EXPECT_FALSE(opened.make_folder("folder/made/deepest"));
    EXPECT_FALSE(opened.make_folder("found"));
    const Opened nameless = opened.open_file("folder", O_RDWR | O_TMPFILE);
    umask(umask_before);
    for (const int flags : {O_WRONLY | O_CREAT, O_WRONLY | O_CREAT | O_EXCL | O_TRUNC}) {
      EXPECT_EQ(mode_of(root / ("made " + std::to_string(flags))), modes.file) << flags;
    }
    EXPECT_EQ(mode_of(root / "found.txt"), 0640);
    EXPECT_EQ(mode_of(root / "found"), 0750);
    for (const char* made :
         {"folder", "folder/made", "folder/made/deeper", "folder/made/deepest"}) {
      EXPECT_EQ(mode_of(root / made), modes.folder) << made;
    }
    struct stat facts {};
    ASSERT_TRUE(nameless);
    EXPECT_EQ(fstat(nameless.file.number(), &facts), 0);
    EXPECT_EQ(facts.st_mode & ALLPERMS, modes.file);
  }
}

// A write moves the file's change time, as a name given or taken does, but not its folder's: a log
// or a store that another process keeps writing is still opened.
TEST_F(ARootFolder, OpensAFileForWritingWhileAnotherKeepsWritingIt) {
  write_file(root / "busy.log", "");
  const RootFolder opened_root(root);
  std::atomic<bool> done{false};
  std::thread writer([&] {
    const Opened log = opened_root.open_file("busy.log", O_WRONLY | O_APPEND);
    const std::string record(100, 'x');
    while (log && !done) ASSERT_TRUE(log.file.append(record));
  });
  int refused = 0;
  std::string why;
  for (int open = 0; open < 10000; ++open) {
    const Opened log = opened_root.open_file("busy.log", O_WRONLY | O_APPEND);
    if (!log) why = log.refusal.reason(), ++refused;
  }
  done = true;
  writer.join();
  EXPECT_EQ(refused, 0) << why;
}

// Another process keeps making a file and removing it again, as a user's REMOVE of a local file
// and its next export do, while this one opens it for writing, or for writing and making it. An
// open that finds the name gone once the file is open answers as an open made a moment later: the
// first is not found, and the second makes the file anew.
TEST_F(ARootFolder, OpensAFileThatAnotherKeepsRemovingAndMakingAgain) {
  std::atomic<bool> done{false};
  std::thread maker([&] {
    const std::string file = (root / "reporte.txt").string();
    while (!done) {
      ::close(::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
      std::this_thread::sleep_for(std::chrono::microseconds(20));
      ::unlink(file.c_str());
    }
  });
  const RootFolder opened_root(root);
  std::string refusals;
  for (int open = 0; open < 20000; ++open) {
    const int flags = open % 2 == 0 ? O_RDWR : O_RDWR | O_CREAT;
    const Opened file = opened_root.open_file("reporte.txt", flags);
    const bool is_not_found = flags == O_RDWR && file.refusal.error == ENOENT;
    if (!file && !is_not_found) refusals += file.refusal.reason() + "\n";
  }
  done = true;
  maker.join();
  EXPECT_EQ(refusals, "");
}

}  // namespace
}  // namespace qort
