// Business types and job trees: how a business's jobs and contracts expand
// into the hours of every job they generate, and what those jobs need.
#include <algorithm>

#include "business/CityCatalogue.h"
#include "business/ObjInfoLists.h"
#include "core/DebugLog.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"

namespace {

// Amounts that keep growing down a tree mean the data loops.
constexpr float kMaxJobMultiplier = 10000.0f;
// A cycle whose amounts never grow, or a tree too wide or too deep to be
// meant, would otherwise never end: the path, its depth and the entries of
// one expansion are bounded.
constexpr std::size_t kMaxJobTreeDepth = 64;
// Counted over one whole expansion in Expansion::entries, not per branch, so once a root's tree
// has put this many sub-jobs into the output, every branch still open stops descending.
constexpr std::size_t kMaxJobTreeEntries = 10000;
// Assets dearer than this are not offered as the cheapest choice.
constexpr long long kMaxAssetCost = 2000000000LL;
// Contracts a business that takes them may hold when its data sets no number.
constexpr int kDefaultMaxContracts = 5;

// These texts name the calculation in a loop report and, together with the job id, key the set
// that lets each report appear once.
constexpr const char* kSubJobsText = "subjobs";
constexpr const char* kContractJobsText = "GetSubJobsForContractJob";

}  // namespace

// One expansion of a job tree: the business, which lists it follows, and the
// bounds it keeps.
struct CityCatalogue::Expansion {
  // Only its id is used: it picks the business whose "jobExtras" are merged into each job's lists.
  XMLInfo business;
  // followJobGen reads each job's "jobGen" list and followContractAny its "contractAnyGen" list;
  // with both on, the jobGen entries come first and the contractAnyGen ones are appended after
  // them.
  bool followJobGen = true;
  bool followContractAny = false;
  // When false, hitting a bound ends the branch silently with no report.
  bool logLoop = false;
  const char* text = kSubJobsText;
  // The id is pushed before a job's children are expanded and popped after, so it holds only
  // ancestors; the same job may still appear in sibling branches.
  std::vector<int> path;  // job ids from the root to the job being expanded
  // Counts only the sub-jobs this expansion appended, not the root or whatever the caller's output
  // already held.
  std::size_t entries = 0;
  bool cut = false;  // one report an expansion, however many branches hit a bound
};

XMLInfo CityCatalogue::JobRecord(const ObjInfo& entry) const { return m_infoGen.a_xmlSheets->GetJobInfo(true, entry); }

// Each per-job list read here (asset tags, inputs, contract jobs) comes from the sheets' cache in
// the "SPECIAL" section, keyed by business id and by job or contract id.
std::vector<ObjInfo> CityCatalogue::CachedSubList(int businessID, int jobID, const std::string& kind) const {
  return m_infoGen.a_xmlSheets->GetCachedSubList(businessID, jobID, "SPECIAL", kind);
}

// The result is the record's own "business" entries under the key, followed by those of the
// business's "jobExtras" entries under the same key that are tied to this record.
std::vector<ObjInfo> CityCatalogue::GetJobGenList(int businessID, const XMLInfo& record, const std::string& key) const {
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  // With no sheets the list is empty, so the job is a leaf.
  if (!sheets) return {};
  std::vector<ObjInfo> list = sheets->GetObjInfoListWithGroups(record, 0, "business", key);
  const XMLInfo business = sheets->GetBusinessInfo(false, ObjInfo(businessID));
  const int recordID = record.GetObjInfoID();
  for (const ObjInfo& extra : sheets->GetObjInfoListWithGroups(business, 0, "jobExtras", key)) {
    // An extra is tied to a record by its a_cond: one with a_cond 12.0 is added only when the
    // record with id 12 is expanded.
    if (TruncateToInt(extra.a_cond) == recordID) list.push_back(extra);
  }
  return list;
}

void CityCatalogue::ReportLoop(int jobID, const std::string& what) {
  // insert() returns false in .second when this job id and calculation were reported before; the
  // set is a member, so the report stays once-only across every later expansion, not just the
  // current one.
  if (!m_reportedLoops.insert({jobID, what}).second) return;
  m_loopReports.push_back("ERROR: " + std::to_string(jobID) + " job data likely stuck in infinite loop, abort " + what +
                          " calculation");
  DebugLog(m_loopReports.back());
}

