// The working past of characters the game makes up (job applicants, the
// starting household): a job's requirements are walked back through the
// courses and earlier jobs that provide them, old experience fading with the
// years that passed, until the character qualifies.
#include <algorithm>
#include <cmath>

#include "actions/ActionFact.h"
#include "business/JobM.h"
#include "business/JobTypes.h"
#include "core/DebugLog.h"
#include "core/RandGen.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "people/PeopleM.h"

namespace {

// Used only by RandomStartXP: a course's points are drawn from a normal with this mean and
// deviation, so a draw of 1.0 gives 560.
constexpr double kStartXPMean = 500.0;
constexpr double kStartXPDeviation = 60.0;
// The share of a year's working life a job's own experience grows by.
constexpr float kYearlyGainRate = 0.05f;
// At every level of the walk, the job or course walked grows its own stats by this times the faded
// multiplier.
constexpr float kWalkGainRate = 0.1f;
// The level a stat's drawn points reach at most, times the rate.
constexpr float kStartXPEffectiveShare = 1.25f;

// Matches by record id alone; amounts and probabilities play no part.
bool ListsRecord(const std::vector<ObjInfo>& list, int id) {
  return std::any_of(list.begin(), list.end(), [id](const ObjInfo& entry) { return entry.a_objInfoID == id; });
}

// The record's hourly pay cut to a whole number, the unit every pay cap comparison uses.
long long PayOf(const XMLInfo& job) { return static_cast<long long>(job.GetFloat("employment", "money")); }

}  // namespace

// The job itself heads the chain and is marked visited before the walk. Its pay is the first cap,
// so no earlier job found on the way pays more. Only study months are taken from the months left.
// A character younger than working age has negative months, and then its own growth grants
// nothing.
IncomeSt JobM::MakeJobExperience(int ageMonths, const XMLInfo& job, std::vector<ObjInfo>& chain, int& monthsUsed,
                                 bool gain) {
  IncomeSt book;
  // Without sheets an empty book is returned, and the chain and monthsUsed are left as they were.
  if (!m_infoGen.a_xmlSheets) return book;
  const int workingAge = static_cast<int>(m_infoGen.a_xmlSheets->GetGameplayConstant("gameplay", "workingAge"));
  int months = ageMonths - workingAge * 12;
  long long payCap = PayOf(job);
  std::vector<ObjInfo> visited{job.a_objInfo};
  chain.push_back(job.a_objInfo);
  float multiplier = 1.0f;
  BuildQualifications(book, job, months, visited, chain, payCap, multiplier, monthsUsed, gain);
  months = std::min(months, kStartXPMaxMonths);
  if (gain) AddJobStartXP(static_cast<float>(months) * kYearlyGainRate / 12.0f, book, job);
  return book;
}

// Walks one record's requirements, recursing into courses and earlier jobs. The multiplier, pay
// cap and months are shared by reference, so fading from one branch carries into later branches
// and levels.
void JobM::BuildQualifications(IncomeSt& book, const XMLInfo& target, int& monthsLeft, std::vector<ObjInfo>& visited,
                               std::vector<ObjInfo>& chain, long long& payCap, float& multiplier, int& monthsUsed,
                               bool gain) {
  const XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  std::vector<ObjInfo> needs = sheets.GetCachedObjInfoList(target.GetObjInfoID(), "requires", "xpReq");
  // The share kept per month: a decay of 0.01 keeps 0.99, and twelve months of study fade the
  // multiplier to about 0.886.
  const double keep = 1.0 - static_cast<double>(sheets.GetGameplayConstant("gameplay", "xpDecayRate"));
  AddVisitedNeeds(book, needs, visited, multiplier);

  // Without a generator every draw is 0, so the first need in the list is always taken.
  RandUnit* stream = m_infoGen.a_randGen ? &m_infoGen.a_randGen->GetStream(kRandPeople) : nullptr;
  int attempts = kStartXPAttempts;
  bool qualified = QualifiedShare(target, book) >= 1.0f;
  while (!needs.empty() && !qualified && attempts > 0) {
    --attempts;
    const auto r = static_cast<unsigned>(stream ? stream->RandInt() : 0);
    const std::size_t at = r % needs.size();
    const ObjInfo need = needs[at];
    // An id-0 entry stays in the list and still costs an attempt, so it can be drawn again.
    if (need.a_objInfoID == 0) continue;
    needs.erase(needs.begin() + static_cast<std::ptrdiff_t>(at));
    const bool education = IsEducation(need.a_objInfoID);
    // Courses draw fresh points. Jobs keep the record's amount, which is booked after fading.
    const int points = RandomStartXP(static_cast<int>(need.a_amount), education);
    // Earlier jobs are sought among those not visited before this need: a
    // job that is its own experience stat must stay a candidate for it.
    const std::vector<ObjInfo> visitedBefore = visited;
    // Marked before recursing, so deeper levels count this need as already met through
    // AddVisitedNeeds.
    visited.push_back(ObjInfo(need.a_objInfoID));
    if (education) {
      const XMLInfo course = sheets.GetEduInfo(false, ObjInfo(need.a_objInfoID));
      const int studyMonths = static_cast<int>(course.GetFloat("study", "months"));
      monthsLeft -= studyMonths;
      monthsUsed += studyMonths;
      // A course flagged ignoreForStrangers still costs its study months, but its own requirements
      // are not walked and the multiplier does not fade.
      if (static_cast<int>(course.GetFloat("requires", "ignoreForStrangers")) == 0) {
        multiplier *= static_cast<float>(std::pow(keep, studyMonths));
        BuildQualifications(book, course, monthsLeft, visited, chain, payCap, multiplier, monthsUsed, gain);
      }
    } else {
      std::vector<ObjInfo> candidates;
      for (const ObjInfo& trainer : sheets.GetXpGainedFrom(need.a_objInfoID)) {
        if (ListsRecord(visitedBefore, trainer.a_objInfoID)) continue;
        if (PayOf(sheets.GetAvailableData(ObjInfo(trainer.a_objInfoID))) > payCap) continue;
        candidates.push_back(trainer);
      }
      const ObjInfo picked =
          candidates.empty() ? ObjInfo(0) : candidates[static_cast<unsigned>(stream ? stream->RandInt() : 0) % candidates.size()];
      const XMLInfo earlier = sheets.GetJobInfo(false, picked);
      if (picked.a_objInfoID > 0 && earlier.GetObjInfoID() > 0) {
        payCap = std::min(payCap, PayOf(earlier));
        chain.push_back(picked);
        // A need of 800 points stands for 800 / 160 = 5 months, which fades the multiplier by keep
        // to the fifth power.
        const int workedMonths = static_cast<int>(need.a_amount) / kJobPointsPerMonth;
        monthsUsed += workedMonths;
        multiplier *= static_cast<float>(std::pow(keep, workedMonths));
        visited.push_back(picked);
        BuildQualifications(book, earlier, monthsLeft, visited, chain, payCap, multiplier, monthsUsed, gain);
      }
    }
    // Booked after the recursion, so the points fade by everything walked beneath them.
    AddStartXP(book, need.a_objInfoID, points, multiplier);
    qualified = QualifiedShare(target, book) >= 1.0f;
  }
  // Runs whether the loop ended qualified, out of needs or out of attempts.
  if (gain) AddJobStartXP(multiplier * kWalkGainRate, book, target);
  if (attempts == 0) DebugLog("WARNING: NUMTIMES Reached Zero");
}

