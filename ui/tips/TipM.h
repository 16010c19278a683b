#pragma once
// The builder of every tooltip's text.
//
// TODO(ui/tips): the tooltip texts complete this class.
#include <list>
#include <string>

#include "actions/ActionProblem.h"
#include "actions/AutoStack.h"
#include "actions/PlayerAction.h"

#include "world/InfoGen.h"

struct AssetStack;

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

 protected:
  InfoGen m_infoGen;
};
