// The save sweep: every number of a real save, set in turn to the extremes
// a damaged file can hold (its type's limits, -1, 0, 1e38, nan), each save
// loaded and played two months (a number of the tax books, the debts and
// offers or the firms' books past the next tax time, where they pay out),
// under the sanitizers of the build it runs in (fuzz/save-sweep.sh builds
// and runs it in build-sanitize/).
//
// The save is made here, the same on every run: a new game of Fenholt whose
// household founds a smokery with staff, borrows, invests, saves, buys
// shares, whose adults take jobs in the city, and who live in their rented
// first home, played for a month and into the next until wages are owed,
// and saved. With --save offers the firm also runs its first branding
// activity, the save is made once an upkeep has booked its next hours, and
// the household has just taken a mortgage offer, its deposit paid. The numbers of the packed blocks
// (books, the log of transfers, the listed companies) are swept as well, each
// written back in its packed form.
//
// Whole numbers, plain and packed, are also set to 2^62 either way (the end
// of the money a save holds) and to the edges of what the loader takes
// without a line (a packed one written back in its packed form):
// for each number, the highest and the lowest value that the load and its
// checks take as they are, found by halving between the save's value and
// the end of the 64-bit range (fuzz/SweepJudgement.h) in the case's own
// process. A number whose edge is its type's limit, or a value swept
// already, has no edge case of its own.
//
// Every case runs in a process of its own, so that a crash or a sanitizer's
// report ends that case alone; a case whose game takes too long is stopped.
// After its two months, a case's game is written as a save and read back:
// a value that reading sets right (or a record its checks drop) is a value
// the rules took out of its range. The unchanged save is played the same
// same months first, once for each number of months a case plays, and
// every case that loads is held to its money (JudgeMoney): the household's
// cash or net worth a hundred times the unchanged save's, or a debt the
// unchanged save does not make, is a damaged number the loader let through,
// or set right to something the save would not have made (a case whose
// load logged an "ERROR: " line of its own, one the unchanged save's does
// not log too: a seed without its path graph logs one). The report lists every case that crashed, hung, stopped at a
// sanitizer's report, left a value out of range or made such money, with
// the value's place in the save and the figures beside the unchanged
// save's, and gives the counts of the whole run.
//
//   save_sweep [--jobs N] [--timeout SECONDS] [--first K] [--cases N]
//              [--every N] [--report FILE] [--seed-out FILE] [--seed FILE]
//              [--record TEXT] [--save offers]
// --every N runs every Nth case from the first: a run cut short by its time
// still meets numbers from every part of the save. --seed sweeps a save of
// the fuzz targets' input form (fuzz/FuzzSaveFolder.h) in place of the one
// made here. --record runs only the numbers whose place in the save holds
// the text ("m_accruedWages", "m_savingsAccounts"), and the report then
// gives every case's line and the household's money after its two months
// beside the unchanged save's.
// The exit status is 2 when the report lists a problem, 1 when the sweep
// could not run (its save not made, or the unchanged save not played).
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/firm_support.h"
#include "business/JobM.h"
#include "core/PackedNumbers.h"
#include "core/SavedRecordLog.h"
#include "core/XMLSheets.h"
#include "finance/DebtInvM.h"
#include "finance/Instrument.h"
#include "finance/MarketM.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "finance/ShareTrade.h"
#include "fuzz/FuzzGame.h"
#include "fuzz/FuzzSaveFolder.h"
#include "fuzz/SweepJudgement.h"
#include "people/CharStack.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Console.h"
#include "save/SaveGame.h"
#include "world/CityIds.h"
#include "world/Counter.h"
#include "world/GOM.h"
#include "world/GameData.h"

