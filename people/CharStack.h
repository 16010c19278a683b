#pragma once
// A character record: name, age, sex, preferences, fertility and pregnancy,
// looks, the experience it brings into the game and what it remembers of its
// relations. Every person on the map holds one; the relations manager keeps
// one for each character off the map.
//
// A plain value: copies carry every field except the drawn layers, which
// belong to the record that built them (a copy starts without any, and
// assigning keeps the target's own), so rebuilding one copy's sprites never
// touches another's. The record holds a reference to each of its layers.
#include <boost/serialization/library_version_type.hpp>  // list.hpp needs it first
#include <boost/serialization/list.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/utility.hpp>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"
#include "people/BodyStack.h"

struct SimContext;
struct XMLInfo;
class JobM;

// Preference levels.
inline constexpr int kPreferenceMin = -3;
inline constexpr int kPreferenceMax = 3;
// Life stages by index.
enum LifeStage : int { kStageBaby, kStageChild, kStageAdultYoung, kStageAdultOld, kStageSenior, kStageAncient };
inline constexpr int kDefaultCharacterAgeMonths = 216;
inline constexpr int kMaxRelationChanges = 10;
// The hours a new game credits for each job and record a character qualifies for.
inline constexpr int kStartingQualificationHours = 50;

// One change of a relation.
struct RelationChange {
  int a_changeCause = 0;          // what caused it
  int a_changePrefObjInfoID = 0;  // the preference involved, 0 none
  float a_changeAmt = 0.0f;       // added to the relation value

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    BindPatch(archive, kPatch);
    archive& make_nvp("a_changeCause", a_changeCause);
    BindHeld(archive, "a_changeAmt", a_changeAmt, kFigureRange);
    archive& make_nvp("a_changePrefObjInfoID", a_changePrefObjInfoID);
  }
  static constexpr int kPatch = 0;
};

class CharStack {
  // An age in months: the oldest character of a game that ran the clock to
  // its end.
  static constexpr SavedRange<int> kAgeRange{0, 2 * kMostMonthIndex};
  // Months of a pregnancy, -1 none.
  static constexpr SavedRange<int> kPregnancyRange{-1, 120};
  // A preference's level.
  static constexpr SavedRange<int> kPreferenceRange{-3, 3};

 public:
  CharStack() = default;
  // Every field but the drawn layers: the copy starts without sprites.
  CharStack(const CharStack& other);
  // Every field but the drawn layers: the target keeps its own.
  CharStack& operator=(const CharStack& other);
  // Lets go of the drawn layers (their parent keeps them while it holds them).
  ~CharStack();

  // ---- Creation and identity ----
  // A random character: age (216 months for -1), sex, body parts, skin colour
  // from the name group's "colours"/"skin" list, hair colour, fertility and
  // the default preferences (the others a like or a dislike by turns).
  void CreateRandomCharacter(const XMLSheets& sheets, RandUnit& stream, int nameGroupTagID, int ageMonths = -1);
  // First and last name with one blank; warns when either is empty.
  std::string GetFullName() const;
  // Stores a first and last name the player typed, without the colour
  // markup that would recolour or break the notes that show it.
  void SetTypedName(const std::string& first, const std::string& last);
  // "UIIconXY" for a man, "UIIconXX" for a woman, "" otherwise.
  std::string GetGenderIcon() const;

  // ---- Preferences ----
  int GetPreference(int id) const;
  std::map<int, int> GetPreferences() const { return m_preferences; }
  void SetPreferences(const std::map<int, int>& preferences) { m_preferences = preferences; }
  // Clamps a present preference to -3..3; an absent one stays absent.
  void ClampPreference(int id);
  // The level after stepping `steps` times from startLevel (the stored level
  // when startLevel is 0), jumping over 0. Not clamped, not stored.
  int GetPreferenceAfterChange(int id, int steps, int startLevel) const;

  // ---- Life stage ----
  // "baby" .. "ancient", "" past the last stage.
  std::string GetLifeStageName(const XMLSheets& sheets) const;
  // The chance factor 0..1 that a pregnancy starts, by age and sex.
  float CalculateFertility(const XMLSheets& sheets) const;

