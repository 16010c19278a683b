#pragma once
// The wares manager: decay, usage, theft and restocking of the wares held in
// stockpiles.
//
// TODO(business): the wares rules (decay and usage rates, usage cost, monthly
// stock check, taking wares by tag and id) complete this manager.
#include <list>
#include <map>
#include <string>

#include "actions/ActionProblem.h"
#include "business/Stockpile.h"
#include "finance/HouseStack.h"
#include "world/InfoGen.h"

class StackM {
 public:
  virtual ~StackM() = default;
  virtual void Init(InfoGen infoGen) { m_infoGen = infoGen; }
  virtual void InitAfterSetup() {}
  virtual void InitAfterLoad() {}

  // The running cost in cents of a month's usage (tag id -> amount used).
  // TODO(business): the tags' "baseCost" with the industry modifiers; 0 so far.
  long long GetUsageCost(const std::map<int, float>& /*usage*/) const { return 0; }
  // Theft and the items beyond the floorspace; true when an item was removed.
  // TODO(business): the stock check; nothing is removed yet.
  bool MonthlyStockCheck(Stockpile& /*stock*/, const std::string& /*ownerName*/, const HouseStack& /*home*/,
                         float /*floorspaceUse*/) {
    return false;
  }
  // Takes wares from the usable stock to meet each requirement (by tag or by
  // ware id); every shortfall adds a problem. Returns the assets taken.
  // TODO(business): the taking rules; nothing is taken and nothing falls short yet.
  std::list<AssetStack> TakeWaresByTag(const std::map<int, float>& /*requirements*/,
                                       std::map<int, AssetStack>& /*usable*/, std::list<ActionProblem>& /*problems*/,
                                       bool /*useProbabilities*/) {
    return {};
  }
  std::list<AssetStack> TakeWaresByID(const std::map<int, float>& /*requirements*/,
                                      std::map<int, AssetStack>& /*usable*/, std::list<ActionProblem>& /*problems*/,
                                      bool /*useProbabilities*/) {
    return {};
  }

 protected:
  InfoGen m_infoGen;
};
