/*
 * Checks how record files are created, opened and removed, and when a handle to one stops being
 * valid. The Store cases start with two users on one store, whose handles file and theirs are
 * already open on kPath. A handle's state travels in its position block, which a case can copy and
 * put back to imitate a caller holding an old one. Most calls answer a Status, while get answers
 * the record found or the word "status" with a number. The last case works without the fixture, on
 * the bytes of the database itself.
 */
#include "schema/files.h"

#include "fixture.h"

namespace vermalia::testing {
namespace {

const std::string kOtherPath = R"(C:\QORT\SISTEMAS\TEMP\OTHER.DAT)";

TEST_F(Store, CreateNeverReplacesAndPathsAreMapped) {
  fill({"10"});
  // Differs from kPath in case, slashes and trailing blanks, and must still be the same file; the
  // scan then shows that its record survived.
  EXPECT_EQ(user.create("c:/qort/datos/test.dat   ", kLayout), Status::file_exists);
  EXPECT_EQ(file.scan(), "10,");
  EXPECT_TRUE(colleague.manager().exists(R"(\Qort\Datos\Test.dat )"));
  EXPECT_FALSE(user.manager().exists(kOtherPath));
  for (const std::string path : {"   ", R"(C:\..\X)"}) {
    EXPECT_EQ(user.create(path, kLayout), Status::invalid_path);
    EXPECT_EQ(file.open(path), Status::invalid_path);
    EXPECT_FALSE(user.manager().remove(path));
  }
  // An open refused for its path leaves the handle on the file it had. One that ends in
  // file_not_found does not, as the case about blocks shows.
  EXPECT_EQ(file.scan(), "10,");
}

TEST_F(Store, CreateIgnoresFillerAndSurplusSegments) {
  const std::string surplus = describe_segment({127, 23}, 19, ' ');
  EXPECT_EQ(user.create(kOtherPath, describe_file(kLayout, {8, 16384, 32, ' '}) + surplus),
            Status::ok);
  auto other = opened(user, kOtherPath);
  EXPECT_EQ(other.write(insert, "10 aB", 1), Status::ok);
  // The surplus segment stands behind those the description counts, so it must not turn up as a
  // key number 2.
  EXPECT_EQ(other.call(get_first, 2), Status::invalid_key_number);

  // The richest layout there is.
  EXPECT_EQ(user.create("REGISTER", kRegistrationFile), Status::ok);
  EXPECT_EQ(opened(user, "REGISTER", 2312).write(insert, "0001", 6), Status::ok);
}

// Each description is wrong in one way: empty, a byte short, without keys, with a record length of
// 4 or -8, or with a faulty key. Segments are position and length. A key of 200 + 56 = 256 bytes
// is too long, and 65535 + 2 would wrap to 1 in sixteen bits and seem to fit a record of 400.
TEST_F(Store, CreateRefusesWhatDescribesNoFile) {
  const std::string good = describe_file(kLayout, {8});
  const auto with_key = [](Segments segments) {
    return describe_file({{}, 0, {alternate_key(0, segments)}}, {400});
  };
  std::string eight_keys = describe_file({}, {8});
  overlay<FileDescription>(Bytes(eight_keys)).set(FileDescription::key_count, 8);
  std::string eight_segments = good.substr(0, 16);
  for (int i = 0; i < 8; ++i) {
    eight_keys += describe_segment({0, 1}, 0, '0');
    eight_segments += describe_segment({0, 1}, 16, '0');
  }
  for (const std::string& description :
       {std::string(), good.substr(0, good.size() - 1), describe_file({}, {8}),
        describe_file(kLayout, {4}), describe_file(kLayout, {-8}), with_key({{0, 0}}),
        with_key({{65535, 2}}), with_key({{0, 200}, {0, 56}}), eight_keys, eight_segments}) {
    EXPECT_EQ(user.create(kOtherPath, description), Status::invalid_description);
  }
  EXPECT_FALSE(user.manager().exists(kOtherPath));
  // Both limits are met exactly: 200 + 55 = 255 bytes of key, and 345 + 55 = 400, the end of the
  // record. The two equal records show that such a key also takes duplicates.
  EXPECT_EQ(user.create(kOtherPath, with_key({{0, 200}, {345, 55}})), Status::ok);
  auto longest = opened(user, kOtherPath, 400);
  longest.insert("x");
  longest.insert("x");
  EXPECT_EQ(longest.scan(), "x,x,");
}

TEST_F(Store, BlankClosedReplacedAndForeignBlocksAreNotOpen) {
  PositionBlock zeros;
  zeros.fill('\0');
  // The copies are taken between the calls on purpose. This one goes stale when the same block is
  // opened again, and the next when the handle it was copied from is closed. The block of theirs
  // is open, but belongs to the other user.
  const PositionBlock replaced = file.block;
  EXPECT_EQ(file.open(kPath), Status::ok);
  const PositionBlock copy_of_closed = file.block;
  EXPECT_EQ(file.call(close), Status::ok);
  const PositionBlock closed = file.block;
  EXPECT_EQ(file.open(kPath), Status::ok);
  EXPECT_EQ(file.open(kOtherPath), Status::file_not_found);
  const PositionBlock not_found = file.block;

  for (const auto& block :
       {PositionBlock(), zeros, replaced, copy_of_closed, closed, not_found, theirs.block}) {
    file.block = block;
    for (const auto operation : {get_first, insert, unlock, close}) {
      EXPECT_EQ(file.call(operation), Status::not_open);
    }
  }
}

TEST_F(Store, EveryOpenModeWritesAndTheOwnerIsNotStored) {
  EXPECT_EQ(file.open(kPath, OpenMode::accelerated), Status::ok);
  EXPECT_EQ(file.open(kPath, OpenMode::read_only), Status::ok);
  EXPECT_EQ(file.open(kPath, OpenMode{-3}), Status::invalid_key_number);
  fill({"10 aZ"});
  // A fresh commit is still in the write-ahead log, so the search goes there. Finding the record
  // first proves that these are the right bytes; without that, the missing owner would prove
  // nothing.
  const std::string stored = contents_of(folder.path() / "records.db-wal");
  EXPECT_NE(stored.find("10 aZ"), std::string::npos);
  EXPECT_EQ(stored.find("OWNERNAME"), std::string::npos);
}

TEST_F(Store, HandlesOfARemovedFileMustBeReopenedEvenIfItIsCreatedAnew) {
  fill({"10", "20", "30"});
  // Gives this handle a current record, so that update, erase and get_next have something they
  // could wrongly act on after the removal.
  theirs.get(get_first);
  theirs.get(get_next);
  EXPECT_TRUE(user.manager().remove(kPath));
  EXPECT_FALSE(user.manager().remove(kPath));
  EXPECT_EQ(file.call(unlock), Status::must_reopen);
  EXPECT_EQ(user.create(kPath, kLayout), Status::ok);
  EXPECT_EQ(opened(user).insert("40"), Status::ok);

  for (RecordManagerFile* old : {&file, &theirs}) {
    for (const auto operation : {get_next, update, erase, insert, get_equal, get_last, unlock}) {
      EXPECT_EQ(old->call(operation), Status::must_reopen);
    }
    // Closing is the one call that still succeeds on a handle whose file is gone.
    EXPECT_EQ(old->call(close), Status::ok);
  }
  EXPECT_EQ(opened(colleague).scan(1), "40,");
}

// Each handle has just found its file listed, and must not go by that.
TEST_F(Store, HandlesLearnOfARemovalByAnyoneAfterAFailedSearch) {
  user.create(kOtherPath, kLayout);
  auto other = opened(user, kOtherPath);
  EXPECT_EQ(other.get(get_equal, "20"), "status 4");
  EXPECT_TRUE(user.manager().remove(kOtherPath));
  // The same search changes from 4, nothing found, to 3006, the file is gone. The second half
  // repeats this with the removal made by the other user.
  EXPECT_EQ(other.get(get_equal, "20"), "status 3006");

  EXPECT_EQ(file.get(get_equal, "20"), "status 4");
  EXPECT_TRUE(colleague.manager().remove(kPath));
  EXPECT_EQ(file.get(get_equal, "20"), "status 3006");
}

TEST_F(Store, CreatingAndRemovingLeavesNothingBehind) {
  fill({"10"});
  user.create(kOtherPath, kLayout);
  auto other = opened(user, kOtherPath);
  other.insert("10");
  other.insert("20");
  user.manager().remove(kOtherPath);

  std::string problem;
  const auto database = qort::Database::open(folder.path() / "records.db", {}, problem);
  qort::Statement rows = database->statement(
      "SELECT (SELECT count(*) FROM files) || (SELECT count(*) FROM records) ||"
      " (SELECT count(*) FROM keys)");
  std::string counts;
  rows.each_row([&] { return (counts = rows.bytes(0)).empty(); });
  // One file, one record and its two keys, written side by side. Had the removed file left its
  // rows, the text would be "236".
  EXPECT_EQ(counts, "112");
}

TEST_F(Store, AbandonedBlocksCrowdOutOnlyThePositionOfAnIdleOne) {
  fill({"10", "20"});
  auto busy = opened(user);
  busy.get(get_first);
  for (size_t i = 0; i < qort::PositionBlocks::kMostHandles; ++i) {
    opened(user);
    // Using busy on each pass keeps it from being the idle one, while file is not touched in the
    // loop. So busy goes on to "20", and file loses its position but stays open and can insert.
    busy.call(unlock);
  }
  EXPECT_EQ(busy.get(get_next), "20");
  EXPECT_EQ(file.call(get_previous), Status::no_current_record);
  EXPECT_EQ(file.insert("30"), Status::ok);
}

TEST(DamagedDatabase, FailsToOpenAndIsLeftAlone) {
  const TemporaryFolder folder;
  const auto path = folder.path() / "records.db";
  // The temporary user is gone when the statement ends. SQLite moves the log into the database as
  // its last connection closes, so the bytes read next are complete.
  RecordManagerUser(folder.path()).create(kPath, kLayout);
  const std::string sound = contents_of(path);
  // Three kinds of damage: no database at all, one cut off after 6000 bytes, and one whose first
  // 4096 bytes are intact with only zeros behind them, so a look at the header alone would not
  // notice.
  for (const std::string& damaged :
       {std::string(5000, 'x'), sound.substr(0, 6000),
        sound.substr(0, 4096) + std::string(sound.size() - 4096, '\0')}) {
    write_file(path, damaged);
    std::string problem;
    EXPECT_EQ(qort::RecordManager::open(path, {}, problem), nullptr);
    EXPECT_NE(problem.find("records.db"), std::string::npos);
    EXPECT_TRUE(contents_of(path) == damaged);
  }
}

}  // namespace
}  // namespace vermalia::testing
