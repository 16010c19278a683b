// The popups the simulation already asks for whose windows are not built yet:
// each records what it was asked to show.
#include "business/JobStack.h"
#include "finance/HouseStack.h"
#include "ui/popups/UIPopup.h"
#include "world/MapM.h"

void UIPopup::CreateFoundJobsPopup(const std::vector<JobStack>& jobs, const std::string& title,
                                   const std::string& tab) {
  m_shownFor = "foundJobs " + IntText(static_cast<int>(jobs.size())) + " " + title + " " + tab;
}

void UIPopup::CreateFoundSitesPopup(const std::vector<Site>& sites, const std::string& title) {
  m_shownFor = "foundSites " + IntText(static_cast<int>(sites.size())) + " " + title;
}

void UIPopup::CreateFoundPropertiesPopup(const std::vector<HouseStack>& offers, const std::string& title,
                                         const std::string& tab) {
  m_shownFor = "foundProperties " + IntText(static_cast<int>(offers.size())) + " " + title + " " + tab;
}

void UIPopup::CreateMoveInPopup(int personID, const HouseStack& house) {
  m_shownFor = "moveIn " + IntText(personID) + " " + IntText(house.a_propertyID);
}