  // ---- New game and the characters off the map ----
  // Starting experience and qualifications: a job fitting the age (when past
  // working age) and the educations a character of the age has done.
  void GenerateStartingQualifications(const XMLSheets& sheets, RandUnit& stream, JobM& jobs);
  // Jobs whose preparation and pay fit the months since working age, in id order.
  std::vector<int> GetStartingJobCandidates(const XMLSheets& sheets) const;
  void AddStartingEducationExperience(const XMLSheets& sheets, JobM& jobs);
  // The monthly catch-up of a character kept off the map: experience from a
  // job it qualifies for, or a new job or schooling, then decay; for the
  // months since the last catch-up (or since it left the household).
  void UpdateOffMapMonth(const SimContext& infoGen);

  // ---- Relations ----
  // Adds to the relation value and keeps the last ten changes.
  void AddRelationChange(int otherID, int cause, int preferenceID, float amount);
  // A copy of the changes toward the other, empty when there are none.
  std::list<RelationChange> GetRelationChanges(int otherID) const;

  // ---- Statistics and sprites ----
  // Status id -> the potential expected over the character's life so far.
  std::map<int, float> GetLifetimeStatusPotentials(const XMLSheets& sheets) const;
  // The character's layers under the parent at (50, 50), 1.5 times the scale.
  void BuildSprites(const XMLSheets& sheets, SpriteMaker& factory, engine::Node* parent, float scale);
  // Removes the current layers from their parent, then builds them again.
  void RebuildSprites(const XMLSheets& sheets, SpriteMaker& factory, engine::Node* parent, float scale);
  // Removes the current layers from their parent and lets go of them.
  void RemoveSprites();
  // Lets go of the layers without touching their parent (the parent is gone
  // or takes them down itself).
  void ReleaseSprites();
  const PartSprites& GetSprites() const { return m_sprites; }

  std::pair<std::string, std::string> a_name;  // first, last
  int a_ageMonths = 0;
  // A month older: the age stops at the end of its range.
  void GrowOlder() { a_ageMonths = kAgeRange.OneOn(a_ageMonths); }
  int a_presetID = 0;         // preference-strength preset 0..5
  int a_charID = 0;           // for a person on the map, its object id
  int a_XChromosomes = 0;     // 1 male, 2 female, 0 none
  int a_pregnantMonths = -1;  // -1 not pregnant
  int a_pregnantShooter = 0;  // the other parent of the pregnancy
  float m_fertility = 1.0f;
  std::map<int, int> m_preferences;  // tag id -> level -3..3
  std::map<int, float> m_floatMap;   // kept and saved; nothing reads it yet
  BodyStack m_bodyStack;
  std::map<int, int> m_startingExperience;                     // experience type id -> amount
  int a_transferTotalMonth = 0;                                // total month in which the character left the household
  std::map<int, int> a_startingQualifiedJobsAndActivities;     // job or activity id -> hours
  std::map<int, std::list<int>> a_transferStatuses;            // status id -> months left of each level
  std::map<int, float> m_relationValues;                       // other id -> relation value
  std::map<int, std::list<RelationChange>> m_relationChanges;  // other id -> last changes, oldest first
  std::map<int, int> m_acquaintances;                          // other id -> value
  // Total month of the last off-map catch-up, 0 before the first.
  int a_offMapUpdatedMonth = 0;

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    archive& make_nvp("a_charID", a_charID);
    archive& make_nvp("a_charName", a_name);
    BindHeld(archive, "a_ageMonths", a_ageMonths, kAgeRange);
    BindHeld(archive, "m_fertility", m_fertility, kFigureRange);
    archive& make_nvp("a_XChromosomes", a_XChromosomes);
    BindHeld(archive, "a_pregnantMonths", a_pregnantMonths, kPregnancyRange);
    archive& make_nvp("a_pregnantShooter", a_pregnantShooter);
    BindHeldValues(archive, "a_preferences", m_preferences, kPreferenceRange);
    BindHeldValues(archive, "a_charValues", m_floatMap, kFigureRange);
    archive& make_nvp("a_presetID", a_presetID);
    BindHeldValues(archive, "a_startingExperience", m_startingExperience, kHourCountRange);
    archive& make_nvp("a_body", m_bodyStack);
    BindHeldValues(archive, "a_relationValues", m_relationValues, kFigureRange);
    BindShortLists<RelationChange>(archive, "a_relationChanges", m_relationChanges, kMaxRelationChanges, true);
    BindHeldValues(archive, "a_acquaintances", m_acquaintances, kSignedAmountRange);
    if (patch >= kPatchQualifications) {
      BindHeldValues(archive, "a_startingQualifiedJobsAndActivities", a_startingQualifiedJobsAndActivities,
                     kHourCountRange);
    }
    if (patch >= kPatchTransfer) {
      BindHeld(archive, "a_transferTotalMonth", a_transferTotalMonth, kMonthIndexRange);
      archive& make_nvp("a_transferStatuses", a_transferStatuses);
    }
    if (patch >= kPatchOffMapMonth) BindHeld(archive, "a_offMapUpdatedMonth", a_offMapUpdatedMonth, kMonthIndexRange);
  }

  static constexpr int kPatchQualifications = 1;  // a_startingQualifiedJobsAndActivities
  static constexpr int kPatchTransfer = 2;        // a_transferTotalMonth, a_transferStatuses
  // Not in the first saves' list: the off-map catch-up needs to know where it stopped.
  static constexpr int kPatchOffMapMonth = 3;  // a_offMapUpdatedMonth
  static constexpr int kPatch = kPatchOffMapMonth;

 private:
  void CopyFields(const CharStack& other);
  PartSprites m_sprites;  // drawn layers by part id; not saved
};

