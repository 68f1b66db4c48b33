/*
 * Turns a variant into a program entry and serves its calls. The process first checks whether a
 * successor takes the call over; otherwise it passes its variant, its log and, where the variant
 * scores a given customer, that customer's record on to `run_scoring`.
 */
#include "monitoring/scoring/scoring_program.h"

#include "frame/process.h"
#include "monitoring/scoring/scoring_run.h"

namespace vermalia::scoring {
namespace {

constexpr std::string_view kCurrentVersion = "00";

class ScoringProcess : public Process {
 public:
  explicit ScoringProcess(const Variant& variant)
      : Process(variant.usage_tag), variant_(variant), log_(variant.log_tag) {}

 private:
  Exit run(const Context& context, Arguments arguments) override {
    if (hands_over(context)) {
      // Only the common area goes along, so a successor must be a program that needs no customer
      // record.
      context.unit.find(variant_.successor)(context.common);
      return Exit::unlogged;
    }
    const bool has_customer = variant_.selection == Selection::given_customer;
    run_scoring(context, variant_, log_, has_customer ? &arguments.as<CustomerRecord>(1) : nullptr);
    return Exit::logged;
  }

  bool hands_over(const Context& context) const {
    return !variant_.successor.empty() &&
           context.common[CommonArea::integration_version] == kCurrentVersion;
  }

  Variant variant_;
  IntegrationLog log_;  // never closed: the next call writes through it as it is
};

}  // namespace

ProgramEntry scoring_program(const Variant& variant) {
  std::vector<size_t> further_sizes;
  // `run` reads argument 1 under this same condition, so the two must change together.
  if (variant.selection == Selection::given_customer) further_sizes = {CustomerRecord::kSize};
  return process_entry<ScoringProcess>(variant.name, further_sizes, variant);
}

}  // namespace vermalia::scoring