// Setting cut only silences further reports from this expansion; sibling branches are not stopped
// and each ends on its own bound.
void CityCatalogue::CutExpansion(Expansion& expansion, int jobID) {
  if (expansion.cut) return;
  expansion.cut = true;
  if (expansion.logLoop) ReportLoop(jobID, expansion.text);
}

// Walks the tree depth first and appends each sub-job to out before its own children, so out lists
// the tree in pre-order, each entry already scaled to hours.
void CityCatalogue::ExpandSubJobs(Expansion& expansion, const XMLInfo& job, std::vector<ObjInfo>& out,
                                  float multiplier) {
  const int jobID = job.GetObjInfoID();
  const bool onPath = std::find(expansion.path.begin(), expansion.path.end(), jobID) != expansion.path.end();
  // A multiplier above the bound is checked on entry, so the job whose hours grew too large is
  // itself never expanded.
  if (multiplier > kMaxJobMultiplier || onPath) {
    CutExpansion(expansion, jobID);
    return;
  }
  // Depth and width bounds are reported under the root of the path, so a runaway tree yields one
  // report whichever job it stopped at.
  if (expansion.path.size() >= kMaxJobTreeDepth || expansion.entries >= kMaxJobTreeEntries) {
    CutExpansion(expansion, expansion.path.empty() ? jobID : expansion.path.front());
    return;
  }
  const int businessID = expansion.business.GetObjInfoID();
  std::vector<ObjInfo> subs;
  if (expansion.followJobGen) subs = GetJobGenList(businessID, job, "jobGen");
  if (expansion.followContractAny) {
    const std::vector<ObjInfo> contractAny = GetJobGenList(businessID, job, "contractAnyGen");
    subs.insert(subs.end(), contractAny.begin(), contractAny.end());
  }
  // Pushing before the children are expanded lets a sub-job that names any ancestor, or the job
  // itself, be caught by the path check.
  expansion.path.push_back(jobID);
  // Each entry is taken by value so its amount and probability can be rewritten without touching
  // the list returned by GetJobGenList.
  for (ObjInfo sub : subs) {
    if (expansion.entries >= kMaxJobTreeEntries) {
      CutExpansion(expansion, expansion.path.front());
      break;
    }
    // Example: probability 0.5, multiplier 8 and amount 3 give 12.0 hours, stored as an amount of
    // 12.
    const float hours = sub.a_probability * multiplier * static_cast<float>(sub.a_amount);
    sub.a_amount = TruncateToInt64(hours);
    // The chance is already folded into a_amount; callers that multiply amount by probability
    // would otherwise apply it twice.
    sub.a_probability = 1.0f;
    out.push_back(sub);
    ++expansion.entries;
    // The child's hours become the multiplier for its own subs, so amounts compound: an amount-2
    // sub with probability 1 under that 12-hour job gets 24 hours.
    ExpandSubJobs(expansion, JobRecord(sub), out, static_cast<float>(sub.a_amount));
  }
  expansion.path.pop_back();
}

// Appends to out without clearing it and without adding the root job itself; callers push the root
// first when they want it listed. jobGen is always followed and reports are named "subjobs".
void CityCatalogue::GetSubJobs(const XMLInfo& business, const XMLInfo& job, std::vector<ObjInfo>& out,
                               float multiplier, bool logLoop, bool withContractAny) {
  if (!m_infoGen.a_xmlSheets) return;
  Expansion expansion;
  expansion.business = business;
  expansion.followContractAny = withContractAny;
  expansion.logLoop = logLoop;
  ExpandSubJobs(expansion, job, out, multiplier);
}

// Follows only "contractAnyGen" lists, always reports cuts, and ignores the last argument.
void CityCatalogue::GetSubJobsForContractJob(const XMLInfo& business, const XMLInfo& job, std::vector<ObjInfo>& out,
                                             float multiplier, bool /*flag*/) {
  if (!m_infoGen.a_xmlSheets) return;
  Expansion expansion;
  expansion.business = business;
  expansion.followJobGen = false;
  expansion.followContractAny = true;
  expansion.logLoop = true;
  expansion.text = kContractJobsText;
  ExpandSubJobs(expansion, job, out, multiplier);
}

