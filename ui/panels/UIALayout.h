#pragma once
// The actions panel: what a person can do at a site.
//
// TODO(ui/panels): the panel itself; the site, person and tab opened are kept so far.
#include <string>
#include <utility>
#include <vector>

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
  // Rebuilds the current tab when it shows the person at the site (0: any site).
  void RebuildTab(int personID, int siteID) { m_rebuiltTabs.emplace_back(personID, siteID); }
  int m_siteID = 0;
  int m_personID = 0;
  std::string m_tab;
  std::vector<std::pair<int, int>> m_rebuiltTabs;  // (person, site) asked for
};
