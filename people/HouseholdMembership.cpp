// Who belongs to the household and whom it knows, as the player decides in
// the popups of life: a stranger met is kept, a child adopted, a known person
// invited in, a member sent away. Nobody answering keeps things as they are.
#include <algorithm>

#include "business/FirmM.h"
#include "business/JobM.h"
#include "core/DebugLog.h"
#include "core/RandGen.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "people/PeopleIds.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "world/AchieveM.h"
#include "world/achieve_type.h"

namespace household_membership {

// A meeting or an adoption starts the new acquaintance a little above the default.
constexpr float kWelcomeRelation = 0.05f;
constexpr const char* kJoinSection = "inviteConditions";

}  // namespace household_membership

// ---- Strangers ----

int RelationM::KeepStranger(int personID, CharStack stranger) {
  // Made without the money manager's id counter, a stranger would share
  // id 0 with every other such stranger and overwrite it.
  if (stranger.a_charID <= 0) {
    const int fresh = m_infoGen.a_pfm ? m_infoGen.a_pfm->GetNextValidFinID() : 0;
    stranger.a_charID = fresh > 0 ? fresh : (m_charStacks.empty() ? 1 : std::max(1, m_charStacks.rbegin()->first + 1));
  }
  const int charID = stranger.a_charID;
  m_charStacks[charID] = std::move(stranger);
  InitPersonRelations();
  ChangeRelation(personID, charID, kCauseHousehold, 0, household_membership::kWelcomeRelation);
  return charID;
}

// ---- Adoption ----

CharStack PeopleM::CreateAdoptableChild() {
  CharStack child;
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets || !m_infoGen.a_randGen) return child;
  const int babyMonths = sheets->GetGameplayConstantInt("character", "babyMonths");
  const int childMonths = sheets->GetGameplayConstantInt("character", "childMonths");
  // An adopted child is past the baby stage and not yet grown.
  int age = std::max(0, babyMonths);
  if (childMonths > babyMonths) {
    age += m_infoGen.a_randGen->GetStream(kRandPeople).RandInt() % (childMonths - babyMonths);
  }
  CreateRandomCharStack(child, age, 1);
  if (m_infoGen.a_jobM) {
    child.GenerateStartingQualifications(*m_infoGen.a_xmlSheets, m_infoGen.a_randGen->GetStream(kRandPeople),
                                         *m_infoGen.a_jobM);
  }
  return child;
}

int PeopleM::AdoptChild(int personID, const CharStack& child) {
  const v2i start = GetStartPosition();
  const std::shared_ptr<Person> person = CreatePerson(child, start.x, start.y);
  if (!person) return 0;
  const int childID = person->m_objectID;
  ApplyStartingItems(childID, household_membership::kJoinSection);
  if (m_infoGen.a_relationM) {
    m_infoGen.a_relationM->ChangeRelation(personID, childID, kCauseHousehold, 0,
                                          household_membership::kWelcomeRelation);
  }
  m_infoGen.View().MarkDirty(ViewKind::CharacterSelectorNow);
  return childID;
}

// ---- Invitations and leaving ----

int PeopleM::InviteToHousehold(const CharStack& character) {
  const v2i start = GetStartPosition();
  const std::shared_ptr<Person> person = CreatePerson(character, start.x, start.y);
  if (!person) return 0;
  const int memberID = person->m_objectID;
  ApplyStartingItems(memberID, household_membership::kJoinSection);
  PayJoiningMoney();
  if (m_infoGen.a_relationM) {
    m_infoGen.a_relationM->ReplacePerson(character.a_charID, memberID);
    LeaveFirmStaff(character.a_charID);
  }
  if (m_infoGen.a_achieveM) m_infoGen.a_achieveM->UnlockAchievement(kAchInviteHousehold);
  m_infoGen.View().MarkDirty(ViewKind::CharacterSelectorNow);
  return memberID;
}

void PeopleM::PayJoiningMoney() {
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets || !m_infoGen.a_economyM || !m_infoGen.a_pfm) return;
  const XMLInfo constants = sheets->GetTagInfo(true, ObjInfo(kGameplayConstantsID));
  // The sign is the data's: a new member may bring money or cost some.
  const long long amount = m_infoGen.a_economyM->GetInflatedValue(constants, household_membership::kJoinSection, "money");
  if (amount != 0) m_infoGen.a_pfm->AddTransaction(amount, kMoneyTypeGifts, false, 0, 0);
}

void PeopleM::LeaveFirmStaff(int charID) {
  RelationM& relations = *m_infoGen.a_relationM;
  for (auto& [firmID, staff] : relations.m_staff) {
    const auto member = std::find_if(staff.begin(), staff.end(),
                                     [charID](const StaffStack& entry) { return entry.a_charID == charID; });
    if (member != staff.end()) staff.erase(member);
  }
  FirmM* firms = m_infoGen.a_firmM;
  if (!firms) return;
  for (const auto& [firmID, staff] : relations.m_staff) {
    const auto firm = firms->m_firms.find(firmID);
    if (firm == firms->m_firms.end() || firm->second.a_businessObjInfoID == 0) continue;
    firm->second.UpdateFurnishing();
    firm->second.UpdateAssetTagPower();
  }
}

bool PeopleM::SendAwayFromHousehold(int personID) {
  const std::shared_ptr<Person> person = GetPerson(personID, false);
  if (!person) return false;
  person->RemoveFromHousehold(true);
  return true;
}
