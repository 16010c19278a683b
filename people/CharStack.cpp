/*
 * Builds and updates character records. CreateRandomCharacter resets a record and then draws sex,
 * body parts, colours and default preferences from one stream in a fixed order.
 * CreateRandomCityCharacter adds a city name group, extra months, a name and the preset's strong
 * preferences. Life-stage tests all compare an age in months with the sheets' cached stage ends.
 * The new-game and off-map routines fill m_startingExperience and
 * a_startingQualifiedJobsAndActivities. Drawn layers are retained by BuildSprites and released by
 * ReleaseSprites, which RemoveSprites and the destructor both call.
 */
#include "people/CharStack.h"

#include <algorithm>
#include <cmath>

#include "business/JobM.h"
#include "core/DebugLog.h"
#include "core/RandGen.h"
#include "core/RandUnit.h"
#include "core/RecordHelpers.h"
#include "core/SmallFunctions.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"
#include "finance/IncomeSt.h"
#include "platform/engine/Sprite.h"
#include "world/Counter.h"
#include "world/InfoGen.h"

namespace {


// The first month after the stage, so a stage covers the months from the previous stage's end up
// to, but not including, this value.
int StageEnd(const XMLSheets& sheets, int stage) { return sheets.GetCachedAgeGroupMonths(stage); }

int WorkingAgeYears(const XMLSheets& sheets) {
  // In years, where the stage ends are in months; callers multiply by 12 or divide the age by 12.
  return sheets.GetGameplayConstantInt("gameplay", "workingAge");
}

}  // namespace

// ---- Copying ----

CharStack::CharStack(const CharStack& other) { CopyFields(other); }

CharStack& CharStack::operator=(const CharStack& other) {
  // Self-assignment is skipped, and m_sprites is never touched, so the target keeps its own
  // layers.
  if (this != &other) CopyFields(other);
  return *this;
}

CharStack::~CharStack() { ReleaseSprites(); }

void CharStack::CopyFields(const CharStack& other) {
  a_name = other.a_name;
  a_ageMonths = other.a_ageMonths;
  a_presetID = other.a_presetID;
  a_charID = other.a_charID;
  a_XChromosomes = other.a_XChromosomes;
  a_pregnantMonths = other.a_pregnantMonths;
  a_pregnantShooter = other.a_pregnantShooter;
  m_fertility = other.m_fertility;
  m_preferences = other.m_preferences;
  m_floatMap = other.m_floatMap;
  m_bodyStack = other.m_bodyStack;
  m_startingExperience = other.m_startingExperience;
  a_transferTotalMonth = other.a_transferTotalMonth;
  a_startingQualifiedJobsAndActivities = other.a_startingQualifiedJobsAndActivities;
  a_transferStatuses = other.a_transferStatuses;
  m_relationValues = other.m_relationValues;
  m_relationChanges = other.m_relationChanges;
  m_acquaintances = other.m_acquaintances;
  a_offMapUpdatedMonth = other.a_offMapUpdatedMonth;
}

// ---- Creation and identity ----

