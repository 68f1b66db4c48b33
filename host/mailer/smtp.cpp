#include <curl/curl.h>

#include <memory>

#include "fields/text.h"
#include "host/mailer/delivery.h"

namespace qort {
namespace {

using namespace vermalia;

constexpr long kTimeLimitInSeconds = 25;

// Anything else could turn the server's name into another part of a URL.
bool belongs_in_server_name(char c) {
  return is_letter(c) || is_digit(c) ||
         std::string_view(".-_:[]").find(c) != std::string_view::npos;
}

// The mailbox alone, so that nothing after it can pass for a parameter of the SMTP command.
std::string envelope_address(std::string_view address) {
  address.remove_prefix(address.rfind('<') + 1);
  return concat('<', address.substr(0, address.find('>')), '>');
}

size_t feed(char* buffer, size_t size, size_t count, void* unsent) {
  auto& rest = *static_cast<std::string_view*>(unsent);
  const size_t length = rest.copy(buffer, size * count);
  rest.remove_prefix(length);
  return length;
}

}  // namespace

std::optional<std::string> send_by_smtp(const Notice& notice, std::string_view message) {
  if (!std::ranges::all_of(notice.server, belongs_in_server_name)) {
    return concat('"', notice.server, "\" is not the name of a server");
  }
  const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipients(
      curl_slist_append(nullptr, envelope_address(notice.recipient).c_str()), curl_slist_free_all);
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> transfer(curl_easy_init(),
                                                                     curl_easy_cleanup);
  if (!recipients || !transfer) return "out of memory";

  CURL* const curl = transfer.get();
  curl_easy_setopt(curl, CURLOPT_URL, concat("smtp://", notice.server).c_str());
  curl_easy_setopt(curl, CURLOPT_PROXY, "");
  curl_easy_setopt(curl, CURLOPT_MAIL_FROM, envelope_address(notice.sender).c_str());
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients.get());
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, feed);
  curl_easy_setopt(curl, CURLOPT_READDATA, &message);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTimeLimitInSeconds);
  const CURLcode outcome = curl_easy_perform(curl);
  if (outcome == CURLE_OK) return std::nullopt;
  return concat(notice.server, ": ", curl_easy_strerror(outcome));
}

}  // namespace qort
