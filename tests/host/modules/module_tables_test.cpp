#include "host/modules/module_tables.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>

#include "host/services/logs.h"
#include "schema/table_interface.h"
#include "support/record_manager_client.h"
#include "support/temporary_folder.h"

namespace vermalia::testing {
namespace {

using enum Operation;
using namespace std::chrono_literals;

// Calls the tables of one user, with blank key buffers but for the one that a call fills. They
// report failures in the folder's logs/errors.log, at 10:30:05 on 15 March 2024.
class TableUser {
 public:
  TableUser(const TemporaryFolder& folder, int user_id,
            std::chrono::milliseconds patience = std::chrono::minutes(1))
      : user(folder.path(), patience), root_(folder.path()), logs_(root_, clock_) {
    common_->set(CommonArea::user_id, user_id);
    std::filesystem::create_directories(folder.path() / "logs");
    for (auto& program : qort::module_table_programs(user.manager(), logs_)) {
      programs[program.name] = program;
    }
  }

  // The record without its trailing blanks, or else the status or the refusal.
  std::string call(const std::string& table, Operation operation, std::string_view text = {},
                   int key_number = 0, size_t buffer = 0, std::string_view value = {}) {
    const qort::Program& program = programs.at(table);
    record = padded(text, program.parameter_sizes[2]);
    key_buffer = value;
    OperationArgument code(static_cast<int>(operation));
    StatusArgument status(9999999);
    KeyNumberArgument key(key_number);
    if (!key_number_text.empty()) key.set_text(key_number_text);
    OpenModeArgument mode(0);

    std::vector<vermalia_arg> arguments{argument(*common_), argument(code),
                                        argument(Bytes(record))};
    arguments.resize(program.parameter_sizes.size() - 3);
    if (buffer > 0) arguments.at(2 + buffer) = argument(Bytes(key_buffer));
    arguments.insert(arguments.end(), {argument(status), argument(key), argument(mode)});
    const int refusal = program.run({arguments.data(), arguments.size()});
    if (refusal != 0) return "refused " + std::to_string(refusal);
    return std::string(status.value() == 0 ? trim_right(record) : status.text());
  }

  RecordManagerUser user;
  std::map<std::string, qort::Program> programs;
  std::string record;
  std::string key_buffer;
  std::string key_number_text;  // unless empty, it is sent in place of the number

 private:
  std::unique_ptr<CommonArea> common_ = std::make_unique<CommonArea>();
  qort::Clock clock_{[] { return Moment{Date(20240315), Time(10300525)}; }};
  qort::RootFolder root_;
  qort::Logs logs_;
};

class ModuleTables : public ::testing::Test {
 protected:
  std::string error_log() const { return contents_of(folder.path() / "logs/errors.log"); }

