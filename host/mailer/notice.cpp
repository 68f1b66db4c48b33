#include "host/mailer/notice.h"

#include <array>
#include <random>
#include <utility>

#include "fields/text.h"

namespace qort {
namespace {

using namespace vermalia;

constexpr std::string_view kUsage =
    "usage: bmail -s SERVER -t RECIPIENT -f SENDER [-h] -a SUBJECT -b BODY [-c]";
constexpr size_t kLongestLine = 78;         // RFC 5322 asks for no longer line, where it can be had
constexpr size_t kLongestLineAtAll = 998;   // and allows none longer
constexpr size_t kLongestEncodedText = 48;  // leaves room for a header's name and the markers
constexpr std::string_view kWordStart = "=?ISO-8859-1?";
constexpr size_t kLongestPlainSubject = 900;
constexpr size_t kLongestBodyLine = 72;  // before its last character and the soft break

// The options' values, as given.
struct Options {
  std::string server, recipient, sender, subject, body;
};

std::string* value_of(std::string_view option, Options& given) {
  if (option == "-s") return &given.server;
  if (option == "-t") return &given.recipient;
  if (option == "-f") return &given.sender;
  if (option == "-a") return &given.subject;
  return option == "-b" ? &given.body : nullptr;
}

bool read_options(std::span<const char* const> options, Options& given) {
  for (size_t i = 0; i < options.size(); ++i) {
    const std::string_view option = options[i];
    if (option == "-h" || option == "-c") continue;
    std::string* const value = value_of(option, given);
    if (!value || ++i == options.size()) return false;
    *value = trim(options[i]);
  }
  return !given.server.empty() && !has_control_or(given.server);
}

bool is_printable(char c) { return c >= ' ' && c <= '~'; }

// Plain text that no reader would take for encoded words.
bool is_plain(std::string_view text) {
  return std::ranges::all_of(text, is_printable) && text.find("=?") == std::string_view::npos;
}

std::string escaped(char c) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  const auto byte = static_cast<unsigned char>(c);
  return {'=', kHex[byte / 16], kHex[byte % 16]};
}

// Encoded words (RFC 2047) in Q, where only letters and digits stand as they are, so that the
// words may stand in a phrase as well as in unstructured text.
bool stands_as_is(char c) { return is_letter(c) || is_digit(c); }

std::string q_encoded(char c) { return stands_as_is(c) ? std::string{c} : escaped(c); }

// Unstructured text as encoded words in Q, folded between them.
std::string encoded_words(std::string_view text) {
  std::string words;
  std::string word;
  for (const char c : text) {
    if (word.size() >= kLongestEncodedText) {
      words += concat(kWordStart, "Q?", std::exchange(word, {}), "?=\r\n ");
    }
    word += q_encoded(c);
  }
  return concat(words, kWordStart, "Q?", word, "?=");
}

std::string base64(std::string_view bytes) {
  constexpr std::string_view kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (size_t at = 0; at < bytes.size(); at += 3) {
    const size_t count = std::min<size_t>(3, bytes.size() - at);
    uint32_t group = 0;
    for (size_t i = 0; i < 3; ++i) {
      group = group << 8 | (i < count ? static_cast<unsigned char>(bytes[at + i]) : 0U);
    }
    for (size_t i = 0; i < 4; ++i) {
      text += i <= count ? kDigits[group >> (18 - 6 * i) & 63] : '=';
    }
  }
  return text;
}

size_t base64_size(size_t bytes) { return (bytes + 2) / 3 * 4; }

// All of `text` as one encoded word, in Q or in B, whichever is shorter.
std::string encoded_word(std::string_view text) {
  std::string q;
  for (const char c : text) q += q_encoded(c);
  if (q.size() <= base64_size(text.size())) return concat(kWordStart, "Q?", q, "?=");
  return concat(kWordStart, "B?", base64(text), "?=");
}

// How much of the start of `run` goes into one encoded word of at most `longest` characters: all
// of it where it fits, otherwise its words up to a blank. The blank stays in the word, since a
// reader that follows RFC 2047 drops the one between two encoded words. Only a word that is too
// long alone is cut within.
size_t fitting(std::string_view run, size_t longest) {
  constexpr size_t kMarkers = kWordStart.size() + 4;  // "Q?" or "B?", and "?="
  size_t q_size = 0;
  size_t fit = 0;
  size_t words = 0;
  for (; fit < run.size(); ++fit) {
    q_size += stands_as_is(run[fit]) ? 1 : 3;
    if (kMarkers + std::min(q_size, base64_size(fit + 1)) > longest) break;
    if (run[fit] == ' ') words = fit + 1;
  }
  if (fit == run.size()) return fit;
  return words > 0 ? words : std::max<size_t>(fit, 1);
}

std::string encode_subject(std::string subject) {
  blank_controls(subject);
  const bool is_short = subject.size() <= kLongestPlainSubject;
  return is_short && is_plain(subject) ? subject : encoded_words(subject);
}

std::string quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

bool is_atom(std::string_view word) {
  return !word.empty() && std::ranges::all_of(word, is_atom_character) &&
         word.find("=?") == std::string_view::npos;
}

// Adds `token` to `phrase` after a blank, or after a fold where the line has no room for it.
// `line` is the length of the phrase's last line.
void add_folded(std::string& phrase, size_t& line, std::string_view token) {
  const size_t first_line = std::min(token.find('\r'), token.size());
  if (!phrase.empty()) {
    const bool has_room = line + 1 + first_line <= kLongestLine;
    phrase += has_room ? " " : "\r\n ";
    line = has_room ? line + 1 : 1;
  }
  phrase += token;
  const size_t fold = token.rfind('\n');
  line = fold == std::string_view::npos ? line + token.size() : token.size() - fold - 1;
}

// The atoms of a display name as they stand, and each run of its other words as one encoded word,
// with the line folded only between words. Readers differ on the blank between two encoded words:
// one that follows RFC 2047 drops it, others keep it and so read one blank more where a run is cut.
// So a run is cut only where its word would make a line longer than any may be.
std::string folded_phrase(std::string_view name, size_t lead) {
  std::string phrase;
  size_t line = lead;
  std::string run;
  const auto end_run = [&] {
    for (std::string_view rest = run; !rest.empty();) {
      const size_t fit = fitting(rest, kLongestLineAtAll - lead);
      add_folded(phrase, line, encoded_word(rest.substr(0, fit)));
      rest.remove_prefix(fit);
    }
    run.clear();
  };
  for (std::string_view rest = name; !rest.empty();) {
    const std::string_view word = rest.substr(0, rest.find(' '));
    rest.remove_prefix(std::min(word.size() + 1, rest.size()));
    if (word.empty()) continue;
    if (is_atom(word)) {
      end_run();
      add_folded(phrase, line, word);
    } else {
      run += run.empty() ? std::string(word) : concat(' ', word);
    }
  }
  end_run();
  return phrase;
}

// A display name as a phrase (RFC 5322): as it stands when it is made of atoms, otherwise quoted,
// and folded, with encoded words, when it holds a byte above 127 or would make its line too long
// after `lead` characters.
std::string phrase_of(std::string_view name, size_t lead) {
  const bool is_atoms =
      std::ranges::all_of(name, [](char c) { return c == ' ' || is_atom_character(c); });
  std::string phrase = is_atoms ? std::string(name) : quoted(name);
  return is_plain(name) && lead + phrase.size() <= kLongestLine ? phrase
                                                                : folded_phrase(name, lead);
}

// Quoted-printable (RFC 2045). A mailbox file would turn a line that begins with "From " into
// ">From ", so its "F" is encoded.
std::string encode_body(std::string_view body) {
  std::string lines;
  std::string line;
  for (size_t at = 0; at < body.size(); ++at) {
    if (line.size() > kLongestBodyLine) lines += concat(std::exchange(line, {}), "=\r\n");
    const char c = body[at];
    const bool opens_from = line.empty() && body.substr(at).starts_with("From ");
    line += is_printable(c) && c != '=' && !opens_from ? std::string{c} : escaped(c);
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

// The address goes on a line of its own when the display name's line has no room for it.
std::string address_header(std::string_view name, const Address& address) {
  if (address.display_name.empty()) return header(name, address.mailbox);
  const size_t lead = name.size() + 2;
  const std::string phrase = phrase_of(address.display_name, lead);
  const std::string angle_address = concat('<', address.mailbox, '>');
  const size_t fold = phrase.rfind('\n');
  const size_t last_line =
      fold == std::string::npos ? lead + phrase.size() : phrase.size() - fold - 1;
  const bool has_room = last_line + 1 + angle_address.size() <= kLongestLine;
  return header(name, concat(phrase, has_room ? " " : "\r\n ", angle_address));
}

}  // namespace

std::optional<Notice> parse_options(std::span<const char* const> options, std::string& problem) {
  Options given;
  if (!read_options(options, given)) {
    problem = kUsage;
    return std::nullopt;
  }
  auto recipient = parse_address(given.recipient);
  auto sender = parse_address(given.sender);
  if (!recipient || !sender) {
    problem = recipient ? not_one_address("the sender (-f)", given.sender)
                        : not_one_address("the recipient (-t)", given.recipient);
    return std::nullopt;
  }
  return Notice{.server = std::move(given.server),
                .recipient = std::move(*recipient),
                .sender = std::move(*sender),
                .subject = std::move(given.subject),
                .body = std::move(given.body)};
}

std::string compose_message(const Notice& notice, std::time_t now) {
  return concat(
      header("Date", date_of(now)), address_header("From", notice.sender),
      address_header("To", notice.recipient), header("Subject", encode_subject(notice.subject)),
      header("Message-ID", new_message_id(now)), header("MIME-Version", "1.0"),
      header("Content-Type", "text/plain; charset=ISO-8859-1"),
      header("Content-Transfer-Encoding", "quoted-printable"), "\r\n", encode_body(notice.body));
}

}  // namespace qort