namespace {

constexpr const char* kSeedSave = "SweepSeed";
constexpr const char* kSeedFiles[] = {"pathM.txt", "mods.txt", "unique.txt", "version.txt"};
// The money records of the data: a loan repaid in instalments, a fixed
// investment, a savings account.
constexpr int kLoanRecord = 70401;
constexpr int kInvestmentRecord = 70403;
constexpr int kSavingsRecord = 70405;
constexpr int kMortgageRecord = 70402;
// The offered mortgage's deposit, and the most it lends on it (a fifth down).
constexpr long long kMortgageDeposit = 300000;
constexpr long long kMortgageMostLent = 4 * kMortgageDeposit;
constexpr int kAdultMonths = 18 * 12;
// Hours into the new month, at most, before the members' work books wages.
constexpr int kMostHoursIntoTheMonth = 200;

struct Settings {
  int jobs = 6;
  int timeoutSeconds = 300;
  std::size_t first = 0;
  std::size_t cases = SIZE_MAX;
  std::size_t every = 1;
  std::string report = "sweep-report.txt";
  std::string seedOut;
  std::string seed;    // a save in the fuzz targets' form to sweep
  std::string record;  // only the numbers whose place holds this
  // The save made here with its firm's handbills running and a mortgage
  // offer taken in its month ("offers"), or without.
  bool offers = false;
};

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// ---- The save ----

void TakeCityJobs(InfoGen& bundle);
void RunFirstAdvert(InfoGen& bundle, int firmID);

// The household's affairs: a smokery, a loan, an investment, savings,
// shares and jobs; the household lives in its rented first home.
void TakeUpAffairs(GameSession& session, bool offers) {
  InfoGen& bundle = session.Bundle();
  const int firm = FoundBenchSmokery(bundle);
  if (offers) RunFirstAdvert(bundle, firm);
  PFM& finance = *bundle.a_pfm;
  finance.AddTransaction(2000000, kLoanRecord, false, 0, 0);
  Instrument loan;
  loan.a_instalmentType = kAnnuity;
  loan.a_instrumentObjInfoID = kLoanRecord;
  loan.a_instrumentTotalMonths = 24;
  loan.a_instrumentPrinciple = 2000000;
  finance.m_debtInvM.AddInstrument(loan);
  finance.AddTransaction(-300000, kInvestmentRecord, false, 0, 0);
  finance.m_debtInvM.AddFixedInvestment(kInvestmentRecord, 300000, 24);
  finance.m_debtInvM.AddToSavings(finance.m_debtInvM.OpenSavingsAccount(kSavingsRecord), 100000);
  int bought = 0;
  for (const auto& [id, company] : bundle.a_marketM->m_listedMassets) {
    if (sharetrade::Buy(bundle, id, 10).empty() && ++bought == 2) break;
  }
  TakeCityJobs(bundle);
}

// The firm's first branding activity switched on: each upkeep books its
// next hours to be paid at the next settlement.
void RunFirstAdvert(InfoGen& bundle, int firmID) {
  const FirmStack& firm = bundle.a_firmM->m_firms.at(firmID);
  const std::vector<ObjInfo> adverts =
      bundle.a_xmlSheets->GetCachedObjInfoList(firm.a_businessObjInfoID, "brand", "advert");
  if (!adverts.empty()) bundle.a_firmM->SetFirmActivity(firmID, adverts.front().a_objInfoID, 1);
}

// A mortgage offer taken as the loans window takes one: its deposit paid
// now, the offer kept until a home is bought with it or the month's turn.
void TakeMortgageOffer(InfoGen& bundle) {
  Instrument offer;
  offer.a_instalmentType = kAnnuity;
  offer.a_instrumentTotalMonths = 240;
  offer.a_instrumentObjInfoID = kMortgageRecord;
  offer.a_instrumentDepositCents = kMortgageDeposit;
  offer.a_instrumentMaxBorrowCents = kMortgageMostLent;
  bundle.a_pfm->m_debtInvM.SetPendingMortgage(offer);
}

bool BrandingWaits(const InfoGen& bundle) {
  for (const auto& [id, firm] : bundle.a_firmM->m_firms) {
    for (const auto& [type, amount] : firm.m_pendingExpense) {
      if (amount > 0) return true;
    }
  }
  return false;
}

// Each adult takes one of the city's open jobs, so that the save holds the
// jobs' pay, hours and reviews, and the month's work books wages.
void TakeCityJobs(InfoGen& bundle) {
  JobM& jobs = *bundle.a_jobM;
  std::vector<JobStack> open;
  for (const auto& [id, job] : jobs.m_openJobs) open.push_back(job);
  auto next = open.begin();
  for (const int id : bundle.a_peopleM->m_personIDs) {
    const auto person = bundle.a_peopleM->GetPerson(id, false);
    if (!person || person->m_charStack.a_ageMonths < kAdultMonths || next == open.end()) continue;
    jobs.StartJob(id, *next++);
  }
}

bool OwesWages(const InfoGen& bundle) {
  for (const int id : bundle.a_peopleM->m_personIDs) {
    const auto person = bundle.a_peopleM->GetPerson(id, false);
    if (person && person->m_accruedWages > 0) return true;
  }
  return false;
}

// The month's turn pays the wages owed: the save is made once the new
// month's work has booked some (and, with the offers, an upkeep has booked
// the handbills' next hours).
void WorkIntoTheMonth(GameSession& session, bool offers) {
  const auto ready = [&session, offers] {
    return OwesWages(session.Bundle()) && (!offers || BrandingWaits(session.Bundle()));
  };
  for (int hour = 0; hour < kMostHoursIntoTheMonth && !ready() && session.HasHousehold(); ++hour) {
    session.RunTick();
    session.Bundle().a_gom->ProcessRemovals();
  }
}

// What the save must hold, or why it does not.
std::string MissingAffairs(const InfoGen& bundle, bool offers) {
  if (offers && !BrandingWaits(bundle)) return "no branding waiting for the settlement";
  if (offers && bundle.a_pfm->m_debtInvM.GetPendingMortgage().a_instrumentObjInfoID != kMortgageRecord) {
    return "no mortgage offer";
  }
  if (bundle.a_firmM->m_firms.empty()) return "no firm";
  if (bundle.a_pfm->m_debtInvM.m_debts.empty()) return "no debt";
  if (bundle.a_pfm->m_debtInvM.m_investments.empty()) return "no investment";
  if (bundle.a_pfm->m_debtInvM.m_savingsAccounts.empty()) return "no savings";
  if (!OwesWages(bundle)) return "no wages owed";
  if (bundle.a_marketM->m_sharesHeld.empty()) return "no shares";
  if (bundle.a_restateM->m_rentedRestates.empty()) return "no rented home";
  if (bundle.a_jobM->m_personJobs.empty()) return "no jobs";
  return {};
}

bool MakeSeedSaveHere(bool offers, std::string& error) {
  CustomData settings;
  settings.a_cityObjInfoID = kCityFenholt;
  RandUnit stream(4711);
  settings.a_customCharacters = CreateCityHousehold(FuzzDataStore(), stream, kCityFenholt);
  const auto takeUp = [offers](GameSession& session) { TakeUpAffairs(session, offers); };
  const FuzzGameRun run = PlayFuzzGame("", settings, 1, takeUp, [&error, offers](GameSession& session) {
    WorkIntoTheMonth(session, offers);
    if (offers) TakeMortgageOffer(session.Bundle());
    error = MissingAffairs(session.Bundle(), offers);
    if (!error.empty()) return;
    const SaveOutcome saved = SaveGameFolder(session.Bundle(), kSeedSave);
    if (!saved) error = "not saved: " + saved.reason;
  });
  if (!run.setUp) error = "the new game was not set up";
  return error.empty();
}

// The seed's game is played in a process of its own: what it allocated and
// freed would otherwise lie in the sweep's heap, where every case's process
// would write over it, a page copied at a time, and its tables in the data
// store would be freed and built again by every case.
bool MakeSeedSave(bool offers, std::string& error) {
  // Every case's game runs with the seed's setting too, as it always has.
  setenv("QUILLMARSH_SEED", "86", 1);
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::string reason;
    const bool made = MakeSeedSaveHere(offers, reason);
    if (!made) std::cerr << reason << "\n";
    std::fflush(nullptr);
    ::_exit(made ? 0 : 1);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) {
    error = "no process for the seed's game";
    return false;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) error = "the seed's game failed (see above)";
  return error.empty();
}

// ---- The numbers of the save ----