// ---- Rules of characters ----
// A random character of the city: a name group drawn from the city's, the
// looks and default preferences of CreateRandomCharacter, 0 to 11 months more
// than the age (-1: the default), a name for its sex, and the preset's strong
// preferences. Its id is left for the caller.
CharStack CreateRandomCityCharacter(const XMLSheets& sheets, RandUnit& stream, int cityID, int ageMonths, int presetID);
// The household a game starts with when nobody sits at the menu to make
// one: two adults (25 and 27) and a child of 4, each drawn from the stream
// as CreateRandomCityCharacter draws a character, keyed 1 to 3.
std::map<int, CharStack> CreateCityHousehold(const XMLSheets& sheets, RandUnit& stream, int cityID);
std::string GetGenderIcon(int sex);
// How many preferences get strength 1, 2 and 3 for a preset 0..5; empty for others.
std::vector<int> GetPreferenceCountsForPreset(int preset);
// Places strong preferences: +3, -3, +2, -2, +1, -1, each as often as its
// strength's count, on candidates drawn from the map's ids.
void GenerateRandomPreferences(const std::vector<int>& counts, std::map<int, int>& preferences, RandUnit& stream);
// Points left in the character editor: the offset minus level x weight of each preference.
int GetPreferencePointsLeft(const XMLSheets& sheets, const std::map<int, int>& preferences);
// 12 - (age mod 12): 12 on the birthday month itself.
int GetMonthsToBirthday(int ageMonths);
// The stage of an age (0 baby .. 5 ancient), -1 past the last.
int GetLifeStage(const XMLSheets& sheets, int ageMonths);
bool IsChildAge(const XMLSheets& sheets, int ageMonths);
// With anyOlder, every age from young adulthood on.
bool IsAdultYoungAge(const XMLSheets& sheets, int ageMonths, bool anyOlder);
bool IsAdultOldAge(const XMLSheets& sheets, int ageMonths);
bool IsSeniorAge(const XMLSheets& sheets, int ageMonths);
// 0 before childhood, its share of childhood passed, 1 after.
float GetChildhoodProgress(const XMLSheets& sheets, int ageMonths);
// 0.45 for a baby, growing through childhood, 1.0 after.
float GetSpriteScaleForAge(const XMLSheets& sheets, int ageMonths);
// The potential a status builds up over `months` months of one life stage.
float GetStagePotential(const XMLInfo& status, const std::string& stage, int months);