// Returns every default job with its own amount, then each default's subtree scaled by that
// amount, then each contract's "contractJobGen" jobs and their subtrees; ids that recur are not
// merged.
std::vector<ObjInfo> CityCatalogue::GetAllBusinessJobs(const XMLInfo& business) {
  const std::vector<ObjInfo> defaults = ReadObjInfoList(business, "work", "jobDefault");
  std::vector<ObjInfo> out = defaults;
  for (const ObjInfo& entry : defaults) {
    GetSubJobs(business, JobRecord(entry), out, static_cast<float>(entry.a_amount), false, true);
  }
  // Without sheets GetSubJobs adds nothing, so only the default entries are returned.
  if (!m_infoGen.a_xmlSheets) return out;
  for (const ObjInfo& contract : ReadObjInfoList(business, "work", "contract")) {
    const XMLInfo record = m_infoGen.a_xmlSheets->GetContractInfo(true, contract);
    // Contract jobs here come straight from the contract record and their trees follow both jobGen
    // and contractAnyGen, whereas GetContractJobs reads the cached list and follows only
    // contractAnyGen.
    const std::vector<ObjInfo> jobs = GetJobGenList(business.GetObjInfoID(), record, "contractJobGen");
    out.insert(out.end(), jobs.begin(), jobs.end());
    for (const ObjInfo& job : jobs) {
      GetSubJobs(business, JobRecord(job), out, static_cast<float>(job.a_amount), false, true);
    }
  }
  return out;
}

// A jobID below 1 asks for no default job, leaving only the contract jobs when withContracts is
// set.
std::vector<ObjInfo> CityCatalogue::GetBusinessDefaultJobs(const XMLInfo& business, int jobID, bool withContracts) {
  std::vector<ObjInfo> out;
  if (jobID >= 1) {
    float multiplier = 1.0f;
    for (const ObjInfo& entry : ReadObjInfoList(business, "work", "jobDefault")) {
      // A job not among the defaults keeps a multiplier of 1; if it is listed more than once, the
      // last entry's amount wins.
      if (entry.a_objInfoID == jobID) multiplier = static_cast<float>(entry.a_amount);
    }
    out.push_back(ObjInfo(jobID));
    GetSubJobs(business, JobRecord(ObjInfo(jobID)), out, multiplier, false, true);
  }
  if (withContracts) {
    for (const ObjInfo& contract : ReadObjInfoList(business, "work", "contract")) {
      const std::vector<ObjInfo> jobs = GetContractJobs(business, contract.a_objInfoID);
      out.insert(out.end(), jobs.begin(), jobs.end());
    }
  }
  return out;
}

// Each cached contract job is scaled by its own amount, and cuts in these trees are always
// reported.
std::vector<ObjInfo> CityCatalogue::GetContractJobs(const XMLInfo& business, int contractID) {
  if (!m_infoGen.a_xmlSheets) return {};
  const std::vector<ObjInfo> cached = CachedSubList(business.GetObjInfoID(), contractID, "CONTRACTJOBGEN");
  std::vector<ObjInfo> out = cached;
  for (const ObjInfo& job : cached) {
    GetSubJobsForContractJob(business, JobRecord(job), out, static_cast<float>(job.a_amount), true);
  }
  return out;
}

std::vector<ObjInfo> CityCatalogue::GetBusinessAssetTags(const XMLInfo& business) {
  std::vector<ObjInfo> tags;
  if (!m_infoGen.a_xmlSheets) return tags;
  for (const ObjInfo& job : GetAllBusinessJobs(business)) {
    const std::vector<ObjInfo> jobTags = CachedSubList(business.GetObjInfoID(), job.a_objInfoID, "ASSETTAG");
    tags.insert(tags.end(), jobTags.begin(), jobTags.end());
  }
  const std::vector<ObjInfo> furnish = ReadObjInfoList(business, "tags", "furnish");
  tags.insert(tags.end(), furnish.begin(), furnish.end());
  SortOnePerID(tags);
  return tags;
}

