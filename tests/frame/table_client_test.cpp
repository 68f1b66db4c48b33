// The typed client that the processes use, and their local files.
#include "frame/core_tables.h"
#include "frame/local_file.h"
#include "support/raw_table.h"

namespace vermalia::testing {
namespace {

using Code = CodeCatalogueRecord;

Code code(std::string_view report_code, std::string_view local_code) {
  Code entry;
  entry.set(Code::institution_code, "0001");
  entry.set(Code::report_code, report_code);
  entry.set(Code::local_code, local_code);
  return entry;
}

class TableClientTest : public TableTest {
 protected:
  // Local codes run against report codes, so the order in which records come back tells which key
  // was used.
  TableClientTest() {
    user.store(kLoanOperationCodes, code("A", "00003"));
    user.store(kLoanOperationCodes, code("B", "00002"));
    user.store(kLoanOperationCodes, code("C", "00001"));
  }

  Table<Code> codes{user.context(), kLoanOperationCodes};
};

TEST_F(TableClientTest, SearchesByTheKeysOwnFields) {
  Code sought = code("", "00002");
  // The default key finds nothing for a blank report code. The search by local code does, and
  // fills in the rest of the record.
  EXPECT_TRUE(codes.get_equal(sought).absent());
  EXPECT_TRUE(codes.get_equal(sought, Code::kByLocalCode));
  EXPECT_EQ(sought, code("B", "00002"));
}

TEST_F(TableClientTest, AScanTellsAFailureFromTheEndOfTheData) {
  const auto report_codes = [&] {
    std::string seen;
    // Starts at local code 00002 and goes up, giving B and then A. C, with 00001, lies before the
    // start.
    auto scan = codes.scan(code("", "00002"), Code::kByLocalCode);
    for (const Code& entry : scan) seen += trim(entry[Code::report_code]);
    return scan.failed() ? concat(seen, " and a failure of ", scan.error().source) : seen;
  };
  EXPECT_EQ(report_codes(), "BA");
  // The second storage call fails after B was delivered. The loop ends just as it does at the end
  // of the data, so only failed() tells the two apart.
  watch.fail_storage_call(2);
  EXPECT_EQ(report_codes(), "B and a failure of OVRMA07");
}

TEST_F(TableTest, AWorkFileIsGoneWithItsOwnerIndexAndAll) {
  constexpr std::string_view kFolder = R"(C:\qort\sistemas\temp\)";
  {
    WorkFile dropped(user.context().unit, "dropped", concat(kFolder, "a.dat  "),
                     indexed_file(4, 2));
    WorkFile kept(user.context().unit, "kept", concat(kFolder, "b.txt"), line_file(4));
    EXPECT_TRUE(dropped.write("0123").failed());
    ASSERT_TRUE(dropped.open_output() && kept.open_output());
    EXPECT_TRUE(dropped.write("0123"));
    // The first two bytes are the key, so 01xx collides with 0123.
    EXPECT_TRUE(dropped.write("01xx").duplicate());
    // Both objects are destroyed at the end of the block, and only the one told to keep its file
    // leaves it behind.
    kept.keep();
  }
  EXPECT_THAT(installation.files_in(kFolder), ElementsAre("b.txt"));
}

}  // namespace
}  // namespace vermalia::testing
