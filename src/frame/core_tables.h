// The core tables: the registration file and the registers that go with it.
#pragma once

#include <array>

#include "frame/core_records.h"
#include "frame/table_program.h"
#include "schema/files.h"

namespace vermalia {

// Runs at compile time, because its result initialises the constant `kRegistrations`. The list
// starts with the four texts of the registration itself, and the fields of the persons follow in
// the order of `kRoles`.
constexpr CleanedFields registration_texts() {
  using R = RegistrationRecord;
  CleanedFields fields{segment_of(R::operation_type_description),
                       segment_of(R::operation_type_text), segment_of(R::funds_type_text),
                       segment_of(R::other_description)};
  for (const Role role : kRoles) {
    fields.push_back(segment_of(R::of(role, PersonBlock::first_surname)));
    fields.push_back(segment_of(R::of(role, PersonBlock::second_surname)));
    fields.push_back(segment_of(R::of(role, PersonBlock::given_names)));
    fields.push_back(segment_of(R::of(role, PersonBlock::address)));
    fields.push_back(segment_of(R::of(role, PersonBlock::nationality)));
  }
  // A second pass, so that the exposed persons' names come after the five texts of every role
  // instead of among them: the first of these names stands at index 4 + 5 × the number of roles.
  for (const Role role : kRoles) {
    fields.push_back(segment_of(R::of(role, PersonBlock::exposed_person_name)));
  }
  return fields;
}

// A catalogue that is searched by its local code, through one key buffer.
template <class Layout>
constexpr TableProgram code_catalogue(const FileLayout& file, std::string_view usage_tag) {
  // The program takes its name from the file's tag, so the two cannot differ. The key buffer's 9
  // bytes equal the widths of institution code (4) and local code (5), which are the same in every
  // `CodeCatalogue`. The description moves with the width of the report code, so `Layout` has to
  // be the record of the `file` passed with it; it is used for nothing else here.
  return {.name = file.tag,
          .file = file,
          .usage_tag = usage_tag,
          .key_buffers = {9},
          .cleaned = {segment_of(Layout::description)}};
}

// `kStationRegistrations` copies the key buffers, the cleaned fields and the conflict rule from
// here, so a change to any of them applies to both tables.
inline constexpr TableProgram kRegistrations{
    .name = "OVRMA01",
    .file = kRegistrationFile,
    .usage_tag = "Ovrma01",
    .key_buffers = {24, 24, 24, 97, 33, 103},
    .cleaned = registration_texts(),
    .on_conflict = OnConflict::repeat_unless_by_key_buffer};

// Uses the same file layout as `kRegistrations`, but as a station copy whose file is deleted on
// closing. It has to stand below `kRegistrations`, since its initialiser reads that constant's
// members.
inline constexpr TableProgram kStationRegistrations{.name = "OVRMA01A",
                                                    .file = kRegistrationFile,
                                                    .usage_tag = "Ovrma01a",
                                                    .key_buffers = kRegistrations.key_buffers,
                                                    .cleaned = kRegistrations.cleaned,
                                                    .kind = TableKind::station_copy,
                                                    .on_close = OnClose::delete_file,
                                                    .on_conflict = kRegistrations.on_conflict};

// Names no key buffers and no cleaned fields, so both keep the defaults of `TableProgram`; of the
// optional settings only the kind is given.
inline constexpr TableProgram kCashThresholds{.name = "OVRMA02",
                                              .file = kCashThresholdFile,
                                              .usage_tag = "Ovrma02",
                                              .kind = TableKind::snapshot};

inline constexpr TableProgram kExemptPersons{
    .name = "OVRMA03", .file = kExemptPersonFile, .usage_tag = "Ovrma03"};

inline constexpr TableProgram kFormCounters{
    .name = "OVRMA05", .file = kFormCounterFile, .usage_tag = "Ovrma05"};

// The cleaned fields are not in record order: `description_2`, at offset 68, comes before
// `description_1`, at offset 28.
inline constexpr TableProgram kLocalityCodes{
    .name = "OVRMA06",
    .file = kLocalityFile,
    .usage_tag = "Ovrma06",
    .key_buffers = {20, 84},
    .cleaned = {segment_of(LocalityCodeRecord::description_2),
                segment_of(LocalityCodeRecord::description_1)}};

// With a report code of 4 characters, the local code starts at 8 and the cleaned description at
// 13.
inline constexpr auto kLoanOperationCodes =
    code_catalogue<CodeCatalogueRecord>(kLoanOperationCodeFile, "Ovrma07");
// The named fields lie as in `CodeCatalogueRecord`, but the record is 76 bytes long instead of 73,
// hence a layout of its own.
inline constexpr auto kOperationClassCodes =
    code_catalogue<Ovrma08Record>(kOperationClassCodeFile, "Ovrma08");
inline constexpr auto kLoanCurrencyCodes =
    code_catalogue<CodeCatalogueRecord>(kLoanCurrencyCodeFile, "Ovrma09");
// A report code of 2 characters moves the local code to 6 and the description to 11.
inline constexpr auto kRegisteredOperations =
    code_catalogue<Ovrma12Record>(kRegisteredOperationFile, "Ovrma12");
// A report code of 1 character moves the local code to 5 and the description to 10.
inline constexpr auto kFundsTypes = code_catalogue<Ovrma13Record>(kFundsTypeFile, "Ovrma13");
inline constexpr auto kCurrencyTranslations =
    code_catalogue<CodeCatalogueRecord>(kCurrencyTranslationFile, "Ovrma14");

// Written out instead of built by `code_catalogue`, because the local code here is 7 characters
// wide, not 5: institution and local code take 11 bytes, and the description starts at 18. Its
// file is deleted on closing as well.
inline constexpr TableProgram kActivityCodes{.name = "OVRMA10",
                                             .file = kActivityCodeFile,
                                             .usage_tag = "Ovrma10",
                                             .key_buffers = {11},
                                             .cleaned = {segment_of(Ovrma10Record::description)},
                                             .on_close = OnClose::delete_file};

// The one table here that sets `own_name`, which differs from `name` only in its case.
inline constexpr TableProgram kOvrma11{.name = "OVRMA11",
                                       .file = kOvrma11File,
                                       .usage_tag = "Ovrma11",
                                       .own_name = "Ovrma11",
                                       .on_close = OnClose::delete_file};

inline constexpr TableProgram kOccupations{.name = "OVRMA15",
                                           .file = kOccupationFile,
                                           .usage_tag = "Ovrma15",
                                           .key_buffers = {84},
                                           .cleaned = {segment_of(Ovrma15Record::description)}};

// The alternate code is cleaned along with the description. The path is a raw string, so its
// backslashes stand for themselves and must not be doubled.
inline constexpr TableProgram kCurrencies{.name = "OVRMA30",
                                          .file = kCurrencyFile,
                                          .usage_tag = "Ovrma30",
                                          .key_buffers = {24},
                                          .cleaned = {segment_of(CurrencyRecord::description),
                                                      segment_of(CurrencyRecord::alternate_code)},
                                          .kind = TableKind::snapshot,
                                          .on_creation = OnCreation::keep_creator,
                                          .tuxa_path = R"(\Parametr\OVRMA30.Dat)"};

// Ordered by program name, whereas the definitions above put the catalogues together. A table
// defined above is not listed by itself: it has to be added here. The array holds pointers to the
// constants, not copies, and its element type is deduced, so each entry must be a constant
// `TableProgram`.
inline constexpr std::array kCoreTables{&kRegistrations,
                                        &kStationRegistrations,
                                        &kCashThresholds,
                                        &kExemptPersons,
                                        &kFormCounters,
                                        &kLocalityCodes,
                                        &kLoanOperationCodes,
                                        &kOperationClassCodes,
                                        &kLoanCurrencyCodes,
                                        &kActivityCodes,
                                        &kOvrma11,
                                        &kRegisteredOperations,
                                        &kFundsTypes,
                                        &kCurrencyTranslations,
                                        &kOccupations,
                                        &kCurrencies};

}  // namespace vermalia
