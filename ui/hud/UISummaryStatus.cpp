// The status change block of the monthly summary: a member's portrait and a
// grid of the month's status point changes, each with the causes behind it.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

#include "core/MoneyText.h"
#include "core/OptionsData.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "people/BodyStack.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/hud/UISummary.h"

namespace {

constexpr float kStatusPortraitOffset = 16.25f;
constexpr float kStatusPortraitScale = 0.4f;
constexpr int kStatusNamePart = 89911;
constexpr float kStatusCellsX = 52.0f;
constexpr float kStatusCellsY = -16.25f;
constexpr float kStatusCellWidth = 130.0f;
constexpr float kStatusLineHeight = 32.5f;
constexpr float kStatusRaise = 65.0f;
constexpr float kStatusRowScale = 0.75f;
constexpr float kStatusTinyChange = 0.0001f;
constexpr float kStatusHarmfulRise = 0.1f;
constexpr float kStatusIconShare = 0.9f;

// A status picture of any size keeps within its line, so lines do not overlap.
// The fitted size becomes the cell's own scale: the hover zoom puts the back
// to that scale whenever the pointer moves off it, so a size set on the
// sprite alone would grow back to the picture's full size at the first move.
void FitStatusIcon(const std::shared_ptr<UIButton>& row, float height, float uiScale) {
  if (!row || !row->a_back || uiScale <= 0.0f) return;
  const float drawn = row->a_back->getContentSize().height * row->a_scale * uiScale;
  if (drawn > height && drawn > 0.0f) row->SetBackScale(row->a_scale * height / drawn, uiScale);
}

}  // namespace

float UISummary::YearlyChance(float points) {
  if (points <= 0.0f) return 0.0f;
  // A monthly chance above 1 is a certainty, not a chance past it: (1 - p)^12
  // of a p beyond 1 grows without bound and would read as thousands of percent.
  if (points >= 1.0f) return 1.0f;
  return 1.0f - std::pow(1.0f - points, 12.0f);
}

float UISummary::StatusBlockFactor(int listed) {
  if (listed <= 0) return 1.0f;
  // Whole lines of four, in floating point: each line past the first shrinks the block.
  const int extraLines = (listed - 1) / kChangesPerLine;
  return 5.0f / static_cast<float>(extraLines + 5);
}

std::string UISummary::StatusChangeText(int statusID, float change, float chanceChange, float consequence,
                                        std::string& tag) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const float disease = sheets ? sheets->GetAvailableData(ObjInfo(statusID)).GetStat("disease") : 0.0f;
  tag.clear();
  if (static_cast<int>(disease) > 0) {
    if (IsDebug()) return SignedNumberText(2, change * 100.0f, 2) + "%";
    tag = static_cast<float>(static_cast<int>(consequence)) * chanceChange > 0.0f ? "@BLUE@" : "@RED@";
    return SignedNumberText(2, chanceChange * 100.0f, 1) + "%";
  }
  tag = change > 0.0f ? "@BLUE@" : "@RED@";
  return SignedNumberText(1, change, 0);
}

std::vector<StatusChangeCell> UISummary::SelectStatusChanges(const IssueStack& issue, int filterMode) const {
  std::vector<StatusChangeCell> cells;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const PeopleM* people = m_infoGen.a_peopleM;
  if (!sheets || !people) return cells;
  const std::shared_ptr<Person> person = people->GetPerson(StatusPersonID(issue), false);
  if (!person) return cells;
  const std::map<int, float>& points = person->m_experience.m_potentialStatuses;
  for (const auto& [statusID, change] : issue.a_issueTotals) {
    const auto found = points.find(statusID);
    const float p = found == points.end() ? 0.0f : found->second;
    const float chanceChange = YearlyChance(p) - YearlyChance(p - change);
    const int consequence = static_cast<int>(sheets->GetAvailableData(ObjInfo(statusID)).GetStat("consequence"));
    if (filterMode == 1) {
      // Important: neutral statuses, and harmful ones whose yearly chance rose by ten points.
      if (consequence > 0) continue;
      if (consequence < 0 && chanceChange < kStatusHarmfulRise) continue;
    }
    if (std::fabs(change) < kStatusTinyChange && !IsDebug()) continue;
    StatusChangeCell cell;
    cell.a_statusID = statusID;
    cell.a_change = change;
    cell.a_chanceChange = chanceChange;
    cell.a_text = StatusChangeText(statusID, change, chanceChange, static_cast<float>(consequence), cell.a_colourTag);
    cells.push_back(cell);
  }
  return cells;
}

