/* Vermalia, the money-laundering-prevention module of the QORT suite.
 *
 * Every program takes its arguments by reference, the suite's common area (250542 bytes) first,
 * and runs to its end in the caller's thread. Texts are blank-padded and have no terminator;
 * numbers are display digits unless said otherwise; binary numbers are little-endian. A program
 * gives its outcome in its arguments. Its return value is negative only when the call could not
 * be carried out (see platform.h). One thread at a time may use the library.
 *
 * The number after an argument's name is its least size in bytes. An unused argument may be null.
 */
#ifndef VERMALIA_VERMALIA_H
#define VERMALIA_VERMALIA_H

#include <stddef.h>

#include "vermalia/platform.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- The run unit ---------------------------------------------------------------------------- */

/* Starts a run unit on a copy of `platform`, in place of any earlier one. Answers 0 on success. */
VERMALIA_API int vermalia_attach(const vermalia_platform* platform);
/* Drops the run unit, and with it every program's lasting state. */
VERMALIA_API void vermalia_detach(void);

/* Calls a program of the library by name, in any case, after checking its arguments' sizes. */
VERMALIA_API int vermalia_call(const char* name, const vermalia_arg* args, size_t count);
/* Drops one program's lasting state. A table program forgets its open file without closing it. */
VERMALIA_API void vermalia_release(const char* name);

/* ---- Table programs --------------------------------------------------------------------------
 *
 *   operation   5  "00001" close, "00002" insert, "00003" update, "00004" delete, "00005" get
 *                  equal, "00006" next, "00007" previous, "00008" greater, "00009" greater or
 *                  equal, "00012" first, "00013" last. The file is opened on first use.
 *   record         As long as said below. It leads with the value of key 0, and of any other key
 *                  that has no buffer; where the two share it, a record that is read wins.
 *   key_n          The value of key n, its segments end to end. A key buffer is touched only when
 *                  its key is used, and must then hold the whole key: the sizes below always do.
 *   status      7  "0000000" done, "0000003" no file, "0000004" no such key, "0000005" duplicate,
 *                  "0000009" end of file. Anything else is a failure that has been reported.
 *                  A close leaves it as it is.
 *   key_number  4  On a close, "9999" also deletes the file of a table marked deletable.
 *   open_mode   3  "000" creates a missing file; "00q" does not; "00r" is read-only. OVRMA01A and
 *                  the tables on the table server create theirs in any mode.
 *
 * Every call leaves "00002", "0000" and "000" in operation, key_number and open_mode: set all three
 * before each call. */
/* clang-format off */

/* Registrations of cash transactions. Record 2312; key buffers 24, 24, 24, 97, 33, 103. */
VERMALIA_API int OVRMA01(void* common_area, void* operation, void* record,
                         void* key_1, void* key_2, void* key_3,
                         void* key_4, void* key_5, void* key_6,
                         void* status, void* key_number, void* open_mode);
/* The user's copy of them, until they are transferred.
 * Record 2312; key buffers 24, 24, 24, 97, 33, 103; deletable. */
VERMALIA_API int OVRMA01A(void* common_area, void* operation, void* record,
                          void* key_1, void* key_2, void* key_3,
                          void* key_4, void* key_5, void* key_6,
                          void* status, void* key_number, void* open_mode);
/* Thresholds for registering cash transactions. Record 171. */
VERMALIA_API int OVRMA02(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);
/* Persons exempt from registration. Record 125. */
VERMALIA_API int OVRMA03(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);
/* Counters of printed forms. Record 52. */
VERMALIA_API int OVRMA05(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);
/* Locality codes. Record 132; key buffers 20, 84. */
VERMALIA_API int OVRMA06(void* common_area, void* operation, void* record,
                         void* key_1, void* key_2,
                         void* status, void* key_number, void* open_mode);
/* Loan-class codes. Record 73; key buffer 9. */
VERMALIA_API int OVRMA07(void* common_area, void* operation, void* record,
                         void* key_1,
                         void* status, void* key_number, void* open_mode);
