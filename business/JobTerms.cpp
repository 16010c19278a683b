// Open jobs and their terms: which jobs the city offers each month, their
// employment type, hours and pay, the wage offered to a worker and the
// chance an application succeeds.
#include <algorithm>
#include <cmath>

#include "actions/ActionFact.h"
#include "business/JobM.h"
#include "business/StackM.h"
#include "core/CheckedMath.h"
#include "core/DebugLog.h"
#include "core/RandGen.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/PFM.h"
#include "people/NotesM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "world/GameData.h"
#include "world/MapM.h"

namespace {

constexpr float kEconomyFactorLimit = 0.3f;
constexpr float kEconomyFactorScale = 5.0f;
constexpr float kBaseJobMarket = 0.3f;
constexpr float kQualifiedHireChance = 0.8f;
constexpr float kUnqualifiedHireChance = -999.2f;
// The base pay's spread between workers is a thirtieth of it.
constexpr double kWageSpreadShare = 1.0 / 30.0;
// A wage policy's effect of 1 leaves pay alone; each 0.001 above adds a cent.
constexpr double kPolicyPayCents = 1000.0;
// The most the wage policy adds to an hour's base pay: its effect doubling
// the pay (the policies of the data stay far inside).
constexpr double kMostPolicyPayCents = kPolicyPayCents;
// The far end of the offered wage's spread (five deviations; a normal draw
// of the seed's engine goes beyond one time in millions).
constexpr double kMostWageSpread = 1.0 + 5.0 * kWageSpreadShare;
// A yearly review raises a pay no more than 1.1 times what the worker's
// ability earns, by at most 8 % times one plus eight times the industry's
// growth: at a growth of 30 % a year, beyond what the cycles keep, 27 %.
constexpr double kMostReviewedPay = 1.1 * (1.0 + 0.08 * (1.0 + 8.0 * 0.3));

}  // namespace

float JobM::GetEconomyFactor() const {
  const EconomyM* economy = m_infoGen.a_economyM;
  if (!economy) return 0.0f;
  const float g = (economy->m_economicGrowth - economy->m_neutralRate) * kEconomyFactorScale;
  return std::clamp(g, -kEconomyFactorLimit, kEconomyFactorLimit);
}

// ---- The month's open jobs ----

void JobM::GenerateCityJobs() {
  m_openJobs.clear();
  if (!m_infoGen.a_xmlSheets || !m_infoGen.a_mapM || !m_infoGen.a_randGen) return;
  const XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  RandUnit& stream = m_infoGen.a_randGen->GetStream(kRandEconomy);
  const float market = GetEconomyFactor() * 0.5f + kBaseJobMarket;
  for (const auto& [siteID, site] : m_infoGen.a_mapM->m_mapSites.m_sites) {
    const XMLInfo record = sheets.GetSiteInfo(false, ObjInfo(site.a_siteObjInfoID));
    for (const ObjInfo& entry : sheets.GetObjInfoListWithGroups(record, 0, "work", "job")) {
      if (stream.Chance(entry.a_probability * market)) AddOpenJob(siteID, entry.a_objInfoID);
    }
  }
}

JobStack JobM::AddOpenJob(int siteID, int jobInfoID) {
  const XMLInfo record = JobRecord(jobInfoID);
  JobStack job;
  job.a_jobBasePayCents = GetJobBasePay(jobInfoID);
  job.a_jobType = RollEmploymentType(record);
  job.a_jobHoursAllowed = GetMonthlyHours(record, job.a_jobType);
  job.a_jobID = m_infoGen.a_pfm ? m_infoGen.a_pfm->GetNextValidFinID() : 0;
  job.a_jobInfoID = jobInfoID;
  job.a_jobSiteID = siteID;
  m_openJobs[job.a_jobID] = job;
  return job;
}

