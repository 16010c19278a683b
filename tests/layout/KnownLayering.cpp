// What the windows' layering makes: a window in front of another covers
// part of it where the two stand. Each is told by where it stands.
#include <cmath>
#include <string>

#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "tests/layout/KnownLayout.h"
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
       "the passion window opens at the middle of the screen's top, its frame over the row of shortcuts the "
       "member's panel hangs under its own frame",
       [](const Fault& fault, const Where& where) {
         return UnderTheFrameOf(fault, "UIPassion") && InTheMembersShortcuts(fault, where);
       }},
      {"covered", "UIDash",
       "the notice \"Paused for an answer\" stands at the top of the screen's middle, where a question opens in "
       "front of it: the question is what the player reads",
       [](const Fault& fault, const Where& where) {
         return UnderTheFrameOf(fault, "UIPopup") && IsThePausedNotice(fault, where);
       }},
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
       "a window opens where it is placed, in front of the windows opened before it: over the member's panel, "
       "the top bar's notes and the window it was opened from",
       [](const Fault& fault, const Where&) { return UnderTheFrameOf(fault, ""); }},
  };
  return known;
}

}  // namespace layout
