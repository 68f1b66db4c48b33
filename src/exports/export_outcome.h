// How the reading of an export ends.
#pragma once

#include <optional>

#include "frame/result.h"
#include "suite/messages.h"

namespace vermalia::exports {

// Why an export cannot go on.
struct Stop {
  std::optional<Message> message;
};

// The table program has reported it, so the export adds no message of its own.
constexpr Stop kTableFailed{};

template <class Value = void>
using Outcome = Result<Value, Stop>;

// Shows the message, if there is one, and closes the tables that every export closes, whoever
// opened them. The error flag is left alone.
void end_reading(const Context& context, const Outcome<>& outcome);

}  // namespace vermalia::exports