// A number of the save: a token of the archive's text, or a number of a
// packed block written in its packed form.
struct Token {
  std::size_t start = 0;
  std::size_t end = 0;
  std::string record;
  bool floating = false;
  bool packed = false;
  PackedForm form = PackedForm::kUnsigned;
  std::size_t lengthStart = 0;  // a packed number: its block's length
  std::size_t lengthEnd = 0;
};

std::vector<Token> NumbersOf(const std::string& misc) {
  std::vector<SaveIArchive::ReadValue> values;
  SavedObjects objects;
  const ArchiveResult read = LoadSavedObjects(misc, objects, nullptr, &values);
  if (!read) {
    std::cerr << "the seed save does not load: " << read.error << "\n";
    std::exit(1);
  }
  std::vector<Token> tokens;
  for (const SaveIArchive::ReadValue& value : values) {
    if (value.text || value.end <= value.start) continue;
    Token token{value.start, value.end, value.record, false, value.packed, value.form, value.lengthStart,
                value.lengthEnd};
    if (value.packed) {
      token.floating = value.form == PackedForm::kFloat || value.form == PackedForm::kDouble;
    } else {
      const std::string text = misc.substr(value.start, value.end - value.start);
      token.floating = text.find_first_of(".eEni") != std::string::npos;
    }
    tokens.push_back(token);
  }
  return tokens;
}

// The bytes of a packed number in its form.
std::string PackedBytes(PackedForm form, std::uint64_t bits) {
  PackedWriter out;
  switch (form) {
    case PackedForm::kUnsigned:
      out.Unsigned(bits);
      break;
    case PackedForm::kSigned:
      out.Signed(static_cast<long long>(bits));
      break;
    case PackedForm::kFloat:
      out.Float(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
      break;
    case PackedForm::kDouble:
      out.Double(std::bit_cast<double>(bits));
      break;
  }
  return out.Take();
}

// The extremes a damaged file can hold, as the token's text or its packed bytes.
std::vector<std::string> ExtremesOf(const Token& token) {
  // 2^62 either way: the end of the money a save holds, far beyond what
  // anything else of a game comes near.
  static const std::vector<std::string> integers = {
      "-2147483648", "2147483647", "-9223372036854775808", "9223372036854775807", "-1", "0", "1e38", "nan",
      "-4611686018427387904", "4611686018427387904"};
  static const std::vector<std::string> floats = {"-3.40282347e+38", "3.40282347e+38", "-1", "0", "1e38", "nan"};
  if (!token.packed) return token.floating ? floats : integers;
  std::vector<std::uint64_t> bits;
  switch (token.form) {
    case PackedForm::kUnsigned:
      bits = {0, 1, 2, 0x7FFFFFFFu, 0xFFFFFFFFu, std::uint64_t{1} << 62, ~std::uint64_t{0}};
      break;
    case PackedForm::kSigned:
      // The books' amounts: 2^62 either way too, as the plain numbers.
      for (const long long value : {-2147483648LL, 2147483647LL, std::numeric_limits<long long>::min(),
                                    std::numeric_limits<long long>::max(), -1LL, 0LL, 1LL, -(1LL << 62),
                                    1LL << 62}) {
        bits.push_back(static_cast<std::uint64_t>(value));
      }
      break;
    case PackedForm::kFloat:
      for (const float value : {-std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), -1.0f, 0.0f,
                                1e38f, std::numeric_limits<float>::quiet_NaN(),
                                std::numeric_limits<float>::infinity()}) {
        bits.push_back(std::bit_cast<std::uint32_t>(value));
      }
      break;
    case PackedForm::kDouble:
      for (const double value : {-std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), -1.0, 0.0,
                                 1e300, std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::infinity()}) {
        bits.push_back(std::bit_cast<std::uint64_t>(value));
      }
      break;
  }
  std::vector<std::string> extremes;
  for (const std::uint64_t value : bits) extremes.push_back(PackedBytes(token.form, value));
  return extremes;
}

// Which value a case gives its number: a value of its own, or the edge of
// what the loader takes, found in the case's process.
enum class Edge { kNone, kLowest, kHighest };

struct Case {
  std::size_t token = 0;
  std::string value;       // empty for the unchanged save and for an edge
  std::size_t number = 0;  // its place among all the save's cases
  Edge edge = Edge::kNone;
  int months = kSweepMonthsPlayed;  // the month turns it plays
};

bool IsUnchanged(const Case& c) { return c.value.empty() && c.edge == Edge::kNone; }

// The save with the case's number changed: a packed number's block gets the
// length its new bytes give it.
std::string ChangedSave(const std::string& misc, const Token& token, const std::string& value) {
  if (!token.packed) return misc.substr(0, token.start) + value + misc.substr(token.end);
  const std::size_t oldLength = std::strtoull(misc.c_str() + token.lengthStart, nullptr, 10);
  const std::size_t newLength = oldLength - (token.end - token.start) + value.size();
  return misc.substr(0, token.lengthStart) + std::to_string(newLength) +
         misc.substr(token.lengthEnd, token.start - token.lengthEnd) + value + misc.substr(token.end);
}

// The value of a case as the report shows it: a packed one by its bytes.
std::string ShownValue(const Token& token, const std::string& value) {
  if (!token.packed) return value;
  std::string shown = "packed";
  char hex[4];
  for (const char byte : value) {
    std::snprintf(hex, sizeof hex, " %02x", static_cast<unsigned char>(byte));
    shown += hex;
  }
  return shown;
}

// A packed whole number's value as text, and text as its packed bytes: the
// search for the loader's edge works on the numbers' text. Nothing for a
// packed number of another form, whose edge is not searched.
bool IsPackedWhole(const Token& token) {
  return token.packed && (token.form == PackedForm::kSigned || token.form == PackedForm::kUnsigned);
}

std::string PackedText(const Token& token, const std::string& bytes) {
  PackedReader in(bytes, "swept number");
  if (token.form == PackedForm::kSigned) return std::to_string(in.Signed());
  return std::to_string(in.Unsigned());
}

