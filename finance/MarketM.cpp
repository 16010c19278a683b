// The stock market's companies: the new game's listing, new companies and
// their opening figures, and the household's trades in their shares.
#include "finance/MarketM.h"

#include <cmath>
#include <limits>
#include <string>

#include "core/CentsMath.h"
#include "core/CheckedMath.h"
#include "core/DebugLog.h"
#include "core/ModFiles.h"
#include "core/NameLists.h"
#include "core/RandGen.h"
#include "core/RandUnit.h"
#include "core/SmallFunctions.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"
#include "finance/EconomyM.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "world/AchieveM.h"
#include "world/Counter.h"
#include "world/GameData.h"
#include "world/achieve_type.h"

namespace {

// At most this many industry draws are made when listing the new game's companies; companies still
// unplaced when the draws run out are never listed.
constexpr int kTypeSearchAttempts = 100;
// The new market is run forward this many months before its first history is recorded.
constexpr int kSetUpHistoryMonths = 24;
// After this many redraws a company keeps its seed even if another listed company has it.
constexpr int kSeedRedraws = 20;
// More companies than any city needs; a number beyond it is a data error.
constexpr int kMaxCompanies = 5000;
// The base equity is 100 + Draw() % 19900, so 100..19999 before inflation.
constexpr long long kMinEquityBase = 100;
constexpr int kEquityBaseSpread = 19900;
// Share counts start at 2,000,000 and add a spread that shrinks as equity per share grows.
constexpr long long kMinShares = 2000000;
constexpr float kShareSpreadBase = 19000000.0f;
constexpr const char* kDefaultCompanyNames = "USLastNames.txt";
constexpr const char* kCitySheet = "data/cities";

}  // namespace

// ---- Services ----

RandUnit* MarketM::Stream(int index) const {
  // Null when there is no generator; every caller below then falls back to a fixed value.
  return m_infoGen.a_randGen ? &m_infoGen.a_randGen->GetStream(index) : nullptr;
}

int MarketM::Draw() const {
  RandUnit* stream = Stream(kRandEconomy);
  // Without a stream every draw is kRandRange, so in InitMarket Draw() / kRandRange is 1 and an
  // industry needs a weight above 1 to list a company.
  return stream ? stream->RandInt() : kRandRange;
}

double MarketM::Normal(double mean, double deviation) const {
  RandUnit* stream = Stream(kRandEconomy);
  // Without a stream the mean itself is returned, so opening figures come out at their expected
  // values.
  return stream ? stream->RandNormal(mean, deviation) : mean;
}

int MarketM::CurrentMonthIndex() const { return m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0; }

void MarketM::AddStat(const char* name, long long amount) const {
  if (m_infoGen.a_achieveM) m_infoGen.a_achieveM->AddStat(name, amount);
}

bool MarketM::IsDisabled() const {
  // The market counts as enabled when there is no game data.
  return m_infoGen.a_gameData && m_infoGen.a_gameData->a_customData.a_disableStockMarket;
}

Masset MarketM::GetMasset(int massetID) const {
  const auto it = m_listedMassets.find(massetID);
  // An unknown id gives a default Masset rather than failing; AddShares refuses unlisted companies
  // before its price matters.
  return it == m_listedMassets.end() ? Masset{} : it->second;
}

// ---- The new game's market ----

std::vector<ObjInfo> MarketM::ReadCompanyTypes() const {
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets || !m_infoGen.a_gameData) return {};
  const XMLInfo city = sheets->GetCityInfo(true, ObjInfo(m_infoGen.a_gameData->a_customData.a_cityObjInfoID));
  return sheets->GetObjInfoListWithGroups(city, 0, "stockMarket", "companyType", "companyTypeGroup");
}