void CharStack::CreateRandomCharacter(const XMLSheets& sheets, RandUnit& stream, int nameGroupTagID, int ageMonths) {
  // Besides the defaults, this empties m_preferences, m_startingExperience and the relation maps
  // and sets a_pregnantMonths to -1, which CalculateFertility reads below.
  CopyFields(CharStack());  // the plain defaults; the drawn layers stay

  a_ageMonths = ageMonths == -1 ? kDefaultCharacterAgeMonths : ageMonths;
  // Even odds of 1 (male) or 2 (female); the same value selects the sex-specific chances in
  // SpawnBodyParts.
  a_XChromosomes = stream.RandFloat() < 0.5f ? 1 : 2;
  m_bodyStack.SpawnBodyParts(sheets, stream, a_XChromosomes);

  // Skin from the name group's colours, hair from every hair colour.
  const XMLInfo nameGroup = sheets.GetTagInfo(true, ObjInfo(nameGroupTagID));
  // Colours listed under the name group's "colours" entry for "skin"; the float drawn next chooses
  // one by weight.
  const std::vector<ObjInfo> skins = sheets.GetObjInfoListWithGroups(nameGroup, 0, "colours", "skin");
  const ObjInfo skin = PickWeightedObjInfo(skins, stream.RandFloat());
  // When nothing is picked, the face keeps no colour, and GetPartColour then returns white.
  if (skin.a_objInfoID > 0) {
    const XMLInfo skinTag = sheets.GetTagInfo(true, skin);
    m_bodyStack.SetPartColour(kPartFace, ReadColourFromData(skinTag, "stats", "skin"));
  }
  // Drawn before the hair list is read, so the stream advances the same way whether or not any
  // hair colours exist.
  const unsigned hairDraw = static_cast<unsigned>(stream.RandInt());
  const std::map<int, XMLInfo> hairs = sheets.GetTagsWithStatText("hairRGB");
  if (!hairs.empty()) {
    // Setting the hair colour also colours the back hair and the beard in BodyStack.
    m_bodyStack.SetPartColour(kPartHair, ReadColourFromData(PickFromInfoMap(hairs, hairDraw), "stats", "hair"));
  }

  // Needs the age and sex set above; a pregnancy cannot affect it here because the reset cleared
  // it.
  m_fertility = CalculateFertility(sheets);

  // Default preferences; the others a dislike and a like by turns, in the order drawn.
  std::vector<int> undecided;
  // A nonzero default is kept, clamped to -3..3; a zero default joins the list and is given a
  // random sign below.
  for (const auto& [id, level] : sheets.GetPreferenceDefaults()) {
    if (level != 0) {
      m_preferences[id] = level;
      ClampPreference(id);
    } else {
      undecided.push_back(id);
    }
  }
  // The undecided ids get -1, +1, -1, ... in the order they are drawn; three undecided ids end as
  // two dislikes and one like.
  int next = -1;
  while (!undecided.empty()) {
    const std::size_t at = static_cast<std::size_t>(stream.RandInt()) % undecided.size();
    m_preferences[undecided[at]] = next;
    next = -next;
    undecided.erase(undecided.begin() + static_cast<std::ptrdiff_t>(at));
  }
}

CharStack CreateRandomCityCharacter(const XMLSheets& sheets, RandUnit& stream, int cityID, int ageMonths,
                                    int presetID) {
  CharStack character;
  const ObjInfo nameGroup = sheets.ChooseLastNameFile(cityID, stream);
  character.CreateRandomCharacter(sheets, stream, nameGroup.a_objInfoID, ageMonths);
  // Added after CreateRandomCharacter, so fertility was computed from the age before these extra
  // months.
  character.a_ageMonths += stream.RandInt() % 12;
  character.a_name = sheets.GetFirstNames(character.a_XChromosomes, stream, nameGroup);
  character.a_presetID = presetID;
  std::map<int, int> preferences = character.GetPreferences();
  // Overwrites some of the ±1 levels set during creation with the preset's stronger levels.
  GenerateRandomPreferences(GetPreferenceCountsForPreset(presetID), preferences, stream);
  character.SetPreferences(preferences);
  return character;
}

std::map<int, CharStack> CreateCityHousehold(const XMLSheets& sheets, RandUnit& stream, int cityID) {
  // Ages of 300, 324 and 48 months, all with preset 2 and keyed 1, 2 and 3 in that order.
  constexpr int kAgesMonths[] = {25 * 12, 27 * 12, 4 * 12};
  constexpr int kPreset = 2;
  std::map<int, CharStack> household;
  int key = 1;
  for (const int age : kAgesMonths) household[key++] = CreateRandomCityCharacter(sheets, stream, cityID, age, kPreset);
  return household;
}

std::string CharStack::GetFullName() const {
  // Only warns; the names are still joined, so an empty last name gives "Ann ".
  if (a_name.first.empty() || a_name.second.empty()) DebugLog("WARNING: Either first or last name doesn't exist");
  return a_name.first + " " + a_name.second;
}

