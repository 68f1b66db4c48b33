// The five exports to the authority. Their arguments are described in vermalia.h.
#pragma once

#include "frame/program.h"

namespace vermalia::exports {

// The relevant loan operations of a period: as an indexed work file, and as the final file.
ProgramEntry indexed_relevant_operations_program();
ProgramEntry relevant_operations_program();

// One alert of the loan-movement monitoring.
ProgramEntry unusual_operation_program();

// One suspicious case: with its reasons as a text, and with its reason as a code.
ProgramEntry suspicious_case_program();
ProgramEntry coded_suspicious_case_program();

}  // namespace vermalia::exports
