#include <gmock/gmock.h>

#include "host_fixture.h"
#include "schema/table_interface.h"

namespace qort {
namespace {

using namespace std::string_literals;
using Services = HostFixture;

TEST_F(Services, TheDictionaryKnowsTheModuleAndTheSpool) {
  const auto look_up = [&](std::string_view tag) {
    FileDefinitionRecord entry;
    entry.set_text(tag);
    StatusArgument status;
    call("sdaxa02", common, OperationArgument(5), entry, status, KeyNumberArgument(0),
         OpenModeArgument(-2));
    return concat(status.text(), trim_right(entry.text()));
  };
  EXPECT_EQ(look_up("OVRMA03"),
            padded(R"(0000000OVRMA03 C:\QORT\DATOS\OVRMA03.DAT)", 173) + "01254096");
  EXPECT_EQ(look_up("SRIKA02"),
            padded(R"(0000000SRIKA02 C:\QORT\DATOS\SRIKA02.DAT)", 173) + "03224096");
  EXPECT_EQ(look_up("OVRMA99"), "0000004OVRMA99");
}

TEST_F(Services, NoOtherCreatorNoServerAndNoChangeToTheCallersStatus) {
  ResultArgument result("00");
  Chars<8> unused;
  EXPECT_EQ(call("Sdaxr776", common, unused, unused, unused, unused, unused, result), 0);
  EXPECT_NE(result.value(), "00");

  StatusArgument status(4);
  ServerPathRecord server;
  server.fill('x');
  EXPECT_EQ(call("SDAXA43", common, unused, server, status, unused, unused), 0);
  EXPECT_EQ(server.text(), std::string(329, 'x') + std::string(31, ' ') + std::string(60, 'x'));
  EXPECT_EQ(call("SHUBA04", common, unused, UsageRecord(), UsageArea(), status, unused, unused), 0);
  EXPECT_EQ(status.text(), "0000004");
}

TEST_F(Services, ExistAndRemoveSeeBothKindsOfFileButNoFolder) {
  const auto done = [&](const char* service, std::string_view path) {
    ResultArgument result;
    call(service, Chars<32>(path), result);
    return result.value() == "00";
  };
  write_file(root / "drives/c/qort/exportar/t1.002", "");
  for (const char* path : {R"(C:\qort\exportar\T1.002)", R"(c:\qort\datos\integra.dat)"}) {
    EXPECT_TRUE(done("Exist", path)) << path;
    EXPECT_TRUE(done("remove", path)) << path;
    EXPECT_FALSE(done("EXIST", path)) << path;
  }
  for (const char* path : {"", R"(C:\qort\exportar)", R"(C:\..\..\records.db)"}) {
    EXPECT_FALSE(done("EXIST", path) || done("REMOVE", path)) << path;
  }
  EXPECT_TRUE(std::filesystem::exists(root / "drives/c/qort/exportar"));
}

TEST_F(Services, CleaningBlanksControlBytesWithinTheLength) {
  CleanTextArea text("a\0\x1F\x7F\xA4'\tb\t"s);
  call("QUITA", common, text, BinaryLong(-1));
  call("QUITA", common, text, BinaryLong(8));
  EXPECT_EQ(trim_right(text.value()), "a   \xA4' b\t");
  call("QUITA", common, text, BinaryLong(1 << 30));
  EXPECT_EQ(trim_right(text.value()), "a   \xA4' b");
}

TEST_F(Services, DatesAreCountedSteppedBackAndChecked) {
  using Case = std::array<std::string_view, 3>;
  for (const auto& [from, to, days] :
       {Case{"20240228", "20240301", "0002"}, Case{"20240301", "20240228", "0000"},
        Case{"20230229", "20240101", "0000"}, Case{"19000101", "20240101", "9999"}}) {
    Chars<4> result;
    call("Sdaxr30", common, Chars<8>(from), Chars<8>(to), result);
    EXPECT_EQ(result.value(), days) << from << ' ' << to;
  }
  for (const auto& [from, months, earlier] :
       {Case{"20240531", "0003", "20240229"}, Case{"20240115", "0013", "20221215"},
        Case{"20240115", "0000", "20240115"}, Case{"        ", "0001", "00000000"}}) {
    Chars<8> result;
    call("Sdaxr39a", common, Chars<8>(from), result, Chars<4>(months));
    EXPECT_EQ(result.value(), earlier) << from << ' ' << months;
  }
  for (const std::string_view date : {"29022000", "29022001", "01132000", "0101200 "}) {
    ResultArgument result;
    call("Sdaxr08", Chars<8>(date), result);
    EXPECT_EQ(result.value() == "00", date == "29022000") << date;
  }
}

class Printing : public HostFixture {
 protected:
  void send(const Host& on, std::string_view function, std::string_view title,
            std::string_view line) {
    PrintServiceBlock block;
    block.set_text(concat(padded(title, 200), padded(line, 300), function));
    call_on(on, "Impresoras", common, block);
  }

  std::vector<std::string> jobs() const {
    std::vector<std::filesystem::path> names(std::filesystem::directory_iterator(root / "printed"),
                                             {});
    std::ranges::sort(names);
    std::vector<std::string> texts;
    std::ranges::transform(names, std::back_inserter(texts), contents_of);
    return texts;
  }
};

TEST_F(Printing, EachJobIsAFileAndTheirNamesSortInOrder) {
  const auto other = open_host();
  send(*host, "01", "DEPOSITO", " A\xA5O   \n\r");
  send(*other, "01", "DEPOSITO", "other user");
  send(*host, "01", "DEPOSITO", "");
  send(*host, "98", "DEPOSITO", "not a line");
  send(*host, "98", "DEPOSITO", "not a job");
  send(*host, "01", "DEPOSITO", "never ended");
  send(*host, "01", "RETIRO", "new title");
  std::filesystem::remove(root / "printed/00000002.txt");
  send(*open_host(), "01", "RETIRO", "next day");
  EXPECT_THAT(jobs(),
              ::testing::ElementsAre(" A\xA5O\n\n", "never ended\n", "new title\n", "next day\n"));
}

TEST_F(Printing, TheErrorFlagTellsWhetherTheLineWasTaken) {
  std::filesystem::remove(root / "printed");
  send(*host, "01", "", "lost");
  send(*host, "98", "", "");
  EXPECT_EQ(common[CommonArea::error_flag], '1');
  std::filesystem::create_directory(root / "printed");
  send(*host, "01", "", "taken");
  EXPECT_EQ(common[CommonArea::error_flag], '0');
}

}  // namespace
}  // namespace qort
