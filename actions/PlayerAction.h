#pragma once
// One thing a person does: an activity of the data at a site, at home or for
// a firm, a work or study shift, a purchase, a transfer of an item, or a
// journey across the map. The queue of a person (ActionM) holds them by
// value. The kind decides how the queue advances it and which end effects
// run; the activity's balance values (hours, money, needs, wares) are read
// from its data record when needed, not copied here.
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <string>

#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"

// The kinds of action (a_actionType).
inline constexpr const char* kActionGen = "ActionGen";    // an activity of the data
inline constexpr const char* kActionMove = "ActionMove";  // a journey to the next action's tile
inline constexpr const char* kActionWork = "ActionWork";  // an hour-by-hour work shift at a job
inline constexpr const char* kActionStudy = "ActionStudy";
inline constexpr const char* kActionPersonBuy = "ActionPersonBuy";
inline constexpr const char* kActionFirmBuyAsset = "ActionFirmBuyAsset";
inline constexpr const char* kActionFirmBuyInventory = "ActionFirmBuyInventory";
inline constexpr const char* kActionFirmContractAccept = "ActionFirmContractAccept";
inline constexpr const char* kActionItemTransferHome = "ActionItemTransferHome";
inline constexpr const char* kActionItemTransferPerson = "ActionItemTransferPerson";
inline constexpr const char* kActionBreakLease = "ActionBreakLease";
inline constexpr const char* kActionQuit = "ActionQuit";
inline constexpr const char* kActionStudyQuit = "ActionStudyQuit";

struct PlayerAction {
  int a_actionID = 0;        // given by the queue, 0 while not queued
  int a_actionTicks = 0;     // length in ticks (game hours)
  int a_actionPassTicks = 0; // ticks done
  std::string a_actionType;        // the kind; empty: no action
  std::string a_actionXMLSubType;  // special end of an "ActionGen" ("actionEnrol", ...)
  std::string a_firstImage;        // the site's icon
  std::string a_secondImage;       // the activity's icon
  int a_actionObjInfoID = 0;  // the activity record (education of a study, travel record of a journey)
  int a_actionSiteID = 0;
  // Second key of the target, by kind: an interview's applicant, a contract, ...
  int a_actionPropertyID = 0;
  // First key of the target, by kind: the job of a shift, the enrolment of a
  // study, the ware of a purchase, the item of a transfer, ...
  int a_actionTagID = 0;
  int a_actionFirmID = 0;            // the firm it works for, 0 the household
  int a_actionFinTypeOverride = 0;   // above 0: the money type instead of the record's
  int a_actionPos = -1;              // tile index where it happens, -1 none
  int a_actionAmt = 1;               // multiplies its money; how many are bought
  bool a_isSoundTriggered = false;   // set at its first tick
  bool a_isActionStillValid = true;
  bool a_isActionAtHome = false;
  int a_actionTimeTypeID = 0;  // the activity its hours count under; 0: a_actionObjInfoID
  int a_requireAdult = 0;      // a baby may not do it without care
  int a_requireBaby = 0;       // it is baby care

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    archive& make_nvp("a_actionID", a_actionID);
    BindHeld(archive, "a_actionTicks", a_actionTicks, kHourCountRange);
    BindHeld(archive, "a_actionPassTicks", a_actionPassTicks, kHourCountRange);
    archive& make_nvp("a_actionType", a_actionType);
    archive& make_nvp("a_actionObjInfoID", a_actionObjInfoID);
    archive& make_nvp("a_actionSiteID", a_actionSiteID);
    archive& make_nvp("a_actionTagID", a_actionTagID);
    archive& make_nvp("a_firstImage", a_firstImage);
    archive& make_nvp("a_secondImage", a_secondImage);
    BindHeld(archive, "a_actionPos", a_actionPos, kTileRange);
    archive& make_nvp("a_isSoundTriggered", a_isSoundTriggered);
    archive& make_nvp("a_isActionStillValid", a_isActionStillValid);
    BindHeld(archive, "a_actionAmt", a_actionAmt, kAmountRange);
    archive& make_nvp("a_actionPropertyID", a_actionPropertyID);
    archive& make_nvp("a_actionFirmID", a_actionFirmID);
    archive& make_nvp("a_actionTimeTypeID", a_actionTimeTypeID);
    archive& make_nvp("a_requireAdult", a_requireAdult);
    archive& make_nvp("a_requireBaby", a_requireBaby);
    archive& make_nvp("a_isActionAtHome", a_isActionAtHome);
    archive& make_nvp("a_actionXMLSubType", a_actionXMLSubType);
    if (patch >= kPatchFinTypeOverride) archive& make_nvp("a_actionFinTypeOverride", a_actionFinTypeOverride);
  }

  static constexpr int kPatchFinTypeOverride = 1;  // a_actionFinTypeOverride
  static constexpr int kPatch = kPatchFinTypeOverride;
};
