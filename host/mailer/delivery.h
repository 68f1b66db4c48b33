// The two ways a message leaves, and what becomes of one that does not.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "host/files/root_folder.h"
#include "host/mailer/notice.h"

namespace qort {

enum class Delivery { outbox, smtp };

// bmail's exit code once it has said on standard error what became of the notice that it did not
// send. Any other way that it fails, as when the system cannot start it (127), says nothing of the
// notice, so whoever ran it must keep it.
constexpr int kToldWhatBecameOfTheNotice = 1;
// Its exit code when it has failed, and its line could not be written either.
constexpr int kToldNothing = 2;

// The environment variable that holds the way of delivery.
constexpr char kDeliverySetting[] = "QORT_MAIL_DELIVERY";

// The setting QORT_MAIL_DELIVERY: "outbox", also when it is not set or empty, or "smtp", exactly.
// Nothing, and the reason in `problem`, for any other value.
std::optional<Delivery> delivery_setting(std::string& problem);
// The value of the setting that says `delivery`.
std::string_view setting_for(Delivery delivery);

// As the next numbered .eml file in the folder "outbox" beneath `root`, synced with its folder.
// Gives the file's place, or nothing and what went wrong in `problem`, naming the file and why.
std::optional<std::filesystem::path> put_in_outbox(const RootFolder& root, std::string_view message,
                                                   std::string& problem);

// Keeps `message`, the notice as composed, in the outbox all the same, so that nothing is lost and
// it can be sent again. Gives the line that tells of it: the notice's subject and recipient, the
// `failure`, and where it was kept.
std::string not_sent(const RootFolder& root, const Notice& notice, std::string_view failure,
                     std::string_view message);

// The line that tells of a notice that is not kept in the outbox, as `problem` says, though it was
// to be.
std::string not_kept(const Notice& notice, std::string_view problem);

// The same for a notice that may have gone out all the same, since nothing tells what became of it
// after `failure`: the line says so, so that nobody sends it twice without looking.
std::string may_have_gone_out(const RootFolder& root, const Notice& notice,
                              std::string_view failure, std::string_view message);

// To the notice's server: a host name or an address, with a port after ":" if it is not 25.
// Nothing once the server has taken the message, otherwise what went wrong, with the server's own
// reply where it gave one.
std::optional<std::string> send_by_smtp(const Notice& notice, std::string_view message);

}  // namespace qort