std::optional<std::string> PackedOf(const Token& token, const std::string& text) {
  long long value = 0;
  const std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), value);
  if (read.ec != std::errc() || read.ptr != text.data() + text.size()) return std::nullopt;
  // An unsigned number below nothing is no number of its form.
  if (token.form == PackedForm::kUnsigned && value < 0) return std::nullopt;
  return PackedBytes(token.form, static_cast<std::uint64_t>(value));
}

// ---- One case, in a process of its own ----

// kNoEdge: an edge case whose number has no edge of its own (the loader
// takes its type's limit, or the edge is a value swept already): not played.
enum class Outcome { kRefused, kLoaded, kSetRight, kNoEdge };

struct CaseResult {
  Outcome outcome = Outcome::kRefused;
  int outOfRange = 0;
  int hours = 0;  // hours played
  std::string detail;  // the first line that says what was out of range
  std::string loadLine;  // the first "ERROR: " line of the load the unchanged save has not
  std::vector<std::string> loadLines;  // every "ERROR: " line of the load (the first few)
  SweepMoney money;
};

// The "ERROR: " lines logged, the first few, each on one line and with the
// case's folder named alike in every case ("saves/<case>").
std::vector<std::string>& CapturedErrors() {
  static std::vector<std::string> lines;
  return lines;
}

constexpr std::size_t kMostLinesKept = 8;

void CaptureError(const std::string& line) {
  if (line.rfind("ERROR: ", 0) != 0 || CapturedErrors().size() >= kMostLinesKept) return;
  std::string kept = line;
  std::replace(kept.begin(), kept.end(), '\n', ' ');
  constexpr const char* kCaseFolder = "saves/Case";
  for (std::size_t at = kept.find(kCaseFolder); at != std::string::npos; at = kept.find(kCaseFolder, at + 1)) {
    const std::size_t digits = at + std::char_traits<char>::length(kCaseFolder);
    const std::size_t end = kept.find_first_not_of("0123456789", digits);
    kept.replace(at, (end == std::string::npos ? kept.size() : end) - at, "saves/<case>");
  }
  CapturedErrors().push_back(kept);
}

// The lines the unchanged save's load logs (a seed without its path graph
// has one): every case has them too, and a case whose load logs no other is
// one the loader took as it is. Set before the cases' processes start.
std::vector<std::string>& UnchangedLoadLines() {
  static std::vector<std::string> lines;
  return lines;
}

// The first line logged that the unchanged save's load does not log (the
// first line logged when there is none such).
std::string FirstLineOfItsOwn() {
  const std::vector<std::string>& own = UnchangedLoadLines();
  for (const std::string& line : CapturedErrors()) {
    if (std::find(own.begin(), own.end(), line) == own.end()) return line;
  }
  return CapturedErrors().empty() ? std::string() : CapturedErrors().front();
}

// Writes the game as a save and reads it back: the values the reading sets
// right, or the records its checks drop, are out of their ranges.
int OutOfRange(const InfoGen& bundle, std::string& detail) {
  std::string text;
  const ArchiveResult written = SaveInfoGen(bundle, text);
  if (!written) {
    detail = "not written: " + written.error;
    return 1;
  }
  CapturedErrors().clear();
  SavedObjects objects;
  SavedRecordLog log("after play");
  const ArchiveResult read = LoadSavedObjects(text, objects, &log);
  if (!read) {
    detail = "refused after play: " + read.error;
    return 1;
  }
  if (bundle.a_xmlSheets) {
    CheckSavedRecords(objects, log, *bundle.a_xmlSheets);
  } else {
    CheckSavedRecords(objects, log);
  }
  if (!CapturedErrors().empty()) detail = CapturedErrors().front();
  return log.Errors();
}

CaseResult RunCase(const std::string& saveName, int months) {
  CaseResult result;
  CapturedErrors().clear();
  bool setRightOnLoad = false;
  const FuzzGameRun run = PlayFuzzGame(
      saveName, CustomData(), months,
      [&setRightOnLoad, &result](GameSession&) {
        result.loadLines = CapturedErrors();
        setRightOnLoad = result.loadLines != UnchangedLoadLines();
        if (setRightOnLoad) result.loadLine = FirstLineOfItsOwn();
      },
      [&result](GameSession& session) {
        result.money = SweepMoneyOf(session.Bundle());
        result.outOfRange = OutOfRange(session.Bundle(), result.detail);
      });
  result.hours = run.hours;
  if (run.setUp) {
    result.outcome = setRightOnLoad ? Outcome::kSetRight : Outcome::kLoaded;
  } else {
    result.detail = FirstLineOfItsOwn();  // why it was refused
  }
  return result;
}

// The seed's files beside misc.txt, read once by the sweep.
std::vector<std::string>& SeedFiles() {
  static std::vector<std::string> files;
  return files;
}