void MarketM::InitMarket() {
  if (IsDisabled() || !m_infoGen.a_xmlSheets || !m_infoGen.a_gameData) return;
  const int cityID = m_infoGen.a_gameData->a_customData.a_cityObjInfoID;
  const XMLInfo city = m_infoGen.a_xmlSheets->GetCityInfo(true, ObjInfo(cityID));
  // The float is truncated; a negative or too large count is logged and nothing is listed.
  int total = TruncateToInt(city.GetFloat("stockMarket", "totalCompanies"));
  if (total < 0 || total > kMaxCompanies) {
    DebugLogText("ERROR: Number of listed companies out of range 0.." + std::to_string(kMaxCompanies) + ", none listed",
                 std::string(kCitySheet) + " city " + std::to_string(cityID) + " stockMarket/totalCompanies " +
                     std::to_string(total));
    total = 0;
  }
  const std::vector<ObjInfo> types = ReadCompanyTypes();
  // The expected number of companies of each industry.
  std::map<int, float> weights = m_infoGen.a_gameData->GetNormalisedWeights();
  // Each weight becomes the expected company count of its industry: a weight of 0.25 with 40
  // companies gives 10.
  for (auto& [industry, weight] : weights) weight *= static_cast<float>(total);

  int remaining = total;
  for (int attempts = kTypeSearchAttempts; remaining > 0 && attempts > 0; --attempts) {
    int industry = 0;
    if (!weights.empty()) {
      auto it = weights.begin();
      // The draw is made unsigned first so the offset into the map can never be negative.
      std::advance(it, static_cast<unsigned>(Draw()) % weights.size());
      industry = it->first;
    }
    // Trace for a weight of 2.3: it beats any draw below 1 twice (2.3, then 1.3), then 0.3 lists a
    // third only when the draw is under 0.3, and -0.7 stops.
    while (remaining > 0) {
      const float weight = weights[industry];
      // Written as a negation so a NaN weight also stops the loop; with no weights left, industry
      // 0 is read here as 0 and breaks at once.
      if (!(weight > static_cast<float>(Draw()) / kRandRange)) break;
      ObjInfo type;
      PickCompanyType(type, industry, types);
      Masset created;
      // A pick with no type lists nothing but still uses up one company and one unit of weight.
      if (type.a_objInfoID != 0) CreateMasset(created, type, 0);
      weights[industry] -= 1.0f;
      --remaining;
    }
    // Used-up industries leave the map so later draws pick only industries still owed companies.
    if (!(weights[industry] > 0.0f)) weights.erase(industry);
  }
  // Running the months first gives the new companies moved prices before history starts.
  for (int month = 0; month < kSetUpHistoryMonths; ++month) UpdateAllMassets();
  RecordMonthlyHistory();
}

void MarketM::PickCompanyType(ObjInfo& out, int industryID, const std::vector<ObjInfo>& companyTypes) {
  out = ObjInfo();
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return;
  // Each type counts as often as its weight for the industry says.
  std::vector<std::pair<long long, ObjInfo>> candidates;  // (cumulative count, type)
  long long count = 0;
  for (const ObjInfo& type : companyTypes) {
    const XMLInfo record = sheets->GetTagInfo(false, ObjInfo(type.a_objInfoID));
    for (const ObjInfo& entry : ReadObjInfoList(record, "earnings", "industry")) {
      // Weights of 0 or less are skipped so the cumulative counts only rise.
      if (entry.a_objInfoID != industryID || entry.a_amount <= 0) continue;
      count = SaturatingAdd(count, entry.a_amount);
      candidates.emplace_back(count, type);
    }
  }
  // No type earns in this industry: out stays empty with id 0, and InitMarket then lists nothing.
  if (count == 0) return;
  // The unsigned cast keeps the pick in 0..count-1.
  const long long pick = static_cast<long long>(static_cast<unsigned>(Draw())) % count;
  for (const auto& [upTo, type] : candidates) {
    if (pick < upTo) {
      out = type;
      return;
    }
  }
}

// ---- A new company ----

std::string MarketM::CompanyNamesFile(const XMLInfo& city) {
  const std::string file = city.GetText("stockMarket", "companyNames");
  if (file.empty()) return kDefaultCompanyNames;
  // A name that is not a plain file name is refused, so the list is read from the name-list folder
  // only.
  if (!IsPlainName(file)) {
    DebugLogText("ERROR: Company name list is not a plain file name in the name-list folder, the default list used",
                 std::string(kCitySheet) + " city " + std::to_string(city.GetObjInfoID()) +
                     " stockMarket/companyNames " + file);
    return kDefaultCompanyNames;
  }
  return file;
}

std::string MarketM::PickCompanyFamilyName(const XMLInfo& city) {
  const std::string file = CompanyNamesFile(city);
  RandUnit* people = Stream(kRandPeople);
  // Without a people stream the family name is empty and the company name starts with a space.
  return people ? PickNameFromFile(*people, file) : std::string();
}