// Tags are not merged before their wares are looked up, so a tag shared by several jobs adds its
// wares once per job before SortOnePerID runs.
std::vector<ObjInfo> CityCatalogue::GetBusinessAssetItems(const XMLInfo& business) {
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  std::vector<ObjInfo> wares;
  if (!sheets) return wares;
  auto addWaresOf = [&](const std::vector<ObjInfo>& tags) {
    for (const ObjInfo& tag : tags) {
      const std::vector<ObjInfo> powered = sheets->GetPowerTagWares(tag.a_objInfoID);
      wares.insert(wares.end(), powered.begin(), powered.end());
    }
  };
  for (const ObjInfo& job : GetAllBusinessJobs(business)) {
    addWaresOf(CachedSubList(business.GetObjInfoID(), job.a_objInfoID, "ASSETTAG"));
  }
  addWaresOf(ReadObjInfoList(business, "tags", "furnish"));
  SortOnePerID(wares);
  return wares;
}

std::vector<ObjInfo> CityCatalogue::GetBusinessInputs(const XMLInfo& business) {
  std::vector<ObjInfo> inputs;
  if (!m_infoGen.a_xmlSheets) return inputs;
  for (const ObjInfo& job : GetAllBusinessJobs(business)) {
    const std::vector<ObjInfo> jobInputs = CachedSubList(business.GetObjInfoID(), job.a_objInfoID, "INPUT");
    inputs.insert(inputs.end(), jobInputs.begin(), jobInputs.end());
  }
  SortOnePerID(inputs);
  return inputs;
}

// With withSubJobs false only the job's own tags and the furnish tags count; the multiplier of 1
// does not matter because only ids are read.
std::vector<ObjInfo> CityCatalogue::GetJobAssetTags(const XMLInfo& business, const XMLInfo& job, bool withSubJobs) {
  std::vector<ObjInfo> tags;
  if (!m_infoGen.a_xmlSheets) return tags;
  std::vector<ObjInfo> jobs = {ObjInfo(job.GetObjInfoID())};
  if (withSubJobs) GetSubJobs(business, job, jobs, 1.0f, false, true);
  for (const ObjInfo& entry : jobs) {
    const std::vector<ObjInfo> jobTags = CachedSubList(business.GetObjInfoID(), entry.a_objInfoID, "ASSETTAG");
    tags.insert(tags.end(), jobTags.begin(), jobTags.end());
  }
  const std::vector<ObjInfo> furnish = ReadObjInfoList(business, "tags", "furnish");
  tags.insert(tags.end(), furnish.begin(), furnish.end());
  SortOnePerID(tags);
  return tags;
}

// For each tag, picks the ware with the lowest cost below kMaxAssetCost, keeping the first on
// ties, and gives it the tag's probability; a tag with no such ware adds nothing.
std::vector<ObjInfo> CityCatalogue::GetCheapestAssetsForBusiness(const XMLInfo& business, const XMLInfo& job,
                                                                 bool withSubJobs) {
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  std::vector<ObjInfo> cheapest;
  if (!sheets) return cheapest;
  for (const ObjInfo& tag : GetJobAssetTags(business, job, withSubJobs)) {
    const ObjInfo* best = nullptr;
    long long bestCost = 0;
    const std::vector<ObjInfo> wares = sheets->GetPowerTagWares(tag.a_objInfoID);
    for (const ObjInfo& ware : wares) {
      // Shop prices are what the buyer pays, so they are negative.
      const long long cost = TruncateToInt64(-sheets->GetWareInfo(true, ware).GetFloat("shop", "money"));
      // Example: a shop money of -1500 gives a cost of 1500, which is kept; a cost of 2000000000
      // or more is passed over.
      if (cost >= kMaxAssetCost) continue;
      if (!best || cost < bestCost) {
        best = &ware;
        bestCost = cost;
      }
    }
    if (!best) continue;
    // best points into wares, which goes away at the end of this iteration, so the ware is copied
    // first.
    ObjInfo entry = *best;
    entry.a_probability = tag.a_probability;
    cheapest.push_back(entry);
  }
  return cheapest;
}

