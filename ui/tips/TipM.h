#pragma once
// The builder of every tooltip's text.
//
// TODO(ui/tips): the tooltip texts complete this class.
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "actions/ActionProblem.h"
#include "actions/AutoStack.h"
#include "actions/PlayerAction.h"
#include "world/InfoGen.h"

class Person;
struct AssetStack;
struct ContractStack;
struct XMLInfo;

class TipM {
 public:
  virtual ~TipM() = default;
  virtual void Init(InfoGen infoGen) { m_infoGen = infoGen; }
  virtual void InitAfterSetup() {}

  // An owned item's tip.
  // TODO(ui/tips): condition, lifetimes and abilities; the ware's name so far.
  std::string GetItemTip(const AssetStack& item) const;
  // Who uses the item.
  // TODO(ui/tips): the users' names; nothing so far.
  std::string GetItemUsersTip(const AssetStack& /*item*/) const { return ""; }
  // The action's tip: its description, title, money (0: none yet) and hours.
  // TODO(ui/tips): the money estimate of the data, the credit line and the
  // action's details (needs, wares, statuses, experience).
  std::string GetActionTip(const PlayerAction& action, int actionDataID, long long moneyCents, float hoursFactor,
                           const std::list<ActionProblem>& problems, const std::string& moneyLabel) const;
  // What the person thinks of the candidate: its problem and, at priority 0,
  // the weight of no priority.
  // TODO(ui/tips): the lines of the last scoring's terms and its age.
  std::string GetThoughtsTip(int personID, const AutoStack& candidate) const;
  // "Shortcut: " and the key bound to the key action (empty when unbound).
  std::string GetShortcutTip(const std::string& keyAction) const;
  // The name of the property type record.
  std::string GetRestateTypeTip(int restateInfoID) const;

  // ---- Texts the detail boxes and rows ask for ----
  // TODO(ui/tips): the whole texts (a job's terms, a contract's payouts and
  // hours, skill and volatility of a payout, the policies' effects, what a
  // home service takes over); the record's name, the money line or nothing so far.
  std::string GetJobDetailsTip(int jobInfoID, int jobID, int wageMode) const;
  std::string GetContractTip(const ContractStack& contract) const;
  std::string GetMoneySkillText(const XMLInfo& record, const std::shared_ptr<Person>& person,
                                const std::string& section, const std::string& key, float scale) const;
  std::string GetCityPolicyImpactTip(const std::vector<int>& /*policyIDs*/, int /*direction*/,
                                     const std::string& /*title*/) const {
    return "";
  }
  std::string GetHomeServiceUsesTip(int /*serviceID*/) const { return ""; }

 protected:
  InfoGen m_infoGen;
};
