// The builder's small texts and sprite names, and the frame every detail box
// shares.
#include "ui/info/UIInfoBuilder.h"

#include "core/CalendarText.h"
#include "core/GameTime.h"
#include "core/OptionsData.h"
#include "core/SmallFunctions.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Sprite.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "world/Counter.h"
#include "world/GameData.h"

namespace {

// Ten months fall between this shift and the month index, so month 0 counts in the first financial
// year (see GetFinancialYear).
constexpr int kFinancialYearShift = 6;  // a financial year ends with June
// A box's strip hangs under its row's label: past the row's 64-unit back and
// the label's gap, so its first icon stays clear of the row's button.
const engine::Vec2 kBoxOffset(69.0f, -13.0f);
// ShiftLeft and ShiftRight move a position by this many units times the UI scale.
constexpr float kRowShift = 32.5f;

// The translation keys of a work time's title and tip, and its sprite name.
struct WorkTime {
  const char* a_title;
  const char* a_tip;
  const char* a_icon;
};
// Ordered by job type: entry i serves job type i + 1.
constexpr WorkTime kWorkTimes[] = {{"fullTimeTitle", "fullTimeTip", "UIIconWorkFullTime"},
                                   {"partTimeTitle", "partTimeTip", "UIIconWorkPartTime"},
                                   {"casualTitle", "casualTip", "UIIconWorkCasual"}};

// Only job types 1 to 3 have an entry; any other gives null, so the work-time getters return an
// empty string.
const WorkTime* WorkTimeOf(int jobType) {
  return jobType >= 1 && jobType <= 3 ? &kWorkTimes[jobType - 1] : nullptr;
}

}  // namespace

// Without options data the scale is 1, so every scaled offset keeps its unscaled size.
float UIInfoBuilder::UIScale() const { return m_infoGen.a_optionsData ? m_infoGen.a_optionsData->a_uiScale : 1.0f; }

// ---- Dates and years ----

namespace {

// Without a counter the current month is month 0.
int CurrentMonthIndex(const InfoGen& infoGen) { return infoGen.a_counter ? infoGen.a_counter->GetTotalMonth() : 0; }

}  // namespace

// -1 stands for the current month; any other index is used as given.
std::string UIInfoBuilder::GetStartYear(int monthIndex, bool shortForm) const {
  if (monthIndex == -1) monthIndex = CurrentMonthIndex(m_infoGen);
  return IntToString(CalendarYearOf(m_infoGen.a_xmlSheets, monthIndex, shortForm));
}

std::string UIInfoBuilder::GetFinancialYear(int monthIndex, bool /*unused*/) const {
  if (monthIndex == -1) monthIndex = CurrentMonthIndex(m_infoGen);
  // Month 0 gives shifted 6 and (6 - 1) / kMonthsPerYear = 0 years passed, so the first calendar
  // year.
  const int shifted = monthIndex + kFinancialYearShift;
  // C++ division truncates toward zero, so for shifted from -10 to 0, (shifted - 1) /
  // kMonthsPerYear would give 0. The branch forces -1 for every shifted of 0 or below, so month
  // indexes of -6 and below count in the year before the first.
  const int yearsPassed = shifted > 0 ? (shifted - 1) / kMonthsPerYear : -1;
  // The year always comes from the long form; the second parameter has no effect.
  return IntToString(FirstCalendarYear(m_infoGen.a_xmlSheets, false) + yearsPassed);
}

std::string UIInfoBuilder::GetDateString(int monthIndex, bool shortForm) const {
  // -1 is the current month here as everywhere else: its month has a name.
  if (monthIndex == -1) monthIndex = CurrentMonthIndex(m_infoGen);
  return DateText(m_infoGen.a_xmlSheets, monthIndex, shortForm);
}

// ---- Work times and sprite names ----

std::string UIInfoBuilder::GetWorkTimeTitle(int jobType) const {
  const WorkTime* kind = WorkTimeOf(jobType);
  // Empty both for an unknown job type and when no sheets are set.
  return kind && m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate(kind->a_title) : "";
}

std::string UIInfoBuilder::GetWorkTimeTip(int jobType) const {
  const WorkTime* kind = WorkTimeOf(jobType);
  return kind && m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate(kind->a_tip) : "";
}

std::string UIInfoBuilder::GetWorkTimeIcon(int jobType) const {
  const WorkTime* kind = WorkTimeOf(jobType);
  // The sprite name needs no translation, so it does not depend on the sheets.
  return kind ? kind->a_icon : "";
}

std::string UIInfoBuilder::GetNumberSprite(int number) const {
  return number >= 1 && number <= 4 ? "UINum" + IntToString(number) : "UINumX";
}

