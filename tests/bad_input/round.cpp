/*
 * Plays one seeded round: it builds the valid calls, damages the stored records and files, makes
 * the calls in shuffled order, and then works on the programs that had none. The calls must be
 * built before the damage, because valid_calls reads a stored alert header. The common area is put
 * back after each call, while damaged arguments stay in their call.
 */
#include "bad_input/round.h"

#include <gtest/gtest.h>

#include "bad_input/checked_caller.h"
#include "bad_input/damage.h"
#include "boundary/library_programs.h"
#include "vermalia/vermalia.h"

namespace vermalia::testing {
namespace {

// Light damage lets a process get far, and heavy damage brings faults together.
constexpr size_t kRecordRarities[] = {3, 8, 20, 20, 60, 1000};
// A rarity of 1 damages every long argument, since one_in(1) is always true.
constexpr size_t kArgumentRarities[] = {1, 2, 4, 12};

constexpr int kCallsOfEachTable = 4;
// Repeats are weights: key 0 comes up in 4 draws of 13.
constexpr int kKeyNumbers[] = {0, 0, 0, 0, 1, 1, 2, 3, 4, 5, 6, 7, kDeleteOnClose};
constexpr std::string_view kOpenModes[] = {"000", "000", "00q", "00r"};

// Writes and gets come most often.
Operation some_table_operation(Garbage& garbage) {
  using enum Operation;
  // clang-format off
  constexpr Operation kWeighted[] = {
      close, insert, insert, insert, update, update, erase,
      get_equal, get_equal, get_next, get_previous, get_greater, get_greater_or_equal, get_first,
      get_last, unlock, open, create, begin_transaction};
  // clang-format on
  return garbage.one_of(kWeighted);
}

class Round {
 public:
  Round(Installation& installation, uint64_t seed)
      : installation_(installation), garbage_(seed), user_(installation), caller_(user_) {}

  void play() {
    std::vector<Call> calls = valid_calls(user_.context());
    damage_records(user_.context(), garbage_, garbage_.one_of(kRecordRarities));
    damage_files(installation_.root() / "drives", garbage_, 3);
    shuffle(calls);
    for (Call& call : calls) make(call);
    for (const ProgramEntry& entry : library_programs()) {
      if (std::ranges::count(calls, entry.name, &Call::program) == 0) work_on_table(entry.name);
    }
  }

 private:
  // Draws from garbage_ instead of using std::shuffle, whose order for the same engine may differ
  // between libraries.
  void shuffle(std::vector<Call>& calls) {
    for (size_t left = calls.size(); left > 1; --left) {
      std::swap(calls[left - 1], calls[garbage_.below(left)]);
    }
  }

  // Each call finds the record and the key buffers as the one before left them.
  void work_on_table(std::string_view program) {
    ASSERT_TRUE(program.starts_with("OVRMA")) << program << " needs a valid call to start from";
    Call call{program, {"", "0001000100010001"}};
    fit_arguments(call);
    // Taken after the list is fitted, because a vector that grows invalidates its iterators.
    const auto end = call.arguments.end();
    for (int step = 0; step < kCallsOfEachTable; ++step) {
      // A read comes first, so that the later steps may have a record to work on.
      const Operation operation = step == 0 ? Operation::get_first : some_table_operation(garbage_);
      call.arguments.front() = digits(static_cast<int>(operation), OperationArgument::kSize);
      end[-2] = digits(garbage_.one_of(kKeyNumbers), KeyNumberArgument::kSize);
      end[-1] = garbage_.one_of(kOpenModes);
      make(call);
    }
  }

  void make(Call& call) {
    CommonArea& common = user_.common();
    *sound_common_ = common;
    common.set(CommonArea::process_title, "REGISTRO DE OPERACIONES");
    turn_switches(common, garbage_);
    // The 1 added leaves some areas undamaged even at rarity 1, where half are damaged.
    if (garbage_.one_in(rarity_ + 1)) damage_common_area(common, garbage_);
    fit_arguments(call);
    damage_arguments(call);
    if (garbage_.one_in(8)) vermalia_release(std::string(call.program).c_str());

    caller_.make(call);
    // The next call starts from a sound area again, in which the integration log is still open.
    sound_common_->set(CommonArea::integration_log_position,
                       common[CommonArea::integration_log_position]);
    common = *sound_common_;
  }

  // A record has more to go wrong in it than a code.
  void damage_arguments(Call& call) {
    for (std::string& argument : call.arguments) {
      // With rarity 4 and 12 arguments, one of more than 60 bytes is damaged one time in 4, and a
      // shorter one in 24.
      const size_t spread = argument.size() > 60 ? 1 : (call.arguments.size() + 1) / 2;
      if (garbage_.one_in(rarity_ * spread)) garbage_.damage(argument);
    }
  }

  Installation& installation_;
  Garbage garbage_;
  // Draws from garbage_, so it has to be declared after it: members are initialised in order of
  // declaration.
  size_t rarity_ = garbage_.one_of(kArgumentRarities);
  Workstation user_;
  CheckedCaller caller_;
  std::unique_ptr<CommonArea> sound_common_ = std::make_unique<CommonArea>();
};

}  // namespace

void play_round(Installation& installation, uint64_t seed) { Round(installation, seed).play(); }

}  // namespace vermalia::testing
