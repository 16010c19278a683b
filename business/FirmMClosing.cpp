// Closing a firm for good, and the brand work that belongs to no single tick:
// awareness from actions, switching branding activities, their cost, the
// payout factor of reputation and the activities a business no longer runs.
#include <algorithm>

#include "actions/AutoPlay.h"
#include "business/FirmM.h"
#include "core/CheckedMath.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/HouseStack.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "people/NotesM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"

namespace {

// A year of full-time hours.
constexpr float kFullTimeYearHours = 1920.0f;

}  // namespace

// Closing pays the staff closing cost and removes the staff and the firm's auto-play stacks. It
// empties the building and posts a note before removing the firm record. Person shortcuts and the
// firm window are cleared last.
void FirmM::CloseFirmPermanently(int firmID) {
  FirmStack* firm = Find(firmID);
  if (!firm) return;
  RelationM* relations = m_infoGen.a_relationM;
  const long long cost = relations ? relations->GetStaffClosingCost(firmID) : 0;
  // The cost is booked negated, as money going out under wages.
  if (m_infoGen.a_pfm) m_infoGen.a_pfm->AddTransaction(-cost, kMoneyTypeWages, true, firmID, 0);
  if (relations) relations->RemoveFirmStaff(firmID);
  PeopleM* people = m_infoGen.a_peopleM;
  if (people && people->m_autoPlay) people->m_autoPlay->RemoveAutoStacksOfFirm(firmID);
  if (m_infoGen.a_restateM && firm->a_houseStackID > 0) {
    m_infoGen.a_restateM->SetOccupantState(firm->a_houseStackID, kOccupantEmpty);
  }
  // The house link is cleared on the record even when there is no restate manager to update.
  firm->a_houseStackID = 0;
  if (m_infoGen.a_xmlSheets && m_infoGen.a_notesM) {
    m_infoGen.a_notesM->PushNote(
        2, m_infoGen.a_xmlSheets->Translate("firmClosedPermanent", "FIRMNAME", firm->a_firmName), "", "");
  }
  m_infoGen.View().PlaySound("sfxClickButton3");
  RemoveFirm(firmID);
  // Every person id is checked, and ids for which GetPerson returns nothing are skipped.
  if (people) {
    for (int personID : people->GetPersonIDs()) {
      if (const std::shared_ptr<Person> person = people->GetPerson(personID, false)) {
        person->RemoveShortcutsOfFirm(firmID);
      }
    }
  }
  m_infoGen.View().CloseWindow(WindowKind::Firm, firmID);
}

// Gains are damped by the current awareness and queued under their source, then applied at the
// next upkeep by ApplyPendingBrandChanges. For example, 0.2 at awareness 0.4 becomes 0.2 × (1 -
// 0.3) = 0.14.
void FirmM::AddAwarenessChange(int firmID, int sourceID, float value) {
  FirmStack* firm = Find(firmID);
  if (!firm) return;
  firm->m_pendingAwarenessChanges[sourceID] += DampAwarenessGain(value, firm->m_brandAwareness);
}

void FirmM::SetFirmActivity(int firmID, int tagID, int state) {
  FirmStack* firm = Find(firmID);
  if (!firm) return;
  std::vector<ObjInfo>& activities = firm->m_activities;
  // State 0 removes every entry with the tag, and state 1 adds one entry if the tag is absent. Any
  // other state changes nothing but still marks the activities panel dirty.
  if (state == 0) {
    std::erase_if(activities, [tagID](const ObjInfo& entry) { return entry.a_objInfoID == tagID; });
  } else if (state == 1 && !FirmHasActivity(firmID, tagID)) {
    // Once only: a second entry would run and be paid for twice.
    ObjInfo entry(tagID);
    entry.a_amount = 1;
    entry.a_probability = 1.0f;
    entry.a_cond = 1.0;
    activities.push_back(entry);
  }
  m_infoGen.View().MarkDirty(ViewKind::FirmActivities, firmID);
}

// The cost is the tag's inflated branding money times the scale of the business's default job. For
// example, a price of -500 with a job base of 3840 hours gives a scale of 2 and a cost of -1000.
// Any missing firm or service gives 0.
long long FirmM::GetBrandingCost(int firmID, int tagID) const {
  const FirmStack* firm = Find(firmID);
  if (!firm || !m_infoGen.a_xmlSheets || !m_infoGen.a_economyM) return 0;
  const XMLInfo tag = m_infoGen.a_xmlSheets->GetTagInfo(false, ObjInfo(tagID));
  const long long price = m_infoGen.a_economyM->GetInflatedValue(tag, "branding", "money");
  const XMLInfo business = m_infoGen.a_xmlSheets->GetBusinessInfo(false, ObjInfo(firm->a_businessObjInfoID));
  return MoneyFromDouble(static_cast<double>(price) * GetBusinessJobScale(business, firm->m_defaultJob));
}

// The scale is the job base divided by 1920 hours, so a base of 960 gives 0.5. Without sheets it
// is 0, which makes every branding cost 0.
float FirmM::GetBusinessJobScale(const XMLInfo& business, int jobRecordID) const {
  if (!m_infoGen.a_xmlSheets) return 0.0f;
  // A larger business pays more for the same activity.
  return static_cast<float>(m_infoGen.a_xmlSheets->GetBusinessJobBase(business.GetObjInfoID(), jobRecordID)) /
         kFullTimeYearHours;
}

// For each firm, any activity its business no longer lists under brand/advert is dropped. The
// auto-play stacks for the actions that activity carried are removed with it.
void FirmM::RefreshBrandingActivities() {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return;
  for (auto& [id, firm] : m_firms) {
    const std::vector<ObjInfo> allowed = sheets->GetCachedObjInfoList(firm.a_businessObjInfoID, "brand", "advert");
    // The loop walks a copy because erase_if changes firm.m_activities inside it.
    const std::vector<ObjInfo> activities = firm.m_activities;
    for (const ObjInfo& activity : activities) {
      const int tagID = activity.a_objInfoID;
      const bool offered = std::any_of(allowed.begin(), allowed.end(),
                                       [tagID](const ObjInfo& entry) { return entry.a_objInfoID == tagID; });
      if (offered) continue;
      std::erase_if(firm.m_activities, [tagID](const ObjInfo& entry) { return entry.a_objInfoID == tagID; });
      PeopleM* people = m_infoGen.a_peopleM;
      // The activity is already removed at this point; only the auto-play cleanup needs the people
      // manager.
      if (!people || !people->m_autoPlay) continue;
      const XMLInfo tag = sheets->GetTagInfo(false, ObjInfo(tagID));
      for (const ObjInfo& action : ReadObjInfoList(tag, "activities", "activity")) {
        people->m_autoPlay->RemoveAutoStacksOfFirmAction(id, action.a_objInfoID);
      }
    }
  }
}
