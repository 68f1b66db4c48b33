// What a scoring run asks of a way of scoring.
#pragma once

#include "frame/result.h"
#include "suite/customer_records.h"
#include "tables/score_record.h"

namespace vermalia::scoring {

enum class Verdict { scored, exempt };

// Made for one call, since it remembers the catalogue entries that it reads.
class Scorer {
 public:
  Scorer() = default;
  Scorer(const Scorer&) = delete;
  Scorer& operator=(const Scorer&) = delete;
  virtual ~Scorer() = default;

  // Fills its own part of `score` afresh and leaves the rest. After a failure, and for an exempt
  // customer, the record is not to be stored.
  virtual Result<Verdict> fill(const CustomerRecord& customer, Ovrma29Record& score) = 0;
};

}  // namespace vermalia::scoring
