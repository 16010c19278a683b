#pragma once
// A notice to the player about the household, a person, a firm, a site or a
// property: what happened during the month, shown in the end-of-month summary
// with its icon, and a click opens the tab it names. Filed with
// PeopleM::AddIssue; the month end empties the list.
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <map>
#include <string>

#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"

// Notice kinds chosen by their senders.
inline constexpr int kIssueRejectedMeetings = 1;
inline constexpr int kIssueBirth = 1;
inline constexpr int kIssuePersonNotice = 1;  // school, education and the death warning
inline constexpr int kIssueRedenomination = 1;
inline constexpr int kIssuePolicyVote = 1;  // a city policy enacted or repealed
inline constexpr int kIssuePersonMonth = 2;
inline constexpr int kIssueRaiseRequest = 3;
inline constexpr int kIssueEmployeeQuit = 4;
inline constexpr int kIssueStockListing = 5;  // a company newly listed on the stock market
inline constexpr int kIssueFirmNotice = 4;  // about one of the household's firms
inline constexpr int kIssueLeaseExpiring = 6;       // the household's rented home
inline constexpr int kIssueTaxTime = 8;             // the yearly income-tax settlement
inline constexpr int kIssuePropertySaleOffer = 9;   // a buyer for an owned property
inline constexpr int kIssueStatusEmerged = 12;
inline constexpr int kIssuePerformanceReview = 14;  // the person in a_issuePersonID, the job id in a_issuePropertyID
inline constexpr int kIssueFloorspace = 13;
inline constexpr int kIssueHouseholdItems = 13;  // the household's or a member's items
inline constexpr int kIssueTenantApplication = 20;
inline constexpr int kIssueTenantLeaseEnded = 22;
inline constexpr int kIssueNetWorth = 100;  // the month's net worth

struct IssueStack {
  IssueStack() = default;
  IssueStack(const IssueStack&) = default;
  IssueStack& operator=(const IssueStack&) = default;
  ~IssueStack() = default;

  // A notice with the four texts (already translated) and the site.
  static IssueStack Create(const std::string& description, const std::string& image, const std::string& tooltip,
                           const std::string& tab, int siteID) {
    IssueStack issue;
    issue.a_issueDescription = description;
    issue.a_issueImage = image;
    issue.a_issueTooltip = tooltip;
    issue.a_issueTabToOpen = tab;
    issue.a_issueSiteID = siteID;
    return issue;
  }

  std::string a_issueDescription;  // translated and filled
  std::string a_issueTooltip;
  std::string a_issueImage;  // icon sprite name
  int a_issueObjInfoID = 0;  // data record it is about
  int a_issueSiteID = 0;
  int a_issueFirmID = 0;
  int a_issuePersonID = -1;  // -1: none
  int a_issuePropertyID = 0;  // notices about a person or staff member carry its id here too
  int a_issueType = 0;
  std::string a_issueTabToOpen;
  int a_issueIntPos = -1;  // tile index, -1 none
  bool a_issueSuperImportant = false;
  // A person's month: its totals by stat, and by stat and cause.
  std::map<int, float> a_issueTotals;
  std::map<int, std::map<int, float>> a_issueTotalsByCause;

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    archive& make_nvp("a_issueDescription", a_issueDescription);
    archive& make_nvp("a_issueTooltip", a_issueTooltip);
    archive& make_nvp("a_issueImage", a_issueImage);
    archive& make_nvp("a_issueSiteID", a_issueSiteID);
    archive& make_nvp("a_issuePropertyID", a_issuePropertyID);
    archive& make_nvp("a_issueType", a_issueType);
    archive& make_nvp("a_issueTabToOpen", a_issueTabToOpen);
    archive& make_nvp("a_issueFirmID", a_issueFirmID);
    BindHeld(archive, "a_issueIntPos", a_issueIntPos, kTileRange);
    archive& make_nvp("a_issueObjInfoID", a_issueObjInfoID);
    BindHeldValues(archive, "a_issueValues", a_issueTotals, kFigureRange);
    archive& make_nvp("a_issueValueMaps", a_issueTotalsByCause);
    archive& make_nvp("a_issueSuperImportant", a_issueSuperImportant);
    if (patch >= kPatchPerson) archive& make_nvp("a_issuePersonID", a_issuePersonID);
  }

  static constexpr int kPatchPerson = 1;  // a_issuePersonID
  static constexpr int kPatch = kPatchPerson;
};
