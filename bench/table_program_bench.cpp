// What a table program, with its usage record, adds to the bare record-manager call.
#include <random>

#include "frame/core_tables.h"
#include "frame/services.h"
#include "support/installation.h"
#include "targets.h"

namespace vermalia::bench {
namespace {

using testing::Installation;
using testing::Workstation;

// The registration file: the table that the reports read from end to end.
class Registrations {
 public:
  static Registrations& instance() {
    static Registrations registrations;
    return registrations;
  }

  void seek_any(RegistrationRecord& record) {
    record.set(RegistrationRecord::key, keys_[random_() % keys_.size()]);
  }

  // The same calls by two roads.
  Status through_table(Operation operation, RegistrationRecord& record) {
    OperationArgument code(static_cast<int>(operation));
    StatusArgument status;
    KeyNumberArgument key_number(0);
    OpenModeArgument mode(0);
    const Bytes unused;
    table_(user_.common(), code, record, unused, unused, unused, unused, unused, unused, status,
           key_number, mode);
    return status_of(status);
  }
  Status directly(Operation operation, RegistrationRecord& record) {
    return call_record_manager(
        user_.context(), position_,
        {operation, record.bytes(), RegistrationRecord::kSize, record.bytes()});
  }

 private:
  Registrations() {
    transact(Operation::begin_transaction);
    for (size_t n = 0; n < scaled(100'000); ++n) {
      RegistrationRecord registration;
      registration.set(RegistrationRecord::institution_code, "0001");
      registration.document(Role::performer)
          .set(IdentityDocument::number, digits(random_() % 100'000'000, 8));
      registration.set(RegistrationRecord::transaction_number, static_cast<int64_t>(n));
      user_.store(kRegistrations, registration);
      keys_.emplace_back(registration[RegistrationRecord::key]);
    }
    transact(Operation::end_transaction);
    std::string path = R"(C:\QORT\DATOS\OVRMA01.DAT)";
    call_record_manager(user_.context(), position_, {.operation = Operation::open, .key = path});
  }

  void transact(Operation operation) {
    user_.call("TRANSAC", OperationArgument(static_cast<int>(operation)), StatusArgument(),
               KeyNumberArgument(), OpenModeArgument());
  }

  Installation installation_;
  Workstation user_{installation_, Workstation::Setup::benchmark};
  Callee& table_ = user_.context().unit.find(kRegistrations.name);
  PositionBlock position_;
  std::vector<std::string> keys_;
  std::mt19937 random_{1};
};

using Road = Status (Registrations::*)(Operation, RegistrationRecord&);

void get_equal(benchmark::State& state, Road road) {
  Registrations& file = Registrations::instance();
  RegistrationRecord record;
  for (auto _ : state) {
    file.seek_any(record);
    if ((file.*road)(Operation::get_equal, record) != Status::ok)
      return state.SkipWithError("not found");
  }
}

void get_next(benchmark::State& state, Road road) {
  Registrations& file = Registrations::instance();
  RegistrationRecord record;
  Status status = Status::end_of_file;
  for (auto _ : state) {
    status =
        (file.*road)(status == Status::ok ? Operation::get_next : Operation::get_first, record);
    if (status != Status::ok && status != Status::end_of_file)
      return state.SkipWithError("not read");
  }
}

BENCHMARK_CAPTURE(get_equal, directly, &Registrations::directly)->Repetitions(3);
BENCHMARK_CAPTURE(get_equal, through_table, &Registrations::through_table)->Repetitions(3);
BENCHMARK_CAPTURE(get_next, directly, &Registrations::directly)->Repetitions(3);
BENCHMARK_CAPTURE(get_next, through_table, &Registrations::through_table)->Repetitions(3);

}  // namespace
}  // namespace vermalia::bench

int main(int argc, char** argv) {
  return vermalia::bench::run(argc, argv,
                              {{"table program against _BTRV: get equal", "get_equal/through_table",
                                "get_equal/directly", 1.25},
                               {"table program against _BTRV: get next", "get_next/through_table",
                                "get_next/directly", 1.25}});
}