std::vector<JobStack> JobM::FindVacancies(int jobInfoID) {
  std::vector<JobStack> found;
  if (!m_infoGen.a_stackM) return found;
  for (const Site& site : m_infoGen.a_stackM->PickSpawnSites(jobInfoID, "work", "job", "jobGroup")) {
    const std::vector<JobStack> atSite = GetJobsAtSite(site.a_siteID);
    const bool offered = std::any_of(atSite.begin(), atSite.end(),
                                     [jobInfoID](const JobStack& job) { return job.a_jobInfoID == jobInfoID; });
    if (!offered) found.push_back(AddOpenJob(site.a_siteID, jobInfoID));
  }
  if (found.empty() && m_infoGen.a_xmlSheets && m_infoGen.a_notesM) {
    const std::string name = JobRecord(jobInfoID).GetName();
    m_infoGen.a_notesM->PushNote(2, m_infoGen.a_xmlSheets->Translate("noJobsFound", "JOBNAME", name), "", "");
  }
  return found;
}

// ---- Type and hours ----

int JobM::RollEmploymentType(const XMLInfo& job) {
  const float fullTime = job.GetFloat("employment", "fullTime");
  const float partTime = job.GetFloat("employment", "partTime");
  const float casual = 1.0f - fullTime - partTime;
  const float u = m_infoGen.a_randGen ? m_infoGen.a_randGen->GetStream(kRandPeople).RandFloat() : 1.0f;
  if (casual > u) return kJobTypeCasual;
  if (u < casual + partTime) return kJobTypePartTime;
  return kJobTypeFullTime;
}

namespace {

int ClampCasualHours(double hours) {
  return std::clamp(static_cast<int>(hours), kCasualHoursMin, kCasualHoursMax);
}

}  // namespace

int JobM::GetMonthlyHours(const XMLInfo& job, int type) {
  RandUnit* stream = m_infoGen.a_randGen ? &m_infoGen.a_randGen->GetStream(kRandPeople) : nullptr;
  int hours = kFullTimeHours;
  if (type == kJobTypePartTime) {
    const double share = stream ? stream->RandNormal(kPartTimeShareMean, kPartTimeShareDeviation) : kPartTimeShareMean;
    hours = static_cast<int>(kFullTimeHours * std::clamp(share, kPartTimeShareMin, kPartTimeShareMax));
  } else if (type == kJobTypeCasual) {
    hours = ClampCasualHours(stream ? stream->RandNormal(kCasualHoursMean, kCasualHoursDeviation) : kCasualHoursMean);
  }
  const float multiplier = job.GetFloat("employment", "hoursXer");
  if (multiplier != 0.0f) hours = static_cast<int>(static_cast<float>(hours) * multiplier);
  return hours;
}

void JobM::ResetMonthHours() {
  RandUnit* stream = m_infoGen.a_randGen ? &m_infoGen.a_randGen->GetStream(kRandPeople) : nullptr;
  for (auto& [personID, jobs] : m_personJobs) {
    for (JobStack& job : jobs) {
      job.a_jobHoursWorked = 0;
      if (job.a_jobType != kJobTypeCasual) continue;
      const double drawn = stream ? stream->RandNormal(job.a_jobHoursAllowed, kCasualRedrawDeviation)
                                  : static_cast<double>(job.a_jobHoursAllowed);
      job.a_jobHoursAllowed = ClampCasualHours(drawn);
      DebugLogInt("Casual job setting random hours", job.a_jobHoursAllowed);
    }
  }
}

// ---- Pay ----

long long JobM::GetJobBasePay(int jobInfoID) const {
  // A city without a wage policy leaves pay as it is: reading the missing
  // effect as 0 would take ten currency units off every hour.
  const GameData* game = m_infoGen.a_gameData;
  if (!game || game->m_policyEffects.count(kPolicyBasePay) == 0) return BasePayWithPolicy(jobInfoID, 0);
  const float policy = game->GetPolicyEffect(kPolicyBasePay);
  return BasePayWithPolicy(jobInfoID, MoneyFromDouble((static_cast<double>(policy) - 1.0) * kPolicyPayCents));
}

