#pragma once
// The saved fields of classes that are being rebuilt in their own folders and
// do not save themselves yet. Each stands in for its class's own serialize, in
// the layout of the class's full field list: what the class keeps today in
// its place, every field it does not keep yet as its default. When a class
// gains its own serialize, its stand-in here no longer compiles (the
// static_assert names it): the stand-in then goes, and the class's serialize
// takes over the same layout.
#include <boost/serialization/library_version_type.hpp>  // list.hpp needs it first
#include <boost/serialization/list.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/set.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>
#include <cmath>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "actions/ActionM.h"
#include "actions/PlayerAction.h"
#include "business/AssetStack.h"
#include "business/StackM.h"
#include "business/Stockpile.h"
#include "finance/EconomyM.h"
#include "finance/IncomeSt.h"
#include "finance/PFM.h"
#include "save/ArchivePatch.h"
#include "ui/framework/UI.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UITopDash.h"
#include "world/AchieveM.h"
#include "world/MoodM.h"

// True once the class has a serialize of its own for the archive.
template <class T, class Archive>
concept SavesItself = requires(T& object, Archive& archive) { object.serialize(archive, 0u); };

// TODO(actions): PlayerAction saves itself (patch 1) with these fields.
template <class Archive>
void serialize(Archive& archive, PlayerAction& action, const unsigned int /*version*/) {
  static_assert(!SavesItself<PlayerAction, Archive>, "PlayerAction saves itself now: drop its stand-in");
  using boost::serialization::make_nvp;
  constexpr int kPatchFinTypeOverride = 1;  // a_actionFinTypeOverride
  const int patch = BindPatch(archive, kPatchFinTypeOverride);
  archive& make_nvp("a_actionID", action.a_actionID);
  archive& make_nvp("a_actionTicks", action.a_tickCount);
  archive& make_nvp("a_actionPassTicks", action.a_ticksPassed);
  archive& make_nvp("a_actionType", action.a_actionType);
  archive& make_nvp("a_actionObjInfoID", action.a_actionObjInfoID);
  archive& make_nvp("a_actionSiteID", action.a_actionSiteID);
  archive& make_nvp("a_actionTagID", action.a_actionTagID);
  BindUnkept(archive, "a_firstImage", std::string());
  BindUnkept(archive, "a_secondImage", std::string());
  archive& make_nvp("a_actionPos", action.a_actionPos);
  BindUnkept(archive, "a_isSoundTriggered", false);
  BindUnkept(archive, "a_isActionStillValid", true);
  BindUnkept(archive, "a_actionAmt", 1);
  archive& make_nvp("a_actionPropertyID", action.a_actionPropertyID);
  BindUnkept(archive, "a_actionFirmID", 0);
  BindUnkept(archive, "a_actionTimeTypeID", 0);
  archive& make_nvp("a_requireAdult", action.a_requireAdult);
  BindUnkept(archive, "a_requireBaby", 0);
  BindUnkept(archive, "a_isActionAtHome", false);
  archive& make_nvp("a_actionXMLSubType", action.a_actionXMLSubType);
  if (patch >= kPatchFinTypeOverride) BindUnkept(archive, "a_actionFinTypeOverride", 0);
}

// TODO(actions): ActionM saves itself (patch 2) with these fields; its owner
// and bundle are set again when the person is set up after a load.
template <class Archive>
void serialize(Archive& archive, ActionM& queue, const unsigned int /*version*/) {
  static_assert(!SavesItself<ActionM, Archive>, "ActionM saves itself now: drop its stand-in");
  using boost::serialization::make_nvp;
  constexpr int kPatchLastMonths = 1;      // m_actionToLastMonth
  constexpr int kPatchForcedActivity = 2;  // m_forcedActivity
  const int patch = BindPatch(archive, kPatchForcedActivity);
  archive& make_nvp("m_actions", queue.m_actions);
  BindUnkept(archive, "m_autoPlayIdleTicks", 0);
  if (patch >= kPatchLastMonths) BindUnkept(archive, "m_actionToLastMonth", std::map<int, int>{});
  if (patch >= kPatchForcedActivity) archive& make_nvp("m_forcedActivity", queue.m_forcedActivity);
}

