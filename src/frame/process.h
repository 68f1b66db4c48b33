// The frame of every program that is not a table program.
#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/context.h"
#include "frame/program.h"
#include "frame/usage.h"

namespace vermalia {

// A subclass's members are the program's lasting state. Whatever it needs for one call only
// belongs in an object that `run` makes.
class Process : public Program {
 public:
  int call(RunUnit& unit, Arguments arguments) final;

 protected:
  enum class Exit { logged, unlogged };

  explicit Process(std::string_view program_tag) : usage_(program_tag) {}

  virtual Exit run(const Context& context, Arguments arguments) = 0;

  // For a process that has work to do after its exit is logged: its `run` then ends `unlogged`.
  // Gives the program's return value.
  int log_exit(const Context& context);

 private:
  Usage usage_;
  // Handed to the usage table at every exit, which finds them as the last exit left them. That
  // leaves "00002" in the operation, so each later call counts as one insert.
  OperationArgument operation_;
  StatusArgument status_;
  KeyNumberArgument key_number_;
  OpenModeArgument open_mode_;
};

// The entry of a program whose state is a `Made`, built from `settings`. `further_sizes` are the
// least sizes of the arguments after the common area.
template <class Made, class... Settings>
ProgramEntry process_entry(std::string_view name, std::vector<size_t> further_sizes,
                           Settings... settings) {
  further_sizes.insert(further_sizes.begin(), CommonArea::kSize);
  return {name, std::move(further_sizes), [=] { return std::make_unique<Made>(settings...); }};
}

}  // namespace vermalia