  TemporaryFolder folder;
  TableUser me{folder, 1};
  TableUser colleague{folder, 2};
};

TEST_F(ModuleTables, EachKeepsAFileOfItsOwn) {
  EXPECT_EQ(me.programs.size(), 40U);
  for (const auto& [name, program] : me.programs) EXPECT_EQ(me.call(name, insert, name), name);
  for (const auto& [name, program] : me.programs) {
    EXPECT_EQ(me.call(name, get_first), name);
    EXPECT_EQ(me.call(name, get_next), "0000009") << name;
  }
}

TEST_F(ModuleTables, AReadCreatesNoFileAndSeesOneMadeLater) {
  EXPECT_EQ(me.call("SDAXA03", close, "closed"), "closed");
  EXPECT_EQ(me.call("SDAXA03", get_equal, "0001"), "0000003");
  EXPECT_EQ(me.call("SDAXA03", get_first), "0000003");
  colleague.call("SDAXA03", insert, "0001Caja");
  EXPECT_EQ(me.call("SDAXA03", get_equal, "0002mine"), "0000004");
  EXPECT_EQ(trim_right(me.record), "0002mine");
  EXPECT_EQ(me.call("SDAXA03", get_equal, "0001"), "0001Caja");
  EXPECT_EQ(me.call("SDAXA03", update, "0001Banco"), "0001Banco");
  me.call("SDAXA03", close, "", kDeleteOnClose);
  EXPECT_EQ(me.call("SDAXA03", get_first), "0001Banco");

  EXPECT_TRUE(colleague.user.manager().remove(R"(C:\QORT\DATOS\SDAXA03.DAT)"));
  EXPECT_EQ(me.call("SDAXA03", get_first), "0000003");
}

TEST_F(ModuleTables, RefuseUnknownOperationsAndKeysAndShortKeyBuffers) {
  me.call("OPSAA38", insert, "0001");
  EXPECT_EQ(me.call("OPSAA38", create), "0000001");
  EXPECT_EQ(me.call("OPSAA38", get_first, "", 1), "0000006");
  EXPECT_EQ(me.call("OPSAA38", get_first, "", 7, 5, std::string(32, ' ')), "refused -3");
  EXPECT_EQ(me.call("OPSAA38", get_first, "", 7, 6, std::string(33, ' ')), "refused -3");
}

TEST_F(ModuleTables, ABlankKeyNumberIsKeyZeroAndAGarbledOneIsRefused) {
  me.call("SDAXA03", insert, "0001Caja");
  me.key_number_text = "    ";
  EXPECT_EQ(me.call("SDAXA03", get_equal, "0001"), "0001Caja");
  me.key_number_text = "00x7";
  EXPECT_EQ(me.call("SDAXA03", get_equal, "0001"), "0000006");
}

TEST_F(ModuleTables, ReportTheirFailuresWithTheOperationThatMetThem) {
  me.call("SDAXA05", insert, "0001001Matriz");
  EXPECT_EQ(me.call("SDAXA05", create), "0000001");
  EXPECT_EQ(me.call("SDAXA05", get_first, "", 3), "0000006");

  TableUser impatient(folder, 3, 10ms);
  impatient.call("SDAXA05", get_equal, "0001001");
  colleague.user.begin();  // holds the writers' turn
  EXPECT_EQ(impatient.call("SDAXA05", update, "0001001Sucursal"), "0000084");
  EXPECT_EQ(impatient.call("SDAXA03", insert, "0001Caja"), "0000084");

  EXPECT_EQ(error_log(),
            "2024-03-15 10:30:05 user 00000001: SDAXA05 operation 14 status 1\n"
            "2024-03-15 10:30:05 user 00000001: SDAXA05 operation 12 status 6\n"
            "2024-03-15 10:30:05 user 00000003: SDAXA05 operation 3 status 84\n"
            "2024-03-15 10:30:05 user 00000003: SDAXA03 operation 14 status 84\n");
}

TEST_F(ModuleTables, ReportNoneOfTheirOrdinaryAnswers) {
  EXPECT_EQ(me.call("SDAXA05", get_equal, "0001001"), "0000003");
  me.call("SDAXA05", insert, "0001001Matriz");
  EXPECT_EQ(me.call("SDAXA05", insert, "0001001Sucursal"), "0000005");
  EXPECT_EQ(me.call("SDAXA05", get_equal, "0001002"), "0000004");
  EXPECT_EQ(me.call("SDAXA05", get_last), "0001001Matriz");
  EXPECT_EQ(me.call("SDAXA05", get_next), "0000009");
  EXPECT_EQ(me.call("SDAXA05", unlock), "");
  EXPECT_EQ(me.call("OBINA59", get_first), "0000009");
  me.call("SDAXA05", close, "", kDeleteOnClose);
  EXPECT_EQ(error_log(), "");
}

TEST_F(ModuleTables, LoansAreFoundBySparseKeysInTheirOwnBuffers) {
  const std::string loan = "0001CUSTOMERmmLOAN-NUMBER-0016sss";
  me.call("OPSAA38", insert, loan);
  EXPECT_EQ(me.call("OPSAA38", get_equal, "", 7, 5, "0001mmsssCUSTOMERLOAN-NUMBER-0016"), loan);
  EXPECT_EQ(me.call("OPSAA38", get_greater, "", 8, 6, padded("0001", 33)), loan);
  EXPECT_EQ(me.key_buffer, "0001CUSTOMERmmsssLOAN-NUMBER-0016");
}

TEST_F(ModuleTables, CustomersAreFoundByDocumentsAtTheirOwnOffsets) {
  const std::string customer = padded("000100000007", 392) + padded("0001DN11", 24) + "0001RU22";
  me.call("OKTUA01", insert, customer);
  EXPECT_EQ(me.call("OKTUA01", get_equal, padded("", 392) + "0001DN11", 4), customer);
  EXPECT_EQ(me.call("OKTUA01", get_equal, padded("", 416) + "0001RU22", 5), customer);
  EXPECT_EQ(me.call("OKTUA01", get_equal, padded("", 392) + "0001RU22", 4), "0000004");
}

TEST_F(ModuleTables, LoanMovementsOfOneDayTieInTheOrderOfKeyZero) {
  const std::string head = "0001CUSTOMERLOAN-NUMBER-001620240131123456";
  const std::string value = "000120240131CUSTOMERLOAN-NUMBER-0016123456";
  const std::string last = padded(head + "A", 82) + "z";
  for (const auto& movement : {head + "B", last, head + "A"}) me.call("OPSAA58", insert, movement);
  EXPECT_EQ(me.call("OPSAA58", get_equal, "", 7, 6, value), head + "A");
  EXPECT_EQ(me.call("OPSAA58", get_next, "", 7, 6, std::string(44, '.')), last);
  EXPECT_EQ(me.key_buffer, value + "..");
  EXPECT_EQ(me.call("OPSAA58", get_next, "", 7, 6, value), head + "B");
  EXPECT_EQ(me.call("OPSAA58", get_greater, "", 7, 6, value), "0000009");
}

TEST_F(ModuleTables, TheLastEvaluationIsThatOfTheCallersCustomerOrAnEarlierOne) {
  for (const char* key : {"00010000000220230101", "00010000000220240101", "00010000000420220101"}) {
    me.call("OKTUA147", insert, key);
  }
  EXPECT_EQ(me.call("OKTUA147", get_last, "00010000000200000000"), "00010000000220240101");
  EXPECT_EQ(me.call("OKTUA147", get_last, "00010000000300000000"), "00010000000220240101");
  EXPECT_EQ(me.call("OKTUA147", get_previous), "00010000000220230101");
  EXPECT_EQ(me.call("OKTUA147", get_last, "00010000000100000000"), "0000009");
}

TEST_F(ModuleTables, DocumentTypesArePrivateScratchRows) {
  colleague.user.begin();  // nobody else can write to the shared files now
  EXPECT_EQ(me.call("OBINA59", get_equal, "0001DN"), "0000004");
  me.call("OBINA59", insert, "0001DNIdentity");
  me.call("OBINA59", close, "", kKeepOnClose);
  EXPECT_EQ(me.call("OBINA59", get_equal, "0001DN"), "0001DNIdentity");
  EXPECT_EQ(colleague.call("OBINA59", get_equal, "0001DN"), "0000004");
  me.call("OBINA59", close, "", kDeleteOnClose);
  EXPECT_EQ(me.call("OBINA59", get_equal, "0001DN"), "0000004");
}

}  // namespace
}  // namespace vermalia::testing
