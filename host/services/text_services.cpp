/*
 * Serves QUITA, which blanks the control characters of the caller's text in place.
 */
#include "host/services/services.h"
#include "schema/common_area.h"
#include "schema/service_records.h"

namespace qort {
namespace {

int clean_text(Arguments arguments) {
  const Bytes text = arguments.as<CleanTextArea>(1).bytes();
  const int length = arguments.as<BinaryLong>(2).value();
  // A length of -5 blanks nothing, and one beyond the area stops at its end.
  blank_controls(text.first(std::clamp(length, 0, static_cast<int>(text.size()))));
  return 0;
}

}  // namespace

Programs text_services() {
  return {{"QUITA", {CommonArea::kSize, CleanTextArea::kSize, BinaryLong::kSize}, clean_text}};
}

}  // namespace qort