// A seed given in the fuzz targets' form, written as the sweep's save.
bool WriteGivenSeed(const std::string& path, std::string& error) {
  const std::string text = ReadText(path);
  if (text.rfind("=== ", 0) != 0) {
    error = path + " is not a save in the fuzz targets' form";
    return false;
  }
  WriteFuzzSaveFolder(kSeedSave, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  return true;
}

void ReadSeedFiles() {
  for (const char* file : kSeedFiles) SeedFiles().push_back(ReadText(std::string("saves/") + kSeedSave + "/" + file));
}

void WriteCaseSave(const std::string& name, const std::string& misc) {
  const std::string folder = "saves/" + name;
  mkdir(folder.c_str(), 0755);
  WriteText(folder + "/misc.txt", misc);
  for (std::size_t n = 0; n < std::size(kSeedFiles); ++n) WriteText(folder + "/" + kSeedFiles[n], SeedFiles()[n]);
}

// What the loader says of a save's "misc.txt" read alone with the checks of
// a loaded game (the money's too): how many records it set right and its
// first lines; nothing when it refuses the save.
struct LoadSaid {
  int setRight = 0;
  std::vector<std::string> lines;
  bool operator==(const LoadSaid&) const = default;
};

std::optional<LoadSaid> LoadAlone(const std::string& misc) {
  CapturedErrors().clear();
  LoadSaid said;
  {
    SavedObjects objects;
    SavedRecordLog log("misc.txt");
    if (!LoadSavedObjects(misc, objects, &log)) return std::nullopt;
    CheckSavedRecords(objects, log, FuzzDataStore());
    said.setRight = log.Errors();
  }
  said.lines = CapturedErrors();
  return said;
}

// The value of an edge case: the edge of what the loader takes for the
// number as it takes the unchanged save (saying nothing of it), unless that
// is none of its own.
// A packed number's edge is searched as its value's text and written in its
// packed form; an unsigned one's search below nothing stops at 0.
std::optional<std::string> EdgeValue(const std::string& misc, const Token& token, Edge edge) {
  const std::string bytes = misc.substr(token.start, token.end - token.start);
  const std::string original = token.packed ? PackedText(token, bytes) : bytes;
  const std::optional<LoadSaid> unchanged = LoadAlone(misc);
  if (!unchanged) return std::nullopt;
  const std::optional<std::string> found = LoaderEdge(original, edge == Edge::kHighest, [&](const std::string& value) {
    if (!token.packed) return LoadAlone(ChangedSave(misc, token, value)) == unchanged;
    const std::optional<std::string> packed = PackedOf(token, value);
    return packed && LoadAlone(ChangedSave(misc, token, *packed)) == unchanged;
  });
  CapturedErrors().clear();
  if (!found || *found == original) return std::nullopt;
  const std::vector<std::string> swept = ExtremesOf(token);
  const std::string written = token.packed ? PackedOf(token, *found).value_or(std::string()) : *found;
  if (written.empty() || std::find(swept.begin(), swept.end(), written) != swept.end()) return std::nullopt;
  return found;
}

[[noreturn]] void CaseProcess(int slot, const std::string& misc, const std::vector<Token>& tokens, const Case& c) {
  const std::string err = "sweep-stderr-" + std::to_string(slot) + ".txt";
  const int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) {
    ::dup2(fd, 2);
    ::close(fd);
  }
  engine::setLogSink(CaptureError);
  std::string value = c.value;
  CaseResult result;
  if (c.edge != Edge::kNone) {
    const std::optional<std::string> edge = EdgeValue(misc, tokens[c.token], c.edge);
    value = edge.value_or(std::string());
    if (!edge) result.outcome = Outcome::kNoEdge;
  }
  if (result.outcome != Outcome::kNoEdge) {
    const std::string name = "Case" + std::to_string(slot);
    // An edge is found as text: a packed number's is written in its form.
    const std::string written =
        c.edge != Edge::kNone && tokens[c.token].packed ? PackedOf(tokens[c.token], value).value_or(value) : value;
    WriteCaseSave(name, IsUnchanged(c) ? misc : ChangedSave(misc, tokens[c.token], written));
    result = RunCase(name, c.months);
  }
  std::ofstream out("sweep-result-" + std::to_string(slot) + ".txt", std::ios::trunc);
  out << static_cast<int>(result.outcome) << " " << result.outOfRange << " " << result.hours << "\n"
      << result.money.Line() << "\n"
      << result.detail << "\n"
      << result.loadLine << "\n"
      << (c.edge != Edge::kNone ? value : std::string()) << "\n"
      << result.loadLines.size() << "\n";
  for (const std::string& line : result.loadLines) out << line << "\n";
  out.close();
  // No exit handlers: they belong to the sweep (its work folder).
  std::fflush(nullptr);
  ::_exit(0);
}

// ---- The run ----

// What went wrong with a case, each counted in the report.
enum class ProblemKind { kCrash, kSanitizer, kTimeout, kOutOfRange, kMoney };

struct Problem {
  std::size_t caseIndex;
  ProblemKind kind;
  std::string what;
};

// A case's outcome as the report of a --record run lists it.
struct CaseLine {
  std::size_t caseIndex = 0;
  int outcome = 0;
  SweepMoney money;
  std::string line;  // the load's first "ERROR: " line, or why it was refused
  std::vector<std::string> loadLines;  // the load's lines, the first few
};

struct Figures {
  std::vector<CaseLine> cases;
  std::size_t refused = 0;
  std::map<std::string, std::size_t> refusals;  // by the start of the reason
  std::size_t hours = 0;                         // hours played in all
  std::size_t loaded = 0;                        // with no line
  std::size_t setRight = 0;                      // with an "ERROR: " line
  std::size_t noEdge = 0;                        // edge cases with no edge of their own
  std::map<std::size_t, std::string> edges;      // the values the edge cases found
  std::vector<Problem> problems;

  std::size_t Problems(ProblemKind kind) const {
    return static_cast<std::size_t>(
        std::count_if(problems.begin(), problems.end(), [kind](const Problem& p) { return p.kind == kind; }));
  }
};

std::string FirstLines(const std::string& path, int lines) {
  std::istringstream in(ReadText(path));
  std::string line;
  std::string kept;
  for (int n = 0; n < lines && std::getline(in, line);) {
    if (line.empty()) continue;
    kept += (kept.empty() ? "" : " | ") + line.substr(0, 300);
    ++n;
  }
  return kept;
}

// The sanitizer's summary line, or the first lines of what the case wrote.
std::string SanitizerReport(const std::string& path) {
  std::istringstream in(ReadText(path));
  std::string line;
  std::string first;
  while (std::getline(in, line)) {
    if (line.find("SUMMARY:") != std::string::npos || line.find("runtime error:") != std::string::npos) {
      return line.substr(0, 400);
    }
  }
  return FirstLines(path, 3);
}

// What kind of refusal a reason is: its words up to the first number or
// quoted value, so that one reason of many values counts once.
std::string RefusalKind(const std::string& reason) {
  const std::size_t misc = reason.find("misc.txt: ");
  std::string kind = misc == std::string::npos ? reason : reason.substr(misc + 10);
  const std::size_t cut = kind.find_first_of("0123456789\"-");
  if (cut != std::string::npos) kind = kind.substr(0, cut);
  return kind.substr(0, 100);
}

struct Running {
  pid_t pid = 0;
  std::size_t caseIndex = 0;
  std::chrono::steady_clock::time_point started;
  bool stopped = false;
  int months = kSweepMonthsPlayed;  // the case's month turns
};

