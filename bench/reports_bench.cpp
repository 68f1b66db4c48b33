// The register and the two capture exports, on a month of 5,000 and of 20,000 registrations.
#include <algorithm>
#include <fstream>

#include "frame/core_tables.h"
#include "institution.h"

namespace vermalia::bench {
namespace {

// The ratio targets are worded for four times the registrations, so the two sizes must keep that
// proportion.
constexpr int kSmall = 5'000;
constexpr int kLarge = 20'000;

struct Export {
  std::string name;
  size_t entry_width;
  size_t template_lines;

  // At 20,000 operations, a form with 7 template lines gives 20,007 * 201 = 4,021,407 bytes.
  size_t operations_size(size_t operations) const { return (template_lines + operations) * 201; }
  // Each operation takes room for 32 entries whether or not they are used. With a width of 560
  // that is 8 + 17,920 + 2 = 17,930 bytes, or 358,600,000 for 20,000 operations.
  size_t participants_size(size_t operations) const {
    return operations * (8 + 32 * entry_width + 2);
  }
};

builders::Plan plan_of(const benchmark::State& state) {
  const int registrations = static_cast<int>(scaled(state.range(0)));
  // About four registrations to a customer: 20,000 give 5,001 customers. The added one keeps the
  // number above zero when a low scale leaves fewer than four registrations.
  return {.customers = registrations / 4 + 1,
          .movements = 0,
          .registrations = registrations,
          .months = 1};
}

size_t registrations_in(const Copy& copy) { return copy.months[0].registrations; }

// Each registration has one line that names a beneficiary.
size_t registrations_printed(const Copy& copy) {
  const std::string folder = R"(C:\QORT\TEXTOS\00000001)";
  size_t count = 0;
  // All files in the folder are added up, so the count does not depend on how the register is
  // divided among them.
  for (const std::string& name : copy.installation.files_in(folder)) {
    std::ifstream text(copy.installation.place_of(folder) / name);
    for (std::string line; std::getline(text, line);) {
      count += line.starts_with("     Beneficiario :") ? 1 : 0;
    }
  }
  return count;
}

void cash_register(benchmark::State& state) {
  // Dates go in with the day first here, 1 to 31 March 2026.
  const auto print = [](Copy& copy) {
    copy.user.call("OVRMT02A", Chars<8>("01032026"), Chars<8>("31032026"));
  };
  const auto is_whole = [](Copy& copy) {
    return registrations_printed(copy) == registrations_in(copy);
  };
  measure(state, plan_of(state), {.work = print, .check = is_whole});
}

// Every generated registration qualifies, and is an operation of its own.
void capture_export(benchmark::State& state, const Export& form) {
  // The program fills in the names of the two files it wrote, and the check reads them afterwards.
  // They are declared out here because both lambdas refer to them.
  Chars<57> operations;
  Chars<57> participants;
  const auto write = [&](Copy& copy) {
    copy.user.call(form.name, Chars<8>("01032026"), Chars<8>("31032026"), operations, participants);
  };
  const auto is_whole = [&](Copy& copy) {
    const auto size_of = [&](const Chars<57>& name) {
      std::error_code absent;
      // With an error code, a file that is absent gives the largest possible value instead of an
      // exception. It matches no expected size, so the check fails in the ordinary way.
      return file_size(copy.installation.place_of(name.value()), absent);
    };
    return size_of(operations) == form.operations_size(registrations_in(copy)) &&
           size_of(participants) == form.participants_size(registrations_in(copy));
  };
  measure(state, plan_of(state), {.work = write, .check = is_whole});
}

void read_and_write(benchmark::State& state, const Export& form) {
  const auto work = [&](Copy& copy) {
    const size_t count = read_whole(copy, kRegistrations, RegistrationRecord::kByDate);
    const std::string block(64 << 10, ' ');
    std::ofstream file(copy.installation.root() / "plain");
    // Writes as many bytes as both export files hold together, in blocks of 64 KiB with a shorter
    // last one. For 20,000 registrations at width 560 that is 362,620,000 bytes: 5,533 full blocks
    // and one of 9,312.
    for (size_t left = form.operations_size(count) + form.participants_size(count); left > 0;) {
      const size_t size = std::min(left, block.size());
      file.write(block.data(), static_cast<std::streamsize>(size));
      left -= size;
    }
  };
  measure(state, plan_of(state), {.work = work});
}

struct Targets {
  std::vector<RatioTarget> ratios;
  std::vector<MemoryTarget> memory;
};

std::string at(std::string_view name, int size) { return concat(name, '/', std::to_string(size)); }

template <class... Work>
void register_report(Targets& targets, const std::string& name, Work... work) {
  // The library keeps copies of the function and its arguments, so the `form` of the caller's loop
  // need not outlive this call. The targets use the same name and sizes, joined by `at`.
  benchmark::RegisterBenchmark(name.c_str(), work...)->Arg(kSmall)->Arg(kLarge)->Apply(once);
  targets.ratios.push_back(
      {name + ": four times the registrations", at(name, kLarge), at(name, kSmall), 5});
  targets.memory.push_back({name + ": memory", at(name, kLarge), 64});
}

Targets register_benchmarks() {
  Targets targets;
  register_report(targets, "OVRMT02A", cash_register);
  for (const Export& form : {Export{"OVRMT28A", 560, 0}, Export{"OVRMT51A", 546, 7}}) {
    register_report(targets, form.name, capture_export, form);
    const std::string bare = form.name + " bare";
    benchmark::RegisterBenchmark(bare.c_str(), read_and_write, form)->Arg(kLarge)->Apply(once);
    targets.ratios.push_back({form.name + ": against a bare read and a plain write",
                              at(form.name, kLarge), at(bare, kLarge), 3, Clock::cpu, Counted{}});
  }
  return targets;
}

}  // namespace
}  // namespace vermalia::bench

int main(int argc, char** argv) {
  // These benchmarks are registered by a call and not by the macro, so this must come before
  // `run`.
  const auto targets = vermalia::bench::register_benchmarks();
  return vermalia::bench::run(argc, argv, targets.ratios, targets.memory);
}
