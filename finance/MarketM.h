#pragma once
// The stock market: listed companies, share prices and their history.
//
// TODO(finance): companies, prices, trades and dividends complete this manager.
#include <map>

#include "finance/IncomeSt.h"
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

 private:
  InfoGen m_infoGen;
};