std::string UISummary::StatusChangeTip(const IssueStack& issue, int statusID) const {
  const auto causes = issue.a_issueTotalsByCause.find(statusID);
  return StatusChangeTip(statusID, causes == issue.a_issueTotalsByCause.end() ? nullptr : &causes->second);
}

std::string UISummary::StatusChangeTip(int statusID, const std::map<int, float>* causes) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return "";
  const XMLInfo status = sheets->GetAvailableData(ObjInfo(statusID));
  const bool healthOrHappiness = statusID == kHealthPoints || statusID == kHappinessPoints;
  std::string tip = healthOrHappiness ? sheets->Translate("healthHappinessPointsChangeTip", "CHANGETYPE", status.GetName())
                                      : sheets->Translate("statusPointsChangeTip", "STATUSTYPE", status.GetName());
  tip += "\n\n[" + sheets->Translate("changeCausesTitle") + "]\n";
  if (!causes) return tip;
  const int consequence = static_cast<int>(status.GetStat("consequence"));
  for (const auto& [causeID, amount] : *causes) {
    float value = std::atan(amount * (healthOrHappiness ? 0.01f : 100.0f)) * 5.0f;
    if (IsDebug()) value = amount;
    tip += PadTextToWidth(" " + sheets->GetAvailableData(ObjInfo(causeID)).GetName(),
                          SignSymbolsText(consequence, value)) +
           "\n";
  }
  return tip;
}

void UISummary::CreateStatusChangeBlock(const IssueStack& issue, engine::Vec2* cursor) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const PeopleM* people = m_infoGen.a_peopleM;
  const float s = UIScale();
  engine::Vec2 offset;
  const std::shared_ptr<Person> person = people ? people->GetPerson(StatusPersonID(issue), false) : nullptr;
  if (person && factory && sheets) {
    const engine::Vec2 portraitAt = *cursor + engine::Vec2(kStatusPortraitOffset, -kStatusPortraitOffset) * s;
    factory->CreateSprite(m_rowsLayout, false, 0, "UICharOutline", portraitAt);
    const PartSprites parts =
        ComposeCharacterSprite(person->m_charStack.m_bodyStack, *sheets, *factory, m_rowsLayout, false,
                               kStatusPortraitScale * s, person->m_charStack.a_ageMonths, portraitAt);
    const auto body = parts.find(kStatusNamePart);
    if (body != parts.end() && body->second) {
      factory->CreateTooltipListener(body->second, m_infoGen.a_ui, person->m_charStack.GetFullName());
    }
    const std::vector<StatusChangeCell> cells = SelectStatusChanges(issue, FilterMode());
    const float k = StatusBlockFactor(static_cast<int>(cells.size()));
    const float raise = (1.0f - k) * kStatusRaise * s;
    const float step = std::trunc(kStatusCellWidth * s);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const StatusChangeCell& cell = cells[i];
      const engine::Vec2 at = *cursor + engine::Vec2(kStatusCellsX * s, kStatusCellsY * s + raise) + offset;
      const std::string icon = sheets->GetAvailableData(ObjInfo(cell.a_statusID)).GetImage("icon");
      std::shared_ptr<UIButton> row =
          factory->CreateTextRow(m_rowsLayout, kStatusRowScale * k, 0, false, icon, cell.a_text, at, s);
      // A crowded block shrinks its cells, but their figures stay readable at any interface scale.
      row->a_label->setScale(std::max(kStatusRowScale * k * 0.5f * s, UIFactory::ReadableScale(*row->a_label)));
      FitStatusIcon(row, k * kStatusLineHeight * kStatusIconShare * s, s);
      m_statusCells.push_back(row);
      factory->SetColourFromTag(row->a_label, cell.a_colourTag);
      // The tip is made when hovered, from the cell's own copy of its causes.
      const auto found = issue.a_issueTotalsByCause.find(cell.a_statusID);
      std::optional<std::map<int, float>> causes;
      if (found != issue.a_issueTotalsByCause.end()) causes = found->second;
      factory->CreateTooltipListener(row->a_back, m_infoGen.a_ui,
                                     [this, statusID = cell.a_statusID, causes = std::move(causes)] {
                                       return StatusChangeTip(statusID, causes ? &*causes : nullptr);
                                     });
      if (i + 1 == cells.size()) break;
      offset.x += step;
      if (std::fabs(offset.x) >= kChangesPerLine * step) {
        offset.x = 0.0f;
        offset.y -= k * kStatusLineHeight * s;
      }
    }
  }
  // A block is at least one line high, at the interface's scale.
  const float height = std::min(offset.y, -kStatusLineHeight * s);
  cursor->y += 0.75f * height;
}
