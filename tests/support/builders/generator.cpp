/*
 * Fills a database with an invented institution and counts what went in. One generator object
 * works through settings, customers, movements and registrations in that order. Customers are
 * computed from their number alone, so later steps rebuild them instead of reading them back. The
 * steps share the random engine, the daily transaction counters and the monthly tallies, so
 * adding, dropping or reordering a random draw shifts all the draws after it, even with the same
 * seed.
 */
#include "support/builders/generator.h"

#include <cmath>
#include <random>

#include "suite/transaction.h"
#include "support/builders/builders.h"

namespace vermalia::builders {
namespace {

constexpr Money kLargestOrdinary = units(2'000);
constexpr Money kSmallestUnusual = units(61'000);
constexpr Money kLargestUnusual = units(90'000);
// The tallies count each unusual movement as one case. That holds only while the smallest of them
// exceeds the limits and the largest ordinary one stays below, which is checked here at compile
// time.
static_assert(kLargestOrdinary < kLocalityThreshold && kLargestOrdinary < kRelevantFrom);
static_assert(kUsualProfile < kPaymentThreshold - units(1));
static_assert(kSmallestUnusual > std::max({kPaymentThreshold, kRelevantFrom,
                                           kUsualProfile.percent(kProfilePercentage)}));

// Large enough to make the commits cheap, and small enough to keep the journal short.
constexpr int kStepsPerTransaction = 100'000;

// Every tenth number is a company. Number 7 gets office 1 + 7 % 3 = 2 and the birth date 15 August
// 1957; day 15 exists in every month.
CustomerRecord generated_customer(int number) {
  CustomerRecord record = number % 10 == 0 ? company(number) : customer(number);
  record.set(CustomerRecord::office_code, digits(1 + number % 3, 3));
  record.set(CustomerRecord::birth_date, Date::of(1950 + number % 55, 1 + number % 12, 15));
  return record;
}

template <class Layout>
Layout about(const CustomerRecord& customer) {
  Layout record;
  record.set(Layout::customer_key, customer[CustomerRecord::customer_key]);
  return record;
}

// One filler for each of the layouts.
template <class... Layouts>
class Fillers : Filler<Layouts>... {
 public:
  explicit Fillers(const Context& context) : Filler<Layouts>(context)... {}
  using Filler<Layouts>::add...;
};

class Generator {
 public:
  Generator(const Context& context, const Plan& plan)
      : context_(context), plan_(plan), random_(plan.seed), tables_(context), tally_(plan.months) {
    for (Date day = plan.first_day(); day <= plan.last_day; day = day.plus_days(1).value()) {
      days_.push_back({day});
    }
    std::ranges::copy_if(plan.modules, std::back_inserter(evaluated_modules_), [](auto module) {
      return is_one_of(module, {kLoansModule, kSavingsModule, kContributionsModule});
    });
  }

  std::vector<MonthTally> run() {
    repeat(1, [&](int /*step*/) { add_settings(); });
    repeat(plan_.customers, [&](int step) { add_customer(step + 1); });
    repeat(plan_.movements, [&](int step) { add_movement(step); });
    repeat(plan_.registrations, [&](int step) { add_registration(step); });
    return tally_;
  }

 private:
  struct Day {
    Date date;
    int transactions = 0;
  };

  template <class Step>
  void repeat(int count, Step step) {
    // Each batch is one transaction: a count of 250,000 gives three, the last with 50,000 steps,
    // and a count of zero gives none.
    for (int first = 0; first < count; first += kStepsPerTransaction) {
      Transaction transaction(context_);
      require(transaction.begin());
      for (int i = first; i < std::min(count, first + kStepsPerTransaction); ++i) step(i);
      require(transaction.commit());
    }
  }

  void add_settings() {
    store_catalogues(context_);
    store_parameters(context_, plan_.first_day(), plan_.last_day);
    create_empty<ExclusionRecord>(kExclusions);
    create_empty<CustomerProfileRecord>(kProfileEntries);
  }

  // A table without a file would be sought again at every read.
  template <class Layout>
  void create_empty(const TableInterface& interface) {
    Table<Layout> table(context_, interface, OpenMode::normal);
    Layout record;
    if (const Reply reply = table.get_first(record); reply.failed()) require(reply);
    table.close();
  }

  // The application and the seniority date are taken from the loan, so it is built first. The
  // contributions use one random draw per customer, so a plan with more customers also gets other
  // movements.
  void add_customer(int number) {
    const CustomerRecord holder = generated_customer(number);
    const LoanRecord loan = loan_of(holder);
    tables_.add(holder);
    tables_.add(profile_of(holder));
    tables_.add(loan);
    tables_.add(application_of(loan));
    tables_.add(account_of(holder));
    tables_.add(contributions_of(holder, between(units(100), units(5'000))));

    auto personal = about<CustomerPersonalDataRecord>(holder);
    personal.set(CustomerPersonalDataRecord::country_code, kHomeCountry);
    tables_.add(personal);
    auto dates = about<CustomerDatesRecord>(holder);
    dates.set(CustomerDatesRecord::seniority_date, loan[LoanRecord::start_date]);
    tables_.add(dates);
    auto registry = about<CustomerRegistryRecord>(holder);
    registry.set(CustomerRegistryRecord::registry_number, concat("REG", digits(number, 8)));
    tables_.add(registry);
    if (plan_.is_unusual(number)) mark_as_risky(holder);
  }

  void mark_as_risky(const CustomerRecord& holder) {
    auto marks = about<CustomerMarksRecord>(holder);
    marks.set(CustomerMarksRecord::first_mark, 'D');
    tables_.add(marks);
    auto listed = of_institution<ListedPersonRecord>();
    listed.set(ListedPersonRecord::document, holder[CustomerRecord::first_document]);
    tables_.add(listed);
  }

  // Round after round, every customer gets one movement on some day of that round's stretch of the
  // period. So the files grow roughly by date, as real ones do, and yet in key order within a
  // round.
  void add_movement(int step) {
    // The quotient is rounded up: 2,000 movements of 100 customers make 20 rounds. Over 212 days,
    // round 0 falls on day indexes 0 to 10 and round 19 on 201 to 211, so the index stays within
    // the period. The step must be divided before it is multiplied, since the whole quotient is
    // the round.
    const int rounds = (plan_.movements - 1) / plan_.customers + 1;
    const auto day_count = std::ssize(days_);
    Day& day = days_[(step / plan_.customers * day_count + below(day_count)) / rounds];
    const int number = step % plan_.customers + 1;
    // If the plan has none of the evaluated modules, a customer chosen as unusual gets ordinary
    // movements, and the tally counts them as such.
    const bool is_unusual = plan_.is_unusual(number) && !evaluated_modules_.empty();
    const auto& modules = is_unusual ? evaluated_modules_ : plan_.modules;
    const std::string_view module = modules[below(std::ssize(modules))];
    // A customer has at most one movement per round, so dividing the usual profile by the rounds
    // holds their sum to about that profile.
    const Money largest = std::min(kLargestOrdinary, kUsualProfile.scaled_by(1, rounds));
    const Money amount = is_unusual ? between(kSmallestUnusual, kLargestUnusual)
                                    : between(largest.scaled_by(1, 10), largest);
    // The counter belongs to the day, not to the module, so movements and registrations of one day
    // do not share a transaction number.
    add_to(module, generated_customer(number), day.date, amount, ++day.transactions);

    MonthTally& tally = tally_of(day.date);
    ++tally.movements;
    tally.unusual += is_unusual;
    tally.unusual_loan_payments += is_unusual && module == kLoansModule;
  }

  // The loan and the account are rebuilt with their default number 1, and so match those that
  // add_customer stored. An unknown module code throws only once it is drawn.
  void add_to(std::string_view module, const CustomerRecord& owner, Date day, Money amount,
              int transaction) {
    const auto add = [&](auto build, const auto& on) {
      tables_.add(build(on, day, amount, transaction));
    };
    if (module == kLoansModule) return add(loan_payment, loan_of(owner));
    if (module == kSavingsModule) return add(deposit, account_of(owner));
    if (module == kContributionsModule) return add(contribution, owner);
    if (module == kExchangeModule) return add(currency_purchase, owner);
    if (module == kOperationsModule) return add(counter_payment, owner);
    if (module == kRemittancesModule) return add(remittance, owner);
    throw std::invalid_argument("no such module");
  }

  // Every other one is made for someone else.
  void add_registration(int step) {
    Day& day = days_[step * std::ssize(days_) / plan_.registrations];
    const auto anyone = [&] {
      return generated_customer(1 + static_cast<int>(below(plan_.customers)));
    };
    Participants participants{anyone()};
    if (step % 2 == 1) participants.beneficiary = anyone();
    const Money amount = between(CashLimits().upper, kLargestUnusual);
    tables_.add(printed(registration(participants, day.date, amount, ++day.transactions)));
    ++tally_of(day.date).registrations;
  }

  MonthTally& tally_of(Date day) {
    const Date first = days_.front().date;
    return tally_[(day.year() - first.year()) * 12 + day.month() - first.month()];
  }

  // The standard distributions differ from one library to the next; the engine does not.
  int64_t below(int64_t limit) { return static_cast<int64_t>(random_() % limit); }
  // Both ends can be drawn, hence the added cent. The least must not exceed the most, or below
  // would get a limit of zero or less.
  Money between(Money least, Money most) {
    return least + Money::from_cents(below((most - least).cents() + 1));
  }

  const Context& context_;
  const Plan& plan_;
  std::mt19937_64 random_;
  Fillers<CustomerRecord, CustomerProfileRecord, CustomerPersonalDataRecord, CustomerDatesRecord,
          CustomerRegistryRecord, CustomerMarksRecord, ListedPersonRecord, LoanRecord,
          LoanApplicationRecord, SavingsAccountRecord, ContributionRecord, LoanMovementRecord,
          SavingsMovementRecord, ContributionMovementRecord, ExchangeMovementRecord,
          OperationMovementRecord, RemittanceMovementRecord, RegistrationRecord>
      tables_;
  std::vector<Day> days_;
  std::vector<std::string_view> evaluated_modules_;
  std::vector<MonthTally> tally_;
};

}  // namespace

Date Plan::first_day() const {
  // Going to the first of the month before stepping back avoids a day 31 in a shorter month. For
  // 31 March 2026 and 7 months, the result is 1 September 2025.
  return Date::of(last_day.year(), last_day.month(), 1).plus_months(1 - months).value();
}

// A customer is unusual when the rounded-up share grows at its number. With 0.01 the count is 1
// for customers 1 to 100 and 2 from 101, so 1, 101 and 201 are chosen. Whole millionths keep the
// rounding exact.
bool Plan::is_unusual(int customer_number) const {
  const int64_t millionths = std::llround(unusual_share * 1e6);
  const auto among_first = [&](int count) { return (count * millionths + 999'999) / 1'000'000; };
  return among_first(customer_number) > among_first(customer_number - 1);
}

std::vector<MonthTally> generate(const Context& context, const Plan& plan) {
  // With no customers add_movement would divide by zero, with no months there would be no days,
  // and with no modules below would get a limit of zero.
  if (plan.customers < 1 || plan.months < 1 || plan.modules.empty()) {
    throw std::invalid_argument("a plan needs a customer, a month and a module");
  }
  return Generator(context, plan).run();
}

}  // namespace vermalia::builders
