/*
 * Enters the register as a job in the print spool and stores its lines. The constructor prepares
 * the files, takes a number from the catalogue's header, inserts the job, links it to the text
 * file and opens the job's own line file; the first failure ends the chain and leaves has_started_
 * false. hand_over then numbers and inserts lines, and the destructor writes the totals into the
 * job.
 */
#include "reports/spool_job.h"

#include "frame/patience.h"
#include "schema/files.h"

namespace vermalia::reports {
namespace {

using Job = SpoolJobRecord;

constexpr std::string_view kCatalogueName = "SRIKA01.DAT";
constexpr size_t kLongestSpoolFolder = 29;
constexpr int kMostNumbersTried = 100;

// A header is a job record with number 0, and there is one for each path mode. Its last_job_number
// is the counter from which take_number draws.
Job header_of(char path_mode) {
  Job header;
  header.set(Job::leading_zeros, 0);
  header.set(Job::path_mode, path_mode);
  header.set(Job::job_number, 0);
  header.set(Job::page_count, 0);
  header.set(Job::line_count, 0);
  header.set(Job::last_job_number, 0);
  header.set(Job::creation_time, 0);
  header.set(Job::station_id, 0);
  header.set(Job::user_id, 0);
  header.set(Job::first_setting, "000");
  header.set(Job::second_setting, "00");
  // Any mark but "000" lets the numbering go on from last_job_number; "000" makes it start at 1.
  header.set(Job::numbering_mark, "001");
  header.set(Job::trailing_zeros, 0);
  return header;
}

Job new_job(const CommonArea& common, int64_t number, std::string_view folder, Moment now) {
  Job job = header_of(common[CommonArea::path_mode]);
  job.set(Job::job_number, number);
  job.set(Job::title, common[CommonArea::process_title]);
  job.set(Job::creation_date, now.date);
  // Hours and minutes form one number: 14:05 becomes 1405.
  job.set(Job::creation_time, now.time.hour() * 100 + now.time.minute());
  job.set(Job::station_id, common[CommonArea::station_id]);
  job.set(Job::user_id, common[CommonArea::user_id]);
  job.set(Job::first_setting, "101");
  job.set(Job::spool_code, common[CommonArea::spool_code]);
  // Reads the job number and path mode back from the record, so both must be set before this.
  job.set(Job::line_file_path, concat(folder, job.text(Job::job_number), '.', job[Job::path_mode]));
  job.set(Job::second_setting, "10");
  job.set(Job::line_width, RegisterLine::kSize);
  job.set(Job::report_name, kRegisterName);
  return job;
}

// The line files lie beside the catalogue.
std::optional<std::string_view> folder_of(std::string_view catalogue_path) {
  const size_t length = catalogue_path.find(kCatalogueName);
  // Also catches a path without the catalogue's name, since find then gives the largest size_t. A
  // folder of exactly 29 characters is still accepted.
  if (length > kLongestSpoolFolder) return std::nullopt;
  return catalogue_path.substr(0, length);
}

void choose_print_positions(CommonArea& common) {
  constexpr size_t kWidePair = 2;
  constexpr size_t kNarrowPair = 4;
  const auto& positions = CommonArea::print_positions;
  // The first pair of positions is the one being set; it is copied from the third pair for paper
  // under 122 columns and from the second pair otherwise.
  const bool is_narrow = common[CommonArea::print_width] < int64_t{RegisterLine::kSize};
  const size_t pair = is_narrow ? kNarrowPair : kWidePair;
  common.set_text(positions[0], common.text(positions[pair]));
  common.set_text(positions[1], common.text(positions[pair + 1]));
}

SpoolLineRecord line_record(const PrintedLine& line, int64_t page, int64_t line_number) {
  SpoolLineRecord record;
  record.set(SpoolLineRecord::page, page);
  record.set(SpoolLineRecord::line, line_number);
  record.set(SpoolLineRecord::key_zeros, 0);
  record.set(SpoolLineRecord::advance, static_cast<int>(line.advance));
  record.set(SpoolLineRecord::line_text, line.text.text());
  record.set(SpoolLineRecord::trailing_zeros, 0);
  return record;
}

}  // namespace

SpoolJob::SpoolJob(const Context& context, std::string_view text_file_name)
    : context_(context),
      catalogue_(context, kSpoolJobFile),
      lines_(context, kSpoolLineFile),
      links_(context, kSpoolTextLinkFile) {
  // The order matters: the job needs a number before it can be linked, and its line file path
  // comes from the job record. Reading the job again makes it the catalogue's current record for
  // the update at the end.
  has_started_ = prepare_files() && catalogue_.open() && enter_job() && link_to(text_file_name) &&
                 catalogue_.perform(Operation::get_equal, job_->bytes()) && open_lines();
  if (has_started_) choose_print_positions(context.common);
}

SpoolJob::~SpoolJob() {
  // The job exists from its insertion on, so totals are written even when a later step of the
  // start failed.
  if (job_) {
    job_->set(Job::page_count, page_count_);
    job_->set(Job::line_count, line_count_);
    catalogue_.perform(Operation::update, job_->bytes());
  }
  for (SpoolFile* file : {&catalogue_, &lines_, &links_}) file->close();
}

void SpoolJob::hand_over(const PrintedLine& line) {
  if (has_started_) {
    // Line numbers begin at 1 on each page. The first line handed over should ask for a new page,
    // or it is stored under page 0.
    if (line.advance == Advance::new_page) {
      ++page_count_;
      lines_on_page_ = 0;
    }
    ++line_count_;
    lines_.perform(Operation::insert, line_record(line, page_count_, ++lines_on_page_).bytes());
  }
  // Runs whether or not the job has started, so the area is blank after every call.
  context_.common.fill(CommonArea::error_report_area, ' ');
}

// A creation that fails ends nothing: another station may just have made the file.
bool SpoolJob::prepare_files() {
  // The path found for the line file serves here only as a sign that one is defined; open_lines
  // replaces it with the job's own.
  if (!lines_.look_up() || is_blank(lines_.path()) || !catalogue_.look_up()) return false;
  if (!catalogue_.exists()) create_catalogue();
  if (!links_.look_up()) return false;
  if (!links_.exists()) links_.create();
  return true;
}

void SpoolJob::create_catalogue() {
  if (catalogue_.create() && catalogue_.open()) insert_headers();
  // The constructor opens the catalogue again. Without a successful open this does nothing.
  catalogue_.close();
}

bool SpoolJob::insert_headers() {
  return catalogue_.perform(Operation::insert, header_of('1').bytes()) &&
         catalogue_.perform(Operation::insert, header_of('2').bytes());
}

bool SpoolJob::enter_job() {
  // Starting with the duplicate status lets the loop run its first time. If the counter stands at
  // 41 and job 42 already exists, the next round tries 43; after 100 duplicates the last status is
  // reported as a failure.
  Status status = Status::duplicate_key;
  for (int tried = 0; tried < kMostNumbersTried && status == Status::duplicate_key; ++tried) {
    const auto number = take_number();
    const auto folder = folder_of(catalogue_.path());
    if (!number || !folder) return false;
    Job job = new_job(context_.common, *number, *folder, context_.unit.now());
    status = catalogue_.attempt(Operation::insert, job.bytes());
    if (status == Status::ok) job_ = job;
  }
  return catalogue_.succeeded(Operation::insert, status);
}

std::optional<int64_t> SpoolJob::take_number() {
  Job header = header_of(context_.common[CommonArea::path_mode]);
  if (!read_header(header)) return std::nullopt;
  const int64_t last = header[Job::numbering_mark] == "000" ? 0 : header[Job::last_job_number];
  header.set(Job::last_job_number, last + 1);
  // The raised counter is stored before the job is inserted, so a job that fails afterwards leaves
  // its number unused.
  const bool is_taken = catalogue_.perform(Operation::update, header.bytes()) &&
                        catalogue_.perform(Operation::unlock, header.bytes());
  return is_taken ? std::optional(last + 1) : std::nullopt;
}

bool SpoolJob::read_header(SpoolJobRecord& header) {
  Patience patience(context_.unit);
  const auto read = [&] {
    for (;;) {
      const Status status = catalogue_.attempt(Operation::get_equal, header.bytes());
      // A locked header is read again for as long as patience lasts; any other status goes back at
      // once.
      if (status != Status::locked || !patience.wait()) return status;
    }
  };
  Status status = read();
  if (status == Status::key_not_found) {
    insert_headers();
    // Whether the header is there now is decided by this read, not by the result of the insertion.
    status = read();
  }
  return catalogue_.succeeded(Operation::get_equal, status);
}

bool SpoolJob::link_to(std::string_view text_file_name) {
  SpoolTextLinkRecord link;
  link.set(SpoolTextLinkRecord::job_key, (*job_)[Job::key]);
  link.set(SpoolTextLinkRecord::text_file_name, text_file_name);
  return links_.open() && links_.perform(Operation::insert, link.bytes());
}

bool SpoolJob::open_lines() {
  // Must come first, because create and open both use the path.
  lines_.set_path((*job_)[Job::line_file_path]);
  lines_.create();
  return lines_.open(OpenMode::accelerated);
}

}  // namespace vermalia::reports
