// The boxes of work: a job as one person sees it (the pay agreed or offered
// and why, its hours, where the performance stands) and a firm's contract
// (payouts, dates, the job hours it asks, how well the firm keeps up).
#include <cmath>
#include <map>

#include "business/ContractStack.h"
#include "business/FirmM.h"
#include "business/FirmStack.h"
#include "business/JobM.h"
#include "business/JobStack.h"
#include "business/JobTypes.h"
#include "business/ObjInfoLists.h"
#include "world/GameData.h"
#include "core/MoneyText.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "people/Experience.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "ui/info/UIInfoBuilder.h"
#include "world/Counter.h"

namespace {

// One sign for every 5 % a factor moves pay or payouts.
constexpr float kSignsPerFactor = 20.0f;
// The efficiency and performance factors of an hour's gain, one sign a fifth
// and a tenth away from a half.
constexpr float kEfficiencySigns = 5.0f;
constexpr float kPerformanceFactorSigns = 10.0f;
constexpr float kPerformanceHours = 10.0f;  // the gain is shown for ten hours of work
// A contract loses a tenth of its performance over its whole length.
constexpr double kContractDrift = 0.1;

}  // namespace

// ---- Jobs ----

void UIInfoBuilder::AddEmploymentInfo(int personID, const JobStack& job, engine::Node* parent,
                                      const engine::Vec2& anchor, engine::Vec2& cursor, int showPerformance) const {
  PeopleM* people = m_infoGen.a_peopleM;
  // The miss is logged here; the icons below ask quietly.
  if (!people || !people->GetPerson(personID, true)) return;
  AddBoxIcons(parent, anchor + GetBoxOffset(), cursor, GetEmploymentIcons(personID, job, showPerformance));
}

// Builds up to three icons: the wage only when the job has a base pay above zero, the work time
// only when GetWorkTimeIcon knows the job's type, and performance only when asked for. It returns
// an empty list when the person, the sheets or the job manager is missing.
InfoIcons UIInfoBuilder::GetEmploymentIcons(int personID, const JobStack& job, int showPerformance) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  PeopleM* people = m_infoGen.a_peopleM;
  JobM* jobs = m_infoGen.a_jobM;
  const std::shared_ptr<Person> person = people ? people->GetPerson(personID, false) : nullptr;
  if (!person || !sheets || !jobs) return {};
  const XMLInfo record = sheets->GetJobInfo(true, ObjInfo(job.a_jobInfoID));
  const IncomeSt& experience = person->m_experience.GetXPBook();
  // A job with an agreed pay above zero counts as held. It shows that pay and its remaining hours.
  // A job without one is an offer and shows the computed wage with the factors behind it.
  const bool agreed = job.a_jobAgreedPayCents > 0;
  InfoIcons icons;

  if (job.a_jobBasePayCents > 0) {
    std::string tip;
    if (GetWorkTimeIcon(job.a_jobType).empty()) {
      // A job of no known kind shows its wage without a text.
    } else if (agreed) {
      tip = Text("payWageTip") + "\n\n" + LabelLine("agreedWage", FormatMoney(job.a_jobAgreedPayCents));
    } else {
      const long long offered = jobs->GetOfferedWage(job.a_jobInfoID, experience, job.a_jobID);
      // The skill factor is shown as signs around 1: a factor of 1.15 gives (1.15 - 1) * 20 = 3.
      const float skill = JobM::SkillPayFactor(jobs->GetJobEfficiency(job.a_jobInfoID, experience));
      tip = Text("payWageTip") + "\n\n" + LabelLine("offeredWage", FormatMoney(offered)) + "\n\n" +
            LabelLine("skillModifierTitle", SignSymbolsText(1, (skill - 1.0f) * kSignsPerFactor));
      // The industry and city policy texts are added only to an offered wage, not to an agreed
      // one.
      AddIndustryImpactText(record, tip, 1);
      AddCityPolicyText(record, tip, 1, {kPolicyBasePay});
    }
    icons.push_back({"UIIconWage", tip});
  }

  const std::string workTime = GetWorkTimeIcon(job.a_jobType);
  if (!workTime.empty()) {
    std::string tip = GetWorkTimeTip(job.a_jobType) + "\n\n" +
                      LabelLine("monthlyHoursTitle", sheets->FormatDuration(job.a_jobHoursAllowed, false)) + "\n";
    // Remaining hours mean something only for a held job, so an offer shows just the monthly
    // hours.
    if (agreed) tip += LabelLine("remainingHours", sheets->FormatDuration(job.GetRemainingHours(), false)) + "\n";
    icons.push_back({workTime, tip});
  }

  // Only the value 1 adds the performance icon; any other value leaves it out.
  if (showPerformance == 1) icons.push_back({"UIIconSpeed", GetPerformanceText(*person, job)});
  return icons;
}

