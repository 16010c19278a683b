#pragma once
// The jobs of the city: the open jobs and the jobs each person holds.
//
// TODO(business): job generation, the month end of held jobs and the job
// lookups complete this manager.
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/vector.hpp>
#include <map>
#include <vector>

#include "business/JobStack.h"
#include "core/ObjInfo.h"
#include "save/ArchivePatch.h"
#include "world/InfoGen.h"

class IncomeSt;
struct XMLInfo;

class JobM {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }

  // Rebuilds the city's open jobs (a new game and every month end).
  // TODO(business): generates the jobs of the city's sites; none yet.
  void GenerateCityJobs() {}
  // The month end of every held job.
  // TODO(business): reviews, pay and performance of held jobs; nothing yet.
  void EndOfMonth() {}
  // The experience of having worked the job from working age to the age
  // (months capped at 240, growing with gain); appends the job itself and
  // then the records it qualifies for to the list; the months worked go to
  // monthsWorked.
  // TODO(business): the job's experience gains and the records it qualifies
  // for; the job itself and the months so far.
  void MakeJobExperience(IncomeSt& book, int ageMonths, const XMLInfo& job, std::vector<ObjInfo>& qualifying,
                         int& monthsWorked, bool gain);
  // The pay per hour against the job's base pay ("employment"/"money"); 1
  // when the base pay is 0.
  // TODO(business): the base pay scaled by the experience's efficiency.
  float GetPayRatio(long long payPerHour, const IncomeSt& experience, int jobID) const;
  // 500 + 60 x a standard normal draw of the people stream when random, else
  // the entry's amount.
  int RandomStartXP(const ObjInfo& entry, bool random);
  // The job's hourly base pay in cents: its ("employment", "money") at
  // today's prices.
  // TODO(business): plus the wage policy's term (policy effect 5061).
  long long GetJobBasePay(int jobID) const;
  // How able the experience makes a person at the job (or at an action that
  // pays by skill): 1 is fully able.
  // TODO(business): the efficiency from the job's experience stats and their
  // thresholds; everyone is fully able so far.
  float GetJobEfficiency(int /*jobID*/, const IncomeSt& /*experience*/) const { return 1.0f; }

  // Copies of the open jobs at the site, in job-id order.
  std::vector<JobStack> GetJobsAtSite(int siteID) const {
    std::vector<JobStack> found;
    for (const auto& [id, job] : m_openJobs) {
      if (job.a_jobSiteID == siteID) found.push_back(job);
    }
    return found;
  }
  // Whether the person holds a job of one of the listed job records.
  bool PersonHasJobOf(int personID, const std::vector<ObjInfo>& jobRecords) const;
  // Erases the open job; nothing when there is none.
  void RemoveOpenJob(int jobID) { m_openJobs.erase(jobID); }

  std::map<int, JobStack> m_openJobs;                 // by job id
  std::map<int, std::vector<JobStack>> m_personJobs;  // jobs held, by person id

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    BindPatch(archive, kPatch);
    archive& make_nvp("m_openJobs", m_openJobs);
    archive& make_nvp("m_personJobs", m_personJobs);
  }
  static constexpr int kPatch = 0;

 private:
  InfoGen m_infoGen;
};