std::vector<ObjInfo> CityCatalogue::GetJobInputs(const XMLInfo& business, const XMLInfo& job) {
  std::vector<ObjInfo> inputs;
  if (!m_infoGen.a_xmlSheets) return inputs;
  std::vector<ObjInfo> jobs = {ObjInfo(job.GetObjInfoID())};
  GetSubJobs(business, job, jobs, 1.0f, false, true);
  for (const ObjInfo& entry : jobs) {
    const std::vector<ObjInfo> jobInputs = CachedSubList(business.GetObjInfoID(), entry.a_objInfoID, "INPUT");
    inputs.insert(inputs.end(), jobInputs.begin(), jobInputs.end());
  }
  SortOnePerID(inputs);
  return inputs;
}

// Example: a default amount of 8 with scale 0.5 gives 4 hours for the root; a sub with probability
// 0.5 and amount 2 was stored as 8 hours with probability 1, so it also adds 4. Hours for an id
// that recurs are summed.
std::map<int, int> CityCatalogue::GetDefaultJobStaffing(const XMLInfo& business, int jobID, float scale) {
  std::map<int, int> staffing;
  const std::vector<ObjInfo> defaults = ReadObjInfoList(business, "work", "jobDefault");
  const auto found =
      std::find_if(defaults.begin(), defaults.end(), [jobID](const ObjInfo& entry) { return entry.a_objInfoID == jobID; });
  // A job that is not among the business's defaults gets an empty map.
  if (found == defaults.end()) return staffing;
  std::vector<ObjInfo> jobs = {*found};
  GetSubJobs(business, JobRecord(*found), jobs, static_cast<float>(found->a_amount), false, true);
  for (const ObjInfo& job : jobs) {
    staffing[job.a_objInfoID] += TruncateToInt(static_cast<float>(job.a_amount) * scale * job.a_probability);
  }
  return staffing;
}

// contractHours maps contract id to job id to hours; each job is expanded through contractAnyGen
// with its hours as multiplier, and the hours are then summed per job id across all contracts.
std::map<int, int> CityCatalogue::GetContractHoursByJob(const XMLInfo& business,
                                                        const std::map<int, std::map<int, int>>& contractHours) {
  std::vector<ObjInfo> jobs;
  for (const auto& [contractID, hoursByJob] : contractHours) {
    for (const auto& [jobID, hours] : hoursByJob) {
      ObjInfo entry(jobID);
      entry.a_amount = hours;
      jobs.push_back(entry);
      GetSubJobsForContractJob(business, JobRecord(entry), jobs, static_cast<float>(hours), true);
    }
  }
  std::map<int, int> result;
  for (const ObjInfo& job : jobs) {
    result[job.a_objInfoID] += TruncateToInt(static_cast<float>(job.a_amount) * job.a_probability);
  }
  return result;
}

bool CityCatalogue::IsReputationJob(const XMLInfo& business, int jobID) const {
  for (const char* key : {"jobDefault", "jobReputation"}) {
    for (const ObjInfo& entry : ReadObjInfoList(business, "work", key)) {
      if (entry.a_objInfoID == jobID) return true;
    }
  }
  return false;
}

// Any nonzero maxContracts is returned as it stands; 0 or an absent value gives 5 when the
// business lists any contract, else 0.
int CityCatalogue::GetMaxContracts(const XMLInfo& business) const {
  const int count = TruncateToInt(business.GetFloat("work", "maxContracts"));
  if (count != 0) return count;
  return ReadObjInfoList(business, "work", "contract").empty() ? 0 : kDefaultMaxContracts;
}

// Example: two contracts whose jobs, subtrees included, total 30 and 45 hours give 75 / 2 = 37,
// since the division is on integers.
int CityCatalogue::GetAverageContractHours(const XMLInfo& business) {
  const std::vector<ObjInfo> contracts = ReadObjInfoList(business, "work", "contract");
  if (contracts.empty()) return 0;
  long long sum = 0;
  for (const ObjInfo& contract : contracts) {
    for (const ObjInfo& job : GetContractJobs(business, contract.a_objInfoID)) sum += static_cast<int>(job.a_amount);
  }
  return static_cast<int>(sum / static_cast<long long>(contracts.size()));
}
