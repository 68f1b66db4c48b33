// What every printed form is made of. The forms themselves are pure functions of these values.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "frame/registration_record.h"

namespace vermalia::forms {

// A form's lines as the print service takes them, which pads them with blanks.
using Form = std::vector<std::string>;

constexpr std::string_view kLineEnd = "\n\r";

// What a form says of the operation beside its registration. The texts are the caller's.
struct Particulars {
  std::string_view institution_name;
  std::string_view office_name;
  std::string_view account;
  std::string_view transaction_number;
  std::string_view currency_mark;
  Money amount;
  Moment moment;  // the working date, and the time of printing
};

struct Participant {
  IdentityDocument document;
  std::string document_type;  // in words
  PersonBlock person;
};

template <class Value>
class ByRole {
 public:
  Value& operator[](Role role) { return values_[static_cast<size_t>(role)]; }
  const Value& operator[](Role role) const { return values_[static_cast<size_t>(role)]; }

 private:
  std::array<Value, kRoles.size()> values_;
};

// A text, and the field of a line that it is cut or padded to.
template <size_t LineSize>
struct Placed {
  template <class Encoding>
  Placed(Field<LineSize, Encoding> field, std::string_view content)
      : column(field.offset), width(Encoding::kWidth), text(content) {}

  size_t column;
  size_t width;
  std::string_view text;
};

template <class Line>
using Texts = std::initializer_list<Placed<Line::kSize>>;

// A line that is blank but for `texts`.
template <class Line>
Line line_of(Texts<Line> texts) {
  Line line;
  for (const auto& placed : texts) {
    put_text(line.bytes().subspan(placed.column, placed.width), placed.text);
  }
  return line;
}

std::string_view heading_of(Role role);

// A document type in words, with the brackets at their fixed distance.
std::string in_brackets(std::string_view document_type);
// Twenty characters, without a sign.
std::string printed_amount(Money amount);
// Only the first digit gives way to a blank when it is zero.
std::string printed_transaction_number(std::string_view number);

}  // namespace vermalia::forms