// TODO(business): AssetStack saves itself (patch 1) with these fields.
template <class Archive>
void serialize(Archive& archive, AssetStack& asset, const unsigned int /*version*/) {
  static_assert(!SavesItself<AssetStack, Archive>, "AssetStack saves itself now: drop its stand-in");
  using boost::serialization::make_nvp;
  constexpr int kPatchReportedStolen = 1;  // a_isReportedStolen
  const int patch = BindPatch(archive, kPatchReportedStolen);
  archive& make_nvp("a_objInfo", asset.a_objInfo);
  archive& make_nvp("a_siteID", asset.a_siteID);
  archive& make_nvp("a_siteIntPos", asset.a_siteIntPos);
  archive& make_nvp("a_propertyID", asset.a_propertyID);
  archive& make_nvp("a_buyPriceCents", asset.a_buyPriceCents);
  archive& make_nvp("a_condition", asset.a_condition);
  archive& make_nvp("a_assetAmt", asset.a_assetAmt);
  archive& make_nvp("a_assetPersonID", asset.a_assetPersonID);
  archive& make_nvp("a_assetIntMap", asset.a_usesByPerson);
  if (patch >= kPatchReportedStolen) archive& make_nvp("a_isReportedStolen", asset.a_isReportedStolen);
}

// TODO(business): Stockpile saves itself (patch 1) with these fields; the
// stolen assets and inventory stand in empty until it keeps them.
template <class Archive>
void serialize(Archive& archive, Stockpile& stock, const unsigned int /*version*/) {
  static_assert(!SavesItself<Stockpile, Archive>, "Stockpile saves itself now: drop its stand-in");
  using boost::serialization::make_nvp;
  constexpr int kPatchStolen = 1;  // m_stolenAssets, m_stolenInventory
  const int patch = BindPatch(archive, kPatchStolen);
  archive& make_nvp("m_assets", stock.m_assets);
  archive& make_nvp("m_inventory", stock.m_inventory);
  archive& make_nvp("m_usage", stock.m_usage);
  if (patch >= kPatchStolen) {
    BindUnkept(archive, "m_stolenAssets", std::map<int, AssetStack>{});
    BindUnkept(archive, "m_stolenInventory", std::map<int, AssetStack>{});
  }
}

// TODO(business): StackM saves itself: its patch (0) alone.
template <class Archive>
void serialize(Archive& archive, StackM& /*stock*/, const unsigned int /*version*/) {
  static_assert(!SavesItself<StackM, Archive>, "StackM saves itself now: drop its stand-in");
  BindPatch(archive, 0);
}

// TODO(finance): PFM saves itself (patch 1) with these fields; the
// transaction log and the tax-free threshold stand in with their defaults
// until it keeps them.
template <class Archive>
void serialize(Archive& archive, PFM& pfm, const unsigned int /*version*/) {
  static_assert(!SavesItself<PFM, Archive>, "PFM saves itself now: drop its stand-in");
  using boost::serialization::make_nvp;
  constexpr int kPatchLastBankruptcy = 1;  // m_lastBankruptMonth
  const int patch = BindPatch(archive, kPatchLastBankruptcy);
  archive& make_nvp("m_cashAmtCents", pfm.m_cashAmtCents);
  archive& make_nvp("m_nextValidFinID", pfm.m_nextValidFinID);
  archive& make_nvp("m_isBankrupt", pfm.m_isBankrupt);
  BindUnkept(archive, "m_transactions", std::list<int>{});
  archive& make_nvp("m_longBook", pfm.m_longBook);
  archive& make_nvp("m_statementBook", pfm.m_statementBook);
  archive& make_nvp("m_taxBook", pfm.m_taxBook);
  archive& make_nvp("m_taxableBook", pfm.m_taxableBook);
  archive& make_nvp("m_debtInvM", pfm.m_debtInvM);
  BindUnkept(archive, "m_currentTaxFreeThreshold", 0LL);
  archive& make_nvp("m_monthlyWithholdingRate", pfm.m_monthlyWithholdingRate);
  if (patch >= kPatchLastBankruptcy) archive& make_nvp("m_lastBankruptMonth", pfm.m_lastBankruptcyMonth);
}