std::string UIInfoBuilder::GetChangeArrowSprite(const AutoStack& candidate) const {
  // A recorded problem outranks every other check, even a priority of 0.
  if (!candidate.a_lastDesireProblemString.empty()) return "UIArrowExclamation";
  if (candidate.a_priority <= 0) return "UIArrowCross";
  const float desire = candidate.a_lastCalculatedDesire;
  // The comparisons are strict: a desire of exactly 50 gives "UIArrowUp", exactly 0 gives
  // "UIArrowDown", and -100 or less gives the cross.
  if (desire > 50.0f) return "UIArrowUp2";
  if (desire > 0.0f) return "UIArrowUp";
  if (desire > -50.0f) return "UIArrowDown";
  if (desire > -100.0f) return "UIArrowDown2";
  return "UIArrowCross";
}

// ---- The detail-box frame ----

engine::Vec2 UIInfoBuilder::GetBoxOffset() const { return kBoxOffset * UIScale(); }

std::shared_ptr<UIButton> UIInfoBuilder::AddBoxIcon(engine::Node* parent, const engine::Vec2& anchor,
                                                    engine::Vec2& cursor, const std::string& iconName,
                                                    const std::string& tip) const {
  UIFactory* factory = m_infoGen.a_uiFactory;
  // With no factory or parent, nothing is built and the caller gets null.
  if (!factory || !parent) return nullptr;
  // Only the anchor gets the box offset; the cursor goes by reference to CreateInfoRow.
  return factory->CreateInfoRow(parent, m_infoGen.a_ui, cursor, iconName, anchor + GetBoxOffset(), tip);
}

void UIInfoBuilder::AddBoxIcons(engine::Node* parent, const engine::Vec2& position, engine::Vec2& cursor,
                                const InfoIcons& icons) const {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !parent) return;
  // Unlike AddBoxIcon, the position is used without GetBoxOffset. Every icon shares one cursor, so
  // the icons follow the list's order.
  for (const InfoIcon& icon : icons)
    factory->CreateInfoRow(parent, m_infoGen.a_ui, cursor, icon.a_icon, position, icon.a_tip);
}

// ---- Helpers of every box ----

std::string UIInfoBuilder::Text(const std::string& key, const std::string& placeholder,
                                const std::string& value) const {
  // Without sheets every text is empty.
  return m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate(key, placeholder, value) : "";
}

std::vector<ObjInfo> UIInfoBuilder::CachedList(const XMLInfo& record, const std::string& section,
                                               const std::string& key) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return {};
  std::vector<ObjInfo> list = sheets->GetCachedObjInfoList(record.GetObjInfoID(), section, key);
  // An empty cached list also falls back to the record's own lists, built with their groups.
  if (list.empty()) list = sheets->GetObjInfoListWithGroups(record, 0, section, key);
  return list;
}

std::string UIInfoBuilder::FormatMoney(long long cents, bool abbreviate) const {
  // Without game data the sum is the bare number of cents, unformatted.
  return m_infoGen.a_gameData ? m_infoGen.a_gameData->FormatMoney(cents, true, abbreviate) : LongLongToString(cents);
}

std::string UIInfoBuilder::LabelLine(const std::string& key, const std::string& value) const {
  return PadTextToWidth(Text(key), value);
}

long long UIInfoBuilder::EstimateCents(long long cents) {
  // The cents pass through a double and are cut to two significant digits.
  return static_cast<long long>(TruncateToSignificantDigits(2, static_cast<double>(cents)));
}

std::string UIInfoBuilder::RecordImage(const XMLInfo& record) const {
  // The picture comes from the record's "icon" entry.
  return ActionFact::RegistryImageName(record, "icon");
}

std::pair<engine::EventListenerMouse*, std::shared_ptr<UIButton>> UIInfoBuilder::CreateSectionTitle(
    engine::Node* parent, const engine::Vec2& position, engine::Vec2& offset, const std::string& iconName,
    const std::string& tip) const {
  UIFactory* factory = m_infoGen.a_uiFactory;
  // Both members are null when nothing can be built.
  if (!factory || !parent) return {nullptr, nullptr};
  std::shared_ptr<UIButton> button = factory->CreateButton(parent, 0, true, false, true, false, UIFactory::kButtonHover,
                                                           "UIItemTitle", iconName, "", position + offset);
  // The button is scaled before the layout cursor advances, so the advance can work from the
  // scaled button.
  button->SetBackScale(kSectionTitleScale, UIScale());
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, button);
  // Only the hover is wired here. The click is left to the caller through the returned listener.
  factory->SetHoverTooltip(listener, button->a_back, m_infoGen.a_ui, tip);
  factory->AdvanceLayoutCursor(offset, button, true, true);
  return {listener, button};
}

engine::Vec2 UIInfoBuilder::ShiftLeft(const engine::Vec2& position) const {
  // At a UI scale of 2 the shift is 65 units.
  return position - engine::Vec2(kRowShift * UIScale(), 0.0f);
}

engine::Vec2 UIInfoBuilder::ShiftRight(const engine::Vec2& position) const {
  return position + engine::Vec2(kRowShift * UIScale(), 0.0f);
}