void CharStack::SetTypedName(const std::string& first, const std::string& last) {
  a_name = {StripColourMarkup(first), StripColourMarkup(last)};
}

std::string GetGenderIcon(int sex) {
  // Matches the a_XChromosomes coding, where 1 is male and 2 is female.
  if (sex == 1) return "UIIconXY";
  if (sex == 2) return "UIIconXX";
  return "";
}

std::string CharStack::GetGenderIcon() const { return ::GetGenderIcon(a_XChromosomes); }

// ---- Preferences ----

int CharStack::GetPreference(int id) const {
  const auto it = m_preferences.find(id);
  return it == m_preferences.end() ? 0 : it->second;
}

void CharStack::ClampPreference(int id) {
  const auto it = m_preferences.find(id);
  if (it != m_preferences.end()) it->second = std::clamp(it->second, kPreferenceMin, kPreferenceMax);
}

int CharStack::GetPreferenceAfterChange(int id, int steps, int startLevel) const {
  // A startLevel of 0 means "use the stored level", so 0 cannot be given as a real start.
  int level = startLevel != 0 ? startLevel : GetPreference(id);
  const int direction = steps > 0 ? 1 : -1;
  for (int i = 0; i < std::abs(steps); ++i) {
    const int next = level + direction;
    // Level 0 is skipped. Stepping +2 from -1 goes to 1 and then to 2; steps of 0 leave the level
    // as it is.
    level = next == 0 ? level + 2 * direction : next;
  }
  return level;
}

// Each vector gives the counts for strength 1, 2 and 3 in that order.
std::vector<int> GetPreferenceCountsForPreset(int preset) {
  switch (preset) {
    case 0:
      return {0, 0, 0};
    case 1:
      return {2, 0, 0};
    case 2:
      return {2, 2, 0};
    case 3:
      return {2, 2, 1};
    case 4:
      return {2, 2, 2};
    case 5:
      return {2, 3, 3};
    default:
      return {};
  }
}

void GenerateRandomPreferences(const std::vector<int>& counts, std::map<int, int>& preferences, RandUnit& stream) {
  std::vector<int> candidates;
  // Every id already in the map can be chosen, but each id is placed at most once because it is
  // erased after use.
  for (const auto& [id, level] : preferences) candidates.push_back(id);
  for (const int level : {3, -3, 2, -2, 1, -1}) {
    const std::size_t strength = static_cast<std::size_t>(std::abs(level));
    // counts[strength - 1], with missing entries counted as 0. Preset 2 ({2,2,0}) places no ±3,
    // then two +2, two -2, two +1 and two -1.
    const int count = strength <= counts.size() ? counts[strength - 1] : 0;
    for (int placed = 0; placed < count && !candidates.empty(); ++placed) {
      const std::size_t at = static_cast<std::size_t>(stream.RandInt()) % candidates.size();
      preferences[candidates[at]] = level;
      candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
    }
  }
}

int GetPreferencePointsLeft(const XMLSheets& sheets, const std::map<int, int>& preferences) {
  // Each level is multiplied by the tag's "preference" weight. With an offset of 10, a +2
  // preference of weight 3 leaves 4 points, while negative levels give points back.
  int points = sheets.GetGameplayConstantInt("character", "preferencePointOffset");
  for (const auto& [id, level] : preferences) {
    const int weight = sheets.GetTagInfo(false, ObjInfo(id)).GetStatInt("preference");
    points -= level * weight;
  }
  return points;
}

// ---- Life stage and age ----

int GetMonthsToBirthday(int ageMonths) { return 12 - ageMonths % 12; }

int GetLifeStage(const XMLSheets& sheets, int ageMonths) {
  for (int stage = kStageBaby; stage <= kStageAncient; ++stage) {
    // The first stage whose end is past the age; an age at or beyond the ancient end gives -1.
    if (ageMonths < StageEnd(sheets, stage)) return stage;
  }
  return -1;
}

bool IsChildAge(const XMLSheets& sheets, int ageMonths) {
  return ageMonths >= StageEnd(sheets, kStageBaby) && ageMonths < StageEnd(sheets, kStageChild);
}

