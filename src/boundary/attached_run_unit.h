#pragma once

#include <initializer_list>

namespace vermalia {

// Calls a program of the attached run unit with the bare pointers of its C entry point.
int enter(const char* name, std::initializer_list<void*> pointers) noexcept;

}  // namespace vermalia
