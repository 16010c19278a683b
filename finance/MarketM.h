#pragma once
// The city's stock market: listed companies whose earnings follow the
// industries of the economy, whose share prices move toward a fair value each
// month and who pay dividends twice a year; companies that fall far below
// their book value go bankrupt and a new listing takes their place. The
// household holds shares in purchase lots and books its realised gains.
//
// Draws use the economy's stream, except the family name of a new company,
// which comes from the people's stream.
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/vector.hpp>
#include <map>
#include <vector>

#include "core/ArchivePatch.h"
#include "core/ObjInfo.h"
#include "finance/IncomeSt.h"
#include "finance/Masset.h"
#include "finance/Transaction.h"
#include "world/InfoGen.h"

class RandUnit;
class SavedRecordLog;
struct XMLInfo;

class MarketM {
 public:
  void SetInfoGen(const SimContext& infoGen) { m_infoGen = infoGen; }

  // ---- Listing ----
  // A new game's market: the city's number of companies spread over its
  // industries by their weights, then two years of price history behind them.
  void InitMarket();
  // Creates and lists a company of the type, moved on by the warm-up months.
  void CreateMasset(Masset& out, ObjInfo companyType, int warmUpMonths);
  // A type whose earnings follow the industry, drawn by that industry's
  // weight in each type; id 0 when no type names it.
  void PickCompanyType(ObjInfo& out, int industryID, const std::vector<ObjInfo>& companyTypes);
  // The opening figures: equity, earnings near 7 % of it, a price near twice
  // it, the type's dividend, a seed of its own and a small leadership drift.
  void SetUpMassetFinances(Masset& m, long long equityCents, long long totalShares);
  // A copy of the listed company, a default one when it is not listed.
  Masset GetMasset(int massetID) const;
  // True when the market is turned off for this game.
  bool IsDisabled() const;

  // ---- The month ----
  // Month end: every company's month, bankruptcies and new listings, the
  // half-yearly dividends, and in months 1 and 7 the new dividend rates.
  void EndOfMonth();
  void UpdateAllMassets();
  void UpdateMasset(Masset& m);
  // The drag of a company's size on its earnings growth, never below -0.1.
  float GetCorpSizeImpact(const Masset& m) const;
  // Months 6 and 12: half the yearly dividend of every holding, and the
  // price drops by it.
  void PayDividends();
  // The household's research: the terms of the company's next move.
  void ResearchMasset(int massetID);

  // ---- Trading ----
  // A purchase (quantity > 0) or sale (quantity < 0) at the price per share:
  // the holding and its lots change and a sale books its realised gain or
  // loss as taxable. False, and nothing changes, when the company is not
  // listed: the caller books money only on true.
  bool AddShares(int massetID, int quantity, long long priceCents);
  void UpdateLots(int massetID, long long quantity, long long priceCents);
  // Buying and selling at today's price with the trading fee, as the share
  // window trades: nothing is booked unless the trade took place.
  bool BuyShares(int massetID, int quantity);
  bool SellShares(int massetID, int quantity);
  float GetTradingFee() const;
  // What the household's shares are worth at today's prices.
  long long GetSharesValue() const;
  int GetSharesHeld(int massetID) const;

  // ---- A loaded market ----
  // The household's holdings and purchase lots of a loaded save set right,
  // each mended record with an "ERROR: " line: a holding of a company that
  // is not listed, of no shares or of more than the company issued goes with
  // its lots; so do lots of a company not held, and a lot of no shares, of
  // more than is held or of a price outside the saved money range; lots that
  // hold more than the holding are cut, oldest first as sales take them;
  // a holding beyond what its lots show was bought is cut to that (every
  // share the household holds was bought in one of them).
  void CheckLoadedShares(SavedRecordLog& log);
  // A listed company's share price, earnings, equity and dividend of a
  // loaded save held to what its own history book makes of them: at most
  // twice the figures it booked last (a month's move, with as much again
  // for each month since), its price also at most twice the fair value its
  // booked earnings and equity make. A figure beyond stands at the one it
  // booked, with an "ERROR: " line. A company with nothing booked (a save
  // older than the books) keeps its figures within the money range.
  void CheckLoadedCompanyFigures(int monthIndex, SavedRecordLog& log);