void MarketM::CreateMasset(Masset& out, ObjInfo companyType, int warmUpMonths) {
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const XMLInfo typeRecord = sheets ? sheets->GetTagInfo(true, ObjInfo(companyType.a_objInfoID)) : XMLInfo{};
  const long long baseEquity = kMinEquityBase + Draw() % kEquityBaseSpread;
  const long long equity =
      m_infoGen.a_economyM ? m_infoGen.a_economyM->GetInflatedPrice(typeRecord, baseEquity) : baseEquity;

  // Whole units of equity per share, by integer division; equity below 100 gives 0 and is raised
  // to 1.
  float perUnit = static_cast<float>(equity / 100);
  if (perUnit <= 0.0f) perUnit = 1.0f;
  // Beyond 19,000,000 units of equity a share the spread would be 0: the
  // count then varies by nothing rather than dividing by nothing.
  const int spread = std::max(1, TruncateToInt(kShareSpreadBase / perUnit));
  const long long shares = kMinShares + Draw() % spread;

  std::vector<ObjInfo> industries = ReadObjInfoList(typeRecord, "earnings", "industry");
  // Each industry weight is nudged by 2 - Draw() % 5, one of -2..+2 for a non-negative draw.
  for (ObjInfo& industry : industries) industry.a_amount = SaturatingAdd(industry.a_amount, 2 - Draw() % 5);

  Masset m;
  m.m_companyType = companyType;
  // Without the PFM, ids follow the highest listed id, or 1 for an empty market; delisted ids are
  // not looked at.
  m.massetID = m_infoGen.a_pfm ? m_infoGen.a_pfm->GetNextValidFinID()
                               : (m_listedMassets.empty() ? 1 : m_listedMassets.rbegin()->first + 1);
  m.m_earningsIndustries = industries;
  // Set up before the company is listed, so the seed check compares only against the other
  // companies.
  SetUpMassetFinances(m, equity, shares);

  const XMLInfo city = sheets && m_infoGen.a_gameData
                           ? sheets->GetCityInfo(false, ObjInfo(m_infoGen.a_gameData->a_customData.a_cityObjInfoID))
                           : XMLInfo{};
  const std::string familyName = PickCompanyFamilyName(city);
  const std::vector<std::string> endings = typeRecord.GetNumberedTexts("stats", "nameEnd", 1, 6);
  const std::string ending = PickFromVector(endings, static_cast<unsigned>(Draw()));
  m.a_massetRealName = familyName + " " + ending;

  // The company is warmed up in its place in the listing; out gets the warmed-up copy.
  Masset& listed = m_listedMassets[m.massetID] = m;
  for (int month = 0; month < warmUpMonths; ++month) UpdateMasset(listed);
  out = listed;
}

void MarketM::SetUpMassetFinances(Masset& m, long long equityCents, long long totalShares) {
  m.equityCents = equityCents;
  const double equity = static_cast<double>(equityCents);
  // Earnings come out near 7% of equity: equity 1,000,000 gives about 70,000.
  m.earningsCents = TruncateToInt64(Normal(0.07, 0.02) * equity);
  // The price comes out near twice the equity, through single precision, so large equities lose
  // their last digits.
  m.massetCents = TruncateToInt64(static_cast<float>((Normal(1.0, 0.1) + 1.0) * equity));
  m.totalShares = totalShares;

  const XMLInfo typeRecord =
      m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->GetTagInfo(false, ObjInfo(m.m_companyType.a_objInfoID)) : XMLInfo{};
  const long long target =
      TruncateToInt64(static_cast<float>(m.earningsCents) * typeRecord.GetStat("dividendRatio"));
  // A company opening with a loss pays nothing rather than asking its
  // shareholders for money.
  m.m_dividendCents =
      std::max<long long>(0, TruncateToInt64(Normal(static_cast<double>(target), 0.2 * std::fabs(static_cast<double>(target)))));

  auto seedTaken = [this](int seed) {
    for (const auto& [id, other] : m_listedMassets) {
      if (other.massetSeed == seed) return true;
    }
    return false;
  };
  m.massetSeed = Draw();
  // Only listed companies are checked for a clash; delisted ones may share the seed.
  for (int redraws = 0; redraws < kSeedRedraws && seedTaken(m.massetSeed); ++redraws) m.massetSeed = Draw();
  // A small per-company swing; RepairLoadedCompanies holds loaded values to -0.05..0.05.
  m.swingMod = static_cast<float>(Normal(0.0, 0.01));
}

// ---- Trading ----

int MarketM::GetSharesHeld(int massetID) const {
  const auto it = m_sharesHeld.find(massetID);
  return it == m_sharesHeld.end() ? 0 : it->second;
}

bool MarketM::AddShares(int massetID, int quantity, long long priceCents) {
  if (m_listedMassets.count(massetID) == 0) {
    DebugLogInt("WARNING: Shares traded in a company that is not listed, nothing traded; company", massetID);
    return false;
  }
  const long long held = GetSharesHeld(massetID);
  // Summed as long long, so a trade cannot wrap the int count before the range check.
  const long long after = held + quantity;
  if (quantity == 0 || after < 0 || after > std::numeric_limits<int>::max()) {
    DebugLogInt("WARNING: Share trade of more than is held or can be held, nothing traded; company", massetID);
    return false;
  }
  // Companies whose shares are all sold leave the map, so it holds only shares actually held.
  if (after == 0) {
    m_sharesHeld.erase(massetID);
  } else {
    m_sharesHeld[massetID] = static_cast<int>(after);
  }
  UpdateLots(massetID, quantity, priceCents);
  return true;
}