/* Payment-form codes. Record 76; key buffer 9. */
VERMALIA_API int OVRMA08(void* common_area, void* operation, void* record,
                         void* key_1,
                         void* status, void* key_number, void* open_mode);
/* Currency codes. Record 73; key buffer 9. */
VERMALIA_API int OVRMA09(void* common_area, void* operation, void* record,
                         void* key_1,
                         void* status, void* key_number, void* open_mode);
/* Economic-activity codes. Record 271; key buffer 11; deletable. */
VERMALIA_API int OVRMA10(void* common_area, void* operation, void* record,
                         void* key_1,
                         void* status, void* key_number, void* open_mode);
/* For the screens. Record 70; deletable. */
VERMALIA_API int OVRMA11(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);
/* Operation types that are registered. Record 71; key buffer 9. */
VERMALIA_API int OVRMA12(void* common_area, void* operation, void* record,
                         void* key_1,
                         void* status, void* key_number, void* open_mode);
/* Types of funds. Record 70; key buffer 9. */
VERMALIA_API int OVRMA13(void* common_area, void* operation, void* record,
                         void* key_1,
                         void* status, void* key_number, void* open_mode);
/* Currency translations. Record 73; key buffer 9. */
VERMALIA_API int OVRMA14(void* common_area, void* operation, void* record,
                         void* key_1,
                         void* status, void* key_number, void* open_mode);
/* Occupations. Record 118; key buffer 84. */
VERMALIA_API int OVRMA15(void* common_area, void* operation, void* record,
                         void* key_1,
                         void* status, void* key_number, void* open_mode);
/* Factors of the relevant-operation thresholds. Record 42: institution 4, currency 3, day 8, then
 * the factor in 13 packed digits, 6 of them decimals. */
VERMALIA_API int OVRMA16(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);
/* The file of OVRMA41, with a position of its own. Record 304; deletable. */
VERMALIA_API int OVRMA17(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);
/* Parameters of the loan monitoring. Record 272; deletable. */
VERMALIA_API int OVRMA18(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);
/* Alert counter. Record 40; deletable. */
VERMALIA_API int OVRMA19(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);
/* Alert headers. Record 4118; key buffers 47, 25, 55; deletable. */
VERMALIA_API int OVRMA20(void* common_area, void* operation, void* record,
                         void* key_1, void* key_2, void* key_3,
                         void* status, void* key_number, void* open_mode);
/* Alerts. Record 163; deletable. */
VERMALIA_API int OVRMA21(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);
/* Alert notices. Record 450; deletable. */
VERMALIA_API int OVRMA22(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);
/* For the screens. Record 403; deletable. */
VERMALIA_API int OVRMA23(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);
/* Alert detail lines. Record 257; deletable. */
VERMALIA_API int OVRMA24(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);
/* For the screens. Record 290; deletable. */
VERMALIA_API int OVRMA25(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);
/* For the screens. Record 40; deletable. */
VERMALIA_API int OVRMA26(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);
/* Parameters of the risk scoring. Record 1760; deletable. */
VERMALIA_API int OVRMA27(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);
/* For the screens. Record 33; deletable. */
VERMALIA_API int OVRMA28(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);
/* Customers' risk scores. Record 477; deletable. */
VERMALIA_API int OVRMA29(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);
/* Currencies. Record 56; key buffer 24. */
VERMALIA_API int OVRMA30(void* common_area, void* operation, void* record,
                         void* key_1,
                         void* status, void* key_number, void* open_mode);
/* Exclusion list; key 1 lies in place, at offset 36. Record 1180; deletable. */
VERMALIA_API int OVRMA31(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);
/* Institution switches. Record 28; deletable. */
VERMALIA_API int OVRMA32(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);
/* For the screens. Record 118; key buffers 84, 11. */
VERMALIA_API int OVRMA33(void* common_area, void* operation, void* record,
                         void* key_1, void* key_2,
                         void* status, void* key_number, void* open_mode);
