#pragma once
// The actions panel: what a person can do at a site.
//
// TODO(ui/panels): the panel itself; the site, person and tab opened are kept so far.
#include <string>

#include "ui/framework/UIParent.h"

class UIALayout : public UIParent {
 public:
  // Opens the panel for the site and the person on the tab ("" the default tab).
  void OpenActionLayout(int siteID, int personID, const std::string& tab) {
    m_siteID = siteID;
    m_personID = personID;
    m_tab = tab;
    SetVisible(true);
  }
  int m_siteID = 0;
  int m_personID = 0;
  std::string m_tab;
};
