#pragma once
// The city's economy: its yearly growth, the central bank's rate, and for
// every industry a price level and a yearly growth. Every price the data
// states is a base amount at the price level of a new game; the economy turns
// it into today's price (industries, policies, the household's wealth).
//
// Industries are the tags with a ("stats", "industry") value; the base
// industry 1531 holds the general price level.
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"
#include "finance/EconomyTypes.h"
#include "finance/IncomeSt.h"
#include "world/InfoGen.h"

struct XMLInfo;
struct AssetStack;
class SavedRecordLog;

// The surcharge factor of a household worth `wealth` against the wealth
// `reference` where the surcharge starts: 1 up to the reference, then
// sqrt(2 q + 2) - 1 with q = wealth / reference (about 3.69 at ten times).
// A reference of 0 or less means no surcharge.
float GetWealthPriceMultiplier(long long wealth, long long reference);

class EconomyM {
 public:
  // ---- Set-up ----
  void SetInfoGen(const SimContext& infoGen) {
    m_infoGen = infoGen;
    m_mostHourPayAtBase = 0;
  }
  // Every industry of the data gets a price level and a growth (the base
  // industry's); levels and growths that are not usable numbers are reset.
  // Runs for new and loaded games, after the data and its mods are in.
  void InitIndustries();
  // A loaded save's price levels beyond a month's most growth either way of
  // the last level the price history booked (or no positive number) are set
  // right, each with an "ERROR: " line: to that booked level. A save whose
  // history booked none can only be held to what inflation makes by the
  // clock's month: to the nearest level the months can reach (one that is
  // no positive number: the general level to a new game's, an industry's to
  // the general level). The growths and the central-bank rate are held to
  // what the months since move the figures the growth history booked last;
  // a booked figure its neighbours do not agree with is passed over, and
  // the histories' months outside the months played are dropped.
  void CheckLoaded(int monthIndex, SavedRecordLog& log);
  // The levels the rules can make by the month index: from a new game's 1,
  // each month at most a twelfth of the most yearly growth on.
  static SavedRange<float> LevelsReachableBy(int monthIndex);
  // A new game: the industries, twelve months of warm-up, the first history.
  void InitEconomy();

  // ---- Month end and new month ----
  // The growth's random step, the industry cycles, the central bank's rate
  // and, when prices have grown a hundredfold, a redenomination.
  void EndOfMonth();
  // Each industry's growth takes a step and every price level grows by
  // growth / periods; booms and busts are announced.
  void UpdateIndustryCycles(float periods);
  // The bank moves its rate toward the target that growth sets; the rate
  // then acts on growth.
  void UpdateCentralBankRate();
  // When the general price level passes 100 x the denomination, the
  // denomination grows a hundredfold and the household is told.
  void Redenominate();
  // Books growth, rate, and every industry's growth and price level for the
  // current month.
  void RecordMonthlyHistory();
  // Books the economy's figures of now into the month's history.
  void RecordHistoryOf(int month);

  // ---- Interest ----
  // (bank rate x the record's "interestXer" + "interestMod") / divisor; 12 gives a monthly rate.
  float GetInterestRate(float divisor, const XMLInfo& record) const;
  // A fixed rate (not 0) / divisor, else the floating rate of the record.
  float GetInstrumentInterestRate(float divisor, float fixedRate, const XMLInfo& record) const;

  // ---- Levels ----
  // The general price level (of the base industry).
  float GetBasePriceLevel() const;
  // The highest price level of any industry, 1 at the least: the scale of
  // the most money of each kind that the game's prices make.
  float GetPriceScale() const;
  // The most of each kind of money at the game's prices.
  MoneyBounds GetMoneyBounds() const;
  // 0 when the industry has none.
  float GetIndustryPriceLevel(int industryID) const;
  float GetIndustryGrowth(int industryID) const;
  const IncomeSt& GetGrowthHistory() const { return m_growthHistory; }
  const IncomeSt& GetPriceHistory() const { return m_priceHistory; }