// The faults of a case's money beside the unchanged save's, in one text.
std::string MoneyFaults(const SweepMoney& unchanged, const SweepMoney& played) {
  std::string faults;
  for (const std::string& fault : JudgeMoney(unchanged, played)) faults += (faults.empty() ? "" : "; ") + fault;
  return faults;
}

// A case's outcome from its process. `unchanged`: the unchanged save's money
// after the same months, which a case that loaded with no line is held to
// (none while the unchanged save itself plays).
void Collect(const Running& running, int status, int slot, const std::map<int, SweepMoney>* unchangedByMonths,
             Figures& figures) {
  const SweepMoney* unchanged = nullptr;
  if (unchangedByMonths) {
    const auto found = unchangedByMonths->find(running.months);
    if (found != unchangedByMonths->end()) unchanged = &found->second;
  }
  const std::string err = "sweep-stderr-" + std::to_string(slot) + ".txt";
  const std::string resultPath = "sweep-result-" + std::to_string(slot) + ".txt";
  if (running.stopped) {
    figures.problems.push_back({running.caseIndex, ProblemKind::kTimeout, "timeout"});
  } else if (WIFSIGNALED(status)) {
    figures.problems.push_back({running.caseIndex, ProblemKind::kCrash,
                                "crash (signal " + std::to_string(WTERMSIG(status)) + "): " + SanitizerReport(err)});
  } else if (WEXITSTATUS(status) != 0) {
    figures.problems.push_back({running.caseIndex, ProblemKind::kCrash,
                                "exit " + std::to_string(WEXITSTATUS(status)) + ": " + SanitizerReport(err)});
  } else {
    std::istringstream in(ReadText(resultPath));
    int outcome = 0;
    int outOfRange = 0;
    int hours = 0;
    CaseLine line;
    line.caseIndex = running.caseIndex;
    in >> outcome >> outOfRange >> hours;
    figures.hours += static_cast<std::size_t>(hours);
    std::string text;
    std::getline(in, text);
    std::getline(in, text);
    SweepMoney::FromLine(text, line.money);
    std::string detail;
    std::getline(in, detail);
    std::getline(in, line.line);
    std::string edge;
    std::getline(in, edge);
    if (!edge.empty()) figures.edges[running.caseIndex] = edge;
    std::size_t lines = 0;
    in >> lines;
    std::getline(in, text);
    for (std::size_t n = 0; n < std::min(lines, kMostLinesKept) && std::getline(in, text); ++n) {
      line.loadLines.push_back(text);
    }
    line.outcome = outcome;
    if (outcome == static_cast<int>(Outcome::kRefused)) line.line = detail;
    figures.cases.push_back(line);
    switch (static_cast<Outcome>(outcome)) {
      case Outcome::kRefused:
        ++figures.refused;
        ++figures.refusals[RefusalKind(detail)];
        break;
      case Outcome::kLoaded:
        ++figures.loaded;
        break;
      case Outcome::kSetRight:
        ++figures.setRight;
        break;
      case Outcome::kNoEdge:
        ++figures.noEdge;
        break;
    }
    if (outOfRange > 0) {
      figures.problems.push_back({running.caseIndex, ProblemKind::kOutOfRange,
                                  std::to_string(outOfRange) + " values out of range after play: " + detail});
    }
    // A case set right with its line is held to the unchanged save's money
    // as one loaded without: what the loader sets right plays as the save.
    const bool played =
        outcome == static_cast<int>(Outcome::kLoaded) || outcome == static_cast<int>(Outcome::kSetRight);
    if (unchanged && played) {
      const std::string faults = MoneyFaults(*unchanged, line.money);
      if (!faults.empty()) {
        const std::string loaded = outcome == static_cast<int>(Outcome::kLoaded)
                                       ? "loaded with no line of its own"
                                       : "set right with its line (" + line.line.substr(0, 300) + ")";
        figures.problems.push_back({running.caseIndex, ProblemKind::kMoney,
                                    loaded + ", and after " + std::to_string(running.months) + " months: " + faults});
      }
    }
    const std::string report = SanitizerReport(err);
    if (report.find("runtime error:") != std::string::npos || report.find("SUMMARY:") != std::string::npos) {
      figures.problems.push_back({running.caseIndex, ProblemKind::kSanitizer, "sanitizer: " + report});
    }
  }
  std::remove(resultPath.c_str());
}

// A case's value as the report shows it: an edge case's as found.
std::string CaseValue(const std::vector<Token>& tokens, const Case& c, const Figures& figures, std::size_t index) {
  if (c.edge == Edge::kNone) return ShownValue(tokens[c.token], c.value);
  const char* which = c.edge == Edge::kHighest ? "the loader's highest" : "the loader's lowest";
  const auto found = figures.edges.find(index);
  if (found == figures.edges.end()) return std::string(which) + " (none of its own)";
  return found->second + " (" + which + ")";
}

// A problem as the report lists it: the case, the number and where it
// stands in the save, what it was and what it became, and what went wrong.
std::string ProblemText(const std::string& misc, const std::vector<Token>& tokens, const std::vector<Case>& cases,
                        const Figures& figures, const Problem& problem) {
  const Case& c = cases[problem.caseIndex];
  const Token& token = tokens[c.token];
  std::ostringstream text;
  if (IsUnchanged(c)) {
    text << "unchanged save: " << problem.what;
    return text.str();
  }
  text << "case " << c.number << ", number " << c.token << " at byte " << token.start << " ("
       << token.record << "): " << ShownValue(token, misc.substr(token.start, token.end - token.start)) << " -> "
       << CaseValue(tokens, c, figures, problem.caseIndex) << ": " << problem.what;
  return text.str();
}