/* For the screens. Record 981; key buffers 32, unused. */
VERMALIA_API int OVRMA34(void* common_area, void* operation, void* record,
                         void* key_1, void* key_2,
                         void* status, void* key_number, void* open_mode);
/* For the screens. Record 1156; key buffer 16. */
VERMALIA_API int OVRMA35(void* common_area, void* operation, void* record,
                         void* key_1,
                         void* status, void* key_number, void* open_mode);
/* Entries that add up to a customer's profile. Record 304; deletable. */
VERMALIA_API int OVRMA36(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);
/* For the screens. Record 845; deletable. */
VERMALIA_API int OVRMA38(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);
/* For the screens. Record 240; deletable. */
VERMALIA_API int OVRMA39(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);
/* For the screens. Record 132; key buffers 20, 84. */
VERMALIA_API int OVRMA40(void* common_area, void* operation, void* record,
                         void* key_1, void* key_2,
                         void* status, void* key_number, void* open_mode);
/* Customer profiles. Record 304; deletable. */
VERMALIA_API int OVRMA41(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);
/* Parameters of the periodic scan. Record 557; deletable. */
VERMALIA_API int OVRMA42(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);
/* For the screens. Record 304; deletable. */
VERMALIA_API int OVRMA43(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);
/* Case detail lines. Record 426; deletable. */
VERMALIA_API int OVRMA44(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);
/* Case counter. Record 40; deletable. */
VERMALIA_API int OVRMA45(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);
/* The file of OVRMA20, with a position of its own. Record 4118; key buffers 47, 25, 55; deletable. */
VERMALIA_API int OVRMA46(void* common_area, void* operation, void* record,
                         void* key_1, void* key_2, void* key_3,
                         void* status, void* key_number, void* open_mode);
/* Alerts of the cases. Record 163; deletable. */
VERMALIA_API int OVRMA47(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);
/* The file of OVRMA22, with a position of its own. Record 450; deletable. */
VERMALIA_API int OVRMA48(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);
/* The file of OVRMA31, with a position of its own. Record 1180; deletable. */
VERMALIA_API int OVRMA49(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);
/* The file of OVRMA32, with a position of its own. Record 28; deletable. */
VERMALIA_API int OVRMA50(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);
/* For the screens. Record 131; key buffer 110; deletable. */
VERMALIA_API int OVRMA51(void* common_area, void* operation, void* record,
                         void* key_1,
                         void* status, void* key_number, void* open_mode);
/* For the screens. Record 31; deletable. */
VERMALIA_API int OVRMA52(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);
/* For the screens. Record 40; deletable. */
VERMALIA_API int OVRMA53(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);
/* Cases. Record 4258; key buffers 47, 21, 55; deletable. */
VERMALIA_API int OVRMA54(void* common_area, void* operation, void* record,
                         void* key_1, void* key_2, void* key_3,
                         void* status, void* key_number, void* open_mode);
/* Case notices. Record 610; deletable. */
VERMALIA_API int OVRMA56(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);
/* For the screens, on the table server. Record 70; key buffer 44. */
VERMALIA_API int OVRMA59(void* common_area, void* operation, void* record,
                         void* key_1,
                         void* status, void* key_number, void* open_mode);
/* Origins of funds. Record 111; key buffer 84. */
VERMALIA_API int OVRMA60(void* common_area, void* operation, void* record,
                         void* key_1,
                         void* status, void* key_number, void* open_mode);
/* Person types. Record 112; key buffer 84. */
VERMALIA_API int OVRMA61(void* common_area, void* operation, void* record,
                         void* key_1,
                         void* status, void* key_number, void* open_mode);
/* For the screens. Record 111; key buffer 84. */
VERMALIA_API int OVRMA62(void* common_area, void* operation, void* record,
                         void* key_1,
                         void* status, void* key_number, void* open_mode);
