// Eight tellers' desks on one installation. Each desk serves its deposits in steps, and the same
// step is the same moment, transaction number and kind of deposit at every desk, so that keys
// collide wherever they can. Only the amount tells whose a registration is.
#pragma once

#include <array>
#include <memory>

#include "support/vocabulary.h"

namespace vermalia::testing {

constexpr int kDesks = 8;
constexpr int kMostSteps = 100;

struct Deposit {
  // The steps take these in turn. All but the last are among the same three persons at every desk.
  enum class Kind { full, joint_account, reduced, among_own_customers };
  static constexpr int kKinds = 4;

  int desk = 0;
  int step = 0;

  Kind kind() const { return static_cast<Kind>(step % kKinds); }
  Money amount() const { return units(40'000 + desk * kMostSteps + step); }
  Participants participants() const;
  SavingsAccountRecord account() const;
};

// How far a deposit got before its teller ended.
enum class Stage { not_begun, entering, transferring, done };

// No database stays open in it, so processes may start from it. They all see the same stages.
class BranchOffice {
 public:
  BranchOffice();

  // Under the desk's own user id. The user name, which leads the log's key, is the same for all.
  std::unique_ptr<Workstation> sign_on(int desk,
                                       Workstation::Setup setup = Workstation::Setup::concurrent);

  void enter(Workstation& teller, Deposit deposit);
  void transfer(Workstation& teller, Deposit deposit);
  void serve(Workstation& teller, Deposit deposit);  // both

  // What a killed teller's successor does first: the transfer of the desk's last deposit, if any.
  void take_over(Workstation& successor, int desk) const;

  Stage stage_of(Deposit deposit) const { return (*stages_)[deposit.desk][deposit.step]; }

  // Every deposit is stored and logged as often as its stage allows, nothing else is, nothing waits
  // at a desk, and nobody has reported a failure.
  void expect_all_accounted_for();

  Installation installation;

 private:
  using Stages = std::array<std::array<volatile Stage, kMostSteps>, kDesks>;

  void reach(Deposit deposit, Stage stage) { (*stages_)[deposit.desk][deposit.step] = stage; }

  std::shared_ptr<Stages> stages_;
};

}  // namespace vermalia::testing
