#pragma once
// The actions panel: what a person can do at a site.
//
// TODO(ui/panels): the panel itself (tabs, action rows); a window that keeps
// the site, person and tab it shows, and its rebuild request, so far.
#include <string>

#include "ui/framework/UIParent.h"

class UIALayout : public UIParent {
 public:
  void CreateLayout() override {
    UIParent::CreateLayout();
    BuildPlainWindow("UIBackActionLayout", "panelTitleActions");
  }
  // Serves a rebuild request.
  void Update() override;
  void ClearContent() override {}
  void RefreshTab() override { RebuildTab(0, 0); }

  // Opens the panel for the site and the person on the tab ("" the default tab).
  void OpenActionLayout(int siteID, int personID, const std::string& tab);
  // Rebuilds the current tab when the panel is visible for that person (0 the
  // shown one) and the site is 0 or the shown one.
  void RebuildTab(int personID, int siteID);
  // The tab buttons of the site for the person.
  // TODO(ui/panels): the buttons; nothing yet.
  void CreateTabButtons(int /*siteID*/, int /*personID*/) {}
  // A rebuild at the next update (person 0 and site 0: none).
  void RequestRebuild(int personID, int siteID) {
    m_rebuildPersonID = personID;
    m_rebuildSiteID = siteID;
  }

  int m_siteID = 0;  // the site shown
  int m_personID = 0;
  std::string m_tab;
  int m_rebuildPersonID = 0;
  int m_rebuildSiteID = 0;
  int m_tabRebuilds = 0;  // TODO(ui/panels): the rebuilt rows; counted so far
};