/* For the screens. Record 31. */
VERMALIA_API int OVRMA63(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);
/* For the screens. Record 107. */
VERMALIA_API int OVRMA64(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);
/* For the screens, on the table server. Record 185; key buffer 54. */
VERMALIA_API int OVRMA65(void* common_area, void* operation, void* record,
                         void* key_1,
                         void* status, void* key_number, void* open_mode);
/* Person register, on the table server. Record 645. */
VERMALIA_API int OVRMA66(void* common_area, void* operation, void* record,
                         void* status, void* key_number, void* open_mode);

/* clang-format on */

/* ---- File creation --------------------------------------------------------------------------- */

/* Creates the file of one of the module's tags, with that tag's keys.
 *   caller_name 8, tag 8, path 42, record_length and page_size 2 each, binary;
 *   result 2: "00" created, or the tag has no file; "09" failed, and reported. */
VERMALIA_API int OVRMR01(void* common_area, void* caller_name, void* tag, void* path,
                         void* record_length, void* page_size, void* result);

/* ---- Registration of cash transactions ------------------------------------------------------- */

/* Registers one cash transaction: OVRMR02 in full, OVRMR02A in the reduced form, which also keeps
 * the beneficiary's monthly total. A registration whose amount is zero is only initialised.
 *   movement 492, operation_type 67, currency 31, registration 2312; the beneficiary's
 *   document_type 2, document_number 18, and first_surname, second_surname, given_names and
 *   address 40 each; account 28; threshold_group 5;
 *   mode 2: "90" prints the declaration and stores, "91" only prints, any other evaluates;
 *   result 2: "00" nothing is left to do; "01" complete the record and call with "90";
 *   "99" after every printing, and after a failure. */
VERMALIA_API int OVRMR02(void* common_area, void* movement, void* operation_type, void* currency,
                         void* registration, void* document_type, void* document_number,
                         void* first_surname, void* second_surname, void* given_names,
                         void* address, void* account, void* result, void* mode,
                         void* threshold_group);
VERMALIA_API int OVRMR02A(void* common_area, void* movement, void* operation_type, void* currency,
                          void* registration, void* document_type, void* document_number,
                          void* first_surname, void* second_surname, void* given_names,
                          void* address, void* account, void* result, void* mode,
                          void* threshold_group);

/* Stores a registration as it is given, and prints its register form unless it was stored before.
 *   movement 486, operation_type 34, currency 30, registration 2312, account 28;
 *   result 2: "00" for a movement that is not to be registered, otherwise "99". */
VERMALIA_API int OVRMR05(void* common_area, void* movement, void* operation_type, void* currency,
                         void* registration, void* account, void* result);

/* Completes one participant from the person register, or from another with the same document.
 *   registration 2312, selector 32: "1" the performer, "2" the orderer, "3" the beneficiary. */
VERMALIA_API int OVRMR15(void* common_area, void* registration, void* selector);

/* ---- Transfer of registrations --------------------------------------------------------------- */

/* Moves the registrations of the user's station copy, or those of a savings account's copy, into
 * the registration file, stamped; registers the co-holders and keeps the person register.
 * A failure goes to the error reporter, and leaves what was not stored for the next call.
 *   operation 84: type code at 0 (5), transaction number at 11 (6), and the savings account's
 *   serial number at 61 (7), product at 68 (2), currency at 71 (3), office at 75 (3) and check
 *   digit at 83. */
VERMALIA_API int OVRMR03R(void* common_area, void* operation);

/* The reduced transfer: stores the registrations as they are, and nothing besides.
 *   operation 5: the type code. */
VERMALIA_API int OVRMR03RA(void* common_area, void* operation);

/* ---- Loan-movement monitoring ---------------------------------------------------------------- */

/* Raises an alert, and mails a notice, for each unusual operation among the loan movements.
 *   period_start and period_end 8 each, YYYYMMDD; run_mode 1: "R" takes only the movements of
 *   movement_key 47, anything else those of the period. A failure sets the error flag. */
VERMALIA_API int OVRMR07(void* common_area, void* period_start, void* period_end, void* run_mode,
                         void* movement_key);

