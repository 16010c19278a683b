#include "ui/panels/UIALayout.h"

void UIALayout::Update() {
  UIParent::Update();
  if (m_rebuildPersonID == 0 && m_rebuildSiteID == 0) return;
  RebuildTab(m_rebuildPersonID, m_rebuildSiteID);
  m_rebuildPersonID = 0;
  m_rebuildSiteID = 0;
}

void UIALayout::OpenActionLayout(int siteID, int personID, const std::string& tab) {
  SetVisible(false);
  ClearContent();
  m_siteID = siteID;
  m_personID = personID;
  m_tab = tab;
  Open();
}

void UIALayout::RebuildTab(int personID, int siteID) {
  if (!IsUIParentVisible()) return;
  if (personID != 0 && personID != m_personID) return;
  if (siteID != 0 && siteID != m_siteID) return;
  ++m_tabRebuilds;
}
