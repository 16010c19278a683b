#pragma once
// The stock market: listed companies, share prices and their history.
//
// TODO(finance): companies, prices, trades and dividends complete this manager.
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <map>

#include "finance/IncomeSt.h"
#include "save/ArchivePatch.h"
#include "world/InfoGen.h"

class MarketM {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }

  // TODO(finance): each of these does nothing yet.
  void EndOfMonth() {}
  void RecordMonthlyHistory() {}
  // What the household's shares are worth at today's prices.
  // TODO(finance): the household's share lots; none yet.
  long long GetHeldSharesValue() const { return 0; }

  std::map<int, IncomeSt> m_companyHistory;  // company id -> book
  IncomeSt m_summaryBook;                    // not saved: rebuilt at set-up

  // TODO(finance): the listed and delisted companies, holdings, lots and the
  // two market books stand in empty until the market keeps them.
  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    BindPatch(archive, kPatch);
    BindUnkept(archive, "m_listedMassets", std::map<int, int>{});
    BindUnkept(archive, "m_holdings", std::map<int, int>{});
    BindUnkept(archive, "m_lots", std::map<int, int>{});
    BindUnkept(archive, "m_marketHistoryA", IncomeSt());
    BindUnkept(archive, "m_marketHistoryB", IncomeSt());
    BindUnkept(archive, "m_delistedMassets", std::map<int, int>{});
    archive& boost::serialization::make_nvp("m_massetHistory", m_companyHistory);
  }
  static constexpr int kPatch = 0;

 private:
  InfoGen m_infoGen;
};
