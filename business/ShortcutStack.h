#pragma once
// An action shortcut of a person.
//
// TODO(business): the shortcut's remaining fields (its action, site, ware).
#include <boost/serialization/nvp.hpp>

struct ShortcutStack {
  int a_shortcutID = 0;
  int a_shortcutFirmID = 0;  // the firm it acts for, 0 none
  int a_shortcutSiteID = 0;  // the site it acts at, 0 none

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    int patch = 0;
    archive& boost::serialization::make_nvp("patch", patch);
    archive& boost::serialization::make_nvp("a_shortcutID", a_shortcutID);
    archive& boost::serialization::make_nvp("a_shortcutFirmID", a_shortcutFirmID);
    archive& boost::serialization::make_nvp("a_shortcutSiteID", a_shortcutSiteID);
  }
};
