// The person's month: wages, usage, statuses, ageing, pregnancy and birth,
// milestones; and death with the inheritance.
#include <algorithm>
#include <cmath>

#include "actions/PassionM.h"
#include "business/StackM.h"
#include "core/CheckedMath.h"
#include "core/DebugLog.h"
#include "core/OptionsData.h"
#include "core/RandGen.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "people/NotesM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "platform/engine/Sprite.h"
#include "world/AchieveM.h"

namespace {

constexpr int kMilestoneMinMonths = 60;

}  // namespace

// The notice keeps its default type. Nothing is filed when there is no people manager.
void Person::FileNotice(const std::string& description, const std::string& image) {
  if (!m_infoGen.a_peopleM) return;
  IssueStack notice;
  notice.a_issueDescription = description;
  notice.a_issueImage = image;
  m_infoGen.a_peopleM->AddIssue(notice, true);
}

void Person::MonthlyUpdate() {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  PFM* pfm = m_infoGen.a_pfm;
  const OptionsData* options = m_infoGen.a_optionsData;
  if (m_sprite) m_sprite->stopAllActions();

  // Wages, with tax withheld at source.
  const long long wages = m_accruedWages;
  // Wages earned by a person whose work preference is -3 or lower count toward the work-allergy
  // statistic. This must run before the accrued wages are reset.
  if (m_charStack.GetPreference(kPreferenceWork) <= -3 && m_infoGen.a_achieveM) {
    m_infoGen.a_achieveM->AddStat(kStatEarnAllergicWork, wages);
  }
  // The full wage is booked first, and the withholding follows as a separate negative transaction.
  // Without a finance manager the rate is 0, so nothing is withheld.
  if (pfm) pfm->AddTransaction(wages, kMoneyTypeWages, true, 0, 0);
  m_accruedWages = 0;
  const double rate = pfm ? static_cast<double>(pfm->m_monthlyWithholdingRate) : 0.0;
  // For example, wages of 1000 at a rate of 0.2 give 200 withheld, booked as -200. A negative
  // result is only logged, and is still booked.
  const long long withheld = MoneyFromDouble(static_cast<double>(wages) * rate);
  if (withheld < 0) DebugLogLongLong("WARNING: Withhold amount is negative!", withheld);
  if (pfm) pfm->AddTransaction(-withheld, kMoneyTypeTaxWithheld, true, 0, 0);

  // The running costs of the person's wares.
  const long long usage = m_infoGen.a_stackM ? m_infoGen.a_stackM->GetUsageCost(m_stockpile.m_usage) : 0;
  // Usage is booked as a cost and then cleared, so next month's usage starts from empty.
  if (pfm) pfm->AddTransaction(-usage, kMoneyTypeUsage, false, 0, 0);
  m_stockpile.m_usage.clear();

  // The random stream is null when there is no generator, and it is passed on as null.
  RandUnit* people = m_infoGen.a_randGen ? &m_infoGen.a_randGen->GetStream(kRandPeople) : nullptr;
  m_stockpile.RecoverStolen(m_infoGen.a_gameData, people, sheets, m_infoGen.a_peopleM, 0, m_charStack.GetFullName());
  m_actionM.ClearActions();

  // God mode skips all status changes and experience decay for the month. Otherwise potentials
  // decay first, then statuses update, then new ones emerge.
  if (!(options && options->a_godMode)) {
    m_experience.DecayPotentialStatuses();
    m_experience.MonthlyStatusUpdate();
    m_experience.EmergePotentialStatuses();
    const float decay = sheets ? sheets->GetGameplayConstant("gameplay", "xpDecayRate") : 0.0f;
    // For example, a decay rate of 0.05 scales every amount by 0.95. Without sheets the rate is 0
    // and the amounts stay as they are.
    m_experience.m_experienceBook.ScaleAmounts(1.0f - decay);
  }

  m_charStack.GrowOlder();

  StartPregnancy();
  if (m_charStack.a_pregnantMonths == 0 && sheets) {
    FileNotice(sheets->Translate("personPregnant", "PERSONNAME", m_charStack.GetFullName()), "UIIconPregnant");
    m_infoGen.View().PlaySound("sfxSuccess2");
  }
  const int pregnant = m_charStack.a_pregnantMonths;
  // The pregnancy status is renewed in months 0, 3, 6 and so on, for the months that remain. At
  // month 3, for instance, it lasts kPregnancyMonths - 3.
  if (pregnant >= 0 && pregnant < kPregnancyMonths && pregnant % 3 == 0) {
    m_experience.AddStatus(kStatusPregnancy, kPregnancyMonths - pregnant);
    if (sheets) {
      const XMLInfo status = sheets->GetStatusInfo(true, ObjInfo(kStatusPregnancy));
      FileNotice(sheets->Translate("gainedStatus", "PERSON", m_charStack.GetFullName(), "STATUS", status.GetName()),
                 status.GetText("image", "icon"));
    }
  }
  // A birth comes in the update after the counter reached kPregnancyMonths. GiveBirth resets the
  // counter to -1, so the increment below skips it.
  GiveBirth();
  // The value -1 means not pregnant. Only a running pregnancy counts up.
  if (m_charStack.a_pregnantMonths >= 0) ++m_charStack.a_pregnantMonths;
  // Fertility is recomputed after the ageing and any pregnancy change above.
  if (sheets) m_charStack.m_fertility = m_charStack.CalculateFertility(*sheets);
  m_experience.UpdatePuberty();

  // The month's changes of health, happiness and potentials.
  if (!m_experience.m_pointTotals.empty() && m_infoGen.a_peopleM) {
    // The month's point totals are filed as one person-month issue. The totals are cleared below
    // whether or not a notice was filed, so each month's summary starts empty.
    IssueStack notice;
    notice.a_issueType = kIssuePersonMonth;
    notice.a_issuePersonID = m_objectID;
    notice.a_issueTotals = m_experience.m_pointTotals;
    notice.a_issueTotalsByCause = m_experience.m_pointTotalsByCause;
    m_infoGen.a_peopleM->AddIssue(notice, true);
  }
  m_experience.m_pointTotals.clear();
  m_experience.m_pointTotalsByCause.clear();

  m_experience.MonthlyEducation();
  // This month's work becomes last month's, and the new month starts at zero.
  m_workedLastMonth = m_workedThisMonth;
  m_workedThisMonth = 0;

  // Milestones on whole-year ages.
  const int age = m_charStack.a_ageMonths;
  // When the no-pause option is set, no popups open.
  const bool popups = !(options && options->a_noPause);
  GameView& view = m_infoGen.View();
  // This needs a whole-year age of at least 60 months: ages 60 and 72 pass, while 59 and 66 do
  // not.
  if (age >= kMilestoneMinMonths && age % 12 == 0 && popups && sheets) {
    PeopleM* household = m_infoGen.a_peopleM;
    if (household && std::find(household->m_pendingBirthdays.begin(), household->m_pendingBirthdays.end(),
                               m_objectID) == household->m_pendingBirthdays.end()) {
      // The find keeps a person from being queued twice for a birthday.
      household->m_pendingBirthdays.push_back(m_objectID);
    }
    // The puberty popup is checked only inside the milestone block, so it also needs popups to be
    // on and an age of 60 months or more.
    if (age == sheets->GetGameplayConstantInt("character", "pubertyStartAge") * 12) {
      view.OpenCharacterPopup(CharacterPopupKind::Puberty, m_charStack);
    }
  }
  // A baby becomes a child at the end of babyhood, whenever that is (not only
  // on the whole years the milestones above wait for), and is drawn anew.
  if (sheets && age == sheets->GetCachedAgeGroupMonths(kStageBaby)) {
    // Only the popup depends on the popups setting. The redraw below always happens.
    if (popups) view.OpenCharacterPopup(CharacterPopupKind::GrownUp, m_charStack);
    view.DrawCharacter(m_charStack, m_sprite);
  }

  // Preference statistics.
  if (m_infoGen.a_achieveM) {
    const auto& levels = m_charStack.m_preferences;
    // These count preferences at -3 or below and at 3 or above. Each month with three or more of
    // either kind adds one month to its statistic.
    const auto allergies = std::count_if(levels.begin(), levels.end(), [](const auto& p) { return p.second <= -3; });
    const auto addictions = std::count_if(levels.begin(), levels.end(), [](const auto& p) { return p.second >= 3; });
    if (allergies >= 3) m_infoGen.a_achieveM->AddStat(kStatAllergiesMonths, 1);
    if (addictions >= 3) m_infoGen.a_achieveM->AddStat(kStatAddictionsMonths, 1);
  }
}

