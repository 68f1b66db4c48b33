/*
 * Builds the name of the register's text file from the user's folder, the process title and the
 * clock, then writes the lines to it. The constructor does all the opening; write and finish act
 * only while the file object exists, so after a refused open or a failed write they do nothing.
 */
#include "reports/register_file.h"

#include "fields/edited.h"
#include "frame/paths.h"

namespace vermalia::reports {
namespace {

constexpr std::string_view kTextFolder = R"(\QORT\TEXTOS\)";
constexpr char kNoTextFile = 'N';

constexpr size_t kNameWidth = 200;
constexpr size_t kTitleWidth = 61;
constexpr size_t kJoinedWidth = 66;  // of the name, folder included
constexpr std::string_view kGap = "   ";

std::string up_to_first_blank(std::string_view name) {
  return std::string(name.substr(0, name.find(' ')));
}

std::string user_folder(const CommonArea& common) {
  const std::string user = harmless_in_path(trim_right(common.text(CommonArea::user_id)));
  return on_drive(common, concat(kTextFolder, user));
}

// Only a blank before a word of two letters or more joins.
void join_words(std::string& name) {
  // Looks two characters ahead, up to index 67, so the name must already be padded beyond that.
  for (size_t i = 0; i < kJoinedWidth; ++i) {
    if (name[i] == ' ' && name[i + 1] != ' ' && name[i + 2] != ' ') name[i] = '_';
  }
}

std::string time_stamp(Moment now) {
  return concat(edited("_99_99_9999", read_digits(now.date.day_first())),
                edited("_99_99_99_99", now.time.number()), kGap);
}

std::string name_in(std::string_view folder, std::string_view title, Moment now) {
  std::string name =
      padded(concat(folder, '\\', harmless_in_path(title.substr(0, kTitleWidth))), kNameWidth);
  join_words(name);
  const std::string stamp = time_stamp(now);
  // The padding guarantees a run of three blanks after the title. The stamp overwrites as many
  // characters as it has, so the name keeps its width, and its own closing blanks end the path.
  return name.replace(name.find(kGap), stamp.size(), stamp);
}

}  // namespace

RegisterFile::RegisterFile(const Context& context) {
  const CommonArea& common = context.common;
  if (common[CommonArea::text_file_switch] == kNoTextFile || !has_usable_drive(common)) return;
  const std::string folder = user_folder(common);
  // A failure here is passed over because opening the file decides.
  ignore(create_folder(context.unit, up_to_first_blank(folder)));
  name_ = name_in(folder, common[CommonArea::process_title], context.unit.now());
  file_.emplace(context.unit, "TEXTOS", up_to_first_blank(name_), line_file(RegisterLine::kSize));
  if (!file_->open_output()) {
    file_.reset();
    name_.clear();  // the spool must not be told of a file that was never written
  }
}

void RegisterFile::write(const RegisterLine& line) {
  if (file_ && !file_->write(line.text())) file_.reset();
}

void RegisterFile::finish() {
  // Keeping must follow a successful close; the reset then removes a file that was not kept.
  if (file_ && file_->close()) file_->keep();
  file_.reset();
}

}  // namespace vermalia::reports
