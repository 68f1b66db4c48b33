// What the full registration (`OVRMR02`) and the reduced one (`OVRMR02A`) have in common.
//
// A record whose amount is zero is only initialised. Any other operation that is subject to
// registration is, by the caller's mode, either evaluated or printed and perhaps stored.
#pragma once

#include "frame/process.h"
#include "registration/forms/printer.h"
#include "registration/teller/document_types.h"
#include "registration/teller/teller_call.h"
#include "registration/teller/valuation.h"

namespace vermalia::teller {

class CashRegistration : public Process {
 public:
  // Of the arguments after the common area.
  static std::vector<size_t> argument_sizes();

 protected:
  struct Variant {
    std::string_view usage_tag;
    std::string_view name;                 // as the common area has it during the call
    bool takes_only_listed_types = false;  // those of `OVRMA12`
  };

  struct Declared {
    forms::Form form;
    RegistrationRecord to_store;  // marked and stamped
  };

  explicit CashRegistration(const Variant& variant)
      : Process(variant.usage_tag), variant_(variant) {}

  // The registration holds the currency, the rate and the local amount already.
  virtual Verdict evaluate(const TellerCall& call, const Valuation& valuation) = 0;
  virtual Result<Declared> declare(const TellerCall& call, DocumentTypes& document_types,
                                   bool is_joint_account) const = 0;
  virtual forms::PrintJob print_job(const TellerCall& call) const = 0;

 private:
  // An unlogged exit also leaves the tables open.
  struct Outcome {
    Verdict verdict;
    Exit exit = Exit::logged;
  };

  static Outcome after_failed_read(const TellerCall& call, Failure failure,
                                   Exit exit = Exit::logged);

  Exit run(const Context& context, Arguments arguments) final;
  Outcome serve(const TellerCall& call);
  Outcome serve_operation(const TellerCall& call);
  Verdict value_and_evaluate(const TellerCall& call, const Ovrma02Record& thresholds);
  Outcome print_and_store(const TellerCall& call) const;

  Variant variant_;
};

}  // namespace vermalia::teller
