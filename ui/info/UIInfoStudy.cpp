// The boxes of education: a person's enrolment (when it completes, the
// months left, the progress read at every hover, the courses that follow)
// and a course on offer (its hours, length and price).
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "people/EduStack.h"
#include "platform/engine/Event.h"
#include "platform/engine/Sprite.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/tips/TipM.h"
#include "world/Counter.h"

namespace {

// The enrolment's progress icon: its text is read when it is hovered.
constexpr const char* kStudyProgressIcon = "UIIconSpeed";

}  // namespace

// Builds its rows itself, instead of through AddBoxIcons, so that the progress row, found by its
// icon name, can get a mouse-move listener. The listener holds the row, the person and the
// enrolment ID, so each hover asks the tip manager for fresh progress text.
void UIInfoBuilder::AddEnrolmentInfo(int personID, const EduStack& enrolment, engine::Node* parent,
                                     const engine::Vec2& anchor, engine::Vec2& cursor) const {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !parent) return;
  const engine::Vec2 position = anchor + GetBoxOffset();
  const int enrolmentID = enrolment.a_eduID;
  for (const InfoIcon& icon : GetEnrolmentIcons(enrolment)) {
    std::shared_ptr<UIButton> row =
        factory->CreateInfoRow(parent, m_infoGen.a_ui, cursor, icon.a_icon, position, icon.a_tip);
    if (icon.a_icon != kStudyProgressIcon) continue;
    const UIInfoBuilder* builder = this;
    factory->CreateButtonListener(0, row)->onMouseMove = [builder, row, personID,
                                                          enrolmentID](engine::EventMouse* event) {
      builder->ShowStudyProgressTip(row, personID, enrolmentID, event);
    };
  }
}

InfoIcons UIInfoBuilder::GetEnrolmentIcons(const EduStack& enrolment) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return {};
  const XMLInfo course = sheets->GetEduInfo(true, ObjInfo(enrolment.a_eduObjInfoID));
  const int months = course.GetInt("study", "months");
  InfoIcons icons;
  if (months > 0) {
    // Example: an enrolment in total month 30 on a 12-month course completes in month 42, and at
    // month 40 the row shows 2 months left. Without a counter, now is 0, so the months left equal
    // the completion month.
    const int completes = enrolment.a_eduEnrolMonth + months;
    const int now = m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0;
    // Past its end the months left are shown below 0, as they stand.
    icons.push_back({"UIIconWorkFullTime", LabelLine("completeOn", GetDateString(completes, false)) + "\n" +
                                               LabelLine("monthsRemaining", IntToString(completes - now)) + "\n"});
  }
  // Always added, with empty text: its tooltip is written on hover, not here.
  icons.push_back({kStudyProgressIcon, ""});
  // Courses that follow automatically, with groups expanded; if there are none, the icon is left
  // out.
  const std::vector<ObjInfo> following = sheets->GetObjInfoListWithGroups(course, 0, "study", "autoEnrol");
  if (!following.empty()) {
    icons.push_back({"UIIconEndingFlag", Text("autoEnrolTip") + "\n\n" +
                                             sheets->ObjInfoNamesText(following, false, 0, -1, 0, -1,
                                                                      Text("educationTitle"), " ", "", 1.0f)});
  }
  return icons;
}

// Attaches nothing unless the icon's back node is under the mouse; an empty progress text is
// dropped by AttachTip.
void UIInfoBuilder::ShowStudyProgressTip(const std::shared_ptr<UIButton>& icon, int personID, int enrolmentID,
                                         engine::EventMouse* event) const {
  if (icon && m_infoGen.a_tipM && IsHovered(icon->a_back, event))
    AttachTip(m_infoGen.a_tipM->GetStudyProgressTip(personID, enrolmentID));
}

void UIInfoBuilder::AddCourseInfo(const XMLInfo& course, engine::Node* parent, const engine::Vec2& anchor,
                                  engine::Vec2& cursor) const {
  AddBoxIcons(parent, anchor + GetBoxOffset(), cursor, GetCourseIcons(course));
}

// Gives up to two icons: the hours and length row when the minimum hours are above 0, and the
// price row when the study cost is above 0.
InfoIcons UIInfoBuilder::GetCourseIcons(const XMLInfo& course) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return {};
  InfoIcons icons;
  const int fewest = GetMaxStudyHours(course, false);
  // Only a negative "hours" leaves the row out: none at all means 120.
  if (fewest > 0) {
    icons.push_back(
        {"UIIconWorkFullTime",
         LabelLine("minimumHoursPerMonth", sheets->FormatDuration(fewest, false)) + "\n" +
             LabelLine("maximumHoursPerMonth", sheets->FormatDuration(GetMaxStudyHours(course, true), false)) + "\n" +
             LabelLine("totalMonths", IntToString(course.GetInt("study", "months"))) + "\n"});
  }
  // No economy manager counts as no cost, so the price row is left out.
  const long long cost = m_infoGen.a_economyM ? m_infoGen.a_economyM->GetStudyCost(course) : 0;
  if (cost > 0) {
    std::string tip = LabelLine("priceTitle", FormatMoney(cost));
    AddIndustryImpactText(course, tip, -1);
    AddCityPolicyText(course, tip, -1, {});
    icons.push_back({"UIIconExpense", tip});
  }
  return icons;
}