// Runs the cases, `jobs` at a time, each in a process of its own.
Figures RunCases(const std::string& misc, const std::vector<Token>& tokens, const std::vector<Case>& cases,
                 const Settings& settings, const std::map<int, SweepMoney>* unchanged) {
  Figures figures;
  std::vector<Running> slots(static_cast<std::size_t>(settings.jobs));
  std::size_t next = 0;
  std::size_t done = 0;
  const auto began = std::chrono::steady_clock::now();
  while (done < cases.size()) {
    for (std::size_t slot = 0; slot < slots.size() && next < cases.size(); ++slot) {
      if (slots[slot].pid != 0) continue;
      std::fflush(nullptr);
      const pid_t pid = ::fork();
      if (pid == 0) CaseProcess(static_cast<int>(slot), misc, tokens, cases[next]);
      slots[slot] = Running{pid, next, std::chrono::steady_clock::now(), false, cases[next].months};
      ++next;
    }
    int status = 0;
    const pid_t ended = ::waitpid(-1, &status, WNOHANG);
    if (ended > 0) {
      for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        if (slots[slot].pid != ended) continue;
        const std::size_t known = figures.problems.size();
        Collect(slots[slot], status, static_cast<int>(slot), unchanged, figures);
        for (std::size_t n = known; n < figures.problems.size(); ++n) {
          std::cerr << ProblemText(misc, tokens, cases, figures, figures.problems[n]) << std::endl;
        }
        slots[slot].pid = 0;
        ++done;
        if (done % 50 == 0) {
          const auto seconds =
              std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - began).count();
          std::cerr << done << " of " << cases.size() << " cases, " << seconds << " s, " << figures.problems.size()
                    << " problems\n";
        }
      }
      continue;
    }
    const auto now = std::chrono::steady_clock::now();
    for (Running& running : slots) {
      if (running.pid == 0 || running.stopped) continue;
      // The time given is for the sweep's months: a case played longer gets as much more.
      const auto allowed =
          std::chrono::seconds(static_cast<long long>(settings.timeoutSeconds) *
                               std::max(running.months, kSweepMonthsPlayed) / kSweepMonthsPlayed);
      if (now - running.started > allowed) {
        ::kill(running.pid, SIGKILL);
        running.stopped = true;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return figures;
}

// The money of a case as the report lists it.
std::string MoneyText(const SweepMoney& money) {
  std::ostringstream text;
  text << "cash " << money.cash << ", net worth " << money.netWorth << ", largest debt " << money.LargestDebt()
       << ", debts " << money.debts.size() << ", items " << money.items << ", jobs " << money.jobs;
  return text.str();
}

// Every case of a --record run, in the order of the save: what it was, what
// the load said and the household's money after its months.
std::string CaseLines(const std::string& misc, const std::vector<Token>& tokens, const std::vector<Case>& cases,
                      Figures figures, const std::map<int, CaseLine>& unchanged) {
  static const char* const kOutcomes[] = {"refused", "loaded", "set right", "no edge of its own"};
  std::sort(figures.cases.begin(), figures.cases.end(),
            [](const CaseLine& a, const CaseLine& b) { return a.caseIndex < b.caseIndex; });
  std::ostringstream text;
  text << "cases (cash, net worth, largest debt and debts after their months):\n";
  for (const auto& [months, line] : unchanged) {
    text << "unchanged save after " << months << " months: " << MoneyText(line.money) << "\n";
  }
  for (const CaseLine& line : figures.cases) {
    const Case& c = cases[line.caseIndex];
    const Token& token = tokens[c.token];
    text << "case " << c.number << " (" << token.record
         << "): " << ShownValue(token, misc.substr(token.start, token.end - token.start)) << " -> "
         << CaseValue(tokens, c, figures, line.caseIndex);
    text << ": " << kOutcomes[std::clamp(line.outcome, 0, 3)] << " (" << c.months << " months)";
    if (line.outcome == static_cast<int>(Outcome::kLoaded) || line.outcome == static_cast<int>(Outcome::kSetRight)) {
      text << ", " << MoneyText(line.money);
    }
    text << (line.line.empty() ? "" : " | " + line.line.substr(0, 400)) << "\n";
  }
  return text.str();
}

// The unchanged save played the months a case plays, once: its money is
// what every case is held to. False, with the reason, when it did not play
// through.
bool PlayUnchanged(const std::string& misc, const std::vector<Token>& tokens, const Settings& settings, int months,
                   CaseLine& unchanged, std::string& error) {
  Settings alone = settings;
  alone.jobs = 1;
  Case alone_case;
  alone_case.months = months;
  const std::vector<Case> only = {alone_case};
  const Figures figures = RunCases(misc, tokens, only, alone, nullptr);
  for (const Problem& problem : figures.problems) error += (error.empty() ? "" : "; ") + problem.what;
  if (!error.empty()) return false;
  if (figures.cases.empty() || figures.loaded + figures.setRight != 1) {
    error = "it did not load: " + (figures.cases.empty() ? std::string() : figures.cases.front().line);
    return false;
  }
  unchanged = figures.cases.front();
  UnchangedLoadLines() = unchanged.loadLines;
  return true;
}

Settings ReadSettings(int argc, char** argv) {
  Settings settings;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    const std::string value = argv[i + 1];
    if (key == "--jobs") settings.jobs = std::max(1, std::atoi(value.c_str()));
    if (key == "--timeout") settings.timeoutSeconds = std::max(1, std::atoi(value.c_str()));
    if (key == "--first") settings.first = std::strtoull(value.c_str(), nullptr, 10);
    if (key == "--cases") settings.cases = std::strtoull(value.c_str(), nullptr, 10);
    if (key == "--every") settings.every = std::max<std::size_t>(1, std::strtoull(value.c_str(), nullptr, 10));
    if (key == "--report") settings.report = value;
    if (key == "--seed-out") settings.seedOut = value;
    if (key == "--seed") settings.seed = value;
    if (key == "--record") settings.record = value;
    if (key == "--save") settings.offers = value == "offers";
  }
  return settings;
}

// The month of the year (1..12) the save was made in.
int SavedMonthOfYear(const std::string& misc) {
  SavedObjects objects;
  if (!LoadSavedObjects(misc, objects) || !objects.a_counter) return 1;
  return objects.a_counter->months;
}

