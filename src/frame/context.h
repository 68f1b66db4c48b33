// What every step of one call works with.
#pragma once

#include "frame/run_unit.h"
#include "schema/common_area.h"

namespace vermalia {

struct Context {
  RunUnit& unit;
  CommonArea& common;

  std::string_view institution() const { return common[CommonArea::institution_code]; }
  Date working_date() const { return common[CommonArea::working_date]; }

  // Any value but '0' is an error.
  bool error_flagged() const { return common[CommonArea::error_flag] != '0'; }
  void flag_error() const { common.set(CommonArea::error_flag, '1'); }
  void clear_error_flag() const { common.set(CommonArea::error_flag, '0'); }
};

// Puts a field of a record back as it was, when the scope ends.
class SavedField {
 public:
  template <size_t Size, class Encoding>
  SavedField(Record<Size>& record, Field<Size, Encoding> field)
      : field_(record.bytes(field)), saved_(record.text(field)) {}
  SavedField(const SavedField&) = delete;
  SavedField& operator=(const SavedField&) = delete;
  ~SavedField() { put_text(field_, saved_); }

 private:
  Bytes field_;
  std::string saved_;
};

}  // namespace vermalia
