#pragma once
// An action shortcut of a person.
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <string>

#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"

struct ShortcutStack {
  int a_shortcutID = 0;
  int a_shortcutFirmID = 0;  // the firm it acts for, 0 none
  int a_shortcutSiteID = 0;  // the site it acts at, 0 none
  int a_shortcutItemObjInfoID = 0;  // the ware it buys or uses, 0 none
  int a_shortcutAmt = 0;
  std::string a_shortcutActionType;

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    BindPatch(archive, kPatch);
    archive& make_nvp("a_shortcutID", a_shortcutID);
    archive& make_nvp("a_shortcutSiteID", a_shortcutSiteID);
    archive& make_nvp("a_shortcutItemObjInfoID", a_shortcutItemObjInfoID);
    BindHeld(archive, "a_shortcutAmt", a_shortcutAmt, kAmountRange);
    archive& make_nvp("a_shortcutFirmID", a_shortcutFirmID);
    archive& make_nvp("a_shortcutActionType", a_shortcutActionType);
  }

  static constexpr int kPatch = 0;
};
