/*
 * Tests indexed files, which keep records as lines in a data file and their keys as a tree in an
 * index file beside it. The data file decides what is there: tests remove, cut or replace the
 * index and expect the same records from the next open. One writer at a time works beside the
 * readers. Some tests fork a child that is killed or stopped in the middle of a change, and the
 * parent then reads what is left.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <map>
#include <random>

#include "fields/digits.h"
#include "files_fixture.h"
#include "host/files/key_tree.h"
#include "support/child_processes.h"

namespace qort {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using vermalia::testing::fork_child;

constexpr std::string_view kPath = R"(C:\F.DAT)";
constexpr vermalia_file_layout kSmall{VERMALIA_FILE_INDEXED, 4, 2};
// A few hundred of these make a file whose index is saved, in a tree of three levels.
constexpr vermalia_file_layout kWide{VERMALIA_FILE_INDEXED, 385, 250};

// Zero-padded digits make the byte order of the keys the same as their numeric order. The value
// stands behind the 250-byte key, so two versions of a record can be told apart.
std::string wide(int key, int value = 0) {
  return padded(padded(digits(key, 6), kWide.key_length) + digits(value, 6), kWide.record_length);
}

class IndexedFiles : public FilesFixture {
 protected:
  // Keys `first` to `first + count - 1`, last first.
  std::vector<std::string> write_wide(int first, int count) {
    // The result is in key order, ready to compare with read_all(), while the lines in the file
    // run the other way. A count of 0 just empties the file.
    std::vector<std::string> records;
    for (int key = first; key < first + count; ++key) records.push_back(wide(key));
    LocalFile* file = open(kPath, kWide, VERMALIA_OPEN_OUTPUT);
    for (auto i = records.rbegin(); i != records.rend(); ++i) use(file, VERMALIA_FILE_WRITE, *i);
    files.close(file);
    return records;
  }

  std::vector<std::string> read_all(const vermalia_file_layout& layout) {
    LocalFile* file = open(kPath, layout, VERMALIA_OPEN_INPUT);
    auto records = read_on(file, layout.record_length);
    files.close(file);
    return records;
  }

  std::filesystem::path data = drive / "f.dat";
  std::filesystem::path index = drive / "f.idx";
};

TEST_F(IndexedFiles, KeepADataPartOfWholeLinesWithoutGaps) {
  LocalFile* file = open(kPath, kSmall, VERMALIA_OPEN_OUTPUT);
  for (const char* record : {"\xE9z1 ", "bb2 ", "aa3 "}) use(file, VERMALIA_FILE_WRITE, record);
  EXPECT_EQ(use(file, VERMALIA_FILE_WRITE, "bb9 "), VERMALIA_FILE_DUPLICATE);
  files.close(file);
  // Lines stay in the order of writing, and the refused bb9 leaves none. Reading goes by unsigned
  // bytes, so the key with E9 comes last.
  EXPECT_EQ(contents_of(data), "\xE9z1 \r\nbb2 \r\naa3 \r\n");
  EXPECT_THAT(read_all(kSmall), ElementsAre("aa3 ", "bb2 ", "\xE9z1 "));
  EXPECT_EQ(use(open(kPath, kSmall, VERMALIA_OPEN_INPUT), VERMALIA_FILE_DELETE, "aa  "),
            VERMALIA_FILE_FAILED);

  file = open(kPath, kSmall, VERMALIA_OPEN_UPDATE);
  use(file, VERMALIA_FILE_DELETE, "\xE9z  ");
  // A delete moves the last line into the gap and shortens the file: aa3 now stands where the
  // first record was. This shows in the data file before the close.
  EXPECT_EQ(contents_of(data), "aa3 \r\nbb2 \r\n");
  files.close(file);
  EXPECT_THAT(std::vector<std::filesystem::path>(std::filesystem::directory_iterator(drive), {}),
              UnorderedElementsAre(data, index));
}

TEST_F(IndexedFiles, AgreeWithAMapOverRandomWork) {
  // The fixed seed makes a failure at a given step repeatable.
  std::mt19937 random(1);
  std::map<int, std::string> model;
  int position = 0;  // the least key that reading on may give
  write_wide(0, 0);
  LocalFile* file = open(kPath, kWide, VERMALIA_OPEN_UPDATE);
  for (int step = 0; step < 30'000; ++step) {
    const auto operation = static_cast<vermalia_file_operation>(random() % 6);
    const int key = static_cast<int>(random() % 1500);
    std::string record = wide(key, step);
    // The step number is the record's value, so an outdated record is noticed. An operation that
    // reads nothing must leave the caller's record as it was.
    std::string expected = record;
    const FileStatus status = file->use(operation, record);

    FileStatus expected_status = model.contains(key) ? VERMALIA_FILE_OK : VERMALIA_FILE_NO_RECORD;
    if (operation == VERMALIA_FILE_WRITE) {
      const bool is_new = model.emplace(key, expected).second;
      expected_status = is_new ? VERMALIA_FILE_OK : VERMALIA_FILE_DUPLICATE;
    } else if (operation == VERMALIA_FILE_START) {
      // A start looks for the first key not below the given one, so it can succeed for a key that
      // does not exist. The position moves even when it fails.
      position = key;
      if (model.lower_bound(key) != model.end()) expected_status = VERMALIA_FILE_OK;
    } else if (operation == VERMALIA_FILE_READ_NEXT) {
      const auto next = model.lower_bound(position);
      expected_status = next == model.end() ? VERMALIA_FILE_END : VERMALIA_FILE_OK;
      if (next != model.end()) expected = next->second, position = next->first + 1;
    } else if (model.contains(key)) {
      // Of these three operations only the read moves the position.
      if (operation == VERMALIA_FILE_READ) expected = model[key], position = key + 1;
      if (operation == VERMALIA_FILE_REWRITE) model[key] = expected;
      if (operation == VERMALIA_FILE_DELETE) model.erase(key);
    }
    ASSERT_EQ(status, expected_status) << "step " << step;
    ASSERT_EQ(record, expected) << "step " << step;

    if (step % 1000 != 999) continue;
    ASSERT_EQ(files.close(file), VERMALIA_FILE_OK);
    // Each record takes 385 bytes and a line end of 2. Deletes leave no gaps, so the size follows
    // from the count.
    ASSERT_EQ(std::filesystem::file_size(data), model.size() * 387);
    // At steps 999, 3999 and so on the index goes, and the next open has to rebuild it from the
    // data. In the other rounds the open finds the index that the close left.
    if (step % 3000 == 999) std::filesystem::remove(index);
    file = open(kPath, kWide, VERMALIA_OPEN_UPDATE);
    position = 0;
  }
}

TEST_F(IndexedFiles, TheTreeOutgrowsItsCacheAndOwnsUpWhenItCannot) {
  const Descriptor pages(index, O_RDWR | O_CREAT);
  // With no file behind it, the cramped tree has nowhere to put the pages that outgrow its cache.
  // The loop does not look for errors, so has_failed() must still know of the failure at the end.
  const Descriptor nowhere;
  KeyTree tree(pages, 250, {}, 16);
  KeyTree cramped(nowhere, 250, {}, 16);
  const auto key = [](int number) { return padded(digits(number, 6), 250); };
  for (int i = 0; i < 5000; ++i) {
    // 7919 and 5000 share no factor, so this takes each number below 5000 once, in scattered
    // order: 0, 2919, 838 and so on.
    tree.put(key(i * 7919 % 5000), i * 7919 % 5000);
    cramped.put(key(i * 7919 % 5000), 0);
  }
  // Stops before 4999, because no key lies above that one and there would be no slot to look at.
  for (int i = 0; i < 4999; ++i) ASSERT_EQ(tree.first_above(key(i), false)->slot, i + 1);
  EXPECT_FALSE(tree.has_failed());
  EXPECT_TRUE(cramped.has_failed());
}

TEST_F(IndexedFiles, NeverBelieveAnIndexThatIsNotTheirOwn) {
  write_wide(0, 400);
  const std::string earlier_index = contents_of(index);
  // If the index had not been saved, the checks below would prove nothing.
  ASSERT_FALSE(earlier_index.empty());
  // As many records as before and of the same length, so the size of the data file cannot show
  // that the earlier index is out of date.
  const auto records = write_wide(1000, 400);
  const std::string cut_index = contents_of(index).substr(0, 2 * kPageSize);
  write_file(index, cut_index);
  EXPECT_EQ(read_all(kWide), records);

  // Two writings within one tick of the file system's clock would bear the same time.
  std::filesystem::last_write_time(data, {});
  for (const std::string& contents : {earlier_index, std::string(50'000, '\x7F')}) {
    write_file(index, contents);
    EXPECT_EQ(read_all(kWide), records);
  }
  // A layout that does not fit the lines is refused even for an update, and the refusal must leave
  // the data as it was.
  EXPECT_EQ(try_open(kPath, {VERMALIA_FILE_INDEXED, 384, 250}, VERMALIA_OPEN_UPDATE),
            VERMALIA_FILE_FAILED);
  EXPECT_EQ(read_all(kWide), records);
}

TEST_F(IndexedFiles, KeepEveryChangeOfAKilledWriter) {
  auto records = write_wide(0, 400);
  const auto written = std::filesystem::last_write_time(data);
  if (fork_child() == 0) {
    LocalFile* file = open(kPath, kWide, VERMALIA_OPEN_UPDATE);
    // One record goes and one comes, so the data file keeps its size. With its time set back as
    // well, neither gives the change away.
    use(file, VERMALIA_FILE_DELETE, wide(7));
    use(file, VERMALIA_FILE_WRITE, wide(400));
    raise(SIGKILL);
  }
  wait(nullptr);
  std::filesystem::last_write_time(data, written);  // so only the broken seal can tell
  records.erase(records.begin() + 7);
  records.push_back(wide(400));
  EXPECT_EQ(read_all(kWide), records);
}

TEST_F(IndexedFiles, RecoverFromHalfADeleteAndHalfAWrite) {
  // A delete copies the last line over the deleted one and then cuts the file. This one stopped
  // halfway: the key cc has arrived in the first line, but the value 1 is still the old one. The
  // later cc counts, and dd, the start of a write, is dropped.
  write_file(data, "cc1.\r\nbb2.\r\ncc3.\r\ndd");
  EXPECT_THAT(read_all(kSmall), ElementsAre("bb2.", "cc3."));
  files.close(open(kPath, kSmall, VERMALIA_OPEN_UPDATE));
  EXPECT_EQ(contents_of(data), "cc3.\r\nbb2.\r\n");

  // The move of "cc3." over "aa1." got as far as its first byte.
  write_file(data,
             "ca1.\r\x18"
             "bb2.\r\ncc3.\r\n");
  // The first line now has the key ca, which belongs to neither record. It ends in the byte 18
  // instead of a line feed and must not be read as a record. The open for update then finishes the
  // move.
  EXPECT_THAT(read_all(kSmall), ElementsAre("bb2.", "cc3."));
  files.close(open(kPath, kSmall, VERMALIA_OPEN_UPDATE));
  EXPECT_EQ(contents_of(data), "cc3.\r\nbb2.\r\n");
}

// A kill can stop a write where a page ends. A limit on the file's size does the same, every time.
TEST_F(IndexedFiles, AChangeCutShortNeverLeavesAMixtureOfTwoRecords) {
  constexpr vermalia_file_layout kLong{VERMALIA_FILE_INDEXED, 3498, 1000};
  const auto record = [](char key, char value) {
    return std::string(1000, key) + std::string(2498, value);
  };
  // A line takes 3500 bytes. "b" starts at 3500, so 4096 falls 596 bytes into its key. "c" starts
  // at 7000 and its value at 8000, so 8192 falls 192 bytes into the value.
  const std::vector records{record('a', '1'), record('b', '1'), record('c', '1'), record('d', '1')};
  // The first page ends in the key of "b", the second in the value of "c".
  for (const auto& [operation, key, end] : {std::tuple{VERMALIA_FILE_DELETE, 'b', 4096U},
                                            std::tuple{VERMALIA_FILE_REWRITE, 'c', 8192U}}) {
    LocalFile* file = open(kPath, kLong, VERMALIA_OPEN_OUTPUT);
    for (const std::string& each : records) use(file, VERMALIA_FILE_WRITE, each);
    files.close(file);
    // The limit holds for the process that sets it, so a child takes it and the parent can still
    // write the file for the next case.
    if (fork_child() == 0) {
      const rlimit limit{end, end};
      setrlimit(RLIMIT_FSIZE, &limit);
      // As the signal's handler, _exit ends the child at the limit without a close or any other
      // cleanup.
      std::signal(SIGXFSZ, _exit);
      use(open(kPath, kLong, VERMALIA_OPEN_UPDATE), operation, record(key, '2'));
      _exit(0);
    }
    wait(nullptr);
    EXPECT_TRUE(read_all(kLong) == records) << key;
  }
}

TEST_F(IndexedFiles, AReaderFollowsWhatOneWriterAtATimeDoes) {
  write_wide(0, 400);
  LocalFile* reader = open(kPath, kWide, VERMALIA_OPEN_INPUT);
  EXPECT_EQ(use(reader, VERMALIA_FILE_START, wide(398)), VERMALIA_FILE_OK);

  LocalFile* writer = open(kPath, kWide, VERMALIA_OPEN_UPDATE);
  EXPECT_EQ(try_open(kPath, kWide, VERMALIA_OPEN_OUTPUT), VERMALIA_FILE_FAILED);
  use(writer, VERMALIA_FILE_DELETE, wide(398));
  // 398 was written second, and its delete moves the last line, key 0, into that place. A reader
  // that remembered the line instead of the key would go on from the wrong record.
  EXPECT_THAT(read_on(reader, 385), ElementsAre(wide(399)));
  use(writer, VERMALIA_FILE_WRITE, wide(500));
  use(writer, VERMALIA_FILE_WRITE, wide(501));
  // The writer is still open, so the reader has to notice changes before any close.
  EXPECT_EQ(use(reader, VERMALIA_FILE_READ, wide(501)), VERMALIA_FILE_OK);
  files.close(writer);

  // Works only after the writer's close, since an open for output is refused beside a writer. The
  // reader keeps its handle while the file is emptied.
  write_wide(0, 0);
  EXPECT_EQ(use(reader, VERMALIA_FILE_READ, wide(1)), VERMALIA_FILE_NO_RECORD);
  EXPECT_THAT(read_on(reader, 385), IsEmpty());
}

TEST_F(IndexedFiles, TwoProcessesRefillOneFile) {
  write_wide(0, 0);
  const pid_t child = fork_child();
  int written = 0;
  for (int key = child == 0 ? 0 : 1; key < 500; key += 2) {
    // The open fails while the other process has the file, so each one tries until it gets its
    // turn.
    LocalFile* file = nullptr;
    while (files.open(kPath, kWide, VERMALIA_OPEN_UPDATE, file) != VERMALIA_FILE_OK) continue;
    written += use(file, VERMALIA_FILE_WRITE, wide(key)) == VERMALIA_FILE_OK;
    files.close(file);
  }
  // Leaves without the fixture's cleanup, which would remove the folder while the parent still
  // uses it.
  if (child == 0) _exit(0);
  wait(nullptr);
  // Counts the parent's 250 odd keys only. The child's even ones are proved by the comparison
  // below.
  EXPECT_EQ(written, 250);
  // Has to be read first, because write_wide() replaces the file.
  const auto found = read_all(kWide);
  EXPECT_EQ(found, write_wide(0, 500));
}

}  // namespace
}  // namespace qort
