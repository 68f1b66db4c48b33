// Looking up the words for the codes of a registration, for its full declaration.
#pragma once

#include "registration/forms/full_declaration.h"
#include "registration/teller/document_types.h"

namespace vermalia::teller {

// A code that is in no catalogue shows as its key, but an unknown country or document type as
// blanks. A catalogue that cannot be read is a failure.
Result<forms::Descriptions> look_up_descriptions(const CashOperation& operation,
                                                 DocumentTypes& document_types);

}  // namespace vermalia::teller