// TODO(finance): EconomyM saves itself (patch 0) with these fields; the
// central-bank rate, the industries' price levels and growth and the two
// history books stand in with their defaults until it keeps them.
template <class Archive>
void serialize(Archive& archive, EconomyM& economy, const unsigned int /*version*/) {
  static_assert(!SavesItself<EconomyM, Archive>, "EconomyM saves itself now: drop its stand-in");
  using boost::serialization::make_nvp;
  BindPatch(archive, 0);
  archive& make_nvp("m_economicGrowth", economy.m_economicGrowth);
  BindUnkept(archive, "m_reserveInterestRate", 0.05f);
  BindUnkept(archive, "m_industryPriceLevels", std::map<int, float>{});
  BindUnkept(archive, "m_industryGrowth", std::map<int, float>{});
  BindUnkept(archive, "m_economyHistory", IncomeSt());
  BindUnkept(archive, "m_priceHistory", IncomeSt());
}

// TODO(ui/framework): UI saves itself (patch 1) with these fields. The
// alerts shown once are saved as a map of key -> true.
template <class Archive>
void serialize(Archive& archive, UI& ui, const unsigned int /*version*/) {
  static_assert(!SavesItself<UI, Archive>, "UI saves itself now: drop its stand-in");
  using boost::serialization::make_nvp;
  constexpr int kPatchAlertsShown = 1;  // m_alertsShown
  const int patch = BindPatch(archive, kPatchAlertsShown);
  archive& make_nvp("m_uiDash", *ui.m_dash);
  archive& make_nvp("m_uiTopDash", *ui.m_topDash);
  if (patch >= kPatchAlertsShown) {
    std::map<std::string, bool> shown;
    for (const std::string& key : ui.m_alertsShown) shown[key] = true;
    archive& make_nvp("m_alertsShown", shown);
    if constexpr (Archive::is_loading::value) {
      ui.m_alertsShown.clear();
      for (const auto& [key, isShown] : shown) {
        if (isShown) ui.m_alertsShown.insert(key);
      }
    }
  }
}

// TODO(world): MoodM saves itself (patch 0) with these fields. Moods are
// saved as whole numbers 0..100; the songs played lately stand in empty.
template <class Archive>
void serialize(Archive& archive, MoodM& moods, const unsigned int /*version*/) {
  static_assert(!SavesItself<MoodM, Archive>, "MoodM saves itself now: drop its stand-in");
  BindPatch(archive, 0);
  std::map<int, int> levels;
  for (const auto& [mood, value] : moods.m_moods) levels[mood] = static_cast<int>(std::lround(value));
  archive& boost::serialization::make_nvp("m_moods", levels);
  if constexpr (Archive::is_loading::value) {
    moods.m_moods.clear();
    for (const auto& [mood, value] : levels) moods.m_moods[mood] = static_cast<float>(value);
  }
  BindUnkept(archive, "m_recentSongs", std::list<std::string>{});
}

// TODO(world): AchieveM saves itself (patch 0) with these fields.
template <class Archive>
void serialize(Archive& archive, AchieveM& achievements, const unsigned int /*version*/) {
  static_assert(!SavesItself<AchieveM, Archive>, "AchieveM saves itself now: drop its stand-in");
  BindPatch(archive, 0);
  archive& boost::serialization::make_nvp("m_pendingStats", achievements.m_pendingStats);
}