void Person::StartPregnancy() {
  // Only a person with two X chromosomes who is not already pregnant (counter -1) can conceive.
  if (m_charStack.a_XChromosomes != 2 || m_charStack.a_pregnantMonths >= 0) return;
  RelationM* relations = m_infoGen.a_relationM;
  PeopleM* household = m_infoGen.a_peopleM;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!relations || !household || !sheets || !m_infoGen.a_randGen) return;
  const auto listed = relations->m_procreationPartners.find(m_objectID);
  if (listed == relations->m_procreationPartners.end()) return;
  // The partner list is copied because the stored list is erased from or cleared inside the loop.
  const std::vector<int> partners = listed->second;
  for (int partnerID : partners) {
    const auto partner = household->GetPerson(partnerID, true);
    if (!partner) continue;
    // The list is fetched anew through operator[] on each pass, so the erase and clear act on the
    // stored list.
    std::vector<int>& list = relations->m_procreationPartners[m_objectID];
    const auto opinion = m_charStack.m_relationValues.find(partnerID);
    const float value = opinion == m_charStack.m_relationValues.end() ? 0.0f : opinion->second;
    // A missing opinion counts as 0. Below 0.5 a notice is filed and the partner is dropped from
    // the stored list.
    if (value < 0.5f) {
      FileNotice(sheets->Translate("lowOpinionPregnancy", "PERSONNAME1", m_charStack.GetFullName(), "PERSONNAME2",
                                   partner->m_charStack.GetFullName()),
                 "UIIconPregnant");
      list.erase(std::remove(list.begin(), list.end(), partnerID), list.end());
      continue;
    }
    // After a conception earlier in the loop, the remaining partners still get the opinion check
    // but no fertility roll.
    if (m_charStack.a_pregnantMonths >= 0) continue;
    // For example, fertilities of 0.5 and 0.4 give a chance of 0.2. Conception happens when 0.2
    // exceeds the draw divided by kRandRange.
    const float chance = m_charStack.m_fertility * partner->m_charStack.m_fertility;
    DebugLogFloat("totalFertility", chance);
    const int r = m_infoGen.a_randGen->GetStream(kRandPeople).RandInt();
    if (chance > static_cast<float>(r) / static_cast<float>(kRandRange)) {
      m_charStack.a_pregnantMonths = 0;
      m_charStack.a_pregnantShooter = partnerID;
      // Conception clears the stored partner list. The loop goes on over the copy.
      list.clear();
    } else {
      // The chance is shown as a percentage with two decimals, so 0.2 appears as "20.00%".
      FileNotice(sheets->Translate("lowFertility", "PERSONNAME1", m_charStack.GetFullName(), "PERSONNAME2",
                                   partner->m_charStack.GetFullName(), "FERTILITYPERCENT",
                                   FloatToString(static_cast<double>(chance) * 100.0, 2) + "%"),
                 "UIIconPregnant");
    }
  }
}

