#pragma once
// An action shortcut of a person: a quick purchase at a site or firm.
//
// TODO(business): the shortcut's use by the action panels.
struct ShortcutStack {
  int a_shortcutID = 0;
  int a_shortcutSiteID = 0;
  int a_shortcutFirmID = 0;
  int a_shortcutItemObjInfoID = 0;
  int a_shortcutAmt = 0;
};