bool IsAdultYoungAge(const XMLSheets& sheets, int ageMonths, bool anyOlder) {
  // The lower bound is the end of childhood, so babies and children are excluded even with
  // anyOlder.
  return ageMonths >= StageEnd(sheets, kStageChild) && (anyOlder || ageMonths < StageEnd(sheets, kStageAdultYoung));
}

bool IsAdultOldAge(const XMLSheets& sheets, int ageMonths) {
  return ageMonths >= StageEnd(sheets, kStageAdultYoung) && ageMonths < StageEnd(sheets, kStageAdultOld);
}

bool IsSeniorAge(const XMLSheets& sheets, int ageMonths) {
  return ageMonths >= StageEnd(sheets, kStageAdultOld) && ageMonths < StageEnd(sheets, kStageSenior);
}

std::string CharStack::GetLifeStageName(const XMLSheets& sheets) const {
  const int stage = GetLifeStage(sheets, a_ageMonths);
  // A stage index from 0 to 5 selects the kLifeStages name.
  return stage < 0 ? "" : kLifeStages[static_cast<std::size_t>(stage)];
}

float GetChildhoodProgress(const XMLSheets& sheets, int ageMonths) {
  const int start = StageEnd(sheets, kStageBaby);
  const int end = StageEnd(sheets, kStageChild);
  if (ageMonths < start) return 0.0f;
  // A childhood with no months makes every age from its start count as 1.0.
  if (ageMonths < end && end - start > 0) {
    return static_cast<float>(ageMonths - start) / static_cast<float>(end - start);
  }
  return 1.0f;
}

float GetSpriteScaleForAge(const XMLSheets& sheets, int ageMonths) {
  if (ageMonths < StageEnd(sheets, kStageBaby)) return 0.45f;
  // The scale grows linearly with age in months: 60 months, if that falls in childhood, gives 60 ×
  // 0.00347 + 0.25 ≈ 0.458.
  if (IsChildAge(sheets, ageMonths)) return static_cast<float>(ageMonths * 0.00347 + 0.25);
  return 1.0f;
}

float CharStack::CalculateFertility(const XMLSheets& sheets) const {
  const int age = a_ageMonths;
  const int e1 = StageEnd(sheets, kStageChild);
  const int e2 = StageEnd(sheets, kStageAdultYoung);
  const int e3 = StageEnd(sheets, kStageAdultOld);
  const int e4 = StageEnd(sheets, kStageSenior);
  // The share of a stage passed; a stage without months counts as passed at once.
  auto share = [age](int start, int end) {
    const float span = static_cast<float>(end - start);
    return span > 0.0f ? static_cast<float>(age - start) / span : 0.0f;
  };
  // For ages past the last stage the value is -1, so men fall through to 0.2 and women to 0.
  const int stage = GetLifeStage(sheets, age);
  if (a_XChromosomes == 1) {
    if (age < e1) return 0.0f;
    // Men start young adulthood at 1.0 and lose 0.2 across it, so halfway through they are at 0.9.
    // They lose 0.3 in each of the next two stages, and in the ancient stage they stay at 0.2.
    if (stage == kStageAdultYoung) return static_cast<float>(1.0 - static_cast<double>(share(e1, e2)) * 0.2);
    if (stage == kStageAdultOld) return static_cast<float>(0.8 - static_cast<double>(share(e2, e3)) * 0.3);
    if (stage == kStageSenior) return static_cast<float>(0.5 - static_cast<double>(share(e3, e4)) * 0.3);
    return 0.2f;
  }
  if (a_XChromosomes == 2) {
    // A current pregnancy makes the value 0. Women fall from 0.9 to 0.5 in young adulthood, from
    // 0.5 to 0 in later adulthood, and are at 0 from the senior stage on.
    if (a_pregnantMonths > 0 || age < e1) return 0.0f;
    if (stage == kStageAdultYoung) return static_cast<float>(0.9 - static_cast<double>(share(e1, e2)) * 0.4);
    if (stage == kStageAdultOld) return static_cast<float>(0.5 - static_cast<double>(share(e2, e3)) * 0.5);
    return 0.0f;
  }
  return 0.0f;
}

