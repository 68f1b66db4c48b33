// Stores a currency through its table program, and reads it back.
#include <iostream>
#include <memory>

#include "frame/core_records.h"
#include "qort/host.h"
#include "schema/common_area.h"
#include "vermalia/vermalia.h"

namespace {

using namespace vermalia;

bool call_currency_table(CommonArea& common, std::string_view code, CurrencyRecord& currency) {
  Chars<5> operation(code);
  Chars<24> key_1;
  Chars<7> status;
  Chars<4> key_number("0000");
  Chars<3> open_mode("000");
  OVRMA30(&common, &operation, &currency, &key_1, &status, &key_number, &open_mode);
  return status.value() == "0000000";
}

bool store_and_read(CommonArea& common) {
  CurrencyRecord sought;
  sought.set(CurrencyRecord::institution_code, common[CommonArea::institution_code]);
  sought.set(CurrencyRecord::currency_code, "002");
  CurrencyRecord dollars = sought;
  dollars.set(CurrencyRecord::description, "DOLARES");

  if (!call_currency_table(common, "00002", dollars)) return false;
  if (!call_currency_table(common, "00005", sought)) return false;
  std::cout << "Currency 002 is " << trim(sought[CurrencyRecord::description]) << ".\n";
  return sought == dollars;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Usage: example ROOT_FOLDER\n";
    return EXIT_FAILURE;
  }
  const auto common = std::make_unique<CommonArea>();
  if (qort_open(argv[1], common.get()) != 0) return EXIT_FAILURE;
  const bool succeeded = store_and_read(*common);
  qort_close();
  return succeeded ? EXIT_SUCCESS : EXIT_FAILURE;
}
