// The table programs of the suite's other modules: one generic table, run from the declarations
// in schema/suite_tables.h.
#pragma once

#include "host/program.h"
#include "host/services/logs.h"
#include "host/store/record_manager.h"

namespace qort {

// Each program owns its open file and its one position, which all its callers share. An insert
// creates a missing file, as C:\QORT\DATOS\<PROGRAM>.DAT; until then everything but a close answers
// `not_open`. The open mode makes no difference. A failure goes into the error log of `logs`. The
// record manager and the logs must outlive the calls.
Programs module_table_programs(RecordManager& manager, Logs& logs);

}  // namespace qort
