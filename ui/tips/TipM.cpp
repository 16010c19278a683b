// The builder's frame (translation, money, the selected person, the month),
// and the small tips: shortcuts, lease renewals, where a passion's goals and
// activities are done, what a home service takes over.
#include "ui/tips/TipM.h"

#include "actions/PassionM.h"
#include "core/XMLSheets.h"
#include "finance/HouseStack.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "ui/tips/TipText.h"
#include "world/Counter.h"
#include "world/GameData.h"
#include "scene/KeyMap.h"

namespace {

// A lease renewal's text breaks into lines of at most this many characters
// (the wrap lets a line run one past the width it is given).
constexpr int kTenantRenewWidth = 36;

}  // namespace

// ---- Frame ----

std::string TipM::Translate(const std::string& key, const std::string& placeholder1, const std::string& value1,
                            const std::string& placeholder2, const std::string& value2, const std::string& placeholder3,
                            const std::string& value3) const {
  // Without sheets every tip built through Translate comes out empty.
  if (!m_infoGen.a_xmlSheets) return {};
  return m_infoGen.a_xmlSheets->Translate(key, placeholder1, value1, placeholder2, value2, placeholder3, value3);
}

std::string TipM::Money(long long cents) const {
  // Empty without game data.
  return m_infoGen.a_gameData ? m_infoGen.a_gameData->FormatMoney(cents, true, false) : std::string();
}

std::shared_ptr<Person> TipM::SelectedPerson() const {
  // Null without a people manager.
  return m_infoGen.a_peopleM ? m_infoGen.a_peopleM->GetSelectedPerson() : nullptr;
}

// Month 0 without a counter.
int TipM::CurrentMonth() const { return m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0; }

// ---- Shortcuts and leases ----

std::string TipM::GetShortcutTip(const std::string& keyAction) const {
  // Without a key map the key name is empty, yet the translated "shortcut" label and ": " are
  // still returned.
  const std::string key = m_infoGen.a_keyMap ? m_infoGen.a_keyMap->GetBoundKeyName(keyAction) : "";
  return Translate("shortcut") + ": " + key;
}

// The address, current rent and total rent-out months fill the lease text.
std::string TipM::GetTenantRenewTip(HouseStack property) const {
  const std::string text =
      Translate("tenantRenewLease", "HOUSEADDRESS", property.houseAddress, "RENTPRICE",
                Money(property.m_currentRentPrice), "RENTMONTHS", IntToString(property.a_ownedRentOutMonthsTotal));
  // Passes one less than the width because the wrap lets a line run one past what it is given, so
  // lines stay within 36.
  return WrapText(text, kTenantRenewWidth - 1, "@#");
}

// ---- Passions and home services ----

std::string TipM::GetGoalSitesTip(const XMLInfo& passion, int goalNumber, const std::string& header) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return {};
  const std::string key = GetGoalKey(goalNumber);
  std::string text;
  // A goal that may be done at home gets a "home" line before the site names.
  if (passion.GetFloat(key, "useHome") != 0.0f) text += Translate("home") + "\n";
  text += sheets->ObjInfoNamesText(ReadObjInfoList(passion, key, "goalSite"), false, 0, -1, 0, -1, header, " ",
                                   Translate("home"), 1.0f);
  return text;
}

std::string TipM::GetValidSitesTip(int passionRecordID, int activityID) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return {};
  // Looks the activity up in the section's map from activities to sites; a missing activity gives
  // an empty list.
  const auto sitesOf = [&](const std::string& section, const std::string& key) {
    const std::map<int, std::vector<ObjInfo>> sites = GetActivitiesAndHome(*sheets, passionRecordID, section, key);
    const auto found = sites.find(activityID);
    return found == sites.end() ? std::vector<ObjInfo>() : found->second;
  };
  const std::vector<ObjInfo> activities = sitesOf("activities", "activity");
  const std::vector<ObjInfo> courses = sitesOf("education", "course");
  // Neither activities nor courses list the activity: no tip.
  if (activities.empty() && courses.empty()) return {};
  const std::string header = Translate("validSitesTitle");
  const std::string home = Translate("home");
  // Activities first, then courses, each list under the same header.
  return sheets->ObjInfoNamesText(activities, false, 0, -1, 0, -1, header, " ", home, 1.0f) +
         sheets->ObjInfoNamesText(courses, false, 0, -1, 0, -1, header, " ", home, 1.0f);
}

std::string TipM::GetHomeServiceUsesTip(int serviceTagID) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return {};
  const XMLInfo service = sheets->GetTagInfo(true, ObjInfo(serviceTagID));
  // Purchases and activities both come from the service's "homeService" section; the tip is empty
  // only when both lists are.
  const std::vector<ObjInfo> purchases = sheets->GetObjInfoListWithGroups(service, 0, "homeService", "purchase");
  const std::vector<ObjInfo> activities = sheets->GetObjInfoListWithGroups(service, 0, "homeService", "activity");
  if (purchases.empty() && activities.empty()) return {};
  return sheets->ObjInfoNamesText(purchases, false, 2, -1, 0, 0, Translate("homeServicePurchasesTitle"), " ", "",
                                  1.0f) +
         sheets->ObjInfoNamesText(activities, false, 0, -1, 0, -1, Translate("homeServiceActivitiesTitle"), " ", "",
                                  1.0f);
}