void Person::GiveBirth() {
  // Only a pregnancy at or past kPregnancyMonths ends in a birth.
  if (m_charStack.a_pregnantMonths < kPregnancyMonths) return;
  PeopleM* household = m_infoGen.a_peopleM;
  const auto baby = household ? household->CreateBaby(m_objectID, m_pos.x, m_pos.y) : nullptr;
  // The counter is reset before the baby is checked, so the pregnancy ends even when no baby was
  // created.
  m_charStack.a_pregnantMonths = -1;
  if (!baby) return;
  GameView& view = m_infoGen.View();
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  view.ShowAlertOnce("BabyBornTipPopup", "childBornTip", "");
  const std::string text = sheets ? sheets->Translate("isBorn", "NAME", baby->m_charStack.GetFullName()) : "";
  if (m_infoGen.a_notesM) m_infoGen.a_notesM->PushNote(1, text, "sfxSuccess2", "");
  IssueStack notice;
  notice.a_issueDescription = text;
  notice.a_issueType = kIssueBirth;
  notice.a_issueImage = "UIIconPacifier";
  // The household cannot be null here, because a baby exists only when it was created through the
  // household.
  household->AddIssue(notice, true);
  // This opens the name-change popup for the new baby.
  view.OpenPopup(PopupKind::NameChange, baby->m_objectID);
}

