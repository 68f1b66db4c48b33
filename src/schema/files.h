// The module's 58 record-manager files, and the three of the suite's print spool that it writes.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "schema/file_layout.h"

namespace vermalia {

// Registration of cash transactions. The third segment of key 6 really does start inside the
// institution code: stored files are ordered that way.
inline constexpr FileLayout kRegistrationFile{
    "OVRMA01",
    2312,
    {primary_key(97), alternate_key(1, {{0, 24}}), alternate_key(2, {{0, 4}, {24, 20}}),
     alternate_key(3, {{0, 4}, {44, 20}}), alternate_key(4, {{0, 4}, {64, 8}, {4, 60}, {72, 25}}),
     alternate_key(5, {{0, 4}, {44, 28}, {1407, 1}}),
     alternate_key(6, {{0, 4}, {64, 8}, {3, 20}, {80, 11}, {122, 6}, {24, 40}, {72, 8}})}};
// The braces give tag, record length and keys in that order. The length counts the whole record,
// key included: here 171 bytes, of which the first 17 are key 0. That key takes no duplicates, so
// a second record with the same 17 bytes is refused as `duplicate_key`.
inline constexpr FileLayout kCashThresholdFile{"OVRMA02", 171, {primary_key(17)}};
inline constexpr FileLayout kExemptPersonFile{"OVRMA03", 125, {primary_key(24)}};
inline constexpr FileLayout kFormCounterFile{"OVRMA05", 52, {primary_key(23)}};
// Key 1 is key 0 without bytes 4 and 5: 4 + 5 = 9 of its 11 bytes. Records that differ only in
// those two bytes share a value of key 1, so a read by it may have more than one match to step
// through.
inline constexpr FileLayout kRegisteredOperationFile{
    "OVRMA12", 71, {primary_key(11), alternate_key(1, {{0, 4}, {6, 5}})}};
inline constexpr FileLayout kFundsTypeFile{
    "OVRMA13", 70, {primary_key(10), alternate_key(1, {{0, 4}, {5, 5}})}};
// Key 1 leaves out bytes 4 to 7 of key 0, so its value is bytes 0 to 3 followed by bytes 8 to 12,
// nine bytes in all.
inline constexpr FileLayout kCurrencyTranslationFile{
    "OVRMA14", 73, {primary_key(13), alternate_key(1, {{0, 4}, {8, 5}})}};
// Key 1 takes its 80 bytes from beyond key 0, which ends at byte 17. An update that changes bytes
// 18 to 97 therefore moves the record in key 1 and leaves its place in key 0 alone.
inline constexpr FileLayout kOccupationFile{
    "OVRMA15", 118, {primary_key(18), alternate_key(1, {{0, 4}, {18, 80}})}};
// Here even key 0 allows duplicates. Seven equal leading bytes do not stop an insert, and a
// `get_equal` on key 0 does not prove that the record found is the only one.
inline constexpr FileLayout kCurrencyFile{
    "OVRMA30", 56, {primary_key_with_duplicates(7), alternate_key(1, {{0, 4}, {7, 20}})}};
inline constexpr FileLayout kFundsOriginFile{
    "OVRMA60", 111, {primary_key(11), alternate_key(1, {{0, 4}, {11, 80}})}};
inline constexpr FileLayout kPersonTypeFile{
    "OVRMA61", 112, {primary_key(11), alternate_key(1, {{0, 4}, {11, 80}})}};
inline constexpr FileLayout kPersonRegisterFile{"OVRMA66", 645, {primary_key(24)}};

// The institution's own codes in the authority's terms, and what makes an operation relevant.
inline constexpr FileLayout kLocalityFile{"OVRMA06",
                                          132,
                                          {primary_key(28), alternate_key(1, {{0, 4}, {12, 16}}),
                                           alternate_key(2, {{0, 4}, {68, 40}, {28, 40}})}};
// This file and the next two have the same two keys and differ in tag, and in one case in record
// length. Key 1 again skips bytes 4 to 7 of key 0.
inline constexpr FileLayout kLoanOperationCodeFile{
    "OVRMA07", 73, {primary_key(13), alternate_key(1, {{0, 4}, {8, 5}})}};
inline constexpr FileLayout kOperationClassCodeFile{
    "OVRMA08", 76, {primary_key(13), alternate_key(1, {{0, 4}, {8, 5}})}};
inline constexpr FileLayout kLoanCurrencyCodeFile{
    "OVRMA09", 73, {primary_key(13), alternate_key(1, {{0, 4}, {8, 5}})}};
// Key 1 skips bytes 4 to 10 of key 0 and keeps its last seven, so its value is 4 + 7 = 11 bytes
// long.
inline constexpr FileLayout kActivityCodeFile{
    "OVRMA10", 271, {primary_key(18), alternate_key(1, {{0, 4}, {11, 7}})}};
inline constexpr FileLayout kRelevantThresholdFile{"OVRMA16", 42, {primary_key(15)}};

// What both monitors judge customers by.
inline constexpr FileLayout kExclusionFile{
    "OVRMA31", 1180, {primary_key_with_duplicates(35), alternate_key(1, {{36, 83}})}};
// With a key of four bytes and no duplicates, the file holds at most one record for each value of
// those bytes.
inline constexpr FileLayout kInstitutionSwitchFile{"OVRMA32", 28, {primary_key(4)}};
inline constexpr FileLayout kCustomerProfileFile{"OVRMA41", 304, {primary_key(31)}};
// Record length and key are those of `kCustomerProfileFile`, `kOvrma43File` and `kOvrma17File`.
// Neither can tell a record of one from a record of another; only the tag names the file.
inline constexpr FileLayout kProfileEntryFile{"OVRMA36", 304, {primary_key(31)}};

// Loan-movement monitoring.
inline constexpr FileLayout kLoanParameterFile{"OVRMA18", 272, {primary_key(4)}};
inline constexpr FileLayout kAlertSequenceFile{"OVRMA19", 40, {primary_key(4)}};
// Keys must be listed in the order of their numbers. `describe_file` writes them by their place in
// the list and leaves the number out, while `FileLayout::key` searches by number. Out of order, a
// created file would number its keys differently from this layout. Key 2 is 4 + 1 + 20 = 25 bytes:
// byte 88 comes ahead of bytes 4 to 23, so within the same first four bytes records are grouped by
// byte 88.
inline constexpr FileLayout kAlertHeaderFile{
    "OVRMA20",
    4118,
    {primary_key(20), alternate_key(1, {{0, 4}, {20, 24}, {69, 19}}),
     alternate_key(2, {{0, 4}, {88, 1}, {4, 20}}),
     alternate_key(3, {{0, 4}, {61, 8}, {88, 1}, {4, 20}})}};
inline constexpr FileLayout kAlertFile{"OVRMA21", 163, {primary_key(20)}};
inline constexpr FileLayout kAlertNoticeFile{"OVRMA22", 450, {primary_key(20)}};
inline constexpr FileLayout kAlertDetailFile{
    "OVRMA24", 257, {primary_key(73), alternate_key(1, {{0, 4}, {20, 53}})}};

// Periodic scan.
inline constexpr FileLayout kScanParameterFile{"OVRMA42", 557, {primary_key(4)}};
// Key 0 is the longest key of these layouts, 208 bytes against the limit of 255 in `kLongestKey`.
// Key 1 takes 4 + 189 = 193 bytes and leaves out bytes 4 to 22.
inline constexpr FileLayout kCaseDetailFile{
    "OVRMA44", 426, {primary_key(208), alternate_key(1, {{0, 4}, {23, 189}})}};
inline constexpr FileLayout kCaseSequenceFile{"OVRMA45", 40, {primary_key(4)}};
inline constexpr FileLayout kCaseAlertFile{"OVRMA47", 163, {primary_key(20)}};
// After the shared first four bytes, the alternate keys take adjoining runs: 26 to 49, 50 to 66,
// 67 to 92, 93 to 100 and 101 to 126. Moving or widening one run shifts those after it. Offsets
// here count from 0; `describe_segment` adds 1, so the run at 26 is described as position 27.
inline constexpr FileLayout kCaseFile{
    "OVRMA54",
    4258,
    {primary_key(26), alternate_key(1, {{0, 4}, {26, 24}}), alternate_key(2, {{0, 4}, {50, 17}}),
     alternate_key(3, {{0, 4}, {67, 26}}), alternate_key(4, {{0, 4}, {93, 8}}),
     alternate_key(5, {{0, 4}, {101, 26}})}};
inline constexpr FileLayout kCaseNoticeFile{"OVRMA56", 610, {primary_key(20)}};

// Customer risk scoring.
inline constexpr FileLayout kScoringParameterFile{"OVRMA27", 1760, {primary_key(4)}};
inline constexpr FileLayout kCustomerScoreFile{"OVRMA29", 477, {primary_key(12)}};

// Files that only the suite's screens use. Their contents are the screens' affair.
inline constexpr FileLayout kOvrma11File{"OVRMA11", 70, {primary_key(4)}};
inline constexpr FileLayout kOvrma23File{"OVRMA23", 403, {primary_key(23)}};
inline constexpr FileLayout kOvrma25File{"OVRMA25", 290, {primary_key(20)}};
inline constexpr FileLayout kOvrma26File{"OVRMA26", 40, {primary_key(19)}};
inline constexpr FileLayout kOvrma28File{"OVRMA28", 33, {primary_key(4)}};
// The record is as long as that of `kOccupationFile`, but key 0 stops at byte 10. Bytes 11 to 17,
// which belong to key 0 there, are reached here through key 2.
inline constexpr FileLayout kOvrma33File{
    "OVRMA33",
    118,
    {primary_key(11), alternate_key(1, {{0, 4}, {18, 80}}), alternate_key(2, {{0, 4}, {11, 7}})}};
// The order of the segments is the sort order, not the order in the record. The value of key 1 is
// bytes 0 to 3, byte 297, bytes 12 to 19, bytes 4 to 11 and bytes 20 to 23, 25 bytes in all.
// Sorting the segments by offset would change the order in which records are read.
inline constexpr FileLayout kOvrma34File{
    "OVRMA34",
    981,
    {primary_key(27), alternate_key(1, {{0, 4}, {297, 1}, {12, 8}, {4, 8}, {20, 4}})}};
// Key 1 holds the same 16 bytes as key 0 with the last four moved ahead of the middle eight. Its
// values are thus as distinct as those of key 0, though the key allows duplicates.
inline constexpr FileLayout kOvrma35File{
    "OVRMA35", 1156, {primary_key(16), alternate_key(1, {{0, 4}, {12, 4}, {4, 8}})}};
inline constexpr FileLayout kOvrma38File{"OVRMA38", 845, {primary_key(8)}};
inline constexpr FileLayout kOvrma39File{"OVRMA39", 240, {primary_key(56)}};
inline constexpr FileLayout kOvrma40File{"OVRMA40",
                                         132,
                                         {primary_key(28), alternate_key(1, {{0, 4}, {12, 16}}),
                                          alternate_key(2, {{0, 4}, {68, 40}, {28, 40}})}};
inline constexpr FileLayout kOvrma43File{"OVRMA43", 304, {primary_key(31)}};
// Bytes 4 to 9, the rest of key 0, close key 1. Records with equal bytes 10 to 69 are thereby read
// in the order of key 0.
inline constexpr FileLayout kOvrma51File{
    "OVRMA51", 131, {primary_key(10), alternate_key(1, {{0, 4}, {10, 60}, {4, 6}})}};
inline constexpr FileLayout kOvrma52File{"OVRMA52", 31, {primary_key(4)}};
inline constexpr FileLayout kOvrma53File{"OVRMA53", 40, {primary_key(4)}};
// Key 0 allows duplicates here too, so its ten bytes need not identify one record.
inline constexpr FileLayout kOvrma59File{
    "OVRMA59", 70, {primary_key_with_duplicates(10), alternate_key(1, {{0, 4}, {10, 40}})}};
inline constexpr FileLayout kOvrma62File{
    "OVRMA62", 111, {primary_key(11), alternate_key(1, {{0, 4}, {11, 80}})}};
inline constexpr FileLayout kOvrma63File{"OVRMA63", 31, {primary_key(10)}};
inline constexpr FileLayout kOvrma64File{"OVRMA64", 107, {primary_key(87)}};
inline constexpr FileLayout kOvrma65File{
    "OVRMA65", 185, {primary_key(8), alternate_key(1, {{0, 4}, {8, 50}})}};

// Files that can be created although no table program opens them. Nothing fixes the record length
// of the first, so it is that of its key.
inline constexpr FileLayout kOvrma04File{"OVRMA04", 7, {primary_key(7)}};
inline constexpr FileLayout kOvrma17File{"OVRMA17", 304, {primary_key(31)}};

// A layout that is declared above but not entered here is not found by a search of this list. The
// entries point to the constants themselves, which live as long as the program. The spool's
// layouts are not among them.
inline constexpr std::array kModuleFiles{&kRegistrationFile,
                                         &kCashThresholdFile,
                                         &kExemptPersonFile,
                                         &kFormCounterFile,
                                         &kRegisteredOperationFile,
                                         &kFundsTypeFile,
                                         &kCurrencyTranslationFile,
                                         &kOccupationFile,
                                         &kCurrencyFile,
                                         &kFundsOriginFile,
                                         &kPersonTypeFile,
                                         &kPersonRegisterFile,
                                         &kLocalityFile,
                                         &kLoanOperationCodeFile,
                                         &kOperationClassCodeFile,
                                         &kLoanCurrencyCodeFile,
                                         &kActivityCodeFile,
                                         &kRelevantThresholdFile,
                                         &kExclusionFile,
                                         &kInstitutionSwitchFile,
                                         &kCustomerProfileFile,
                                         &kOvrma43File,
                                         &kLoanParameterFile,
                                         &kAlertSequenceFile,
                                         &kAlertHeaderFile,
                                         &kAlertFile,
                                         &kAlertNoticeFile,
                                         &kAlertDetailFile,
                                         &kScanParameterFile,
                                         &kCaseDetailFile,
                                         &kCaseSequenceFile,
                                         &kCaseAlertFile,
                                         &kCaseFile,
                                         &kCaseNoticeFile,
                                         &kScoringParameterFile,
                                         &kCustomerScoreFile,
                                         &kOvrma11File,
                                         &kOvrma23File,
                                         &kOvrma25File,
                                         &kOvrma26File,
                                         &kOvrma28File,
                                         &kOvrma33File,
                                         &kOvrma34File,
                                         &kOvrma35File,
                                         &kProfileEntryFile,
                                         &kOvrma38File,
                                         &kOvrma39File,
                                         &kOvrma40File,
                                         &kOvrma51File,
                                         &kOvrma52File,
                                         &kOvrma53File,
                                         &kOvrma59File,
                                         &kOvrma62File,
                                         &kOvrma63File,
                                         &kOvrma64File,
                                         &kOvrma65File,
                                         &kOvrma04File,
                                         &kOvrma17File};

// The print spool: its catalogue of jobs, one job's lines, and the link from a job to its text
// file.
inline constexpr FileLayout kSpoolJobFile{
    "SRIKA01", 208, {primary_key(11), alternate_key(1, {{0, 3}, {142, 8}, {3, 8}})}};
// The 13 bytes of key 0 are `page`, `line` and `key_zeros` of `SpoolLineRecord`, 6 + 3 + 4, so
// lines are read back by page and then by line. Records with equal numbers can both be stored.
inline constexpr FileLayout kSpoolLineFile{"SRIKA02", 322, {primary_key_with_duplicates(13)}};
// Key 0 is the whole of `job_key`, as wide as key 0 of the catalogue. Duplicates let one job have
// several links.
inline constexpr FileLayout kSpoolTextLinkFile{"SRIKA03", 96, {primary_key_with_duplicates(11)}};

// This list is separate from `kModuleFiles`, so a caller of `file_tagged` chooses by the list it
// passes which tags can be found.
inline constexpr std::array kSpoolFiles{&kSpoolJobFile, &kSpoolLineFile, &kSpoolTextLinkFile};

// The one of `files` that has this blank-padded tag, case and all; null when none has.
constexpr const FileLayout* file_tagged(std::span<const FileLayout* const> files,
                                        std::string_view tag) {
  // The entries are followed without a check, so a list must not hold a null pointer. An empty
  // list goes straight to the null answer.
  for (const FileLayout* file : files) {
    // The first match wins, so a tag must occur only once in a list. The answer points to the
    // listed layout, not to a copy, and is not the caller's to free.
    if (holds(tag, file->tag)) return file;
  }
  // An unknown tag is an ordinary answer and not an exception, so a caller has to test for null
  // before using the layout.
  return nullptr;
}

}  // namespace vermalia