long long JobM::BasePayWithPolicy(int jobInfoID, long long policyCents) const {
  if (!m_infoGen.a_xmlSheets || !m_infoGen.a_economyM) return 0;
  const EconomyM& economy = *m_infoGen.a_economyM;
  const long long most = economy.GetMoneyBounds().hourPay;
  const long long base = economy.GetInflatedValue(JobRecord(jobInfoID), "employment", "money");
  if (policyCents == 0) return MoneyBounds::Held(base, most);
  // The policy's cut follows the general price level, the pay its
  // industry's: where the industry's prices have fallen far below the
  // general level the cut can exceed the pay, which then is nothing, never
  // less.
  return MoneyBounds::Held(
      AddMoney(base, economy.GetInflatedPrice(m_infoGen.a_xmlSheets->GetGameplayConstantsInfo(), policyCents)), most);
}

float JobM::SkillPayFactor(float efficiency) { return efficiency < 1.0f ? efficiency * 0.4f + 0.6f : efficiency; }

long long JobM::GetOfferedWage(int jobInfoID, const IncomeSt& experience, int seed) {
  return OfferedWageOfBasePay(jobInfoID, GetJobBasePay(jobInfoID), experience, seed);
}

long long JobM::GetMostOfferedWage(int jobInfoID, const IncomeSt& experience, int seed) {
  return OfferedWageOfBasePay(jobInfoID, BasePayWithPolicy(jobInfoID, MoneyFromDouble(kMostPolicyPayCents)), experience,
                              seed);
}

long long JobM::OfferedWageOfBasePay(int jobInfoID, long long base, const IncomeSt& experience, int seed) {
  if (seed >= 0 && m_infoGen.a_randGen) {
    const double spread = static_cast<double>(std::llabs(base)) * kWageSpreadShare;
    base = MoneyFromDouble(static_cast<double>(base) + m_infoGen.a_randGen->StandardNormalFromSeed(seed) * spread);
  }
  const float factor = SkillPayFactor(GetJobEfficiency(jobInfoID, experience));
  // No worker is paid beyond the most an hour's pay comes to at today's prices.
  return MoneyBounds::Held(MoneyFromDouble(static_cast<double>(factor) * static_cast<double>(base)), MostHourPay());
}

long long JobM::MostHourPayOfSheets(const XMLSheets& sheets) {
  double dearest = 0.0;
  for (const auto& [id, job] : sheets.GetKindIndex(kKindJob)) {
    dearest = std::max(dearest, std::fabs(static_cast<double>(job.GetFloat("employment", "money"))));
  }
  const float ablest = sheets.GetGameplayConstant("work", "minEfficiency") +
                       sheets.GetGameplayConstant("work", "subEfficiencyOffset") +
                       sheets.GetGameplayConstant("work", "efficiencyOffset") +
                       sheets.GetGameplayConstant("work", "superEfficiencyOffset");
  const double skill = std::max(1.0, static_cast<double>(SkillPayFactor(ablest)));
  const double most = (dearest + kMostPolicyPayCents) * skill * kMostWageSpread * kMostReviewedPay;
  return std::isfinite(most) && most < static_cast<double>(kMostHourPayAtBase) ? static_cast<long long>(most)
                                                                               : kMostHourPayAtBase;
}

long long JobM::MostHourPay() const {
  return m_infoGen.a_economyM ? m_infoGen.a_economyM->GetMoneyBounds().hourPay : MoneyBounds{}.hourPay;
}

float JobM::GetHireChance(int personID, int jobInfoID) const {
  const PeopleM* people = m_infoGen.a_peopleM;
  const auto person = people ? people->GetPerson(personID, false) : nullptr;
  if (!person) return kQualifiedHireChance;
  float qualified = 1.0f;
  if (people->m_actionFact) {
    std::list<ActionProblem> problems;
    qualified = people->m_actionFact->CheckActionPersonRequirements(JobRecord(jobInfoID), problems, person).qualified;
  }
  const float base = std::min(qualified >= 1.0f ? kQualifiedHireChance : kUnqualifiedHireChance, 1.0f);
  const float industry = m_infoGen.a_economyM ? m_infoGen.a_economyM->GetIndustryModifier(jobInfoID, 2.0f) : 0.0f;
  return std::max(0.0f, base + GetEconomyFactor() + industry);
}
