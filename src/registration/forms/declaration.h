// The sworn declaration of the origin of the funds: what its full and its reduced form share.
#pragma once

#include "registration/forms/form.h"

namespace vermalia::forms {

// Columns count from the margin. The margin or the line end makes up the 139 of the wide page.
struct DeclarationLine : Record<137> {
  static constexpr Text<0, 137> caption{};
  static constexpr Text<0, 22> label{};
  static constexpr Text<23, 80> value{};
  static constexpr Text<14, 22> detail_label{};
  static constexpr Text<37, 50> detail_value{};

  using TitleField = Field<kSize, encoding::Text<42>>;
  static constexpr Text<49, 42> full_title{};
  static constexpr Text<48, 42> reduced_title{};

  static constexpr Text<23, 2> document_type{};
  static constexpr Text<26, 17> document_type_in_words{};
  static constexpr Text<43, 18> document_number{};
  static constexpr Text<23, 8> address_number_label{};
  static constexpr Text<32, 20> address_number{};
  static constexpr Text<43, 2> exposure{};

  static constexpr Text<50, 31> register_title{};
  static constexpr Text<47, 20> amount{};
  static constexpr Text<36, 7> time_label{};
  static constexpr Text<44, 8> time{};

  static constexpr Text<48, 41> signature_rule{};
  static constexpr Text<58, 22> signature_label{};
  static constexpr Text<38, 61> signer{};
  static constexpr Text<45, 47> signer_label{};
};

struct DeclarationStyle {
  std::string_view margin;
  std::string_view line_end;  // of all but the two name lines and the blank ones
  DeclarationLine::TitleField title;
  std::string_view operation_label;
  std::string_view funds_label;
};

// A declaration in the making, from top to bottom.
class Declaration {
 public:
  // Starts with the names of the institution and the office, and the title.
  Declaration(const DeclarationStyle& style, const Particulars& particulars);

  void add(Texts<DeclarationLine> texts);
  void add_caption(std::string_view caption);
  void add_entry(std::string_view label, std::string_view value);
  // An indented entry, which goes into the one above it.
  void add_detail(std::string_view label, std::string_view value);
  void add_blank_line() { form_.emplace_back(); }

  // The two documents and the three names.
  void add_identity(const Participant& participant);

  // Ends with the register section and the place where the performer signs.
  Form finish(const RegistrationRecord& registration, std::string_view funds);

 private:
  void add_register(const RegistrationRecord& registration, std::string_view funds);
  void add_signature(const PersonBlock& signer);

  DeclarationStyle style_;
  Particulars particulars_;
  Form form_;
};

// The person's three names, centred for the line under the signature.
std::string signer_name(const PersonBlock& person);

}  // namespace vermalia::forms