// ---- New game and the characters off the map ----

std::vector<int> CharStack::GetStartingJobCandidates(const XMLSheets& sheets) const {
  // Can be negative below working age. Integer division then truncates toward zero, so -11 months
  // gives 0 years.
  const int months = a_ageMonths - WorkingAgeYears(sheets) * 12;
  const int years = months / 12;
  std::vector<int> candidates;
  for (const auto& [jobID, job] : sheets.GetKindIndex(kKindJob)) {
    const int required = sheets.GetJobEducationRequirement(jobID);
    const auto money = static_cast<long long>(job.GetFloat("employment", "money"));
    // A job qualifies when its education requirement fits into the months since working age and
    // its pay is at most 1500 plus 100 per year. Five years past working age allows pay up to
    // 2000.
    if (required <= months && money - 1500 <= static_cast<long long>(years) * 100) candidates.push_back(jobID);
  }
  return candidates;
}

void CharStack::AddStartingEducationExperience(const XMLSheets& sheets, JobM& jobs) {
  for (const auto& [eduID, edu] : sheets.GetKindIndex(kKindEducation)) {
    // Only educations marked "newGame" count, and only within their age bounds.
    if (edu.GetStat("newGame") <= 0.0f) continue;
    if (IsUnderMinAgeAction(edu, a_ageMonths) || IsOverMaxAgeAction(edu, a_ageMonths)) continue;
    const std::string where = "education " + std::to_string(eduID) + ", action/";
    // The label names the education and its field for CheckedToInt; both ages are converted from
    // years to months.
    const long long minMonths = CheckedToInt(edu.GetFloat("action", "minAgeAction") * 12.0, where + "minAgeAction");
    const long long maxMonths = CheckedToInt(edu.GetFloat("action", "maxAgeAction") * 12.0, where + "maxAgeAction");
    // The character must be at least midway through the action's age span. Minimum 6 and maximum
    // 12 years give 72 and 144 months, so at least 108 months.
    if (a_ageMonths < (minMonths + maxMonths) / 2) continue;
    const auto existing = m_startingExperience.find(eduID);
    // Experience already present is left alone, so calling this again adds nothing to an education
    // that already has some.
    if (existing != m_startingExperience.end() && existing->second > 0) continue;
    m_startingExperience[eduID] += jobs.RandomStartXP(0, true);
  }
}

void CharStack::GenerateStartingQualifications(const XMLSheets& sheets, RandUnit& stream, JobM& jobs) {
  if (a_ageMonths - WorkingAgeYears(sheets) * 12 >= 0) {
    const std::vector<int> candidates = GetStartingJobCandidates(sheets);
    // Drawn even when there are no candidates, which keeps the stream's use the same in both
    // cases.
    const unsigned r = static_cast<unsigned>(stream.RandInt());
    const int jobID = candidates.empty() ? 0 : candidates[r % candidates.size()];
    if (jobID > 0) {
      std::vector<ObjInfo> qualifying;
      int months = 0;
      const IncomeSt book =
          jobs.MakeJobExperience(a_ageMonths, sheets.GetJobInfo(true, ObjInfo(jobID)), qualifying, months, true);
      // Each balance of the generated book is added as experience of that type, truncated to an
      // int.
      for (const auto& [type, total] : book.GetBalances()) m_startingExperience[type] += static_cast<int>(total);
      // The chosen job and every record it qualifies through are credited 50 hours each.
      a_startingQualifiedJobsAndActivities[jobID] += kStartingQualificationHours;
      for (const ObjInfo& record : qualifying) {
        a_startingQualifiedJobsAndActivities[record.a_objInfoID] += kStartingQualificationHours;
      }
    }
  }
  // Runs whether or not a job was found, including below working age.
  AddStartingEducationExperience(sheets, jobs);
}