  // ---- Prices ----
  // Today's price of a base amount of the record: the base level, moved by
  // the record's industries, times the policies it follows and the wealth
  // surcharge. The sign passes through.
  long long GetInflatedPrice(const XMLInfo& record, long long baseCents) const;
  // The record's (section, key) value, truncated, as an inflated price.
  long long GetInflatedValue(const XMLInfo& record, const std::string& section, const std::string& key) const;
  // The same of a value read from the record before (a typed cache's copy).
  long long GetInflatedValue(const XMLInfo& record, float value) const;
  // The fee of a course: minus its inflated ("study", "money"), so a course
  // that costs money has a positive fee.
  long long GetStudyCost(const XMLInfo& education) const;
  // The inflated (section, key) money of the record for the person: scaled
  // by the skill weight (key + "Skill") times the person's efficiency at the
  // record, and varied by key + "Variance".
  long long GetSkilledMoneyAmount(const XMLInfo& record, int personID, const std::string& section,
                                  const std::string& key) const;
  // The record's weighted yearly industry growth times the factor; weights
  // short of 1 go to the base industry.
  float GetIndustryModifier(int recordID, float factor) const;
  // The wealth surcharge factor of the record's prices (never below 0).
  float GetNetWorthPriceMultiplier(const XMLInfo& record) const;
  // What an item fetches when sold: half its ware's current shop price (a
  // cost, so negative) scaled by its condition, as a positive amount.
  long long GetAssetSaleValue(const AssetStack& asset) const;
  // The same for a quantity of a ware in stock.
  long long GetInventorySaleValue(int wareID, int quantity) const;
  // The hourly cost of having a job's hours done by outsiders: three times
  // its hourly base pay.
  long long GetOutsourceCost(int jobID) const;
  // Records are read again at their next price (after data changed).
  void ClearPriceCache() const {
    m_priceProfiles.clear();
    m_mostHourPayAtBase = 0;
  }

