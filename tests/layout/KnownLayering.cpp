// What the windows' layering makes: a window in front of another covers
// part of it where the two stand. Each is told by what brought the window
// in front (the order the windows came forward in, or a question kept in
// front) and where it stands; a question or the notice of a question
// covered is never excused by the order alone, and a lesson only by a
// window that came forward after it, where its place puts it.
#include <cmath>
#include <string>

#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "tests/layout/KnownLayout.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIParent.h"
#include "ui/framework/UIButton.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UITutorial.h"
#include "ui/panels/UIPaction.h"

namespace layout {

namespace {

constexpr const char* kUnderAFrame = "under its frame of another window (";
constexpr const char* kDisableWarning =
    "the warning that a second click of Disable switches the lessons off pops out beside the checklist, at "
    "(-260, -195) units from its top: over the left ends of its rows and the frame's edge, in front";

bool UnderTheFrameOf(const Fault& fault, const std::string& window) {
  return fault.detail.rfind(kUnderAFrame, 0) == 0 &&
         (window.empty() || fault.detail.find("(" + window + ")") != std::string::npos);
}

// The part lies in the member's row of shortcuts, hung under the panel's frame.
bool InTheMembersShortcuts(const Fault& fault, const Where& where) {
  const auto* member = dynamic_cast<const UIPaction*>(where.window);
  if (!member || !member->GetShortcutLayout() || !member->GetBackground()) return false;
  const engine::Rect frame = ScreenRect(member->GetBackground());
  return fault.at.getMaxY() <= frame.getMinY() + 1.0f;
}

// The part is the dashboard's notice that the clock waits for an answer.
bool IsThePausedNotice(const Fault& fault, const Where& where) {
  const auto* dash = dynamic_cast<const UIDash*>(where.window);
  const engine::Node* notice = dash ? dash->GetForcePausedLabel() : nullptr;
  if (!notice) return false;
  const engine::Rect box = ScreenRect(notice);
  return std::fabs(box.getMidX() - fault.at.getMidX()) <= 1.0f && std::fabs(box.getMidY() - fault.at.getMidY()) <= 1.0f;
}

// What the player must answer or read: a part of a question or a lesson, or
// the notice that the clock waits for an answer. Stacking never excuses
// covering it.
bool OfAQuestion(const Fault& fault, const Where& where) {
  return (where.ui && where.window && where.ui->IsQuestion(*where.window)) ||
         (where.window && UI::IsLesson(*where.window)) || IsThePausedNotice(fault, where);
}

// The window in front came forward after the one it covers (the player
// opened or pressed it last) and stands where its place puts it.
bool CameForwardAfter(const Fault& fault, const Where& where) {
  if (!where.over || !where.window || OfAQuestion(fault, where)) return false;
  return where.over->GetForwardOrder() > where.window->GetForwardOrder() && !where.over->IsMovedByPlayer();
}

// A question showing stays in front of the windows opened after it.
bool KeptInFrontAsAQuestion(const Fault& fault, const Where& where) {
  if (!where.ui || !where.over || !where.window || OfAQuestion(fault, where)) return false;
  return where.ui->IsQuestion(*where.over) && where.window->GetForwardOrder() > where.over->GetForwardOrder();
}

// A lesson asks nothing: a window the player opens or presses after it
// comes in front of it, where its place puts it, as in front of any window.
bool ALessonUnderAWindowThatCameForwardAfterIt(const Fault& fault, const Where& where) {
  if (!where.over || !where.window || !UI::IsLesson(*where.window) || IsThePausedNotice(fault, where)) return false;
  if (where.ui && where.ui->IsQuestion(*where.window)) return false;
  return where.over->GetForwardOrder() > where.window->GetForwardOrder() && !where.over->IsMovedByPlayer();
}

// The paused notice, under a question that stands in front of it.
bool IsThePausedNoticeUnderItsQuestion(const Fault& fault, const Where& where) {
  return IsThePausedNotice(fault, where) && where.ui && where.over && where.ui->IsQuestion(*where.over);
}

// The paused notice, under a window the player opened after the dashboard
// while a question waits: the question stands in front of every window.
bool IsThePausedNoticeUnderALaterWindow(const Fault& fault, const Where& where) {
  if (!IsThePausedNotice(fault, where) || !where.ui || !where.over || !where.window) return false;
  return where.ui->IsModalWindowOpen() && where.over->GetForwardOrder() > where.window->GetForwardOrder();
}

// The checklist's warning that Disable switches the lessons off for good,
// shown where it pops out: (-260, -195) units from the checklist's top.
const engine::Node* DisableWarning(const UIParent* window) {
  const auto* tutorial = dynamic_cast<const UITutorial*>(window);
  const std::shared_ptr<UIButton>& tip = tutorial ? tutorial->GetDisableTip() : nullptr;
  return tip && tip->a_back && IsShown(tip->a_back) ? tip->a_back : nullptr;
}

bool Holds(const engine::Rect& outer, const engine::Rect& inner) {
  return inner.getMinX() >= outer.getMinX() - 1.0f && inner.getMaxX() <= outer.getMaxX() + 1.0f &&
         inner.getMinY() >= outer.getMinY() - 1.0f && inner.getMaxY() <= outer.getMaxY() + 1.0f;
}

// One of the fault's two boxes is the warning, or a text on it.
bool OnTheDisableWarning(const Fault& fault, const Where& where) {
  const engine::Node* warning = DisableWarning(where.window);
  if (!warning) return false;
  const engine::Rect box = ScreenRect(warning);
  if (Holds(box, fault.at) || Holds(box, fault.other)) return true;
  // A fault told without its boxes names the warning's back or its text.
  const auto* tutorial = dynamic_cast<const UITutorial*>(where.window);
  const engine::Label* text = tutorial->GetDisableTip()->a_label;
  const std::string line = text ? text->getString().substr(0, text->getString().find('\n')) : std::string();
  return fault.node == warning->getName() || (!line.empty() && fault.node.find(line) != std::string::npos);
}

}  // namespace

const std::vector<Known>& KnownLayering() {
  static const std::vector<Known> known = {
      {"covered", "UIPaction",
       "the passion window opens at (0.15 w, 0.5 h) of the screen, its frame over the row of shortcuts the "
       "member's panel hangs under its own frame",
       [](const Fault& fault, const Where& where) {
         return UnderTheFrameOf(fault, "UIPassion") && InTheMembersShortcuts(fault, where);
       }},
      {"covered", "UIDash",
       "the notice \"Paused for an answer\" stands at (0.5 w, 0.2 h), in the screen's lower fifth, where the "
       "question it tells of stands in front of it: the question is what the player reads",
       IsThePausedNoticeUnderItsQuestion},
      {"covered", "UIDash",
       "the notice \"Paused for an answer\" stands at (0.5 w, 0.2 h) on the dashboard, the game's first window: "
       "a window opened after it over the screen's lower fifth covers it, while the question it tells of stands in "
       "front of every window",
       IsThePausedNoticeUnderALaterWindow},
      {"control over text", "UITutorial", kDisableWarning, OnTheDisableWarning},
      {"control on control", "UITutorial", kDisableWarning, OnTheDisableWarning},
      {"over another frame", "UITutorial", kDisableWarning, OnTheDisableWarning},
      {"covered", "UIDash",
       "the checklist's warning that Disable switches the lessons off pops out at the screen's lower right, over "
       "the right end of the notice \"Paused for an answer\"",
       [](const Fault& fault, const Where& where) {
         return fault.detail.find("(UITutorial)") != std::string::npos && IsThePausedNotice(fault, where);
       }},
      {"covered", "",
       "a window the player opens, or presses, comes in front of the windows opened before it, where its place "
       "puts it: the window it covers was opened before it",
       CameForwardAfter},
      {"covered", "",
       "a question stays in front of the windows opened after it until it is answered: the window it covers was "
       "opened after it",
       KeptInFrontAsAQuestion},
      {"covered", "UIPopup",
       "a lesson asks nothing and stays where it opened: a window the player opens, or presses, after it comes in "
       "front of it, where its place puts it, as in front of any window opened before it",
       ALessonUnderAWindowThatCameForwardAfterIt},
  };
  return known;
}

}  // namespace layout