// Uses a_jobM and a_xmlSheets without a check, so both must be set before the call.
// GetEmploymentIcons checks them before calling this.
std::string UIInfoBuilder::GetPerformanceText(Person& person, const JobStack& job) const {
  JobM* jobs = m_infoGen.a_jobM;
  const IncomeSt& experience = person.m_experience.GetXPBook();
  // Without a counter, month 0 stands for now when the next review month is found.
  const int now = m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0;
  const float gain = jobs->GetHourPerformanceGain(job, person);
  const float efficiency = jobs->GetJobEfficiency(job.a_jobInfoID, experience);
  const float factor = JobM::GetPerformanceGainFactor(job.a_jobPerformance);
  const float minimum = jobs->GetBasePerformance(job, experience);
  // A share becomes a percent string: 0.37 with 0 decimals reads "37%".
  const auto percent = [](double share, int decimals) { return FloatToString(share * 100.0, decimals) + "%"; };

  std::string text = LabelLine("nextPerformanceReview", GetDateString(job.GetNextReviewMonth(now), false)) + "\n";
  text += LabelLine("currentPerformance", percent(job.a_jobPerformance, 0)) + "\n\n";
  // The gain is per hour, so it is scaled to ten hours: 0.0015 an hour reads "1.50%" with two
  // decimals.
  text += LabelLine("changePer10Hours", percent(static_cast<double>(gain) * kPerformanceHours, 2)) + "\n";
  // Efficiency is shown around a half at five signs per unit: an efficiency of 0.9 gives (0.9 -
  // 0.5) * 5 = 2.
  text +=
      PadTextToWidth(" " + Text("workEfficiency"), SignSymbolsText(1, (efficiency - 0.5f) * kEfficiencySigns)) + "\n";
  // The performance factor uses ten signs per unit around a half: a factor of 0.7 gives (0.7 -
  // 0.5) * 10 = 2.
  text +=
      PadTextToWidth(" " + Text("currentPerformance"), SignSymbolsText(1, (factor - 0.5f) * kPerformanceFactorSigns)) +
      "\n";
  text += LabelLine("minimumPerformance", percent(minimum, 0)) + "\n\n";
  // The missable hours come from the same current performance and minimum that are printed above.
  text += m_infoGen.a_xmlSheets->Translate("jobMissableHoursTip", "PERSONNAME", person.m_charStack.GetFullName(),
                                           "HOURS", IntToString(GetMissableHours(job.a_jobPerformance, minimum))) +
          "\n";
  return text;
}

// The margin above the minimum, divided by the loss per short hour, is the number of hours that
// can be missed. Below the minimum the margin is negative, and std::trunc rounds it toward zero,
// so a margin worth -0.5 hours reads 0.
int UIInfoBuilder::GetMissableHours(float performance, float minimum) {
  const double hours = (static_cast<double>(performance) - static_cast<double>(minimum)) /
                       static_cast<double>(kPerformanceLossPerShortHour);
  // Rounded to four decimals first, so that 0.40 above 0.37 is 10 hours and
  // not 9 for the last bits of single precision.
  return static_cast<int>(std::trunc(std::round(hours * 10000.0) / 10000.0));
}

// ---- Contracts ----

void UIInfoBuilder::AddContractInfo(const FirmStack& firm, const ContractStack& contract, engine::Node* parent,
                                    const engine::Vec2& anchor, engine::Vec2& cursor, bool isOffer) const {
  AddBoxIcons(parent, anchor + GetBoxOffset(), cursor, GetContractIcons(firm, contract, isOffer));
}

// Always gives the payout, dates and work icons, and adds the performance icon only for a signed
// contract. Without sheets it returns an empty list.
InfoIcons UIInfoBuilder::GetContractIcons(const FirmStack& firm, const ContractStack& contract, bool isOffer) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return {};
  const int now = m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0;
  InfoIcons icons;
  icons.push_back({"UIIconIncome", GetContractPayoutText(firm, contract, isOffer)});

  std::string dates = Text("contractPaymentsTip") + "\n\n";
  // An offer has not been signed yet, so it has no signing date to show.
  if (!isOffer) dates += LabelLine("signedOn", GetDateString(contract.a_contractStartMonth, false)) + "\n";
  const int next = contract.GetNextMilestoneMonth(now);
  // A next milestone month of 0 or less is read as no milestone left and shows the "never" text.
  dates += LabelLine("nextMilestone", next > 0 ? GetDateString(next, false) : Text("never")) + "\n";
  const int remaining = contract.GetMonthsRemaining(now);
  // The completion date is now plus the months remaining.
  dates += LabelLine("completeOn", GetDateString(now + remaining, false)) + "\n";
  dates += LabelLine("monthsRemaining", IntToString(remaining));
  icons.push_back({"UIIconTime", dates});

  icons.push_back({"UIIconWork", Text("contractAddHoursTip") + "\n\n" +
                                     sheets->ObjInfoListText(MapToObjInfoList(contract.m_monthlyJobHours), 4, 1.0f,
                                                             false, Text("hoursTitle"), " ") +
                                     ContractStaffText(firm, contract)});

  if (!isOffer) {
    // A contract of no length has no share of it elapsed.
    const int length = contract.a_contractLengthMonths;
    // The elapsed share is elapsed months over the length: 6 of 12 months gives 0.5.
    const double elapsed =
        length > 0 ? static_cast<double>(contract.GetMonthsElapsed(now)) / static_cast<double>(length) : 0.0;
    // Performance starts at 1, adds the total progress and loses up to a tenth by the end. For
    // example, progress 0.02 at half the length gives 1 + 0.02 - 0.05 = 0.97, shown as "97%".
    const double performance = 1.0 + static_cast<double>(contract.GetTotalProgress()) - kContractDrift * elapsed;
    icons.push_back({"UIIconSpeed", Text("contractPerformanceTip") + "\n\n" +
                                        LabelLine("currentPerformance", FloatToString(performance * 100.0, 0) + "%")});
  }
  return icons;
}

