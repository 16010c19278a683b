#pragma once
// The people of the city who are not members of the household, kept as
// character records, the staff of the household's firms, and the rules by
// which relations change: relation kinds, chance conversations decided by the
// compatibility of preferences, overcrowding and household harmony, the ageing
// and death of kept characters, replacing and forgetting a person; and the
// staff's monthly pay, quitting and wage demands.
//
// A relation lives in each character record: a value per other character
// (the sum of its changes), the last ten changes and a relation kind (a
// "tag" record with "interactProb", "badConvoWeight" and "potential"/"effects").
#include <boost/serialization/library_version_type.hpp>  // list.hpp needs it first
#include <boost/serialization/list.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "business/StaffStack.h"
#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"
#include "core/ObjInfo.h"
#include "core/V2i.h"
#include "people/CharStack.h"
#include "people/PeopleIds.h"
#include "world/InfoGen.h"

struct FirmStack;

// Money type of the staff's wages.

// A member's preferences for meeting strangers.
struct RelationWeightStack {
  float a_minCompatibility = 0.0f;
  std::map<int, bool> a_meetSexes = {{1, true}, {2, true}};
  std::pair<int, int> a_meetAgeRange = {25, 25};
  std::map<int, bool> a_meetPersonalities = {{1, true}, {2, true}, {3, true}, {4, true}, {5, true}};

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    BindHeld(archive, "a_minCompatibility", a_minCompatibility, kFigureRange);
    archive& make_nvp("a_allowedSexes", a_meetSexes);
    // Saved as a two-int record: read into it and taken back out.
    v2i ageRange(a_meetAgeRange.first, a_meetAgeRange.second);
    archive& make_nvp("a_ageRange", ageRange);
    if constexpr (Archive::is_loading::value) a_meetAgeRange = {ageRange.x, ageRange.y};
    if (patch >= kPatchPersonalities) archive& make_nvp("a_meetPersonalities", a_meetPersonalities);
  }

  static constexpr int kPatchPersonalities = 1;  // a_meetPersonalities
  static constexpr int kPatch = kPatchPersonalities;
};

// Points two preference levels (-3..3) score toward compatibility; levels
// outside the range score 0 (and are reported).
int GetPreferenceLevelCompatibility(int first, int second, int preferenceID);

class RelationM {
 public:
  void SetInfoGen(const SimContext& infoGen) { m_infoGen = infoGen; }

  // ---- Set-up ----
  // Every stored minimum compatibility above 1 becomes 1.
  void ClampRelationWeights();
  // Drops the retired preference from every kept character.
  void RemoveObsoletePreference();
  std::vector<int> GetCharStackIDs() const;
  // Every member gets the default relation kind ("relationsHouseholdDefault"
  // for members, "relationsStrangerDefault" for kept characters) toward
  // everyone it has none (or 0) for.
  void InitPersonRelations();

