// Fixed-width records, declared once as named fields over their bytes.
//
//   struct ProfileRecord : Record<304> {
//     static constexpr Text<0, 4> institution{};
//     static constexpr Amount<31> profile_amount{};
//   };
//
//   Money amount = profile[ProfileRecord::profile_amount];
//   profile.set(ProfileRecord::institution, "0001");
//
// A field that does not fit its record does not compile, nor does a field used on a record of
// another size. A new record is all blanks; bytes that no field names pass through intact.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "fields/contract.h"
#include "fields/encodings.h"

namespace vermalia {

// Where a field lies in a record of `RecordSize` bytes. Fields of one encoding share this type,
// so they can stand in a table or be a parameter.
template <size_t RecordSize, class Encoding>
struct Field {
  static constexpr size_t kWidth = Encoding::kWidth;

  size_t offset;
};

template <size_t RecordSize, size_t Offset, class Encoding>
struct FieldAt : Field<RecordSize, Encoding> {
  static_assert(Offset + Encoding::kWidth <= RecordSize, "the field does not fit its record");

  constexpr FieldAt() : Field<RecordSize, Encoding>{Offset} {}
};

// `Count` like fields, `Stride` bytes apart.
template <size_t RecordSize, size_t Offset, size_t Count, class Encoding, size_t Stride>
struct FieldArray : std::array<Field<RecordSize, Encoding>, Count> {
  static_assert(Offset + (Count - 1) * Stride + Encoding::kWidth <= RecordSize,
                "the fields do not fit their record");

  constexpr FieldArray() : std::array<Field<RecordSize, Encoding>, Count>{} {
    for (size_t i = 0; i < Count; ++i) (*this)[i].offset = Offset + i * Stride;
  }
};

// Someone else's bytes, seen as a record: the first `Layout::kSize` of them, which must be there.
template <class Layout>
Layout& overlay(Bytes bytes) {
  static_assert(sizeof(Layout) == Layout::kSize && alignof(Layout) == 1);
  VERMALIA_EXPECTS(bytes.size() >= Layout::kSize);
  return *static_cast<Layout*>(static_cast<void*>(bytes.data()));
}

template <class Layout>
const Layout& overlay(std::string_view bytes) {
  return overlay<Layout>(Bytes(const_cast<char*>(bytes.data()), bytes.size()));
}

namespace encoding {

// A record inside a record.
template <class Layout>
struct Group {
  static constexpr size_t kWidth = Layout::kSize;
  using Value = const Layout&;
  static Value read(std::string_view field) { return overlay<Layout>(field); }
  static void write(Bytes field, Value group) { put_text(field, group.text()); }
};

}  // namespace encoding

template <size_t Size>
class Record {
 public:
  static constexpr size_t kSize = Size;

  // The kinds of field. The first number is always the offset.
  template <size_t Offset, class Encoding>
  using At = FieldAt<Size, Offset, Encoding>;
  template <size_t Offset, size_t Width>
  using Text = At<Offset, encoding::Text<Width>>;
  template <size_t Offset>
  using Char = At<Offset, encoding::Char>;
  template <size_t Offset, size_t Width>
  using Digits = At<Offset, encoding::Digits<Width>>;
  template <size_t Offset, size_t Width>
  using SignedDigits = At<Offset, encoding::SignedDigits<Width>>;
  template <size_t Offset, size_t DigitCount>  // sign F: stamps and counts
  using Packed = At<Offset, encoding::Packed<DigitCount, false>>;
  template <size_t Offset>  // 15 digits packed into 8 bytes, sign C or D
  using Amount = At<Offset, encoding::Amount>;
  template <size_t Offset>  // 15 signed display digits
  using DisplayAmount = At<Offset, encoding::Cents<encoding::SignedDigits<15>>>;
  template <size_t Offset, size_t DigitCount, size_t Decimals>
  using PackedDecimal = At<Offset, encoding::Scaled<encoding::Packed<DigitCount, true>, Decimals>>;
  template <size_t Offset, size_t Width, size_t Decimals>
  using DisplayDecimal = At<Offset, encoding::Scaled<encoding::SignedDigits<Width>, Decimals>>;
  template <size_t Offset>
  using DisplayDate = At<Offset, encoding::Calendar<encoding::Digits<8>, Date>>;
  template <size_t Offset>
  using DisplayTime = At<Offset, encoding::Calendar<encoding::Digits<8>, Time>>;
  template <size_t Offset>
  using PackedDate = At<Offset, encoding::Calendar<encoding::Packed<8, false>, Date>>;
  template <size_t Offset>
  using PackedTime = At<Offset, encoding::Calendar<encoding::Packed<8, false>, Time>>;
  template <size_t Offset>
  using Word = At<Offset, encoding::Binary<int16_t>>;
  template <size_t Offset, class Layout>
  using Group = At<Offset, encoding::Group<Layout>>;
  template <size_t Offset, size_t Count, class Encoding, size_t Stride = Encoding::kWidth>
  using Repeated = FieldArray<Size, Offset, Count, Encoding, Stride>;

  Record() { bytes_.fill(' '); }

  // A field's value. A text or a group is a view into this record, and lives no longer than it.
  template <class Encoding>
  typename Encoding::Value operator[](Field<Size, Encoding> field) const {
    return Encoding::read(text(field));
  }
  template <class Encoding>
  void set(Field<Size, Encoding> field, typename Encoding::Value value) {
    Encoding::write(bytes(field), value);
  }
  // A group, to be changed in place.
  template <class Layout>
  Layout& group(Field<Size, encoding::Group<Layout>> field) {
    return overlay<Layout>(bytes(field));
  }

  // A field of any kind as its bytes stand, for copying and comparing without interpretation.
  template <class Encoding>
  std::string_view text(Field<Size, Encoding> field) const {
    return {bytes_.data() + field.offset, Encoding::kWidth};
  }
  template <class Encoding>
  Bytes bytes(Field<Size, Encoding> field) {
    return {bytes_.data() + field.offset, Encoding::kWidth};
  }
  template <class Encoding>
  void set_text(Field<Size, Encoding> field, std::string_view value) {
    put_text(bytes(field), value);
  }
  template <class Encoding>
  void fill(Field<Size, Encoding> field, char c) {
    std::ranges::fill(bytes(field), c);
  }

  // The same for the whole record.
  std::string_view text() const { return {bytes_.data(), Size}; }
  Bytes bytes() { return bytes_; }
  void set_text(std::string_view value) { put_text(bytes_, value); }
  void fill(char c) { bytes_.fill(c); }

  friend bool operator==(const Record&, const Record&) = default;

 private:
  std::array<char, Size> bytes_;
};

// A single field that stands alone, such as an argument of a call.
template <class Encoding>
class Scalar : public Record<Encoding::kWidth> {
 public:
  using Value = typename Encoding::Value;

  Scalar() = default;
  explicit Scalar(Value initial) { *this = initial; }

  Value value() const { return Encoding::read(this->text()); }
  Scalar& operator=(Value value) {
    Encoding::write(this->bytes(), value);
    return *this;
  }
};

template <size_t Width>
using Chars = Scalar<encoding::Text<Width>>;
template <size_t Width>
using DisplayNumber = Scalar<encoding::Digits<Width>>;
using BinaryWord = Scalar<encoding::Binary<int16_t>>;
using BinaryLong = Scalar<encoding::Binary<int32_t>>;

}  // namespace vermalia
