#pragma once
// The builder of detail boxes, list rows and action buttons, and of the small
// texts (dates, years, work times) and sprite names every window writes the
// same way. It holds its copy of the bundle and nothing else: no state
// survives a call, and everything a row's handler needs is copied into it
// when the row is built.
//
// Detail boxes: a strip of small icons beside a row, each with a tooltip. A
// box starts at its anchor plus (55.25, -13) x the UI scale and moves the
// caller's cursor right by 1.05 icon widths for each icon, so the next box
// given the same cursor continues the strip.
//
// Rows: list items with the back at their left middle and the label to the
// right; a row whose action is not possible now is greyed (opacity below
// 255), and its click only repeats the first reason as an error note. Clicks
// take the frame's left click (UIFactory::IsLeftClick), hovers ask for the
// tooltip wrapped at 37 characters.
#include <list>
#include <memory>
#include <string>
#include <utility>

#include "actions/ActionFact.h"
#include "actions/ActionProblem.h"
#include "actions/AutoStack.h"
#include "actions/PlayerAction.h"
#include "platform/engine/Types.h"
#include "world/InfoGen.h"

namespace engine {
class EventListenerMouse;
class EventMouse;
class Node;
}  // namespace engine

class Person;
struct UIButton;
struct XMLInfo;

// What an action's detail box shows beyond its own icons.
struct ActionInfoOptions {
  bool a_rowFlag = false;          // carried for the list rows
  int a_rowMode = 0;               // carried for the list rows (0, 1 or 2)
  bool a_showRequirements = false; // the requirements sub-box is added
  int a_firmID = 0;                // the firm the action is shown for; 0 a person

  ActionInfoOptions() = default;
  ActionInfoOptions(bool rowFlag, int rowMode, bool showRequirements)
      : a_rowFlag(rowFlag), a_rowMode(rowMode), a_showRequirements(showRequirements) {}
};