// Needs already met on the way here: a course taken earlier fades by the
// multiplier; a job's experience counts again at the multiplier.
void JobM::AddVisitedNeeds(IncomeSt& book, std::vector<ObjInfo>& needs, const std::vector<ObjInfo>& visited,
                           float multiplier) const {
  // For a course, the grant is (multiplier − 1) times what is held: 1000 held at 0.9 gives −100.
  // AddStartXP's floor then books 99. Every visited need is erased, booked or not, so the draw
  // loop never picks it.
  for (auto need = needs.begin(); need != needs.end();) {
    if (!ListsRecord(visited, need->a_objInfoID)) {
      ++need;
      continue;
    }
    const auto held = static_cast<float>(book.GetBalance(need->a_objInfoID));
    const bool course = IsEducation(need->a_objInfoID);
    const int points = static_cast<int>(course ? (multiplier - 1.0f) * held : held);
    // A zero figure books nothing, and a negative one is skipped unless it is a course's.
    if (points != 0 && (points > 0 || course)) AddStartXP(book, need->a_objInfoID, points, multiplier);
    need = needs.erase(need);
  }
}

// 560 points at multiplier 0.8 books 448; 100 at 0.5 gives 50, which is raised to 99.
void JobM::AddStartXP(IncomeSt& book, int statID, int points, float multiplier) const {
  // Every grant is worth having, a course's fade too: that books the floor.
  const int booked = std::max(kStartXPFloor, static_cast<int>(static_cast<float>(points) * multiplier));
  book.AddIncome(statID, CurrentMonthIndex(), booked);
}

// Each stat the job grants gets a draw below effective × 1.25 × rate. With the default 6000 and a
// rate of 0.5, that limit is 3750. Without a generator the draw is 0, and the floor of 99 is
// booked.
void JobM::AddJobStartXP(float rate, IncomeSt& book, const XMLInfo& job) {
  if (!m_infoGen.a_xmlSheets) return;
  const XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  RandUnit* stream = m_infoGen.a_randGen ? &m_infoGen.a_randGen->GetStream(kRandPeople) : nullptr;
  for (const ObjInfo& stat : sheets.GetCachedObjInfoList(job.GetObjInfoID(), "action", "xpGain")) {
    float effective = sheets.GetCachedFloat(stat.a_objInfoID, "stats", "effective");
    if (effective == 0.0f) effective = kDefaultEffective;
    const int most = static_cast<int>(effective * kStartXPEffectiveShare * rate);
    if (most <= 0) continue;
    const int points = std::max(kStartXPFloor, (stream ? stream->RandInt() : 0) % most);
    book.AddIncome(stat.a_objInfoID, CurrentMonthIndex(), points);
  }
}

// For a course, the record's points are ignored and replaced by the normal draw.
int JobM::RandomStartXP(int points, bool draw) {
  if (!draw || !m_infoGen.a_randGen) return points;
  const double normal = m_infoGen.a_randGen->GetStream(kRandPeople).RandStandardNormal();
  return static_cast<int>(normal * kStartXPDeviation + kStartXPMean);
}

bool JobM::IsEducation(int recordID) const {
  return m_infoGen.a_xmlSheets && m_infoGen.a_xmlSheets->GetEduInfo(false, ObjInfo(recordID)).GetObjInfoID() > 0;
}

// Counts as fully qualified when the record requires nothing. Without the people manager or its
// action factory it returns 0, and the walk runs until its needs or attempts run out.
float JobM::QualifiedShare(const XMLInfo& target, const IncomeSt& book) const {
  const PeopleM* people = m_infoGen.a_peopleM;
  if (!people || !people->m_actionFact) return 0.0f;
  float fraction = 0.0f;
  bool anyRequired = false;
  people->m_actionFact->CheckQualifications(target, book, fraction, anyRequired);
  return anyRequired ? fraction : 1.0f;
}
