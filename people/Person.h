#pragma once
// A member of the player's household on the map: a character record drawn as
// layered sprites under the map object's sprite, with experience, an action
// queue, its own wares and books. The registry owns persons through shared
// pointers and calls them through the map object's virtual operations: the
// hourly update, the every-second step, the removal.
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/library_version_type.hpp>  // list.hpp needs it first
#include <boost/serialization/list.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actions/ActionM.h"
#include "business/ShortcutStack.h"
#include "business/Stockpile.h"
#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"
#include "core/ObjInfo.h"
#include "finance/IncomeSt.h"
#include "people/BirthdayStack.h"
#include "people/CharStack.h"
#include "people/Experience.h"
#include "people/PeopleIds.h"
#include "world/VGO.h"
#include "world/VGONeeds.h"

// The needs every person starts with.
inline constexpr int kStartingNeeds[] = {kNeedHunger, kNeedEnergy, kNeedHygiene};
inline constexpr int kAutoChoiceCooldownHours = 5;
inline constexpr int kPregnancyMonths = 9;

class Person : public VGO {
 public:
  // Creates, registers, places and sets up a person at a tile.
  static void Create(std::shared_ptr<Person>& out, const SimContext& infoGen, const CharStack& character, int column,
                     int row, const ObjInfo& record);

  // ---- The map object's operations ----
  void Init(SimContext infoGen, std::shared_ptr<VGO> self) override;
  // The record, the sprite with the body layers, the starting needs' second
  // values, movement and experience; preferences clamped.
  void SetupVGO() override;
  // A fresh random number, movement reset, the experience from the character.
  void ResetVGO() override;
  // The hourly update: statuses, need decay, the front action, then the
  // automatic choice when the queue is empty.
  void UpdateVGO() override;
  // After a load: the route arrows, and a like or dislike for every
  // preference the record lacks.
  void InitAfterLoad() override;
  // Takes the sprite (and the body layers under it) off the map.
  void RemoveVGO() override;
  // A need's change past its bound makes statuses more likely.
  void OnNeedChanged(int needID, float change) override;

  // ---- Preferences ----
  // The weight of each listed preference: +-1, +-1.25 at level 2, +-1.5 at
  // level 3; an absent preference counts as -1.
  std::vector<ObjInfo> GetPreferenceMultipliers(const std::vector<ObjInfo>& preferences) const;
  // One entry (need id, value) for each need a status changes.
  std::vector<ObjInfo> GetStatusEffectObjInfos(const std::vector<ObjInfo>& preferences) const;
  // Need id -> the effect of one preference entry of an action.
  std::map<int, float> GetActionEffects(const ObjInfo& preference) const;
  // The same given the tag's "base" and "strong" effect lists: add(need id,
  // value) for each of its entries, in list order (the "strong" ones only
  // at a love or more).
  template <class Add>
  void AddPreferenceEffects(const ObjInfo& preference, const std::vector<ObjInfo>& base,
                            const std::vector<ObjInfo>& strong, Add add) const {
    const int level = m_charStack.GetPreference(preference.a_objInfoID);
    const float weighted = static_cast<float>(preference.a_amount) * PreferenceWeight(level);
    for (const ObjInfo& entry : base) {
      add(entry.a_objInfoID, static_cast<float>(entry.a_amount) * weighted * entry.a_probability);
    }
    if (level < 2) return;
    for (const ObjInfo& entry : strong) {
      add(entry.a_objInfoID, static_cast<float>(entry.a_amount * preference.a_amount) * entry.a_probability);
    }
  }
  // The decay of a need per hour.
  float GetNeedDecayRate(int needID) const;
  // Two preferences move by a birthday or puberty choice, with a note each.
  void ChangePreference(const BirthdayStack& change);

  // ---- Leaving, moving, wares, hours ----
  // Takes the person out of the household and off the map; with keep, the
  // character stays as an acquaintance kept by the relations manager.
  void RemoveFromHousehold(bool keepAsAcquaintance);
  // The movement type the person travels with; on foot when its wares fall short.
  std::string GetMovementCostType();
  // Sells one of the person's own assets.
  void SellPersonAsset(int assetID);
  // Puts the person on the household's home tile when it lies inside the map.
  void MoveToHomeTile();
  // One hour of the activity in the current month.
  void AddActivityHour(int activityID);
  // Drops the shortcuts of the firm.
  void RemoveShortcutsOfFirm(int firmID);
  bool WorkedLastMonth() const { return m_workedLastMonth != 0; }
  bool IsStudying() const { return m_experience.IsEnrolled(); }
  int GetOpenToMeetPeople() const { return a_openToMeetPeople; }

  // ---- The month, birth and death ----
  // The monthly step: wages, usage, statuses, age, pregnancy and birth,
  // fertility, the month's changes, milestones.
  void MonthlyUpdate();
  // The child is born when the pregnancy has lasted nine months.
  void GiveBirth();
  // Carries out a decided death: notices, leaving the household, inheritance.
  void Die();

  CharStack m_charStack;
  int m_decisionCooldown = 0;
  int m_isDead = 0;  // 0 alive; the status that kills once death is decided
  int m_workedLastMonth = 0;
  int m_workedThisMonth = 0;
  int a_openToMeetPeople = 0;
  Experience m_experience;
  ActionM m_actionM;
  Stockpile m_stockpile;
  IncomeSt m_activityHours;
  long long m_accruedWages = 0;
  std::list<int> m_siteList;
  std::map<int, ShortcutStack> m_shortcuts;
  std::map<int, bool> m_activityFilters;

  // The map object first, then the person's own patch. The queue, the stock
  // and the books are saved by their own classes.
  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    archive& make_nvp("VGO", boost::serialization::base_object<VGO>(*this));
    const int patch = BindPatch(archive, kPatch);
    archive& make_nvp("m_experience", m_experience);
    archive& make_nvp("m_actionM", m_actionM);
    archive& make_nvp("m_isDead", m_isDead);
    archive& make_nvp("m_activityHours", m_activityHours);
    archive& make_nvp("m_personStockpile", m_stockpile);
    BindHeld(archive, "m_accruedWages", m_accruedWages, kMoneyRange);
    BindHeld(archive, "m_decisionCooldown", m_decisionCooldown, kHourCountRange);
    archive& make_nvp("m_quickSiteIDs", m_siteList);
    archive& make_nvp("m_charStack", m_charStack);
    archive& make_nvp("a_openToMeetPeople", a_openToMeetPeople);
    archive& make_nvp("m_shortcuts", m_shortcuts);
    if (patch >= kPatchWorkedMonths) {
      BindHeld(archive, "m_workedLastMonth", m_workedLastMonth, kHourCountRange);
      BindHeld(archive, "m_workedThisMonth", m_workedThisMonth, kHourCountRange);
    }
    if (patch >= kPatchActivityFilters) archive& make_nvp("m_activityFilters", m_activityFilters);
  }

  static constexpr int kPatchWorkedMonths = 1;     // m_workedLastMonth, m_workedThisMonth
  static constexpr int kPatchActivityFilters = 2;  // m_activityFilters
  static constexpr int kPatch = kPatchActivityFilters;

 private:
  // The weight of one preference level.
  static float PreferenceWeight(int level);
  // A like or a dislike, drawn from the people stream, for every preference
  // of the data that the character lacks.
  void FillMissingPreferences();
  void StartPregnancy();
  void FileNotice(const std::string& description, const std::string& image);
};

BOOST_CLASS_EXPORT_KEY2(Person, "Person")