  // ---- Listings and history ----
  void UpdateListings();
  // The company's chance of going bankrupt this month.
  float GetPriceToEquityFactor(const Masset& m) const;
  void BankruptMasset(int massetID);
  // New month: the market's capitalisation and index, every company's figures.
  void RecordMonthlyHistory();
  void RecordMassetHistory(const Masset& m);
  // In millions of cents.
  long long GetMarketCapitalisation() const;
  float GetYearlyIndexChange() const;

  std::map<int, Masset> m_listedMassets;    // by massetID
  std::map<int, Masset> m_delistedMassets;  // gone bankrupt, kept for the windows
  IncomeSt m_marketHistory;                 // capitalisation by month
  IncomeSt m_indexHistory;                  // index change by month, month on month and year on year
  std::map<int, IncomeSt> m_companyHistory;  // company id -> price, equity, dividend, earnings
  // Every listed company's earnings by month, the company id as the type:
  // the chart of all companies. Not saved: the set-up rebuilds it from the
  // companies' books.
  IncomeSt m_massetEarnings;
  std::map<int, int> m_sharesHeld;                    // company id -> shares, never 0
  std::map<int, std::vector<Transaction>> m_shareLots;  // company id -> purchase lots, oldest first

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    if (patch >= kPatchCompanies) {
      archive& make_nvp("m_listedMassets", m_listedMassets);
      archive& make_nvp("m_holdings", m_sharesHeld);
      archive& make_nvp("m_lots", m_shareLots);
      archive& make_nvp("m_marketHistoryA", m_marketHistory);
      archive& make_nvp("m_marketHistoryB", m_indexHistory);
      archive& make_nvp("m_delistedMassets", m_delistedMassets);
    } else {
      // A game saved before the market kept its companies: they are listed
      // at its first month end.
      BindUnkept(archive, "m_listedMassets", std::map<int, int>{});
      BindUnkept(archive, "m_holdings", std::map<int, int>{});
      BindUnkept(archive, "m_lots", std::map<int, int>{});
      BindUnkept(archive, "m_marketHistoryA", IncomeSt());
      BindUnkept(archive, "m_marketHistoryB", IncomeSt());
      BindUnkept(archive, "m_delistedMassets", std::map<int, int>{});
      if constexpr (Archive::is_loading::value) m_listAtMonthEnd = true;
    }
    archive& make_nvp("m_massetHistory", m_companyHistory);
    if constexpr (Archive::is_loading::value) RepairLoadedCompanies();
  }

  static constexpr int kPatchCompanies = 1;  // companies, holdings, lots, market books, delisted companies
  static constexpr int kPatch = kPatchCompanies;

  // The name list (a plain file name under the people's name lists) a city
  // draws its companies' family names from: the default list when it names
  // none, or none that is a plain name (with its error line).
  static std::string CompanyNamesFile(const XMLInfo& city);

 private:
  // A saved market is outside input: company figures that are not numbers
  // or out of their range are set back (the holdings: CheckLoadedShares).
  void RepairLoadedCompanies();
  // The holdings cut to what their lots show was bought.
  void HoldHoldingsToLots(SavedRecordLog& log);
  // The lots of one company set right against its holding.
  void CheckLoadedLots(int massetID, std::vector<Transaction>& lots, SavedRecordLog& log) const;
  // The city's company types with their groups.
  std::vector<ObjInfo> ReadCompanyTypes() const;
  // The family name part of a new company's name, from the city's list.
  std::string PickCompanyFamilyName(const XMLInfo& city);
  // The terms of a company's earnings growth.
  float IndustryTerm(const Masset& m) const;
  static float DivergenceTerm(const Masset& m);
  void SetHalfYearDividends();
  void ReplaceBankrupt(const Masset& bankrupt);
  void AddMarketNotice(const std::string& description, const std::string& image, const std::string& tooltip,
                       int type) const;
  RandUnit* Stream(int index) const;
  int Draw() const;
  double Normal(double mean, double deviation) const;
  int CurrentMonthIndex() const;
  void AddStat(const char* name, long long amount) const;

  SimContext m_infoGen;
  bool m_listAtMonthEnd = false;  // never saved
};