void MarketM::UpdateLots(int massetID, long long quantity, long long priceCents) {
  DebugLog("======================================");
  // Lots are first in, first out: a sale uses up the oldest lots first.
  std::vector<Transaction>& lots = m_shareLots[massetID];
  if (quantity > 0) {
    lots.push_back(Transaction{priceCents, quantity, kMoneyTypeShareTrade});
    return;
  }
  long long remaining = -quantity;
  long long profit = 0;
  while (!lots.empty() && remaining > 0) {
    Transaction& lot = lots.front();
    if (remaining >= lot.quantity) {
      // Example: lots 100 at 50 and 100 at 70, 150 sold at 80: 100 x 30 + 50 x 10 = 3500 profit,
      // 50 left at 70.
      profit = SaturatingAdd(profit, SaturatingMul(SaturatingSub(priceCents, lot.amt), lot.quantity));
      remaining -= lot.quantity;
      lots.erase(lots.begin());
    } else {
      profit = SaturatingAdd(profit, SaturatingMul(SaturatingSub(priceCents, lot.amt), remaining));
      lot.quantity -= remaining;
      remaining = 0;
    }
  }
  // Any excess beyond the lots held books no profit.
  if (remaining > 0) DebugLogLongLong("WARNING: quantity remaining should be +ve", remaining);
  if (profit == 0) return;
  DebugLogLongLong(profit > 0 ? "ProfitCents +ve" : "ProfitCents -ve", profit);
  // Losses are booked too, as negative taxable amounts; only gains go into the stat.
  if (m_infoGen.a_pfm) m_infoGen.a_pfm->BookTaxableAmount(profit, kMoneyTypeShareTrade);
  if (profit > 0) AddStat(kStatStocksGains, profit);
}

bool MarketM::BuyShares(int massetID, int quantity) {
  // Quantity must be positive here because AddShares takes a signed count.
  if (quantity <= 0) return false;
  const long long price = GetMasset(massetID).massetCents;
  // Shares are moved before any money, so a refused trade charges nothing.
  if (!AddShares(massetID, quantity, price)) return false;
  const long long cost = SaturatingMul(price, quantity);
  if (m_infoGen.a_pfm) {
    m_infoGen.a_pfm->AddTransaction(-cost, kMoneyTypeShareTrade, false, 0, 0);
    // The fee is the cost times the fee fraction: 10,000 at 0.01 charges 100.
    m_infoGen.a_pfm->AddTransaction(-CentsTimes(cost, GetTradingFee()), kMoneyTypeShareFee, true, 0, 0);
  }
  return true;
}

bool MarketM::SellShares(int massetID, int quantity) {
  if (quantity <= 0) return false;
  const long long price = GetMasset(massetID).massetCents;
  if (!AddShares(massetID, -quantity, price)) return false;
  const long long proceeds = SaturatingMul(price, quantity);
  if (m_infoGen.a_pfm) {
    m_infoGen.a_pfm->AddTransaction(proceeds, kMoneyTypeShareTrade, false, 0, 0);
    m_infoGen.a_pfm->AddTransaction(-CentsTimes(proceeds, GetTradingFee()), kMoneyTypeShareFee, true, 0, 0);
  }
  return true;
}

float MarketM::GetTradingFee() const {
  if (!m_infoGen.a_xmlSheets) return 0.0f;
  const float fee = m_infoGen.a_xmlSheets->GetGameplayConstant("stockMarket", "stockTradingFee");
  // A NaN fee fails both tests and no fee is charged.
  if (fee >= 0.0f && fee <= 1.0f) return fee;
  DebugLogFloat("ERROR: Trading fee is not a fraction 0..1, no fee charged; data/misc tag 3000 stockMarket/stockTradingFee",
                fee);
  return 0.0f;
}

long long MarketM::GetSharesValue() const {
  long long value = 0;
  for (const auto& [id, shares] : m_sharesHeld) {
    // Held shares are valued at each company's current price, saturating on overflow.
    value = SaturatingAdd(value, SaturatingMul(shares, GetMasset(id).massetCents));
  }
  return value;
}

// ---- A loaded market ----

void MarketM::RepairLoadedCompanies() {
  // Listed and delisted companies get the same repairs.
  for (auto* companies : {&m_listedMassets, &m_delistedMassets}) {
    for (auto& [id, company] : *companies) {
      // A NaN is replaced first because std::clamp would pass it through unchanged.
      if (!std::isfinite(company.swingMod)) company.swingMod = 0.0f;
      company.swingMod = std::clamp(company.swingMod, -0.05f, 0.05f);
      // A negative share count is raised to 0.
      if (company.totalShares < 0) company.totalShares = 0;
    }
  }
}
