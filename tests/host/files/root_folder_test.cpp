#include "host/files/root_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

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
  std::string open(std::string_view place, int flags) const {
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

// Outside the root, where a link of its own user's or root's leads, the links are their owners'
// affair, as the folders above the root are.
TEST_F(ARootFolder, LeavesTheWayOutsideTheRootToTheSystem) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a link to another user";
  fs::create_symlink(elsewhere, folder.path() / "outside");
  lchown((folder.path() / "outside").c_str(), kOtherUser, kOtherUser);
  fs::create_symlink(folder.path() / "outside/target.txt", root / "out");
  EXPECT_EQ(open("out", O_RDONLY), "target");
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

}  // namespace
}  // namespace qort
