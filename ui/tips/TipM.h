#pragma once
// The builder of every tooltip's text.
//
// TODO(ui/tips): the tooltip texts complete this class.
#include <string>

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

 protected:
  InfoGen m_infoGen;
};