void CharStack::UpdateOffMapMonth(const SimContext& infoGen) {
  // If any of the three is missing, nothing changes, including the catch-up month.
  if (!infoGen.a_xmlSheets || !infoGen.a_counter || !infoGen.a_randGen) return;
  const XMLSheets& sheets = *infoGen.a_xmlSheets;
  const int now = infoGen.a_counter->GetTotalMonth();
  // Only the months since the last catch-up: counting from the transfer every
  // month would apply the same months again and again.
  const int since = std::max(a_transferTotalMonth, a_offMapUpdatedMonth);
  const int months = now - since;
  // A second call in the same month, or a month before the transfer, does nothing.
  if (months < 1) return;
  // Recorded before the work, so the next call counts only from now.
  a_offMapUpdatedMonth = now;

  RandUnit& people = infoGen.a_randGen->GetStream(kRandPeople);
  std::vector<int> qualifiedJobs;
  for (const auto& [id, hours] : a_startingQualifiedJobsAndActivities) {
    // Only the ids the sheets know as jobs are kept; activity ids are skipped.
    if (sheets.GetJobInfo(false, ObjInfo(id)).GetObjInfoID() != 0) qualifiedJobs.push_back(id);
  }
  // Drawn even when the list is empty, so the people stream advances by one in either case.
  const unsigned r = static_cast<unsigned>(people.RandInt());
  int jobID = qualifiedJobs.empty() ? 0 : qualifiedJobs[r % qualifiedJobs.size()];
  if (jobID == 0) {
    if (a_ageMonths / 12 >= WorkingAgeYears(sheets)) {
      const std::vector<int> candidates = GetStartingJobCandidates(sheets);
      const unsigned r2 = static_cast<unsigned>(people.RandInt());
      jobID = candidates.empty() ? 0 : candidates[r2 % candidates.size()];
      // A job newly chosen here is stored as qualified, so later catch-ups pick from it first.
      if (jobID > 0) a_startingQualifiedJobsAndActivities[jobID] += kStartingQualificationHours;
    } else if (infoGen.a_jobM) {
      // Below working age, schooling is credited instead, and jobID stays 0, so no job experience
      // follows.
      AddStartingEducationExperience(sheets, *infoGen.a_jobM);
    }
  }
  if (jobID > 0) {
    // For adults this is 1.0, and it is 0 for anyone younger than childhood, which cancels the
    // gain.
    const float progress = GetChildhoodProgress(sheets, a_ageMonths);
    // Each month counts as 100 hours of work.
    const int hours = months * 100;
    for (const ObjInfo& gain : sheets.GetCachedObjInfoList(jobID, "action", "xpGain")) {
      m_startingExperience[gain.a_objInfoID] += static_cast<int>(
          gain.a_probability * progress * static_cast<float>(hours) * static_cast<float>(gain.a_amount));
    }
  }
  // The share kept after the months of decay, (1 − rate)^months. A rate of 0.01 over 3 months
  // keeps about 0.9703, and the decay also hits the gain just added.
  const float keep = std::pow(1.0f - sheets.GetGameplayConstant("gameplay", "xpDecayRate"), static_cast<float>(months));
  for (auto& [type, amount] : m_startingExperience) {
    amount = static_cast<int>(std::trunc(static_cast<float>(amount) * keep));
  }
}

// ---- Relations ----

void CharStack::AddRelationChange(int otherID, int cause, int preferenceID, float amount) {
  m_relationValues[otherID] += amount;
  std::list<RelationChange>& changes = m_relationChanges[otherID];
  // The relation value keeps the full sum, while the list keeps only the ten latest changes, with
  // the oldest dropped first.
  changes.push_back(RelationChange{cause, preferenceID, amount});
  while (changes.size() > static_cast<std::size_t>(kMaxRelationChanges)) changes.pop_front();
}

std::list<RelationChange> CharStack::GetRelationChanges(int otherID) const {
  const auto it = m_relationChanges.find(otherID);
  // Returned by value, so changes made by the caller do not reach the record.
  return it == m_relationChanges.end() ? std::list<RelationChange>{} : it->second;
}