  // ---- Relations ----
  // Adds the change to A's record toward B and to B's toward A (B a kept
  // character or a living member). A must be a member; a person never
  // changes relations with itself.
  void ChangeRelation(int personA, int personB, const RelationChange& change);
  void ChangeRelation(int personA, int personB, int cause, int preference, float amount) {
    ChangeRelation(personA, personB, RelationChange{cause, preference, amount});
  }
  // Preference id -> points, for every preference of the first person.
  std::map<int, int> GetPreferenceCompatibility(const std::map<int, int>& first,
                                                const std::map<int, int>& second) const;
  // Conversation topics: one entry per preference, weight 1 for one they
  // agree on and the bad weight for one they do not.
  std::vector<ObjInfo> PreferencesToObjInfos(float badWeight, const std::map<int, int>& points) const;
  // 0.5 + 0.5 x the weighted mean level of the listed preferences; 0.5 when
  // none of them has a level.
  float GetPreferenceScore(const std::map<int, int>& preferences, const std::vector<ObjInfo>& weighted) const;
  // Both are members and A thinks at least 0.5 of B.
  bool LikesPerson(int personA, int personB) const;
  RelationWeightStack GetRelationWeights(int personID) const;
  void SetRelationWeights(int personID, const RelationWeightStack& weights) { m_relationWeights[personID] = weights; }
  // A member meets another person: by the relation kind's chance they talk;
  // the kind's potentials apply either way. True when they talked.
  bool Interact(int otherID, int personID);
  // A conversation of member A with B on a topic picked by compatibility.
  void HaveConversation(int personA, int personB, float badWeight);
  // Meets every other member standing on the same tile.
  void InteractWithHousehold(int personID);
  // Meets everyone the person has a relation kind for.
  void InteractWithAcquaintances(int personID);
  // The relation change of a passion's outcome between all its participants.
  void ApplyPassionRelationChanges(int passionID, int outcome);
  // A stranger the member met becomes a kept character (under a fresh id
  // when it has none), with the default relation of every member and a
  // little more from the member who met it. The id it is kept under.
  int KeepStranger(int personID, CharStack stranger);
  // The new id takes over what every member thought of the old one, which is forgotten.
  void ReplacePerson(int oldID, int newID);
  // Forgets a kept character and every member's relation toward it.
  void RemovePersonRelations(int id);
  // A status that kills ("deathLevel" 1 or more), drawn; 0 when there is none.
  int ChooseRandomDeathCause();
  // Staff ageing, deaths of kept characters, overcrowding and household
  // harmony, rejected meetings.
  void MonthlyPersonEvents();

  // ---- Staff of the household's firms ----
  // A copy of the staff member, a default one when the firm has none of that id.
  StaffStack GetStaffMember(int firmID, int charID) const;
  void RemoveStaffMember(int firmID, int charID);
  void RemoveFirmStaff(int firmID);
  // The severance of letting every member go: a month's wage in the first 3
  // months, two after 3, three after 6.
  long long GetStaffClosingCost(int firmID) const;
  // Job record id -> contracted hours of the firm's staff in that job.
  std::map<int, int> GetStaffHoursByJob(int firmID) const;
  // Wages paid, quits for pay or by chance, raise requests.
  void MonthlyStaffEvents();
  // One automatic purchase of a firm's supply by the staff member in the job.
  void FirmAutoPurchase(const FirmStack& firm, int jobID, int wareID);

  // The record of a household member or a kept character; null for anyone else.
  CharStack* FindCharStack(int charID);

  std::map<int, std::list<int>> m_idLists;                // saved; no rule uses them
  std::map<int, std::list<StaffStack>> m_staff;           // firm id -> staff in hiring order
  std::map<int, CharStack> m_charStacks;                  // kept characters by a_charID
  std::map<int, RelationWeightStack> m_relationWeights;   // member id -> meeting preferences
  RelationWeightStack m_defaultWeights;                   // not saved
  std::map<int, int> a_rejectedMeetings;                  // member id -> refusals this month
  std::map<int, std::vector<int>> m_procreationPartners;  // a woman's person id -> her partners; not saved

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    archive& make_nvp("m_staffByFirm", m_staff);
    archive& make_nvp("m_charStacks", m_charStacks);
    archive& make_nvp("m_relationLists", m_idLists);
    if (patch >= kPatchMeetings) {
      archive& make_nvp("m_meetingWeights", m_relationWeights);
      BindHeldValues(archive, "a_rejectedMeetings", a_rejectedMeetings, kAmountRange);
    }
  }

  static constexpr int kPatchMeetings = 1;  // m_meetingWeights, a_rejectedMeetings
  static constexpr int kPatch = kPatchMeetings;

 private:
  // Files a notice at the back of the household's list.
  void FileNotice(const std::string& description, const std::string& image, int type);
  void RefreshRelationsPanel(int personID);
  void RecordStaffNotice(const StaffStack& staff, const std::string& key, const std::string& image, int type,
                         const std::string& jobTitle, const std::string& firmName);
  float DrawFraction();

  SimContext m_infoGen;
};
