#include "fuzz/SweepJudgement.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "core/GameTime.h"

namespace {

// Sizes as long double: a hundred times the largest 64-bit figure does not fit in one.
long double Size(long long cents) { return std::fabs(static_cast<long double>(cents)); }

// Cents with their thousands marked, as the faults show them.
std::string Grouped(long long cents) {
  const std::string digits = std::to_string(cents);
  const std::size_t first = digits[0] == '-' ? 1 : 0;
  std::string grouped = digits.substr(0, first);
  for (std::size_t i = first; i < digits.size(); ++i) {
    if (i > first && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

std::string Times(long long played, long double reference) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0Lf", Size(played) / reference);
  return text;
}

struct Judge {
  long double floor;  // the least a figure of the unchanged save counts as
  std::vector<std::string> faults;

  long double Reference(long long unchanged) const { return std::max(Size(unchanged), floor); }

  void Figure(const std::string& name, long long unchanged, long long played) {
    const long double reference = Reference(unchanged);
    if (Size(played) <= reference * kMostTimesUnchanged) return;
    const std::string times = Size(unchanged) >= floor
                                  ? Times(played, reference) + " times"
                                  : Times(played, reference) + " times " + Grouped(static_cast<long long>(floor)) +
                                        ", the least a figure is judged against";
    faults.push_back(name + " " + Grouped(played) + " beside " + Grouped(unchanged) + " in the unchanged save (" +
                     times + ")");
  }
};

// The debts a case made that the unchanged save does not, the first few by name.
std::string NewDebtsText(const std::vector<std::string>& debts, const SweepMoney& unchanged) {
  constexpr std::size_t kMostNamed = 3;
  std::string text =
      std::to_string(debts.size()) + (debts.size() == 1 ? " debt" : " debts") + " the unchanged save does not make: ";
  for (std::size_t n = 0; n < debts.size() && n < kMostNamed; ++n) text += (n > 0 ? ", " : "") + debts[n];
  if (debts.size() > kMostNamed) text += " and " + std::to_string(debts.size() - kMostNamed) + " more";
  return text + " (it has " + std::to_string(unchanged.debts.size()) + ", the largest " +
         Grouped(unchanged.LargestDebt()) + ")";
}

}  // namespace

long long SweepMoney::LargestDebt() const {
  long long largest = 0;
  for (const auto& [id, debt] : debts) largest = std::max(largest, debt.principal);
  return largest;
}

std::string SweepMoney::Line() const {
  std::ostringstream line;
  line << cash << " " << netWorth << " " << debts.size();
  for (const auto& [id, debt] : debts) line << " " << id << " " << debt.record << " " << debt.principal;
  line << " " << items << " " << jobs;
  return line.str();
}

bool SweepMoney::FromLine(const std::string& line, SweepMoney& money) {
  std::istringstream in(line);
  std::size_t count = 0;
  money = SweepMoney();
  if (!(in >> money.cash >> money.netWorth >> count)) return false;
  for (std::size_t n = 0; n < count; ++n) {
    int id = 0;
    SweepDebt debt;
    if (!(in >> id >> debt.record >> debt.principal)) return false;
    money.debts[id] = debt;
  }
  in >> money.items >> money.jobs;
  return true;
}

std::vector<std::string> JudgeMoney(const SweepMoney& unchanged, const SweepMoney& played) {
  const long double largest = std::max({Size(unchanged.cash), Size(unchanged.netWorth), Size(unchanged.LargestDebt())});
  Judge judge{std::max(largest / kMostTimesUnchanged, static_cast<long double>(kLeastMoneyJudged)), {}};
  judge.Figure("cash", unchanged.cash, played.cash);
  judge.Figure("net worth", unchanged.netWorth, played.netWorth);
  // A debt's counterpart is the unchanged save's debt of its id or, failing
  // that, one of its record that has no counterpart of its own: a damaged
  // key moves a debt to another id without making it another debt.
  std::map<int, SweepDebt> unmatched;
  for (const auto& [id, debt] : unchanged.debts) {
    if (!played.debts.contains(id)) unmatched[id] = debt;
  }
  std::vector<std::string> newDebts;
  for (const auto& [id, debt] : played.debts) {
    const std::string named = "debt " + std::to_string(id) + " (record " + std::to_string(debt.record) + ")";
    const auto sameID = unchanged.debts.find(id);
    if (sameID != unchanged.debts.end()) {
      judge.Figure(named, sameID->second.principal, debt.principal);
      continue;
    }
    const auto sameRecord = std::find_if(unmatched.begin(), unmatched.end(),
                                         [&debt](const auto& entry) { return entry.second.record == debt.record; });
    if (sameRecord == unmatched.end()) {
      newDebts.push_back(named + " of " + Grouped(debt.principal));
      continue;
    }
    judge.Figure(named, sameRecord->second.principal, debt.principal);
    unmatched.erase(sameRecord);
  }
  if (!newDebts.empty()) judge.faults.push_back(NewDebtsText(newDebts, unchanged));
  return judge.faults;
}

bool PaidAtTaxTime(const std::string& record) {
  for (const char* place : {"m_taxBook", "m_taxableBook", "m_debtInvM", "a_firmBook"}) {
    if (record.find(place) != std::string::npos) return true;
  }
  return false;
}

int MonthsPastTaxTime(int month) {
  const int of = std::clamp(month, 1, kMonthsPerYear);
  // The turn out of the tax month settles it: one turn more than the months to it.
  const int toTaxTime = (kTaxMonth - of + kMonthsPerYear) % kMonthsPerYear;
  return std::max(kSweepMonthsPlayed, toTaxTime + 1);
}

// ---- The loader's edges ----

namespace {

// The finite doubles in their order as 64-bit integers (and back): halving
// the integers halves the doubles' range however far apart its ends are.
std::int64_t OrderOf(double value) {
  const auto bits = std::bit_cast<std::int64_t>(value);
  return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
}

double DoubleOf(std::int64_t order) {
  return std::bit_cast<double>(order < 0 ? std::numeric_limits<std::int64_t>::min() - order : order);
}

template <class T>
std::string Shortest(T value) {
  char text[64];
  const std::to_chars_result made = std::to_chars(text, text + sizeof text, value);
  return std::string(text, made.ptr);
}

// The last of from..end (from first) that `takes`, by halving; nothing when
// it takes the end itself. Steps go through the integers' order.
std::optional<std::int64_t> LastTaken(std::int64_t from, std::int64_t end,
                                      const std::function<bool(std::int64_t)>& takes) {
  if (from == end || takes(end)) return std::nullopt;
  const bool upward = end > from;
  std::int64_t taken = from;
  std::int64_t refused = end;
  for (;;) {
    const std::uint64_t apart = upward ? static_cast<std::uint64_t>(refused) - static_cast<std::uint64_t>(taken)
                                       : static_cast<std::uint64_t>(taken) - static_cast<std::uint64_t>(refused);
    if (apart <= 1) return taken;
    const std::uint64_t step = apart / 2;
    const auto middle = static_cast<std::int64_t>(upward ? static_cast<std::uint64_t>(taken) + step
                                                         : static_cast<std::uint64_t>(taken) - step);
    (takes(middle) ? taken : refused) = middle;
  }
}

bool IsFloating(const std::string& text) { return text.find_first_of(".eEnNiI") != std::string::npos; }

}  // namespace

std::optional<std::string> LoaderEdge(const std::string& original, bool upward,
                                      const std::function<bool(const std::string&)>& takes) {
  if (!IsFloating(original)) {
    long long value = 0;
    const std::from_chars_result read = std::from_chars(original.data(), original.data() + original.size(), value);
    if (read.ec != std::errc() || read.ptr != original.data() + original.size()) return std::nullopt;
    const long long end = upward ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
    const auto edge = LastTaken(value, end, [&takes](std::int64_t n) { return takes(std::to_string(n)); });
    if (!edge) return std::nullopt;
    return std::to_string(*edge);
  }
  char* end = nullptr;
  const double value = std::strtod(original.c_str(), &end);
  if (end != original.c_str() + original.size() || !std::isfinite(value)) return std::nullopt;
  const double last = upward ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest();
  const auto edge =
      LastTaken(OrderOf(value), OrderOf(last), [&takes](std::int64_t n) { return takes(Shortest(DoubleOf(n))); });
  if (!edge) return std::nullopt;
  const double found = DoubleOf(*edge);
  // A float field reads a double's text to the nearest float: that float's
  // own text, when taken, is the edge as the save would write it.
  if (std::fabs(found) <= std::numeric_limits<float>::max()) {
    const auto single = static_cast<float>(found);
    if (static_cast<double>(single) != found && takes(Shortest(single))) return Shortest(single);
  }
  return Shortest(found);
}
