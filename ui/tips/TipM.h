#pragma once
// The builder of every tooltip's text. Each builder takes the ids or records
// of something on screen and returns the whole text of its tooltip: lines
// ending in "\n", sections headed "[title]", entries parted by
// "------------\n", label and value padded to 36 columns, colour tags
// ("@BLUE@" ... "@@") that the rich text turns into colours. An empty text
// shows nothing. The builders read the game and change nothing; the one
// exception to returning text is the status icon's hover, which asks the
// tooltip panel itself.
//
// Builders that describe what something means for the player (action
// effects, offered wages) read the selected person and give nothing when
// no one is selected.
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actions/ActionProblem.h"
#include "actions/AutoStack.h"
#include "actions/PlayerAction.h"
#include "core/XMLInfo.h"
#include "world/InfoGen.h"

namespace engine {
class EventMouse;
class Node;
}  // namespace engine

struct AssetStack;
struct ContractStack;
struct HouseStack;
class Person;
struct Site;

// What one status icon's hover keeps: the icon, the status and the person's
// entries of it (months each) when the listener was made.
struct StatusHoverClosure {
  engine::Node* a_node = nullptr;
  int a_statusID = 0;
  std::list<int> a_entries;
};

class TipM {
 public:
  // The action's money worked out from its data.
  static constexpr long long kMoneyFromData = 0;
  // No money line at all.
  static constexpr long long kNoMoneyLine = -999999;
  // Wage modes of the job details.
  static constexpr int kWageAgreed = 1;
  static constexpr int kWageOffered = 2;

  virtual ~TipM() = default;
  virtual void Init(InfoGen infoGen) { m_infoGen = infoGen; }
  virtual void InitAfterSetup() {}

  // ---- Sites ----
  // The person's enrolments at the site, one title each.
  std::string GetSiteEducationTip(const Site& site, bool separators, const std::shared_ptr<Person>& person) const;
  // The person's jobs at the site: title and performance.
  std::string GetSiteWorkTip(const std::shared_ptr<Person>& person, const Site& site, bool separators) const;
  // The names of the firms at the site (the person is not read).
  std::string GetSiteFirmsTip(const std::shared_ptr<Person>& person, const Site& site, bool separators) const;

  // ---- Actions ----
  // The action's description, credit, title, money (kMoneyFromData: the
  // estimate of its data; kNoMoneyLine: none), hours and details.
  std::string GetActionTip(const PlayerAction& action, int actionDataID, long long moneyCents, float hoursFactor,
                           std::list<ActionProblem> problems, const std::string& moneyLabel) const;
  // Needs and preferences, items, statuses, experience and the chance to
  // meet people for the selected person; site 0 skips the property check.
  std::string GetActionDetailsTip(int siteID, const XMLInfo& action, float hoursFactor,
                                  std::list<ActionProblem> problems) const;

  // ---- Work and study ----
  std::string GetJobDetailsTip(int jobInfoID, int jobID, int wageMode) const;
  std::string GetContractTip(const ContractStack& contract) const;
  std::string GetCourseTip(int eduInfoID) const;
  // The person's course this month; the one text of these that keeps its last "\n".
  std::string GetStudyProgressTip(int personID, int enrolmentID) const;

  // ---- Items and wares ----
  std::string GetRestateTypeTip(int restateInfoID) const;
  std::string GetItemTip(const AssetStack& item) const;
  // One blue line: how many may share the item and who uses it.
  std::string GetItemUsersTip(const AssetStack& item) const;
  std::string GetWareTip(const XMLInfo& ware) const;
  std::string GetTagAbilitiesText(const XMLInfo& ware) const;

  // ---- Statuses and potentials ----
  // A listener on the icon whose hover shows the status tip, built anew at
  // every move over it.
  void AddStatusHoverListener(engine::Node* node, int statusID, std::list<int> entries) const;
  std::function<void(engine::EventMouse*)> MakeStatusHoverCallback(StatusHoverClosure closure) const;
  void StatusHoverLambda(const StatusHoverClosure& closure, engine::EventMouse* event) const;
  // The hover: when the event hits the icon, asks for the status tip.
  void GetStatusTip(const StatusHoverClosure& closure, engine::EventMouse* event) const;
  // The text of the status tip for a person holding these entries.
  std::string GetStatusTipText(int statusID, const std::list<int>& entries) const;
  // The effects of a status a person could gain; rawPotential 0 shows none.
  std::string GetPotentialTip(const XMLInfo& statusInfo, bool withTitle, float rawPotential) const;

  // ---- Policies ----
  // How the policies change one value (empty for a multiplier of 1).
  std::string GetPolicyImpactTip(const std::string& name, float multiplier) const;
  // How the policies change each tag's value; empty when they change none.
  std::string GetCityPolicyImpactTip(std::vector<int> tagIDs, int direction, const std::string& label) const;
  // What a policy does: its multipliers, modifiers and industry inflation.
  std::string GetPolicyEffectsTip(const XMLInfo& policy, float scale) const;

  // ---- Thoughts ----
  // Why automatic play weighed the candidate as it did.
  std::string GetThoughtsTip(int personID, AutoStack candidate) const;
  std::string FormatThoughtLine(const std::string& label, float value) const;

  // ---- Money, firm supply and contract awareness ----
  // Money, skill and volatility lines of the record's (section, key) money;
  // empty when it inflates to 0.
  std::string GetMoneySkillText(const XMLInfo& record, const std::shared_ptr<Person>& person,
                                const std::string& section, const std::string& key, float scale) const;
  std::string GetFirmAutoSupplyTip(int firmID, const std::string& textKey) const;
  std::string GetContractAwarenessTip(int firmID, float awareness) const;

  // ---- Shortcuts, leases, goal sites, home services ----
  // "Shortcut: " and the key bound to the key action (empty when unbound).
  std::string GetShortcutTip(const std::string& keyAction) const;
  std::string GetTenantRenewTip(HouseStack property) const;
  std::string GetGoalSitesTip(const XMLInfo& passion, int goalNumber, const std::string& header) const;
  std::string GetValidSitesTip(int passionRecordID, int activityID) const;
  std::string GetHomeServiceUsesTip(int serviceTagID) const;

 protected:
  std::string Translate(const std::string& key, const std::string& placeholder1 = "", const std::string& value1 = "",
                        const std::string& placeholder2 = "", const std::string& value2 = "",
                        const std::string& placeholder3 = "", const std::string& value3 = "") const;
  // Money with the symbol, not abbreviated.
  std::string Money(long long cents) const;
  std::shared_ptr<Person> SelectedPerson() const;
  int CurrentMonth() const;

  InfoGen m_infoGen;

 private:
  std::string NeedEffectsText(const XMLInfo& action, const std::shared_ptr<Person>& person, float hours) const;
  std::string ItemsText(int siteID, const XMLInfo& action, const Person& person,
                        std::list<ActionProblem>& problems) const;
  std::string MoneyEstimateText(const XMLInfo& action, const Person& person) const;
  // Needs, decay of needs, preferences and potentials of a status held at a level.
  std::string StatusEffectsText(const XMLInfo& status, int level, const std::string& needsHeaderKey,
                                const std::string& prefHeaderKey) const;
  std::string NeedDecayText(const XMLInfo& status, int level) const;
};
