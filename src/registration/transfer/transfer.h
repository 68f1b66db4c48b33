// `OVRMR03R` and `OVRMR03RA`: move the registrations of one cash operation into the registration
// file. They answer nothing. After a failure, which goes to the error reporter, whatever was not
// stored is still in its copy, and the same call takes the work up again.
#pragma once

#include "frame/program.h"
#include "registration/transfer/transfer_kind.h"

namespace vermalia::transfer {

ProgramEntry transfer_program(const TransferKind& kind);

}  // namespace vermalia::transfer