// ---- Statistics ----

float GetStagePotential(const XMLInfo& status, const std::string& stage, int months) {
  auto rate = [&status, &stage](const char* section) {
    const float own = status.GetFloat(section, stage);
    const float fallback = status.GetFloat(section, "default");
    // A stage without its own rate uses the "default" rate, but only when that rate is nonzero.
    return own == 0.0f && fallback != 0.0f ? fallback : own;
  };
  const float emerge = rate("emerge");
  const int emergeInterval = status.GetInt("emerge", "interval");
  const float decay = rate("decay");
  const int decayInterval = status.GetInt("decay", "interval");
  float level = 0.0f;
  float total = 0.0f;
  // Each month adds the level before it changes. Decay applies before emergence on months where k
  // is a multiple of its interval, and the level never drops below 0. Three months with emergence
  // 2 every month give totals of 0, 2 and 4, which sum to 6.
  for (int k = months; k >= 1; --k) {
    total += level;
    if (decayInterval > 0 && k % decayInterval == 0) {
      level = std::max(0.0f, static_cast<float>(decayInterval) * decay + level);
    }
    if (emergeInterval > 0 && k % emergeInterval == 0) {
      level = std::max(0.0f, static_cast<float>(emergeInterval) * emerge + level);
    }
  }
  return total;
}

std::map<int, float> CharStack::GetLifetimeStatusPotentials(const XMLSheets& sheets) const {
  // The months of the age spent in each stage.
  int monthsInStage[6] = {};
  int rest = a_ageMonths;
  int stageStart = 0;
  for (int stage = kStageBaby; stage <= kStageAncient; ++stage) {
    const int span = StageEnd(sheets, stage) - stageStart;
    // Splits the age across the stages in order: with stage ends at 12 and 144, an age of 20 gives
    // 12 baby months and 8 child months.
    monthsInStage[stage] = std::max(0, std::min(rest, span));
    rest -= monthsInStage[stage];
    stageStart = StageEnd(sheets, stage);
  }
  std::map<int, float> potentials;
  for (const auto& [id, status] : sheets.GetKindIndex(kKindStatus)) {
    float sum = 0.0f;
    for (int stage = kStageBaby; stage <= kStageAncient; ++stage) {
      sum += GetStagePotential(status, kLifeStages[static_cast<std::size_t>(stage)], monthsInStage[stage]);
    }
    // Scaled down by 100, and a status with no positive potential is left out of the map.
    const float potential = sum / 100.0f;
    if (potential > 0.0f) potentials[id] = potential;
  }
  return potentials;
}

// ---- Sprites ----

void CharStack::BuildSprites(const XMLSheets& sheets, SpriteMaker& factory, engine::Node* parent, float scale) {
  // The old layers are let go but stay on their parent; RebuildSprites removes them from the
  // parent first.
  ReleaseSprites();
  // Always drawn at (50, 50) with the flag set, at 1.5 times the given scale.
  m_sprites = ComposeCharacterSprite(m_bodyStack, sheets, factory, parent, true, scale * 1.5f, a_ageMonths,
                                     engine::Vec2(50.0f, 50.0f));
  // Held by the record too, so that a parent torn down first leaves no dangling layer.
  for (auto& [part, sprite] : m_sprites) {
    if (sprite) sprite->retain();
  }
}

void CharStack::RemoveSprites() {
  for (auto& [part, sprite] : m_sprites) {
    // Each layer is taken off its parent first; the release that follows then drops the record's
    // own reference.
    if (sprite) sprite->removeFromParentAndCleanup(true);
  }
  ReleaseSprites();
}

void CharStack::ReleaseSprites() {
  for (auto& [part, sprite] : m_sprites) {
    if (sprite) sprite->release();
  }
  m_sprites.clear();
}

void CharStack::RebuildSprites(const XMLSheets& sheets, SpriteMaker& factory, engine::Node* parent, float scale) {
  RemoveSprites();
  BuildSprites(sheets, factory, parent, scale);
}
