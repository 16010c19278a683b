#pragma once
// An action shortcut of a person.
//
// TODO(business): the shortcut's remaining fields (its action, site, ware).
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <string>

#include "save/ArchivePatch.h"

struct ShortcutStack {
  int a_shortcutID = 0;
  int a_shortcutFirmID = 0;  // the firm it acts for, 0 none
  int a_shortcutSiteID = 0;  // the site it acts at, 0 none

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    BindPatch(archive, kPatch);
    archive& make_nvp("a_shortcutID", a_shortcutID);
    archive& make_nvp("a_shortcutSiteID", a_shortcutSiteID);
    // TODO(business): the ware, amount and action type stand in with their
    // defaults until the shortcut keeps them.
    BindUnkept(archive, "a_shortcutItemObjInfoID", 0);
    BindUnkept(archive, "a_shortcutAmt", 0);
    archive& make_nvp("a_shortcutFirmID", a_shortcutFirmID);
    BindUnkept(archive, "a_shortcutActionType", std::string());
  }

  static constexpr int kPatch = 0;
};
