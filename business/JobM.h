#pragma once
// The jobs of the city: the open jobs offered each month and the jobs each
// person holds. Starts, quits and work hours of held jobs; the drawing of
// open jobs with their type, hours and pay; how able a worker is at a job and
// what performance it expects; the month end with its yearly reviews; and
// the working past of characters the game makes up.
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/vector.hpp>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "business/JobStack.h"
#include "core/ArchivePatch.h"
#include "core/ObjInfo.h"
#include "finance/IncomeSt.h"
#include "world/InfoGen.h"

class Person;
struct PerformanceReview;
struct XMLInfo;

class XMLSheets;

class JobM {
 public:
  void SetInfoGen(const SimContext& infoGen) {
    m_infoGen = infoGen;
    m_workConstants.reset();
  }

  // ---- Single jobs ----
  // Lookups return copies; a default JobStack when nothing is found.
  JobStack GetOpenJob(int jobID) const;
  // The open jobs at the site, in job-id order.
  std::vector<JobStack> GetJobsAtSite(int siteID) const;
  // Erases the open job; nothing when there is none.
  void RemoveOpenJob(int jobID) { m_openJobs.erase(jobID); }
  // The person applied for the open job (nothing when it is not open).
  void AddJobApplicant(int personID, int jobID);
  // The open job, else the held job of that id of whoever holds it.
  JobStack FindJob(int jobID) const;
  JobStack GetPersonJob(int personID, int jobID) const;
  std::vector<JobStack> GetPersonJobsAtSite(int personID, int siteID) const;
  // Whether the person holds a job of one of the listed job records.
  bool PersonHasJobOf(int personID, const std::vector<ObjInfo>& jobRecords) const;
  // Allowed plus overtime less worked, over the person's jobs (not clamped).
  int GetPersonRemainingHours(int personID) const;
  void AddJobPerformance(int personID, int jobID, float delta);
  // The person takes the job: the agreed pay and starting performance are
  // set and the part of the month already gone counts as worked. The caller
  // removes the open job.
  void StartJob(int personID, JobStack job);
  void QuitJob(int personID, int jobID);
  // One hour worked at a held city job (the wage is the work action's).
  void WorkHour(int personID, int jobID);

  // ---- Generation and terms ----
  // Rebuilds the city's open jobs (a new game and every month end).
  void GenerateCityJobs();
  JobStack AddOpenJob(int siteID, int jobInfoID);
  // Vacancies of the job at the sites a search finds; a note when none.
  std::vector<JobStack> FindVacancies(int jobInfoID);
  // 1 full time, 2 part time or 3 casual by the record's shares.
  int RollEmploymentType(const XMLInfo& job);
  int GetMonthlyHours(const XMLInfo& job, int type);
  // The new month's hours of held jobs: none worked, casual hours redrawn.
  void ResetMonthHours();
  // The hourly base pay in cents at today's prices and wage policy.
  long long GetJobBasePay(int jobInfoID) const;
  // The hourly wage offered for the job to a worker of that experience; a
  // seed of 0 or more spreads the base pay the same way every time.
  long long GetOfferedWage(int jobInfoID, const IncomeSt& experience, int seed);
  // The same with the wage policy at its most (doubling the pay): what such
  // a worker was offered at today's prices under any policy of the game.
  long long GetMostOfferedWage(int jobInfoID, const IncomeSt& experience, int seed);
  // The most an hour's pay comes to at today's prices.
  long long MostHourPay() const;
  // The most an hour pays at a new game's prices, by the job sheets: the
  // dearest base pay with the wage policy's part, for the ablest worker, at
  // the top of the offered wage's spread, with the yearly review's raise.
  static long long MostHourPayOfSheets(const XMLSheets& sheets);
  float GetHireChance(int personID, int jobInfoID) const;
  // How far the economy runs above its neutral growth, -0.3..0.3.
  float GetEconomyFactor() const;

  // ---- Efficiency and performance ----
  // How able the experience makes a worker at the job (or an action that
  // pays by skill): 1 is fully able; 1.0 when the record trains nothing.
  float GetJobEfficiency(int jobInfoID, const IncomeSt& experience) const;
  // Output hours an hour of work gains (+1) or loses (-1).
  int RollWorkHour(const JobStack& job, const IncomeSt& experience, int firmID);
  // The pay against what the experience is expected to earn; 1 when nothing is expected.
  float GetPayRatio(long long agreedPay, const IncomeSt& experience, int jobInfoID) const;
  // The performance below which the holder is fired.
  float GetBasePerformance(const JobStack& job, const IncomeSt& experience) const;
  // The two factors a firm puts on a worker's efficiency at the job: its
  // furnishing for the job and its fit-out, each above its floor; both 1
  // for a firm that does not exist.
  std::pair<float, float> GetFirmOutputFactors(int firmID, int jobInfoID) const;
  float GetHourPerformanceGain(const JobStack& job, const Person& person) const;
  static float GetPerformanceGainFactor(float performance) { return 1.0f - performance * 0.5f; }
  // What skill makes of an offered wage: 0.4 e + 0.6 below full ability, e above it.
  static float SkillPayFactor(float efficiency);

