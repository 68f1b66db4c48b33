#include "host/services/logs.h"
#include "host/services/services.h"
#include "schema/common_area.h"

namespace qort {
namespace {

// It becomes the exit code when the failure ends the run.
constexpr int kFailureReported = 1;

int report_failure(Logs& logs, Arguments arguments) {
  const auto& common = arguments.as<CommonArea>(0);
  logs.failure(common, arguments.as<NameArgument>(1).value(), arguments.as<BinaryWord>(2).value(),
               arguments.as<BinaryWord>(3).value(),
               common[CommonArea::fatal_report_flag] == 'S' ? ", which ends the run" : "");
  return kFailureReported;
}

int show_message(Logs& logs, Arguments arguments) {
  const auto& common = arguments.as<CommonArea>(0);
  logs.message(concat(user_of(common), "message ", common.text(CommonArea::message_code)));
  return 0;
}

int log_error_line(Logs& logs, Arguments arguments) {
  const auto& common = arguments.as<CommonArea>(0);
  logs.error(concat(user_of(common), trim_right(as_text(arguments.bytes(1)))));
  return 0;
}

int log_usage(Logs& logs, Arguments arguments) {
  logs.usage(arguments.as<UsageRecord>(1));
  return 0;
}

}  // namespace

Programs log_services(Logs& logs) {
  constexpr size_t kCommon = CommonArea::kSize;
  constexpr size_t kAny = kUnmeasured;
  return {
      {"Sdaxr974",
       {kCommon, UsageRecord::kSize},
       [&](Arguments arguments) { return log_usage(logs, arguments); }},
      // Its status argument is a table program's answer to its caller, and must stay as it is.
      {"SHUBA04", {kCommon, kAny, kAny, kAny, kAny, kAny, kAny}, do_nothing},
      {"SDAXR31",
       {kCommon, NameArgument::kSize, BinaryWord::kSize, BinaryWord::kSize},
       [&](Arguments arguments) { return report_failure(logs, arguments); }},
      {"Sdaxr53", {kCommon}, [&](Arguments arguments) { return show_message(logs, arguments); }},
      {"LOG-ERROR", {kCommon, kAny}, [&](Arguments arguments) {
         return log_error_line(logs, arguments);
       }}};
}

}  // namespace qort
