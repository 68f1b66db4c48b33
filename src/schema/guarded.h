#pragma once

namespace vermalia {

// What `action` answers, or `on_exception`: a C caller cannot be thrown at.
template <class Answer, class Action>
Answer guarded(Answer on_exception, const Action& action) noexcept {
  try {
    return action();
  } catch (...) {
    return on_exception;
  }
}

}  // namespace vermalia