  // ---- The month end ----
  // Short hours cost performance, yearly reviews, poor workers fired, then
  // the new month's hours.
  void EndOfMonth();

  // ---- The yearly review ----
  // The review of the person's job (a copy) as it stands: its numbers and
  // the reasons that refuse the bonus and the raise.
  PerformanceReview GetPerformanceReview(int personID, const JobStack& job) const;
  // The job keeps a review offered and not yet answered, whose figures the
  // review shows again.
  bool IsReviewOfferOpen(const JobStack& job) const;
  // The player's answer ("schmooze", "acceptBonus", "requestRaise") applies
  // the review's numbers to the job still held, and the job counts as
  // reviewed this month. False, changing nothing, when the job is no longer
  // held, was reviewed this month already, or the answer is refused.
  bool AnswerPerformanceReview(const PerformanceReview& review, const std::string& choice);

  // ---- Starting experience ----
  // The experience book of a character of that age qualified for the job:
  // the job's requirements walked back through courses and earlier jobs.
  // The job and every earlier job taken appear in chain; monthsUsed counts
  // the months of study and work the walk gave out.
  IncomeSt MakeJobExperience(int ageMonths, const XMLInfo& job, std::vector<ObjInfo>& chain, int& monthsUsed,
                             bool gain);
  void BuildQualifications(IncomeSt& book, const XMLInfo& target, int& monthsLeft, std::vector<ObjInfo>& visited,
                           std::vector<ObjInfo>& chain, long long& payCap, float& multiplier, int& monthsUsed,
                           bool gain);
  // Books the points times the multiplier, at least 99 when granting.
  void AddStartXP(IncomeSt& book, int statID, int points, float multiplier) const;
  // Points of each stat the job trains, drawn up to the stat's effective
  // level times 1.25 times the rate.
  void AddJobStartXP(float rate, IncomeSt& book, const XMLInfo& job);
  // 500 + 60 x a standard normal when drawn, else the points.
  int RandomStartXP(int points, bool draw);

  std::map<int, JobStack> m_openJobs;                 // by job id
  std::map<int, std::vector<JobStack>> m_personJobs;  // jobs held, by person id, in the order started

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    BindPatch(archive, kPatch);
    archive& make_nvp("m_openJobs", m_openJobs);
    archive& make_nvp("m_personJobs", m_personJobs);
  }
  static constexpr int kPatch = 0;

 private:
  // The "work" constants of the gameplay record, read once.
  struct WorkConstants {
    float minEfficiency = 0.0f;
    float subOffset = 0.0f;
    float offset = 0.0f;
    float superOffset = 0.0f;
  };
  const WorkConstants& GetWorkConstants() const;
  float GetStatEfficiency(int statID, float points) const;
  // What the firm's furnishing and fit-out make of a worker's efficiency.
  float FirmOutputFactor(int firmID, int jobInfoID) const;
  JobStack* FindPersonJob(int personID, int jobID);
  XMLInfo JobRecord(int jobInfoID) const;
  // The hourly base pay at today's prices with the wage policy's part given.
  long long BasePayWithPolicy(int jobInfoID, long long policyCents) const;
  long long OfferedWageOfBasePay(int jobInfoID, long long base, const IncomeSt& experience, int seed);
  int CurrentMonthIndex() const;
  // The automatic-play work entry of the job at this priority.
  void SetWorkCandidate(int personID, const JobStack& job, int priority);
  void RefreshPersonPanels(int personID) const;
  void RaiseHeldJobQuestEvents() const;

  // The month end's parts.
  void SettleJobMonth(const Person& person, JobStack& job, std::map<int, int>& firing);
  void PostShortHoursNotice(const Person& person, const JobStack& job, int shortHours);
  // Posts the review's notice, keeps its figures with the job and opens it.
  void HoldYearlyReview(const Person& person, JobStack& job);
  void ApplyReviewAnswer(const Person& person, JobStack& job, const PerformanceReview& review,
                         const std::string& choice);
  void FirePoorPerformer(int personID, int jobID);

  // The walk's parts.
  void AddVisitedNeeds(IncomeSt& book, std::vector<ObjInfo>& needs, const std::vector<ObjInfo>& visited,
                       float multiplier) const;
  bool IsEducation(int recordID) const;
  float QualifiedShare(const XMLInfo& target, const IncomeSt& book) const;

  SimContext m_infoGen;
  mutable std::optional<WorkConstants> m_workConstants;
};