/* ---- Periodic scan --------------------------------------------------------------------------- */

/* Records a case for each unusual operation of the period, and mails the compliance officers.
 * Pass the error flag as "0"; it comes back "1", with the cause in the message text, when a
 * failure cut the scan short.
 *   first_day and last_day 8 each, YYYYMMDD: both may come back changed;
 *   mode 1: "R" collects no movements, anything else scans. */
VERMALIA_API int OVRMR14(void* common_area, void* first_day, void* last_day, void* mode,
                         void* unused);

/* ---- Customer risk scoring ------------------------------------------------------------------- */

/* Each of the three stores its scores through OVRMA29 and logs them, all in one transaction. An
 * institution that is not set up gets message 000110518 or 000110519. A run that is cut short
 * leaves "1" in the error flag. */

/* Under integration version "00" the same as OVRMR08A. Otherwise it gives every customer of the
 * institution the eight older scores. */
VERMALIA_API int OVRMR08(void* common_area);
/* Scores the fifteen factors of every active customer of the institution. */
VERMALIA_API int OVRMR08A(void* common_area);
/* Scores the fifteen factors of one customer.
 *   customer 894: a record of OKTUA01, only read. */
VERMALIA_API int OVRMR08AI(void* common_area, void* customer);

/* ---- Report files for the authority ---------------------------------------------------------- */

/* Each writes into \qort\exportar on the common area's drive, and shows a failure as a message. */

/* Writes a period's relevant loan operations into an indexed work file, which stays.
 *   parameters 50; from, to and period 8 each, YYYYMMDD;
 *   work_file_name and final_file_name 42 each, returned. The final file is only named. */
VERMALIA_API int OVRMR06(void* common_area, void* parameters, void* from, void* to, void* period,
                         void* work_file_name, void* final_file_name);

/* Writes the report of a period's relevant loan operations (type "1").
 *   parameters 30; from, to and period 8 each, YYYYMMDD. */
VERMALIA_API int OVRMR11(void* common_area, void* parameters, void* from, void* to, void* period);

/* Writes the working date's report of one unusual operation (type "2").
 *   parameters 30, alert_header 69: the start of a record of OVRMA20. */
VERMALIA_API int OVRMR09(void* common_area, void* parameters, void* alert_header, void* unused_1,
                         void* unused_2, void* unused_3);

/* Writes the report of one suspicious case (type "3").
 *   parameters 30, case_record 4097, period 8: YYYYMMDD. */
VERMALIA_API int OVRMR10(void* common_area, void* parameters, void* case_record, void* unused_1,
                         void* unused_2, void* period);

/* The same from a record of OVRMA34.
 *   parameters 30, case_record 981, period 8: YYYYMMDD. */
VERMALIA_API int OVRMR12(void* common_area, void* parameters, void* case_record, void* unused_1,
                         void* unused_2, void* period);

/* ---- Cash-operations register and capture-system files --------------------------------------- */

/* Prints the register of a period's cash operations into a text file and into the print spool.
 * Both names reach the same program.
 *   first_day and last_day 8 each, DDMMYYYY. */
VERMALIA_API int OVRMT02A(void* common_area, void* first_day, void* last_day);
VERMALIA_API int OVRMT02(void* common_area, void* first_day, void* last_day);

/* Write a period's operations file and participants file for the authority's capture system:
 * OVRMT28A of every registration, OVRMT51A of those that a customer's thresholds ask for.
 *   first_day and last_day 8 each, DDMMYYYY;
 *   operations_name and participants_name 57 each, returned: the paths of the two files. After a
 *   failure there are no such files. */
VERMALIA_API int OVRMT28A(void* common_area, void* first_day, void* last_day, void* operations_name,
                          void* participants_name);
VERMALIA_API int OVRMT51A(void* common_area, void* first_day, void* last_day, void* operations_name,
                          void* participants_name);

#ifdef __cplusplus
}
#endif

#endif
