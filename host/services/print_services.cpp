#include <memory>

#include "host/files/numbered_files.h"
#include "host/services/services.h"
#include "schema/common_area.h"
#include "schema/service_records.h"

namespace qort {
namespace {

using Block = PrintServiceBlock;

// One call is one line, whether or not the caller has ended it.
std::string as_one_line(std::string_view text) {
  std::string line(text);
  std::ranges::replace_if(
      line, [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return concat(trim_right(line), '\n');
}

// Some callers never end their job, so each line is written at once, and a new title ends a job.
class Printer {
 public:
  Printer(const RootFolder& root, std::string folder) : jobs_(root, std::move(folder), ".txt") {}

  bool print(std::string_view title, std::string_view text) {
    if (!job_ || title != title_) {
      job_ = jobs_.create_next().file;
      title_ = title;
    }
    return job_.append(as_one_line(text));
  }

  void end_job() { job_.close(); }

 private:
  NumberedFiles jobs_;
  Descriptor job_;
  std::string title_;
};

int serve(Printer& printer, CommonArea& common, const Block& block) {
  if (block[Block::function] == Block::kEndJob) {
    printer.end_job();
  } else if (block[Block::function] == Block::kPrintLine) {
    const bool printed = printer.print(block[Block::job_title], block[Block::line_text]);
    common.set(CommonArea::error_flag, printed ? '0' : '1');
  }
  return 0;
}

}  // namespace

Programs print_services(const RootFolder& root, std::string_view folder) {
  const auto printer = std::make_shared<Printer>(root, std::string(folder));
  return {{"Impresoras", {CommonArea::kSize, Block::kSize}, [printer](Arguments arguments) {
             return serve(*printer, arguments.as<CommonArea>(0), arguments.as<Block>(1));
           }}};
}

}  // namespace qort
