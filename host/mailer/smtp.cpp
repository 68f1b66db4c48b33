#include <curl/curl.h>
#include <sys/socket.h>

#include <memory>
#include <utility>

#include "fields/text.h"
#include "host/mailer/delivery.h"

namespace qort {
namespace {

using namespace vermalia;

// Below the host's limit for the mailer, so that bmail can still tell what became of the notice.
constexpr long kTimeLimitInSeconds = 25;

// Anything else could turn the server's name into another part of a URL.
bool belongs_in_server_name(char c) {
  return is_letter(c) || is_digit(c) ||
         std::string_view(".-_:[]").find(c) != std::string_view::npos;
}

// What the server has said, and how far the message has gone.
struct Conversation {
  std::string_view unsent;
  bool is_handed_over = false;  // all of the message has gone to curl
  // Once curl has said QUIT, which it may do before it answers, no reply tells of the notice.
  bool is_ending = false;
  std::string reply;  // the server's whole reply to curl's last command, as one line, if any
  std::string lines;  // those of a reply still coming

  // The reply's code once, and then the texts of its lines, each after a blank.
  void hear(std::string_view line) {
    if (is_ending) return;
    line = line.substr(0, line.find_first_of("\r\n"));
    const std::string_view code = line.substr(0, 3);
    const std::string_view text = line.substr(std::min<size_t>(4, line.size()));
    lines += lines.empty() ? concat(code, ' ', text) : concat(' ', text);
    const bool goes_on = line.size() > 3 && line[3] == '-';
    if (!goes_on) reply = std::exchange(lines, {});
  }
  void say(std::string_view command) {
    if (is_ending) return;
    is_ending = command.starts_with("QUIT");
    if (!is_ending) reply.clear();
  }
  bool was_refused() const { return reply.starts_with('4') || reply.starts_with('5'); }
  // All of the message went out after the server's "354", and it answered nothing more.
  bool may_have_been_taken() const { return is_handed_over && reply.starts_with("354"); }
};

size_t feed(char* buffer, size_t size, size_t count, void* conversation) {
  auto& talk = *static_cast<Conversation*>(conversation);
  const size_t length = talk.unsent.copy(buffer, size * count);
  talk.unsent.remove_prefix(length);
  if (length == 0) talk.is_handed_over = true;
  return length;
}

// curl shows the server's replies, a line at a time, and its own commands only to a debug
// function.
int listen(CURL* /*curl*/, curl_infotype type, char* data, size_t size, void* conversation) {
  auto& talk = *static_cast<Conversation*>(conversation);
  const std::string_view line(data, size);
  if (type == CURLINFO_HEADER_IN) talk.hear(line);
  if (type == CURLINFO_HEADER_OUT) talk.say(line);
  return 0;
}

// Once curl_easy_perform has answered, what became of the notice is settled: the server has
// answered the end of the message, or the notice has failed. Yet curl says QUIT as it closes the
// connection, and waits for the answer up to two minutes, on a handle of its own that no option
// here reaches. That would keep bmail past the host's limit with a notice that the server already
// holds. Shutting the connection for reading first lets the QUIT go out, as a server expects, and
// ends the wait for its answer at once.
void hang_up(CURL* curl) {
  curl_socket_t connection = CURL_SOCKET_BAD;
  if (curl_easy_getinfo(curl, CURLINFO_ACTIVESOCKET, &connection) == CURLE_OK &&
      connection != CURL_SOCKET_BAD) {
    shutdown(connection, SHUT_RD);
  }
}

std::string failure(const Notice& notice, const Conversation& talk, CURLcode outcome) {
  const std::string_view trouble = curl_easy_strerror(outcome);
  if (talk.may_have_been_taken()) {
    return concat(notice.server, " gave no answer to the end of the message (", trouble,
                  "), and may have taken the notice: look there before sending it again");
  }
  if (talk.was_refused()) return concat(notice.server, " answered \"", talk.reply, '"');
  if (!talk.reply.empty()) {
    return concat(notice.server, " answered \"", talk.reply, "\": ", trouble);
  }
  return concat(notice.server, ": ", trouble);
}

}  // namespace

std::optional<std::string> send_by_smtp(const Notice& notice, std::string_view message) {
  if (!std::ranges::all_of(notice.server, belongs_in_server_name)) {
    return concat('"', notice.server, "\" is not the name of a server");
  }
  // Declared before the transfer, which may still speak of them as it ends.
  Conversation talk{.unsent = message};
  const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipients(
      curl_slist_append(nullptr, concat('<', notice.recipient.mailbox, '>').c_str()),
      curl_slist_free_all);
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> transfer(curl_easy_init(),
                                                                     curl_easy_cleanup);
  if (!recipients || !transfer) return "out of memory";

  CURL* const curl = transfer.get();
  // curl greets the server with the URL's path. The sender's domain is a host name, so it needs no
  // escaping there.
  curl_easy_setopt(curl, CURLOPT_URL,
                   concat("smtp://", notice.server, '/', notice.sender.domain()).c_str());
  curl_easy_setopt(curl, CURLOPT_PROXY, "");
  curl_easy_setopt(curl, CURLOPT_MAIL_FROM, concat('<', notice.sender.mailbox, '>').c_str());
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients.get());
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, feed);
  curl_easy_setopt(curl, CURLOPT_READDATA, &talk);
  curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, listen);
  curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &talk);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTimeLimitInSeconds);
  const CURLcode outcome = curl_easy_perform(curl);
  hang_up(curl);
  if (outcome == CURLE_OK) return std::nullopt;
  return failure(notice, talk, outcome);
}

}  // namespace qort