// The hours the firm's staff work a month at each job the order needs: a
// job no one is hired for reads 0h, and its hours will go undone.
std::string UIInfoBuilder::ContractStaffText(const FirmStack& firm, const ContractStack& contract) const {
  // Uses the sheets without a check; GetContractIcons returns before calling this when they are
  // missing.
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  // Without a relation manager the map is empty, so every job reads 0h.
  const std::map<int, int> staffHours =
      m_infoGen.a_relationM ? m_infoGen.a_relationM->GetStaffHoursByJob(firm.a_firmID) : std::map<int, int>{};
  // A contract that asks for no job hours gets no staff block, so the work tip ends after the
  // hours list.
  if (contract.m_monthlyJobHours.empty()) return "";
  std::string text = "\n[" + Text("contractStaffTitle") + "]\n";
  for (const auto& [job, hours] : contract.m_monthlyJobHours) {
    const auto staffed = staffHours.find(job);
    // A job the firm has no staff hours for counts as 0.
    const int have = staffed == staffHours.end() ? 0 : staffed->second;
    const std::string name = sheets->GetAvailableData(ObjInfo(job)).GetName();
    text += PadTextToWidth(" " + name, sheets->FormatDuration(have, false)) + "\n";
  }
  return text;
}

std::string UIInfoBuilder::GetContractPayoutText(const FirmStack& firm, const ContractStack& contract,
                                                 bool isOffer) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  std::string text = Text("contractHasPayoutsTip") + "\n\n" +
                     LabelLine("contractCompletePayout", FormatMoney(contract.a_contractFinalPayout)) + "\n";
  // The milestone line appears only when the contract pays at milestones.
  if (contract.a_contractMilestonePayout > 0) {
    text += LabelLine("contractMilestonePayout", FormatMoney(contract.a_contractMilestonePayout)) + "\n";
  }
  // A signed contract ends with what is still to be paid and shows no revenue factors.
  if (!isOffer)
    return text + LabelLine("contractRemainingPayout", FormatMoney(contract.a_contractRemainingPayout)) + "\n";

  // For an offer, the remaining payout is printed under the total label, since none of it has been
  // paid yet.
  text += LabelLine("contractTotalPayout", FormatMoney(contract.a_contractRemainingPayout)) + "\n";
  // A sales modifier of 0 leaves the brand activities line out, so only reputation and difficulty
  // can follow.
  text += GetRevenueFactorLines(firm.a_firmID, 0.0f, " ");
  // The trailing newline is dropped first, so the industry impact text follows the factor lines
  // without a blank line between them.
  TrimTrailingChar(text, "\n");
  AddIndustryImpactText(sheets->GetContractInfo(true, ObjInfo(contract.a_contractInfoID)), text, 1);
  return text;
}

std::string UIInfoBuilder::GetRevenueFactorLines(int firmID, float salesMod, const std::string& indent) const {
  const float reputation = m_infoGen.a_firmM ? m_infoGen.a_firmM->GetReputationPayoutFactor(firmID) : 0.0f;
  // Without game data the modifier stays at 1, which leaves the difficulty line out below.
  const float modifier = m_infoGen.a_gameData ? m_infoGen.a_gameData->a_customData.a_businessRevenueModifier : 1.0f;
  std::string text =
      PadTextToWidth(indent + Text("reputationTitle"), SignSymbolsText(1, (reputation - 1.0f) * kSignsPerFactor)) +
      "\n";
  // The brand line appears only for a nonzero modifier: 0.1 gives 0.1 * 20 = 2 signs.
  if (salesMod != 0.0f) {
    text += PadTextToWidth(indent + Text("firmBrandActivities"), SignSymbolsText(1, salesMod * kSignsPerFactor)) + "\n";
  }
  // The difficulty line needs a modifier other than 1 and the sheets for its label: 0.8 gives (0.8
  // - 1) * 20 = -4.
  if (modifier != 1.0f && m_infoGen.a_xmlSheets) {
    text += PadTextToWidth(indent + m_infoGen.a_xmlSheets->GetCatalogueText(kCauseDifficulty),
                           SignSymbolsText(1, (modifier - 1.0f) * kSignsPerFactor)) +
            "\n";
  }
  return text;
}
