#include "actions/ActionFact.h"

#include "actions/ActionM.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/PFM.h"
#include "people/CharStack.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "world/Counter.h"
#include "world/MapM.h"

PlayerAction ActionFact::CheckActionRequirements(int personID, int actionObjInfoID, int siteID, int tagID,
                                                 std::list<ActionProblem>* problems, long long moneyCents, int hours,
                                                 int propertyID, int firmID, std::string actionType,
                                                 ActionCheckOptions options) const {
  const std::shared_ptr<Person> person = m_infoGen.a_peopleM ? m_infoGen.a_peopleM->GetPerson(personID, true) : nullptr;
  if (!person) return PlayerAction{};
  std::list<ActionProblem> ignored;
  std::list<ActionProblem>& reasons = problems ? *problems : ignored;
  const XMLInfo record = RecordOf(actionObjInfoID);

  // TODO(actions): the person's requirements (age, employment, studying,
  // robbery, working and retirement age, qualifications, current job) when
  // options.checkCurrentJob is set.
  if (hours <= 0) hours = static_cast<int>(record.GetFloat("action", "hours"));
  const int interval = static_cast<int>(record.GetFloat("action", "interval"));
  if (interval >= 1 && options.queuedCheck == 0) {
    options.queuedCheck = static_cast<int>(record.GetFloat("action", "intervalGlobal")) == 1 ? 2 : 1;
  }
  // TODO(actions): the interval check (ActionFact::CheckActionInterval)
  // against the person's or the household's last month of the activity.
  if ((!record.GetText("action", "ending").empty() || interval >= 1) && HoursLeftInMonth() < hours) {
    reasons.push_back(ActionProblem{Text("notEnoughHoursMonth")});
  }
  // TODO(actions): the wares of "wareTagReq", "wareTagRemove", "wareReq",
  // "wareRemove" against the person's and the household's items, and the
  // properties of "restateReq" at the site.
  if (options.checkMoney && m_infoGen.a_pfm) {
    long long cost = moneyCents;
    if (cost == 0 && m_infoGen.a_economyM) cost = -m_infoGen.a_economyM->GetInflatedValue(record, "action", "money");
    // A purchase on a mortgage or an enrolment on an education loan may spend the offer's credit.
    m_infoGen.a_pfm->CanAfford(cost, reasons, m_infoGen.a_pfm->m_debtInvM.GetActionCredit(record), "");
  }
  const int babyMonths = m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->GetCachedAgeGroupMonths(kStageBaby) : 0;
  if (person->m_charStack.a_ageMonths < babyMonths && record.GetFloat("action", "requireAdult") == 0.0f &&
      record.GetFloat("action", "allowBaby") == 0.0f && m_infoGen.a_xmlSheets) {
    reasons.push_back(ActionProblem{Text("babyHelpless", "BABYAGE", m_infoGen.a_xmlSheets->FormatAge(babyMonths))});
  }

  const Site site = m_infoGen.a_mapM ? m_infoGen.a_mapM->m_mapSites.GetSite(siteID) : Site{};
  PlayerAction action =
      MakePlayerAction(record.GetObjInfoID(), site.a_siteIntPos, site.a_siteID, tagID, hours, std::move(actionType));
  action.a_actionPropertyID = propertyID;
  action.a_actionFirmID = firmID;

  if (options.queuedCheck == 1 && m_infoGen.a_peopleM->IsActionQueuedByPerson(personID, action)) {
    reasons.push_back(ActionProblem{Text("alreadyQueuedPerson", "PERSONNAME", person->m_charStack.GetFullName())});
  } else if (options.queuedCheck == 2 && m_infoGen.a_peopleM->IsActionQueuedByAnyone(action)) {
    reasons.push_back(ActionProblem{Text("alreadyQueuedAnyone")});
  }
  return action;
}

PlayerAction ActionFact::MakePlayerAction(int actionObjInfoID, int tileIndex, int siteID, int tagID, int ticks,
                                          std::string actionType) const {
  PlayerAction action;
  action.a_actionObjInfoID = actionObjInfoID;
  action.a_actionPos = tileIndex;
  action.a_actionSiteID = siteID;
  action.a_actionTagID = tagID;
  action.a_actionTicks = ticks;
  action.a_actionType = std::move(actionType);
  const XMLInfo record = RecordOf(actionObjInfoID);
  if (siteID >= 1 && m_infoGen.a_xmlSheets && m_infoGen.a_mapM) {
    const Site site = m_infoGen.a_mapM->m_mapSites.GetSite(siteID);
    action.a_firstImage = m_infoGen.a_xmlSheets->GetSiteInfo(false, ObjInfo(site.a_siteObjInfoID)).GetImage("icon");
  }
  action.a_secondImage = record.GetImage("icon");
  action.a_requireAdult = static_cast<int>(record.GetFloat("action", "requireAdult"));
  action.a_requireBaby = static_cast<int>(record.GetFloat("action", "requireBaby"));
  action.a_actionTimeTypeID = record.GetObjInfoID();
  return action;
}

std::map<int, std::map<int, float>> ActionFact::GetActionNeedPrefEffects(
    const XMLInfo& record, const std::shared_ptr<Person>& person) const {
  std::map<int, std::map<int, float>> effects;
  for (const ObjInfo& need : ReadObjInfoList(record, "action", "need")) {
    effects[need.a_objInfoID][0] += static_cast<float>(need.a_amount) * need.a_probability;
  }
  if (!person) return effects;
  for (const ObjInfo& preference : ReadObjInfoList(record, "action", "pref")) {
    for (const auto& [needID, value] : person->GetActionEffects(preference)) {
      effects[needID][preference.a_objInfoID] += value;
    }
  }
  return effects;
}

void ActionFact::CheckCurrentJobRequirement(const XMLInfo& record, std::list<ActionProblem>& problems,
                                            const std::shared_ptr<Person>& /*person*/) const {
  if (ReadObjInfoList(record, "requires", "currentJob").empty() || !m_infoGen.a_xmlSheets) return;
  problems.push_back(ActionProblem{m_infoGen.a_xmlSheets->Translate("currentJobTip")});
}

bool ActionFact::IsMoneyTaxable(const XMLInfo& record, long long amount) const {
  if (amount < 0) return record.GetStat("taxDeductibleSpend") != 0.0f;
  if (amount > 0) return record.GetStat("nonTaxableEarn") == 0.0f;
  return false;
}

std::string ActionFact::Text(const std::string& key, const std::string& placeholder, const std::string& value) const {
  return m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate(key, placeholder, value) : key;
}

XMLInfo ActionFact::RecordOf(int id) const {
  if (id <= 0 || !m_infoGen.a_xmlSheets) return XMLInfo{};
  return m_infoGen.a_xmlSheets->GetAvailableData(ObjInfo(id));
}

int ActionFact::HoursLeftInMonth() const {
  return m_infoGen.a_counter ? Counter::kHoursPerMonth - m_infoGen.a_counter->hours : Counter::kHoursPerMonth;
}

std::vector<ObjInfo> ActionFact::GetPassionActions(int /*personID*/, int /*siteDataID*/, const XMLInfo& record,
                                                   int /*siteID*/, const std::string& section,
                                                   const std::string& key) const {
  return ReadObjInfoList(record, section, key);
}
