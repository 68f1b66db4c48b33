// Tells the compliance officers by mail of unusual operations, and of how a run ended.
//
//   Notifier notifier(context, kScanNotices, recipients_of(parameters));
//   const std::string message = alert_message(customer, details);
//   notifier.send_alert(message);
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "suite/customer_records.h"
#include "suite/lookup.h"
#include "suite/system_records.h"
#include "tables/alert_records.h"

namespace vermalia::notices {

// Where the notices of the two monitors differ.
struct NoticeRules {
  enum class Completion {
    follows_last_alert,  // through the same server to the same recipient; to nobody before one
    to_last_recipient,   // of the parameters; with no recipient there, not even a copy is left
  };

  size_t body_length = 0;  // how much of the body's 332 characters is sent
  Completion completion;
};

constexpr NoticeRules kLoanMonitoringNotices{332, NoticeRules::Completion::follows_last_alert};
constexpr NoticeRules kScanNotices{320, NoticeRules::Completion::to_last_recipient};

// The addresses of either monitor's parameters that are not blank, in their order.
template <class Parameters>
std::vector<std::string> recipients_of(const Parameters& parameters) {
  std::vector<std::string> recipients;
  for (const auto address : Parameters::mail_recipients) {
    if (!is_blank(parameters[address])) recipients.emplace_back(parameters[address]);
  }
  return recipients;
}

// The notice log's record of an alert: the addresses of the parameters, as far as the record has
// room for them, and the message that the alert's notice carries.
template <class Notice, class Parameters>
Notice notice_record(const Context& context, const AlertKey& key, const Parameters& parameters,
                     std::string_view message) {
  Notice notice;
  notice.set(Notice::alert_key, key);
  for (size_t place = 0; place < Notice::notice_addresses.size(); ++place) {
    notice.set(Notice::notice_addresses[place], parameters[Parameters::mail_recipients[place]]);
  }
  notice.set(Notice::notice_text, message);
  notice.set(Notice::stamp, audit_stamp(context));
  return notice;
}

// "Operacion inusual cliente :", the customer's name in 35 characters, a blank, and `details`.
std::string alert_message(const CustomerRecord& customer, std::string_view details);

// One for each run, so that nothing goes to the recipient of an earlier one. No failure of the mail
// reaches the caller or the error flag.
class Notifier {
 public:
  Notifier(const Context& context, const NoticeRules& rules, std::vector<std::string> recipients);

  bool has_recipients() const { return !recipients_.empty(); }

  // To each recipient; to none when the institution's mail settings cannot be read.
  void send_alert(std::string_view message);
  // Quotes the common area's message text when the error flag is set. Only the first call sends.
  void send_completion();

 private:
  bool read_server();
  void send(std::string_view subject, std::string_view message) const;

  Context context_;
  NoticeRules rules_;
  std::vector<std::string> recipients_;
  Lookup<MailSettingsRecord> settings_;
  std::string server_;
  std::string recipient_;
  bool has_completed_ = false;
};

}  // namespace vermalia::notices