// The save in the fuzz targets' input form (fuzz/FuzzSaveFolder.h).
std::string SeedText(const std::string& misc) {
  std::string text = "=== misc.txt\n" + misc;
  for (const char* file : kSeedFiles) {
    text += std::string("\n=== ") + file + "\n" + ReadText(std::string("saves/") + kSeedSave + "/" + file);
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings = ReadSettings(argc, argv);
  // Paths given are the caller's: made whole before the work folder is entered.
  char here[4096];
  const std::string caller = ::getcwd(here, sizeof here) ? here : ".";
  auto whole = [&caller](std::string& path) {
    if (!path.empty() && path[0] != '/') path = caller + "/" + path;
  };
  whole(settings.report);
  whole(settings.seedOut);
  whole(settings.seed);
  EnterFuzzWorkFolder(true);
  FuzzDataStore();
  const auto began = std::chrono::steady_clock::now();

  std::string error;
  if (!settings.seed.empty()) {
    // A given save plays with the setting the sweep's own is made with.
    setenv("QUILLMARSH_SEED", "86", 1);
    if (!WriteGivenSeed(settings.seed, error)) {
      std::cerr << error << "\n";
      return 1;
    }
  } else if (!MakeSeedSave(settings.offers, error)) {
    std::cerr << "the sweep's save could not be made: " << error << "\n";
    return 1;
  }
  const std::string misc = ReadText(std::string("saves/") + kSeedSave + "/misc.txt");
  ReadSeedFiles();
  if (!settings.seedOut.empty()) WriteText(settings.seedOut, SeedText(misc));
  const std::vector<Token> tokens = NumbersOf(misc);
  // The figures paid at tax time are played past it.
  const int pastTaxTime = MonthsPastTaxTime(SavedMonthOfYear(misc));
  std::vector<Case> cases;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (!settings.record.empty() && tokens[i].record.find(settings.record) == std::string::npos) continue;
    const std::string original = misc.substr(tokens[i].start, tokens[i].end - tokens[i].start);
    const int months = PaidAtTaxTime(tokens[i].record) ? pastTaxTime : kSweepMonthsPlayed;
    for (const std::string& value : ExtremesOf(tokens[i])) {
      if (value != original) cases.push_back({i, value, cases.size(), Edge::kNone, months});
    }
    if (tokens[i].packed && !IsPackedWhole(tokens[i])) continue;
    for (const Edge edge : {Edge::kLowest, Edge::kHighest}) {
      cases.push_back({i, std::string(), cases.size(), edge, months});
    }
  }
  std::vector<Case> chosen;
  for (std::size_t n = settings.first; n < cases.size() && chosen.size() < settings.cases; n += settings.every) {
    chosen.push_back(cases[n]);
  }
  const std::size_t from = std::min(settings.first, cases.size());
  const auto packed = std::count_if(tokens.begin(), tokens.end(), [](const Token& token) { return token.packed; });
  std::cerr << misc.size() << " bytes, " << tokens.size() << " numbers (" << packed << " of them packed), "
            << cases.size() << " cases; running "
            << chosen.size() << " from case " << from << ", every " << settings.every << ", with " << settings.jobs
            << " jobs\n";
  // The unchanged save played each number of months a chosen case plays.
  std::map<int, CaseLine> unchanged;
  std::map<int, SweepMoney> unchangedMoney;
  std::vector<int> monthsPlayed = {kSweepMonthsPlayed};
  for (const Case& c : chosen) monthsPlayed.push_back(c.months);
  std::sort(monthsPlayed.begin(), monthsPlayed.end());
  monthsPlayed.erase(std::unique(monthsPlayed.begin(), monthsPlayed.end()), monthsPlayed.end());
  for (const int months : monthsPlayed) {
    if (!PlayUnchanged(misc, tokens, settings, months, unchanged[months], error)) {
      std::cerr << "the unchanged save did not play its " << months << " months: " << error << "\n";
      return 1;
    }
    unchangedMoney[months] = unchanged[months].money;
    std::cerr << "unchanged save after " << months << " months: " << MoneyText(unchanged[months].money) << "\n";
  }
  const Figures figures = RunCases(misc, tokens, chosen, settings, &unchangedMoney);
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - began).count();

  std::ostringstream report;
  report << "Save sweep: " << misc.size() << " bytes of misc.txt, " << tokens.size() << " numbers (" << packed
         << " of them in packed blocks), " << cases.size()
         << " cases (" << chosen.size() << " run, from case " << from << ", every " << settings.every << ")\n"
         << "cases of the tax books, the debts and the firms' books play " << pastTaxTime
         << " months (past the next tax time), the others " << kSweepMonthsPlayed << "\n";
  for (const auto& [months, line] : unchanged) {
    report << "unchanged save after " << months << " months: " << MoneyText(line.money) << "\n";
  }
  for (const std::string& line : unchanged.begin()->second.loadLines) {
    report << "the unchanged save loads with this line, every case with it too: " << line << "\n";
  }
  report << "refused " << figures.refused << ", set right (loaded with an ERROR line) " << figures.setRight
         << ", loaded unchanged (no line of its own) " << figures.loaded << ", edge cases with no edge of their own "
         << figures.noEdge << "; " << figures.hours << " hours played in all\n"
         << "problems " << figures.problems.size() << " (crashes " << figures.Problems(ProblemKind::kCrash)
         << ", sanitizer reports " << figures.Problems(ProblemKind::kSanitizer) << ", timeouts "
         << figures.Problems(ProblemKind::kTimeout) << ", values out of range "
         << figures.Problems(ProblemKind::kOutOfRange) << ", money beyond the unchanged save's "
         << figures.Problems(ProblemKind::kMoney) << ")\n"
         << "time " << seconds << " s with " << settings.jobs << " jobs\n";
  report << "refusals by reason:\n";
  for (const auto& [kind, count] : figures.refusals) report << "  " << count << "  " << kind << "\n";
  std::vector<Problem> problems = figures.problems;
  std::stable_sort(problems.begin(), problems.end(),
                   [](const Problem& a, const Problem& b) { return a.caseIndex < b.caseIndex; });
  for (const Problem& problem : problems) report << ProblemText(misc, tokens, chosen, figures, problem) << "\n";
  if (!settings.record.empty()) report << CaseLines(misc, tokens, chosen, figures, unchanged);
  WriteText(settings.report, report.str());
  std::cout << report.str();
  return figures.problems.empty() ? 0 : 2;
}