class UIInfoBuilder {
 public:
  static constexpr int kLabelWidthUnits = 18;  // action rows fit their label into 270 pixels

  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }

  // ---- Dates, years, work times and sprite names ----
  // The calendar year of a month index (-1: now): "startMillenium" +
  // "startYear" + the years passed; the short form leaves out the millennium.
  std::string GetStartYear(int monthIndex, bool shortForm) const;
  // The year (July to June) a month index (-1: now) counts in for taxes.
  std::string GetFinancialYear(int monthIndex, bool unused = false) const;
  // The month's name (short names in the short form), a blank and its year;
  // -1 is the current month.
  std::string GetDateString(int monthIndex, bool shortForm) const;
  // Full time (1), part time (2) and casual (3) work; empty for any other kind.
  std::string GetWorkTimeTitle(int jobType) const;
  std::string GetWorkTimeTip(int jobType) const;
  std::string GetWorkTimeIcon(int jobType) const;
  // "UINum1" to "UINum4"; "UINumX" for any other number.
  std::string GetNumberSprite(int number) const;
  // How much the person wants a candidate with a priority: up (two, one),
  // down (one, two) or a cross; an exclamation mark when it cannot be done.
  std::string GetChangeArrowSprite(const AutoStack& candidate) const;

  // ---- Detail-box frame ----
  // Where every box starts: (55.25, -13) x the UI scale from its anchor.
  engine::Vec2 GetBoxOffset() const;
  // One icon of a box at anchor + offset + cursor; the cursor moves right.
  std::shared_ptr<UIButton> AddBoxIcon(engine::Node* parent, const engine::Vec2& anchor, engine::Vec2& cursor,
                                       const std::string& iconName, const std::string& tip) const;
  // A section's title button: the icon on "UIItemTitle" at position +
  // offset, with a hover tooltip; the offset moves right by 1.05 of the
  // button's drawn width. Returns the button's listener (the caller adds its
  // click) and the button.
  std::pair<engine::EventListenerMouse*, std::shared_ptr<UIButton>> CreateSectionTitle(engine::Node* parent,
                                                                                       const engine::Vec2& position,
                                                                                       engine::Vec2& offset,
                                                                                       const std::string& iconName,
                                                                                       const std::string& tip) const;
  // The detail line of an action under its row; nothing for a person that
  // does not exist.
  // TODO(ui/info): the action box's icons (experience, wares, spawns, money
  // and requirements) fill the strip.
  void AddActionInfo(int personID, int actionObjInfoID, engine::Node* parent, const engine::Vec2& anchor,
                     engine::Vec2& cursor, const ActionInfoOptions& options) const;

  // The work performance box of a choice row: the change of performance,
  // the new wage, the bonus and the job.
  // TODO(ui/info): its four lines.
  void AddWorkPerformanceInfo(engine::Node* /*parent*/, const engine::Vec2& /*position*/, float /*change*/,
                              long long /*newWage*/, long long /*bonus*/, int /*jobRecordID*/) const {}

  // ---- Action buttons and rows ----
  // The action that (section, key) of the source record names, checked for
  // the person; a default action (no type) with the reason "ERROR: Special
  // action missing for ..." when the record names none.
  PlayerAction ResolveSpecialAction(int personID, int siteID, const XMLInfo& source, int tagID, long long moneyCents,
                                    std::list<ActionProblem>* problems, int propertyID, int firmID,
                                    const std::string& actionType, const std::string& section,
                                    const std::string& key, ActionCheckOptions options) const;
  // A row that queues the special action for the selected person; null when
  // the record names no such action. The row position does not move.
  std::shared_ptr<UIButton> CreateActionButton(int personID, int siteID, const XMLInfo& source, int tagID,
                                               long long moneyCents, std::list<ActionProblem>* problems,
                                               engine::Node* parent, engine::Vec2* rowPosition,
                                               engine::Vec2* detailCursor, int propertyID, int firmID,
                                               const std::string& actionType, const std::string& section,
                                               const std::string& key, ActionCheckOptions options,
                                               const std::string& extraTip) const;
  // An action row of an automatic-play list: the row and, 325 to its right,
  // the priority control; the cursor moves down by the row.
  std::shared_ptr<UIButton> CreateActionRow(int candidateKind, int personID, int siteID, const XMLInfo& source,
                                            int tagID, long long moneyCents, std::list<ActionProblem>* problems,
                                            engine::Node* parent, engine::Vec2* cursor, const std::string& actionType,
                                            const std::string& section, const std::string& key,
                                            ActionCheckOptions options) const;
  // The row of an action: greyed with its reasons first in its tooltip when
  // there are any; a click queues the action for the selected person.
  std::shared_ptr<UIButton> CreateItemRow(const PlayerAction& action, engine::Node* parent, engine::Vec2* rowPosition,
                                          engine::Vec2* detailCursor, const std::string& name, const std::string& tip,
                                          const std::list<ActionProblem>& problems, ActionCheckOptions options) const;
  // The priority number (cycled by the left and right buttons) and the
  // desire arrow of a candidate; both null for a person that does not exist.
  std::pair<std::shared_ptr<UIButton>, std::shared_ptr<UIButton>> CreatePriorityRow(engine::Node* parent, int personID,
                                                                                   bool showWeight,
                                                                                   const engine::Vec2& position,
                                                                                   const AutoStack& candidate) const;
  // What a click on an action row does.
  void ClickActionRow(const std::shared_ptr<UIButton>& row, const PlayerAction& action,
                      const std::list<ActionProblem>& problems) const;
  // What a click on a priority number does: step -1 (left) or +1 (right).
  void ClickPriority(const std::shared_ptr<UIButton>& number, int personID, const AutoStack& candidate,
                     int step) const;
  // The number shown beside a priority: the sum of the last desire's terms,
  // or the weight of no priority (-1000).
  int GetPriorityWeightValue(int personID, const AutoStack& candidate) const;
  engine::Vec2 ShiftLeft(const engine::Vec2& position) const;
  engine::Vec2 ShiftRight(const engine::Vec2& position) const;

 private:
  float UIScale() const;
  // The same priority for every member offered the action at the site or at home.
  void SetHouseholdPriority(int priority, const AutoStack& candidate) const;
  void ShowThoughtsTip(engine::EventMouse* event, engine::Node* node, int personID, int autoStackID) const;

  InfoGen m_infoGen;
};
