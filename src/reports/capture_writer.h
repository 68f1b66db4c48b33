// Turns registrations into the capture system's operations file and participants file.
#pragma once

#include <string>

#include "frame/local_file.h"
#include "reports/operation_participants.h"

namespace vermalia::reports {

struct CapturePaths {
  std::string operations;
  std::string participants;
};

// Both files are removed with the writer unless it has finished: a part of a period must never
// pass for the whole.
class CaptureWriter {
 public:
  // `sequence` is the number of the last operation, and is counted on.
  CaptureWriter(const Context& context, const CaptureForm& form, const CapturePaths& paths,
                OperationSequence& sequence);

  // Replaces the files of an earlier run.
  Result<> open();
  // Registrations of one transaction that follow one another are one operation, whose line is the
  // first one's. One whose participants no longer fit begins a further operation.
  Result<> add(const RegistrationRecord& registration);
  Result<> finish();

 private:
  Result<> begin_operation(const RegistrationRecord& registration);
  Result<> end_operation();
  Result<OfficeRecord> office_of(const RegistrationRecord& registration);

  const CaptureForm& form_;
  OperationSequence& sequence_;
  CaptureCodes codes_;
  CachedLookup<OfficeRecord> offices_;
  std::string operation_key_;  // empty until an operation is begun
  OperationParticipants participants_;
  WorkFile operations_file_;
  WorkFile participants_file_;
};

}  // namespace vermalia::reports
