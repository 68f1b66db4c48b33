#include "host/mailer/notice.h"

#include <array>
#include <random>
#include <utility>

#include "fields/text.h"

namespace qort {
namespace {

using namespace vermalia;

constexpr size_t kLongestEncodedText = 48;  // leaves room for a header's name and the markers
constexpr size_t kLongestPlainSubject = 900;
constexpr size_t kLongestBodyLine = 72;  // before its last character and the soft break

std::string* value_of(std::string_view option, Notice& notice) {
  if (option == "-s") return &notice.server;
  if (option == "-t") return &notice.recipient;
  if (option == "-f") return &notice.sender;
  if (option == "-a") return &notice.subject;
  return option == "-b" ? &notice.body : nullptr;
}

bool is_usable(std::string_view address) { return !address.empty() && !has_control_or(address); }

bool is_printable(char c) { return c >= ' ' && c <= '~'; }

std::string escaped(char c) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  const auto byte = static_cast<unsigned char>(c);
  return {'=', kHex[byte / 16], kHex[byte % 16]};
}

// As encoded words (RFC 2047), unless it is plain text that no reader would take for one.
std::string encode_subject(std::string subject) {
  blank_controls(subject);
  if (std::ranges::all_of(subject, is_printable) && subject.find("=?") == std::string::npos &&
      subject.size() <= kLongestPlainSubject) {
    return subject;
  }
  constexpr std::string_view kWordStart = "=?ISO-8859-1?Q?";
  std::string words;
  std::string text;
  for (const char c : subject) {
    if (text.size() >= kLongestEncodedText) {
      words += concat(kWordStart, std::exchange(text, {}), "?=\r\n ");
    }
    text += is_letter(c) || is_digit(c) ? std::string{c} : escaped(c);
  }
  return concat(words, kWordStart, text, "?=");
}

// Quoted-printable (RFC 2045).
std::string encode_body(std::string_view body) {
  std::string lines;
  std::string line;
  for (const char c : body) {
    if (line.size() > kLongestBodyLine) lines += concat(std::exchange(line, {}), "=\r\n");
    line += is_printable(c) && c != '=' ? std::string{c} : escaped(c);
  }
  return concat(lines, line, "\r\n");
}

std::string date_of(std::time_t moment) {
  std::tm local{};
  std::array<char, 40> text{};
  std::strftime(text.data(), text.size(), "%a, %d %b %Y %H:%M:%S %z", localtime_r(&moment, &local));
  return text.data();
}

std::string new_message_id(std::time_t now) {
  std::random_device random;
  return concat('<', std::to_string(now), '.', std::to_string(random()), '.',
                std::to_string(random()), "@bmail.invalid>");
}

std::string header(std::string_view name, std::string_view value) {
  return concat(name, ": ", value, "\r\n");
}

}  // namespace

std::optional<Notice> parse_options(std::span<const char* const> options) {
  Notice notice;
  for (size_t i = 0; i < options.size(); ++i) {
    const std::string_view option = options[i];
    if (option == "-h" || option == "-c") continue;
    std::string* const value = value_of(option, notice);
    if (!value || ++i == options.size()) return std::nullopt;
    *value = trim(options[i]);
  }
  if (!is_usable(notice.server) || !is_usable(notice.recipient) || !is_usable(notice.sender)) {
    return std::nullopt;
  }
  return notice;
}

std::string compose_message(const Notice& notice, std::time_t now) {
  return concat(
      header("Date", date_of(now)), header("From", notice.sender), header("To", notice.recipient),
      header("Subject", encode_subject(notice.subject)), header("Message-ID", new_message_id(now)),
      header("MIME-Version", "1.0"), header("Content-Type", "text/plain; charset=ISO-8859-1"),
      header("Content-Transfer-Encoding", "quoted-printable"), "\r\n", encode_body(notice.body));
}

}  // namespace qort
