/*
 * Composes the alert and completion notices and hands each to `send_mail`, one mail for each
 * recipient. The server and recipient used last stay in the object, and a completion may reuse
 * them, so the order of calls decides where it goes. The body is laid out in fixed columns first,
 * then cut to the rules' length and its blanks shortened.
 */
#include "monitoring/notices/notifier.h"

#include <utility>

#include "monitoring/notices/mailer.h"
#include "schema/suite_tables.h"

namespace vermalia::notices {
namespace {

constexpr std::string_view kAlertSubject = "Operacion Inusual";
constexpr std::string_view kCompletionSubject =
    "Confirmando la culminacion del procesamiento de su solicitud";

struct NoticeBodyText : Record<332> {
  static constexpr Text<0, 11> opening{};
  static constexpr Text<11, 100> process_title{};
  static constexpr Text<211, 11> before_message{};
  // The message starts at 222, so a body length of 320 leaves 98 of its 110 characters, and 332
  // leaves all.
  static constexpr Text<222, 110> notice_message{};
};

NoticeBodyText body_text(std::string_view process_title, std::string_view message) {
  NoticeBodyText body;
  body.set(NoticeBodyText::opening, "El proceso ");
  body.set(NoticeBodyText::process_title, process_title);
  body.set(NoticeBodyText::before_message, "solicitado ");
  body.set(NoticeBodyText::notice_message, message);
  return body;
}

// The first `length` characters, with every longer run of blanks shortened to three.
std::string compacted(std::string_view text, size_t length) {
  std::string compact;
  // `length` must not exceed the size of the text. A blank is dropped when three more follow it,
  // so of five blanks the last three stay. The look ahead goes past `length`: with blanks from 300
  // to 331 and a length of 320, none of them is kept.
  for (size_t i = 0; i < length; ++i) {
    if (!text.substr(i).starts_with("    ")) compact += text[i];
  }
  return compact;
}

}  // namespace

std::string alert_message(const CustomerRecord& customer, std::string_view details) {
  return concat("Operacion inusual cliente :", customer[CustomerRecord::name], ' ', details);
}

Notifier::Notifier(const Context& context, const NoticeRules& rules,
                   std::vector<std::string> recipients)
    : context_(context),
      rules_(rules),
      recipients_(std::move(recipients)),
      settings_(context, kMailSettings) {}

void Notifier::send_alert(std::string_view message) {
  if (!read_server()) return;
  for (const std::string& recipient : recipients_) {
    // Kept after the loop, as the address for a completion that follows the last alert.
    recipient_ = recipient;
    send(kAlertSubject, message);
  }
}

void Notifier::send_completion() {
  // Set before anything else, so a call that finds no recipient also uses up the one completion.
  if (std::exchange(has_completed_, true)) return;
  if (rules_.completion == NoticeRules::Completion::to_last_recipient) {
    if (!has_recipients()) return;
    // The answer is not needed: if the read fails, the mail goes on with the server known so far,
    // which may be blank.
    read_server();
    recipient_ = recipients_.back();
  }
  send(kCompletionSubject, context_.error_flagged() ? context_.common[CommonArea::message_text]
                                                    : "Termino satisfactoriamente");
}

bool Notifier::read_server() {
  const auto settings =
      unless_failed(settings_.find(context_.institution(), MailSettingsRecord::kWholeInstitution));
  if (settings) server_ = (*settings)[MailSettingsRecord::server_name];
  return settings.has_value();
}

void Notifier::send(std::string_view subject, std::string_view message) const {
  const NoticeBodyText text = body_text(context_.common[CommonArea::process_title], message);
  send_mail(context_, {server_, recipient_, subject, compacted(text.text(), rules_.body_length)});
}

}  // namespace vermalia::notices
