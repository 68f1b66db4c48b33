/*
 * Lays one mail out as a fixed-width command line, writes that line to a batch file, and then
 * starts the mailer with a list of arguments instead of the line. The subject and body in that
 * list are read back from the laid-out command, so they carry the same edits as the copy. Server,
 * recipient and sender come from the trimmed originals, neither cut to a field nor edited, and are
 * checked first. The copy is written before those checks, so one is attempted even for a mail that
 * is not handed over.
 */
#include "monitoring/notices/mailer.h"

#include <array>
#include <optional>
#include <string>

#include "frame/local_file.h"
#include "frame/services.h"
#include "monitoring/work_file_names.h"

namespace vermalia::notices {
namespace {

// Raw, since `\b` in a plain literal would be a backspace. Its 19 characters fit the 20 of
// `program`.
constexpr std::string_view kMailer = R"(\qort\cgi-bin\bmail)";
// The quote is among them because subject and body stand between quotes in the copy, where another
// quote would end them early.
constexpr std::string_view kShellCharacters = "\"&|<>;$%^`";
constexpr size_t kBatchLineLength = 900;

// The mailer's command as one line.
struct MailerCommand : Record<809> {
  static constexpr Text<0, 20> program{};
  static constexpr Text<24, 3> server_option{};
  static constexpr Text<27, 64> smtp_server{};
  static constexpr Text<92, 3> recipient_option{};
  static constexpr Text<95, 100> recipient{};
  static constexpr Text<196, 3> sender_option{};
  static constexpr Text<199, 28> sender{};
  static constexpr Text<233, 10> before_subject{};
  static constexpr Text<244, 213> subject{};
  static constexpr Text<457, 8> before_body{};
  static constexpr Text<466, 332> body{};
  static constexpr Text<798, 7> after_body{};
  static constexpr Char<805> terminator{};

  // All that stands between the quotes.
  static constexpr Text<243, 214> quoted_subject{};
  // Starts one byte before `body`: the opening quote is byte 464, byte 465 is set by no field of
  // the command, the body runs from 466 to 797, and `after_body` closes the quotes at 798.
  static constexpr Text<465, 333> quoted_body{};

  static MailerCommand fixed_parts() {
    MailerCommand command;
    command.set(program, kMailer);
    command.set(server_option, "-s");
    command.set(recipient_option, "-t");
    command.set(sender_option, "-f");
    command.set(before_subject, "-h   -a  \"");
    command.set(before_body, "\"  -b  \"");
    command.set(after_body, "\"  -c");
    command.set(terminator, '\0');
    return command;
  }
};

std::string without_shell_characters(std::string_view text) {
  std::string rest(text);
  std::erase_if(rest, [](const char& c) { return has_control_or({&c, 1}, kShellCharacters); });
  return rest;
}

MailerCommand command_for(const Mail& mail, std::string_view sender) {
  auto command = MailerCommand::fixed_parts();
  // Blanks only the bytes of the field just set, so the quotes in the fixed parts stay.
  const auto put = [&](auto field, std::string_view text) {
    command.set(field, text);
    replace_control_or(command.bytes(field), kShellCharacters, ' ');
  };
  put(MailerCommand::smtp_server, mail.server);
  put(MailerCommand::recipient, mail.recipient);
  put(MailerCommand::sender, sender);
  put(MailerCommand::subject, mail.subject);
  // Taken out before the field is filled, so `a&b` becomes `ab` in the body but `a b` in the
  // subject, and what is left moves up.
  put(MailerCommand::body, without_shell_characters(mail.body));
  return command;
}

void leave_copy(const Context& context, const MailerCommand& command) {
  LocalFile batch(context.unit, "BATCH", timed_file_name(context, ".BAT"),
                  line_file(kBatchLineLength));
  // A copy that cannot be opened or written is given up without a word and does not hold up the
  // mail.
  if (batch.open_output()) ignore(batch.write(command.text()));
}

// Why the mailer cannot be given `value` as `what`, if it cannot.
std::optional<std::string> unusable(std::string_view what, std::string_view value) {
  if (value.empty()) return concat(what, " is blank");
  if (value.starts_with('-')) return concat(what, " \"", value, "\" could be taken for an option");
  if (has_control_or(value)) return concat(what, " \"", value, "\" holds a control byte");
  return std::nullopt;
}

// Expects trimmed values: a blank in front would hide a leading `-`, and a value of blanks alone
// would not count as empty. The first reason found is the one told.
std::optional<std::string> why_not_handed_over(std::string_view server, std::string_view recipient,
                                               std::string_view sender) {
  if (auto why = unusable("the mail server", server)) return why;
  if (auto why = unusable("the recipient", recipient)) return why;
  return unusable("the sender", sender);
}

}  // namespace

void send_mail(const Context& context, const Mail& mail) {
  const vermalia_platform& platform = context.unit.platform();
  const std::string sender(trim(platform.mail_sender(platform.context)));
  const MailerCommand command = command_for(mail, sender);
  leave_copy(context, command);

  const std::string server(trim(mail.server));
  const std::string recipient(trim(mail.recipient));
  if (recipient.empty()) return;  // a completion notice before any alert has nobody to go to
  if (const auto why = why_not_handed_over(server, recipient, sender)) {
    log_error(context, concat("notice \"", trim(mail.subject), "\" to ", recipient,
                              " not handed to the mailer: ", *why));
    return;
  }
  const std::string program(kMailer);
  const std::string subject(command[MailerCommand::quoted_subject]);
  const std::string body(command[MailerCommand::quoted_body]);
  // The strings above own the characters these pointers lead to, so they must live until the call
  // returns. The null pointer ends the list.
  const auto arguments = std::to_array<const char*>(
      {program.c_str(), "-s", server.c_str(), "-t", recipient.c_str(), "-f", sender.c_str(), "-h",
       "-a", subject.c_str(), "-b", body.c_str(), "-c", nullptr});
  platform.run_mailer(platform.context, arguments.data());
}

}  // namespace vermalia::notices