void Person::Die() {
  // m_isDead holds the status id of the cause of death. A value of 0 or less means the person is
  // alive.
  if (m_isDead <= 0) return;
  const std::map<int, AssetStack> assets = m_stockpile.m_assets;
  PeopleM* household = m_infoGen.a_peopleM;
  if (household) {
    PassionM& passions = household->m_passionM;
    // Emptied passions are removed after the loop, not inside it, so the map being iterated is
    // never changed during the iteration.
    std::vector<int> emptied;
    for (auto& [id, passion] : passions.m_passions) {
      auto& participants = passion.m_participants;
      participants.erase(std::remove(participants.begin(), participants.end(), m_objectID), participants.end());
      if (participants.empty()) emptied.push_back(id);
    }
    for (int id : emptied) passions.RemovePassion(id);
    // The passions view is marked dirty only when a passion was removed.
    if (!emptied.empty()) m_infoGen.View().MarkDirty(ViewKind::Passions);
  }
  DebugLog("Dying!!");

  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  NotesM* notes = m_infoGen.a_notesM;
  const std::string name = m_charStack.GetFullName();
  if (sheets) {
    // The cause of death is looked up as a status record by the id held in m_isDead.
    const XMLInfo cause = sheets->GetStatusInfo(true, ObjInfo(m_isDead));
    const std::string text = sheets->Translate("deathCause", "DEADPERSON", name, "STATUSEFFECT", cause.GetName());
    if (notes) notes->PushNote(1, text, "sfxNotifyNegative3", "");
    if (household) {
      IssueStack notice;
      notice.a_issueDescription = text;
      notice.a_issueTooltip = sheets->Translate("deathCauseTooltip");
      notice.a_issueImage = "UIIconGrave";
      household->AddIssue(notice, true);
    }
  }
  RemoveFromHousehold(false);

  // The selected person inherits the dead person's own items.
  if (!household) return;
  // The heir is the currently selected person. If no one is selected, or the dead person is the
  // one selected, nothing is inherited.
  const auto heir = household->GetPerson(household->m_selectedPerson, false);
  if (!heir || heir.get() == this) return;
  // Each asset is re-owned by the heir and stored under its old key, replacing any heir asset with
  // the same key.
  for (const auto& [id, asset] : assets) {
    AssetStack inherited = asset;
    inherited.a_assetPersonID = heir->m_objectID;
    heir->m_stockpile.m_assets[id] = inherited;
  }
  // The note is pushed only when something was inherited.
  if (!assets.empty() && sheets && notes) {
    notes->PushNote(
        1,
        sheets->Translate("deathInventoryTransfer", "DEADPERSON", name, "NEXTPERSON", heir->m_charStack.GetFullName()),
        "", "");
  }
}
