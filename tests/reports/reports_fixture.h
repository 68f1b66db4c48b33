// An institution with its catalogues, and the reports as their callers see them.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "frame/services.h"
#include "support/builders/builders.h"
#include "support/installation.h"

namespace vermalia::testing {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using R = RegistrationRecord;

constexpr std::string_view kCaptureFolder = R"(C:\QORT\Sucave)";
constexpr std::string_view kUserFolder = R"(C:\QORT\TEXTOS\00000001)";

// The lines of a file, without their ends.
inline std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  // Text after the last line end is dropped: "A\r\nB" yields just "A". A size check on the result
  // therefore counts finished lines.
  for (size_t end = text.find("\r\n"); end != text.npos; end = text.find("\r\n")) {
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 2);
  }
  return lines;
}

// A stored registration of 40,000.00 on a day of March 2026, among customers by their numbers.
inline RegistrationRecord deposit(int day, std::array<int, 3> persons = {1, 1, 1},
                                  int transaction = 1) {
  using namespace builders;
  // The registration starts out as printed; a test that needs the other state sets form_mark
  // itself.
  return printed(registration({customer(persons[0]), customer(persons[1]), customer(persons[2])},
                              Date::of(2026, 3, day), units(40'000), transaction));
}

// Serves as a base beside ::testing::Test, or as a local object where a sweep needs a new
// installation for each fault. Its constructor stores the catalogues and sets the title on which
// register_text relies.
struct Office {
  Office() {
    builders::store_catalogues(user.context());
    common.set(CommonArea::process_title, "REGISTRO");
  }

  template <class... Layouts>
  void store(const Layouts&... records) {
    builders::store(user.context(), records...);
  }

  // Days are written ddmmyyyy, so the default period is the whole of March 2026. The program must
  // return 0 even in tests that make its files or records fail.
  void print_register(std::string_view first_day = "01032026",
                      std::string_view last_day = "31032026") {
    EXPECT_EQ(user.call("OVRMT02A", Chars<8>(first_day), Chars<8>(last_day)), 0);
  }
  // That of the title "REGISTRO".
  std::string register_text() const {
    // Folder and name are fixed for user 00000001 and the clock at 10:30:45 on 20 March 2026.
    // After a change of user or title, look the file up through the installation instead.
    return contents_of(installation.place_of(kUserFolder) / "registro_20_03_2026_10_30_45_00");
  }

  // Every record of a file in the spool's folder; none when there is no such file.
  std::vector<std::string> spool_records(std::string_view name, int length) {
    PositionBlock position;
    std::string record(length, ' ');
    // Opening takes the path from the key buffer; the later calls find the file through the same
    // position block.
    std::string key = padded(concat(R"(C:\QORT\DATOS\)", name), 42);
    const auto send = [&](Operation operation) {
      return call_record_manager(user.context(), position, {operation, record, length, key}) ==
             Status::ok;
    };
    std::vector<std::string> records;
    if (!send(Operation::open)) return records;
    // Any status but ok ends the loop, so a failed read looks like the end of the file and
    // shortens the result.
    for (bool read = send(Operation::get_first); read; read = send(Operation::get_next)) {
      records.push_back(record);
    }
    send(Operation::close);
    return records;
  }
  std::vector<std::string> spool_catalogue() { return spool_records("SRIKA01.DAT", 208); }
  std::vector<std::string> spool_links() { return spool_records("SRIKA03.DAT", 96); }
  std::vector<std::string> spool_lines(std::string_view job = "00000001.1") {
    return spool_records(job, 322);
  }

  void export_to_capture(std::string_view program, std::string_view first_day = "01032026",
                         std::string_view last_day = "31032026") {
    // Nothing in the fixture fills the two names; they are handed to the program and read
    // afterwards, so operations() and participants() make sense after this call.
    EXPECT_EQ(user.call(program, Chars<8>(first_day), Chars<8>(last_day), operations_name,
                        participants_name),
              0);
  }
  std::string operations() const {
    return contents_of(installation.place_of(operations_name.value()));
  }
  std::string participants() const {
    return contents_of(installation.place_of(participants_name.value()));
  }
  std::vector<std::string> capture_files() const { return installation.files_in(kCaptureFolder); }
  std::vector<std::string> work_files() const { return installation.work_files(); }

  // The order of these members matters: the workstation is built on the installation, and the two
  // references are bound to the workstation.
  Installation installation;
  Workstation user{installation};
  CommonArea& common = user.common();
  WatchedPlatform& watch = user.watch();
  Chars<57> operations_name;
  Chars<57> participants_name;
};

}  // namespace vermalia::testing
