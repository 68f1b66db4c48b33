// What a table program, with its usage record, adds to the bare record-manager call.
#include <random>

#include "frame/core_tables.h"
#include "frame/services.h"
#include "suite/transaction.h"
#include "support/installation.h"
#include "targets.h"

namespace vermalia::bench {
namespace {

using testing::Installation;
using testing::Workstation;

// A filled table, and two roads to its records.
class FilledTable {
 public:
  // Members are built in the order of their declaration, so `user_` exists before its run unit is
  // searched for the program. The arguments come last, once `fill` has finished with the record
  // that they point to.
  explicit FilledTable(const TableProgram& table)
      : record_(table.file.record_length, ' '), program_(user_.context().unit.find(table.name)) {
    fill(table);
    std::string path = concat(R"(C:\QORT\DATOS\)", table.file.tag, ".DAT");
    // This opens the file on the position block that `directly` uses, apart from the client that
    // filled the table.
    call_record_manager(user_.context(), position_, {.operation = Operation::open, .key = path});

    arguments_ = {argument(user_.common()), argument(operation_), argument(Bytes(record_))};
    // The added elements are empty arguments, one for each key buffer, so that the status, key
    // number and mode keep their places after them.
    arguments_.resize(arguments_.size() + table.key_buffers.size());
    arguments_.insert(arguments_.end(),
                      {argument(status_), argument(key_number_), argument(mode_)});
  }

  void seek_any() {
    // The modulo needs at least one key, which `fill` ensures because `scaled` never gives less
    // than 1.
    const std::string& key = keys_[random_() % keys_.size()];
    key.copy(record_.data(), key.size());
  }

  Status through_table(Operation operation) {
    // The argument list refers to the members, so a call only has to change the operation, and its
    // outcome is read back from `status_`.
    operation_ = static_cast<int>(operation);
    program_.call({arguments_.data(), arguments_.size()});
    return status_of(status_);
  }
  Status directly(Operation operation) {
    // The record serves as both data buffer and key, since `seek_any` writes the key at its front.
    return call_record_manager(user_.context(), position_,
                               {operation, record_, static_cast<int>(record_.size()), record_});
  }

 private:
  void fill(const TableProgram& table) {
    TableClient client(user_.context(), table, OpenMode::normal);
    Transaction transaction(user_.context());
    builders::require(transaction.begin());
    // Counts accepted inserts, not attempts: a number drawn twice may be refused, and then another
    // is drawn. The largest draw, 4294967295, fits the ten digits.
    while (keys_.size() < scaled(100'000)) {
      put_text(record_, concat("000101", digits(static_cast<int64_t>(random_()), 10)));
      if (client.send(Operation::insert, record_, 0))
        keys_.push_back(record_.substr(0, table.file.keys[0].length()));
    }
    builders::require(transaction.commit());
  }

  Installation installation_;
  Workstation user_{installation_, Workstation::Setup::benchmark};
  std::string record_;
  Callee& program_;
  OperationArgument operation_;
  StatusArgument status_;
  KeyNumberArgument key_number_{0};
  OpenModeArgument mode_{0};
  std::vector<vermalia_arg> arguments_;
  PositionBlock position_;
  std::vector<std::string> keys_;
  // The fixed seed gives the same keys in every run.
  std::mt19937 random_{1};
};

// Filled at the first call, and read by every benchmark of that table, which change no record.
template <const TableProgram& Declared>
FilledTable& filled() {
  static FilledTable table(Declared);
  return table;
}

using Road = Status (FilledTable::*)(Operation);

void get_equal(benchmark::State& state, FilledTable& (*make)(), Road road) {
  FilledTable& table = make();
  // Made after the table, so that filling it stays outside the counted stretch.
  const CountedStretch counted(state.max_iterations);
  for (auto _ : state) {
    // Both roads pay for this seek inside the timed loop, so it is part of both sides of the
    // ratio.
    table.seek_any();
    if ((table.*road)(Operation::get_equal) != Status::ok) return state.SkipWithError("not found");
  }
}

void get_next(benchmark::State& state, FilledTable& (*make)(), Road road) {
  FilledTable& table = make();
  // Starting at the end makes the first iteration read the first record. Later, any ordinary
  // status but ok starts the pass again.
  Status status = Status::end_of_file;
  const CountedStretch counted(state.max_iterations);
  for (auto _ : state) {
    status = (table.*road)(status == Status::ok ? Operation::get_next : Operation::get_first);
    if (!is_ordinary(status)) return state.SkipWithError("not read");
  }
}

// The table program's own cost is the same for any record, so it weighs most on a short one.
std::vector<RatioTarget> register_benchmarks() {
  const std::pair<std::string, FilledTable& (*)()> tables[] = {
      {"registrations", filled<kRegistrations>}, {"short records", filled<kExemptPersons>}};
  const std::pair<std::string, decltype(&get_next)> reads[] = {{"get equal", get_equal},
                                                               {"get next", get_next}};
  std::vector<RatioTarget> targets;
  for (const auto& [table, make] : tables) {
    for (const auto& [read, function] : reads) {
      const std::string name = concat(read, ", ", table);
      benchmark::RegisterBenchmark((name + "/bare").c_str(), function, make, &FilledTable::directly)
          ->Repetitions(3);
      benchmark::RegisterBenchmark((name + "/table").c_str(), function, make,
                                   &FilledTable::through_table)
          ->Repetitions(3);
      // The names must match the registered ones exactly, as in "get next, registrations/bare".
      // With 120 ns through the table against 100 ns bare, the ratio is 1.20 and the target is
      // met.
      RatioTarget target{name + ": table against _BTRV", name + "/table", name + "/bare", 1.25};
      // Where the table program weighs most, its instructions judge it.
      if (name == "get next, short records") target.counted = Counted{1.25};
      targets.push_back(target);
    }
  }
  return targets;
}

}  // namespace
}  // namespace vermalia::bench

int main(int argc, char** argv) {
  // Registration happens before `run` reads `--scale`, so it passes on only the addresses of the
  // `filled` functions and must not call them.
  return vermalia::bench::run(argc, argv, vermalia::bench::register_benchmarks());
}
