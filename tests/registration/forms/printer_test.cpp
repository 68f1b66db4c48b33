// What the print service is sent beside the text: settings, widths, line ends, copies and endings.
#include "registration/teller_window.h"

namespace vermalia::testing {
namespace {

using Block = PrintServiceBlock;

constexpr std::string_view kRegisterForm = "OVRMR05";

class PrinterTest : public TellerWindow {
 protected:
  PrinterTest() { watch_printing(); }

  void print(std::string_view program) {
    // Calls and settings are read from this list, so it has to describe one print alone.
    sent.clear();
    // A new transaction number each time keeps a print from being taken for the reprint of an
    // earlier one.
    TellerOperation deposit = deposit_of(program, units(40'000), ++transaction);
    program == kRegisterForm ? deposit.store_with_register_form(context)
                             : deposit.print_and_store(context);
  }

  // Each line as "." and each end of a job as "|".
  std::string calls() const {
    std::string marks;
    for (const Block& block : sent) marks += block[Block::function] == "01" ? '.' : '|';
    return marks;
  }

  // Its name, its two settings and its text all tell which it is.
  void add_printer(const TableInterface& table, std::string_view key, char mark) {
    const std::string row =
        concat(key, padded(concat("NAME ", mark), 35), mark, "1  ", mark, "2       TEXT ", mark);
    // The length of the key picks the row's size: eight characters make a row of 151, twelve make
    // one of 155.
    if (key.size() == 8) return store_in(context, table, Chars<151>(row));
    store_in(context, table, Chars<155>(row));
  }

  // Taken from the first block sent. at() throws if nothing was printed, and the view holds only
  // until the next print clears the list.
  std::string_view settings() const { return sent.at(0).text().substr(500); }

  int transaction = 0;
};

TEST_F(PrinterTest, CopiesWidthsAndEndings) {
  // A declaration ends its job after each copy, so two copies are two runs with an end each. The
  // register form sends no end, and its 70 lines are two tickets of 35.
  const std::string full = std::string(87, '.') + '|';
  const std::string reduced = std::string(56, '.') + '|';
  const struct {
    std::string_view program;
    char kind;
    std::string calls;
    std::string_view width;
  } cases[] = {
      {kFull, '1', full, "0139"},
      {kFull, '5', full + full, "0139"},
      {kFull, '7', full + full, "0139"},
      {kReduced, '1', reduced, "0139"},
      {kReduced, '5', reduced + reduced, "0040"},
      {kReduced, '7', reduced + reduced, "0139"},
      {kRegisterForm, '1', std::string(19, '.'), "0139"},
      {kRegisterForm, '5', std::string(70, '.'), "0040"},
      {kRegisterForm, '7', std::string(70, '.'), "0139"},
  };
  for (const auto& [program, kind, expected_calls, width] : cases) {
    SCOPED_TRACE(concat(program, " on ", kind));
    user.common().set(CommonArea::printer_kind, kind);
    // A width that none of the cases expects, so the one found afterwards must have been set by
    // the print.
    user.common().set(CommonArea::print_width, 80);
    print(program);
    EXPECT_EQ(calls(), expected_calls);
    EXPECT_EQ(sent.back().text(Block::print_width), width);
    EXPECT_EQ(user.common().text(CommonArea::print_width), width);
    EXPECT_EQ(sent.back()[Block::job_title], padded("DEPOSITO EN AHORROS", 200));
  }
}

TEST_F(PrinterTest, LineEnds) {
  // "e" for a line that has its end at `column` and nothing after it, "-" for one without an end.
  const auto ends_at = [&](size_t column) {
    std::string marks;
    for (const Block& block : sent) {
      const std::string_view line = trim_right(block[Block::line_text]);
      if (block[Block::function] != "01") continue;
      // Lines without an end are sorted out first, since substr throws when the column lies beyond
      // the line. A '?' matches no expectation below.
      marks += !has_control_or(line) ? '-' : line.substr(column) == "\n\r" ? 'e' : '?';
    }
    return marks;
  };
  print(kFull);
  EXPECT_EQ(ends_at(137), std::string(87, '-'));
  print(kReduced);
  EXPECT_EQ(ends_at(137), "--eeeeeeeeeeeee-eeeeeeeeeee-eeeeeeeeeee-eeeeeee-----eeee");
  print(kRegisterForm);
  EXPECT_EQ(ends_at(137), std::string(19, 'e'));
  user.common().set(CommonArea::printer_kind, '5');
  print(kRegisterForm);
  // The two characters of the end complete the width: 38 and 2 make the ticket's 40, as 137 and 2
  // make the page's 139.
  EXPECT_EQ(ends_at(38), std::string(70, 'e'));
}

TEST_F(PrinterTest, TheNearestPrinterCounts) {
  print(kFull);
  EXPECT_EQ(settings(), padded("0101390000  " + padded("VENTANILLA", 150) + "00 N", 251));

  // Rows are added and not removed, so a new mark shows only if its row outranks the earlier ones:
  // H over U, then O over both.
  const std::pair<std::string_view, char> ever_nearer[] = {
      {"00000001", 'U'}, {"000000010001", 'H'}, {"00010001", 'O'}};
  for (const auto& [key, mark] : ever_nearer) {
    add_printer(key.size() == 8 ? kOfficeFormPrinters : kUserFormPrinters, key, mark);
    print(kFull);
    EXPECT_EQ(settings(), padded(concat("0101390000", mark, '2', padded(concat("NAME ", mark), 150),
                                        "00 N", mark, "1TEXT ", mark),
                                 251));

    // The other two forms look in different tables. Their rows are all marked 's', so a form
    // printer's mark in these settings would stand out.
    add_printer(key.size() == 8 ? kOfficePrinters : kUserPrinters, key, 's');
    for (const std::string_view program : {kReduced, kRegisterForm}) {
      print(program);
      EXPECT_EQ(settings(), padded(padded("0101390000s1", 162) + "00 N07", 251));
    }
  }
  // Under the full registration's name the register form turns to the form printers: the first
  // setting of the O row replaces that of the 's' rows.
  user.common().set(CommonArea::caller_name, "OVRMR02");
  print(kRegisterForm);
  EXPECT_EQ(settings(), padded(padded("0101390000O1", 162) + "00 N07", 251));
}

TEST_F(PrinterTest, ARefusedLineEndsTheJobAndNoDeclarationIsStored) {
  user.common().set(CommonArea::printer_kind, '5');
  user.watch().intercept("Impresoras", [this](Arguments arguments) {
    sent.push_back(arguments.as<Block>(1));
    // The third line is refused, and so is whatever follows it. That leaves three lines and one
    // end, with no second copy begun although this kind prints two.
    user.common().set(CommonArea::error_flag, sent.size() < 3 ? '0' : '1');
    return true;
  });
  for (const std::string_view program : {kFull, kReduced, kRegisterForm}) {
    print(program);
    EXPECT_EQ(calls(), "...|") << program;
    // The register form comes last because its registration is stored despite the refusal and
    // would otherwise be counted for the declarations too.
    EXPECT_THAT(stored(), SizeIs(program == kRegisterForm ? 1 : 0)) << program;
  }
}

}  // namespace
}  // namespace vermalia::testing
