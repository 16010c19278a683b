/*
 * Reopens questions that were still unanswered when the game was saved, working from the month's
 * saved notices. IsDecisionWaiting picks a check by the notice's type: reviews and raise requests
 * are checked against the job and staff records, and the lease, sale, and tenant notices against
 * the property records. ReopenWaitingDecisions checks a copy of the notices in order and passes
 * each open one to the summary's row action. When the summary is showing outside a month's turn,
 * it wraps that loop in a turn of its own.
 */
#include "ui/hud/WaitingDecisions.h"

#include "business/JobM.h"
#include "business/StaffStack.h"
#include "finance/HouseStack.h"
#include "finance/RestateM.h"
#include "people/IssueStack.h"
#include "people/PeopleM.h"
#include "people/RelationM.h"
#include "ui/framework/UI.h"
#include "ui/hud/UISummary.h"
#include "world/Counter.h"

namespace {

// A review is waiting while the person still holds the job (job ID above zero) and the last review
// month is before the current total month. For example, a last review at month 36 with month 37
// now is waiting; at month 37 it is not.
bool ReviewWaiting(const InfoGen& bundle, const IssueStack& issue) {
  if (!bundle.a_jobM || !bundle.a_counter) return false;
  const JobStack job = bundle.a_jobM->GetPersonJob(issue.a_issuePersonID, issue.a_issuePropertyID);
  return job.a_jobID > 0 && job.a_jobLastPerformanceReviewMonth < bundle.a_counter->GetTotalMonth();
}

bool PropertyQuestionWaiting(const InfoGen& bundle, const IssueStack& issue) {
  const RestateM* restate = bundle.a_restateM;
  if (!restate) return false;
  // A lease question is open only in the lease's last month: rented months must be positive and
  // equal to the lease maximum, for example 12 of 12.
  if (issue.a_issueType == kIssueLeaseExpiring) {
    const HouseStack home = restate->GetRentedRestate(issue.a_issuePropertyID);
    return home.a_propertyID > 0 && home.a_housePlayerOwnedOrRentedMonths > 0 &&
           home.a_housePlayerOwnedOrRentedMonths == home.a_leaseMonthsMax;
  }
  // The remaining types ask about an owned property; a property ID of zero or below means it is no
  // longer owned, so nothing is waiting.
  const HouseStack owned = restate->GetOwnedRestate(issue.a_issuePropertyID);
  if (owned.a_propertyID <= 0) return false;
  switch (issue.a_issueType) {
    case kIssuePropertySaleOffer:
      // An offer waits while the property is still for sale (state 1) and a positive offer is
      // standing.
      return owned.a_houseSaleState == 1 && owned.m_offerBuyPrice > 0;
    case kIssueTenantApplication:
      // An application waits while the property is for rent (state 1) at a positive price and no
      // tenant has moved in.
      return owned.a_houseRentState == 1 && owned.m_currentRentPrice > 0 && owned.a_occupantState != kOccupantTenant;
    case kIssueTenantLeaseEnded:
      return owned.a_occupantState == kOccupantTenant && owned.a_ownedRentOutMonthsRemaining == 0;
    default:
      return false;
  }
}

}  // namespace

bool IsDecisionWaiting(const InfoGen& bundle, const IssueStack& issue) {
  switch (issue.a_issueType) {
    case kIssuePerformanceReview:
      return ReviewWaiting(bundle, issue);
    case kIssueRaiseRequest:
      // A raise request stays open while the staff member's requested wage is above zero.
      return bundle.a_relationM &&
             bundle.a_relationM->GetStaffMember(issue.a_issueFirmID, issue.a_issuePropertyID).a_staffWageRequest > 0;
    case kIssueLeaseExpiring:
    case kIssuePropertySaleOffer:
    case kIssueTenantApplication:
    case kIssueTenantLeaseEnded:
      return PropertyQuestionWaiting(bundle, issue);
    default:
      return false;
  }
}

void ReopenWaitingDecisions(UI& ui) {
  const InfoGen& bundle = ui.GetInfoGen();
  // Without the people manager or the summary, nothing is reopened.
  if (!bundle.a_peopleM || !ui.m_summary) return;
  // Asked as the month's turn asks them: while the month's summary shows,
  // they wait behind it and come once it is closed, so that its rows and its
  // Close button are not covered by them.
  const bool behindTheSummary = ui.m_summary->IsUIParentVisible() && !ui.IsMonthTurnOpen();
  if (behindTheSummary) ui.MonthTurnBegins();
  // A copy: answering opens nothing now, but a question may post a notice.
  const std::list<IssueStack> notices = bundle.a_peopleM->m_issues;
  for (const IssueStack& issue : notices) {
    // ActOnRow acts as a click on the notice's row does; notices that fail the check are skipped.
    if (IsDecisionWaiting(bundle, issue)) ui.m_summary->ActOnRow(issue);
  }
  // The turn is ended only when this call began it, so a turn that was already open stays open.
  if (behindTheSummary) ui.MonthTurnEnds();
}