  float m_economicGrowth = 0.03f;
  // The rate at which the bank neither pushes nor holds back growth; also
  // the reference of growth elsewhere. Not saved.
  float m_neutralRate = 0.06f;
  float m_reserveInterestRate = 0.05f;
  std::map<int, float> m_industryPriceLevels = {{kBaseIndustry, 1.0f}};
  std::map<int, float> m_industryGrowth = {{kBaseIndustry, 0.02f}};
  IncomeSt m_growthHistory;  // 1511, 1521 and every industry's growth, x 10000
  IncomeSt m_priceHistory;   // 1531 x 100, every other industry's level x 10000

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    BindPatch(archive, kPatch);
    constexpr auto kMost = static_cast<float>(kMostEconomyFigure);
    BindInRange(archive, "m_economicGrowth", m_economicGrowth, -kMost, kMost);
    BindInRange(archive, "m_reserveInterestRate", m_reserveInterestRate, -kMost, kMost);
    archive& make_nvp("m_industryPriceLevels", m_industryPriceLevels);
    archive& make_nvp("m_industryGrowth", m_industryGrowth);
    if constexpr (Archive::is_loading::value) {
      constexpr float kFinite = std::numeric_limits<float>::max();
      for (const auto& entry : m_industryPriceLevels) {
        CheckLoadedRange("m_industryPriceLevels", entry.second, -kFinite, kFinite);
      }
      for (const auto& entry : m_industryGrowth) CheckLoadedRange("m_industryGrowth", entry.second, -kMost, kMost);
    }
    archive& make_nvp("m_economyHistory", m_growthHistory);
    archive& make_nvp("m_priceHistory", m_priceHistory);
  }

  static constexpr int kPatch = 0;

 private:

  // What a record's prices depend on, read from its data once.
  struct PriceProfile {
    std::vector<std::pair<int, float>> industries;  // (industry id, weight)
    float weightSum = 0.0f;
    std::vector<int> policies;  // policy effects multiplied in, in order
    float netWorthMod = 0.0f;
    bool followsWarePolicy = false;  // a ware, or an action of a sales-tax money type
  };
  struct RecordKey {
    const void* document;
    int id;
    bool operator==(const RecordKey& other) const { return document == other.document && id == other.id; }
  };
  struct RecordKeyHash {
    std::size_t operator()(const RecordKey& key) const {
      return std::hash<const void*>()(key.document) ^ (std::hash<int>()(key.id) * 31u);
    }
  };

  // A level the price history booked for an industry, and the month it was
  // booked (-1: none).
  struct BookedLevel {
    float level = 0.0f;
    int month = -1;
  };
  // A figure a history booked, in its own units, and its month (-1: none).
  struct BookedFigure {
    double value = 0.0;
    int month = -1;
  };
  // Whether the later of two figures can follow from the earlier by the
  // rules in the months between them.
  using FiguresAgree = std::function<bool(const BookedFigure& earlier, const BookedFigure& later)>;
  // The figure of the type the history booked last, at or before the loaded
  // figure's month and within `sound`, that a figure beside it agrees with:
  // the one booked before it, or the next one (the loaded figure after the
  // last). A single damaged figure, booked or loaded, agrees with neither
  // neighbour and is passed over; with none agreeing, the last sound one.
  static BookedFigure LastAgreedFigure(const IncomeSt& history, int type, double scale, SavedRange<double> sound,
                                       const BookedFigure& loaded, const FiguresAgree& agree);
  // The last level the history booked at or before the month that the
  // months can reach and that agrees with its neighbours.
  BookedLevel LastSoundBookedLevel(int industryID, int monthIndex, float loaded) const;
  // A loaded growth beyond what the months since its history booked one
  // can move it set to that booked growth, with its line.
  void SetRightGrowths(int monthIndex, SavedRecordLog& log);
  float SetRightGrowth(int type, const std::string& which, float growth, int monthIndex, SavedRecordLog& log) const;
  // The levels a month's most growth either way makes of a booked level by
  // the month index (a month more for each month since it was booked).
  static SavedRange<float> LevelsGrownFrom(const BookedLevel& booked, int industryID, int monthIndex);
  // The loaded level, or what stands in for it, with its line.
  float SetRightLevel(int industryID, float level, int monthIndex, SavedRecordLog& log);
  // The rate the central bank moves toward at a month's end.
  float CentralBankTarget() const;
  // The loaded central-bank rate held to the moves the bank makes from the
  // rate its history booked last, with its line.
  void SetRightReserveRate(int monthIndex, SavedRecordLog& log);

  const PriceProfile& GetPriceProfile(const XMLInfo& record) const;
  PriceProfile ReadPriceProfile(const XMLInfo& record) const;
  // The industry's level; a missing one counts as the base level (logged once).
  float IndustryLevelOrBase(int industryID, float base) const;
  // The policy's value; a missing one leaves prices unchanged (1, logged once).
  float PolicyMultiplier(int policyID) const;
  // Logs the line with the id the first time only.
  void ReportOnce(const std::string& text, int id) const;
  // A growth or a rate stopped at the ends of what the rules hold it in.
  static float HeldRate(float rate);
  // Last month's recorded net worth of the household.
  long long GetLastRecordedNetWorth() const;
  // The economy's growth takes its monthly random step.
  void StepEconomicGrowth();
  // One industry's monthly growth step (random step, push, pull toward the
  // general level, a share of the economy's deviation).
  void StepIndustryGrowth(int industryID, float& growth, float deviation);
  // Every price level grows by its industry's growth / periods.
  void GrowPriceLevels(float periods);
  void AnnounceIndustry(int industryID, float growth) const;
  void QueueEconomyNote(const std::string& text) const;
  int CurrentMonthIndex() const;

  SimContext m_infoGen;
  mutable std::unordered_map<RecordKey, PriceProfile, RecordKeyHash> m_priceProfiles;
  mutable std::set<int> m_reportedIDs;
  // The most an hour pays at a new game's prices by the data store's job
  // sheets; 0 until asked.
  mutable long long m_mostHourPayAtBase = 0;
};
