#include "ui/popups/PopupPlacement.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "scene/MyCam.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UITooltip.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UITopDash.h"
#include "ui/hud/UITutorial.h"
#include "ui/panels/UIPaction.h"
#include "ui/popups/UIPopup.h"

namespace {

// The answer buttons stand on the backdrop's bottom edge and a stage's end
// button on its top edge, half outside it.
constexpr float kButtonOutside = 24.0f;
constexpr float kPopupGap = 6.0f;
constexpr float kTopBarHeight = 100.0f;
// The places tried lie this far apart, and flush beside everything in the way.
constexpr float kSearchStep = 16.0f;

struct PopupBox {
  float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
  bool Overlaps(const PopupBox& other) const {
    return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
  }
  PopupBox Moved(const engine::Vec2& by) const { return PopupBox{left + by.x, right + by.x, bottom + by.y, top + by.y}; }
  PopupBox Grown(float by) const { return PopupBox{left - by, right + by, bottom - by, top + by}; }
  PopupBox Stretched(float by) const { return PopupBox{left, right, bottom - by, top + by}; }
  float Width() const { return right - left; }
  float Height() const { return top - bottom; }
  engine::Vec2 Centre() const { return engine::Vec2((left + right) * 0.5f, (bottom + top) * 0.5f); }
};

float UIScaleOf(UI& ui) { return ui.GetInfoGen().a_uiFactory ? ui.GetInfoGen().a_uiFactory->GetUIScale() : 1.0f; }

// A node's box on the screen.
PopupBox BoxOfNode(const engine::Node* node) {
  const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2());
  const engine::Vec2 high =
      node->convertToWorldSpace(engine::Vec2(node->getContentSize().width, node->getContentSize().height));
  return PopupBox{std::min(low.x, high.x), std::max(low.x, high.x), std::min(low.y, high.y), std::max(low.y, high.y)};
}

// The popup as drawn: its frame and the buttons on its edges. A popup
// placed before its buttons are added counts them where they will stand:
// the answers on the bottom edge, a stage's end button on the top edge.
PopupBox BoxOfPopup(const UIPopup& popup, float scale) {
  const engine::Node* back = popup.GetBackground();
  if (!back) return PopupBox{};
  PopupBox box = BoxOfNode(back);
  const engine::Node* buttons = popup.GetButtonLayout();
  if (!buttons || buttons->getChildren().empty()) return box.Stretched(kButtonOutside * scale);
  for (const engine::Node* button : buttons->getChildren()) {
    if (!button->isVisible()) continue;
    const PopupBox edge = BoxOfNode(button);
    box = PopupBox{std::min(box.left, edge.left), std::max(box.right, edge.right), std::min(box.bottom, edge.bottom),
                   std::max(box.top, edge.top)};
  }
  return box;
}

// A highlight where it comes to rest once its opening zoom has run: at its
// own size on the screen, or at the map's zoom over a place on the map.
std::optional<PopupBox> BoxOfHighlight(UI& ui, const engine::Node* sprite) {
  if (!sprite || !sprite->getParent()) return std::nullopt;
  const MyCam* camera = ui.GetInfoGen().a_myCam;
  const bool onMap = sprite->getCameraMask() != 1;
  const float zoom = camera && camera->GetZoom() > 0.0f ? camera->GetZoom() : 1.0f;
  const engine::Size size = sprite->getContentSize() * (onMap ? zoom : 1.0f);
  const engine::Vec2 anchor = sprite->getAnchorPoint();
  engine::Vec2 at = sprite->getParent()->convertToWorldSpace(sprite->getPosition()) -
                    engine::Vec2(size.width * anchor.x, size.height * anchor.y);
  engine::Size shown = size;
  if (onMap && camera) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    at = (at - camera->GetPosition()) / zoom + engine::Vec2(window.width / 2.0f, window.height / 2.0f);
    shown = engine::Size(size.width / zoom, size.height / zoom);
  }
  return PopupBox{at.x, at.x + shown.width, at.y, at.y + shown.height};
}

// What stands on the screen around a popup, by how firmly it keeps clear of it.
struct Surroundings {
  std::vector<PopupBox> questions;   // the other popups that show, lessons apart
  std::vector<PopupBox> lessons;     // the other lessons that show
  std::vector<PopupBox> panels;      // the members' action panels
  std::vector<PopupBox> highlights;  // what the tutorial's steps point at
  std::vector<PopupBox> windows;     // the open windows, the checklist apart
  std::vector<PopupBox> checklist;   // the tutorial's checklist
  // For a lesson: the open windows that came forward after it (the player
  // opened or pressed them last), which stand in front of it.
  std::vector<PopupBox> windowsInFront;
  std::optional<PopupBox> ownTarget;  // what the popup's own step points at
};

bool IsLesson(const UIPopup& popup) { return popup.m_questID != 0; }

// A window the player opened and a lesson explains: not a bar, the tip, a
// popup or a member's panel.
bool IsOpenWindow(UI& ui, UIParent* window) {
  if (!window || !window->IsUIParentVisible() || !window->GetRoot() || !window->GetBackground()) return false;
  if (window == ui.m_dash || window == ui.m_topDash || window == ui.m_tooltip) return false;
  return !dynamic_cast<UIPopup*>(window) && !dynamic_cast<UIPaction*>(window);
}

Surroundings Survey(UI& ui, const UIPopup& popup) {
  Surroundings around;
  for (const auto& [key, other] : ui.GetPopups()) {
    if (other.get() == &popup || !other->IsShowing()) continue;
    (IsLesson(*other) ? around.lessons : around.questions).push_back(BoxOfPopup(*other, UIScaleOf(ui)));
  }
  // The members' action panels stand at the screen's edge and are rebuilt
  // in front of everything: a popup under one could not be answered.
  if (ui.m_dash) {
    for (const UIPaction* paction : ui.m_dash->GetPactions()) {
      if (!paction || !paction->IsUIParentVisible() || !paction->GetBackground()) continue;
      around.panels.push_back(BoxOfNode(paction->GetBackground()));
      // Its quick sites and purchases hang below its frame.
      for (const auto* buttons : {&paction->GetQuickSiteButtons(), &paction->GetQuickBuyButtons()}) {
        for (const auto& [id, button] : *buttons) {
          if (button && button->a_back && button->a_back->isVisible()) around.panels.push_back(BoxOfNode(button->a_back));
        }
      }
    }
    // The top bar's note, hanging below it, is read too.
    if (ui.m_topDash && ui.m_topDash->IsUIParentVisible() && ui.m_topDash->GetSlideOut() &&
        ui.m_topDash->GetSlideOut()->isVisible()) {
      around.panels.push_back(BoxOfNode(ui.m_topDash->GetSlideOut()));
    }
    for (const auto& [questID, sprite] : ui.m_dash->GetHighlightSprites().Nodes()) {
      const std::optional<PopupBox> box = BoxOfHighlight(ui, sprite);
      if (!box) continue;
      around.highlights.push_back(*box);
      if (questID == popup.m_questID) around.ownTarget = box;
    }
  }
  for (UIParent* window : ui.AllWindows()) {
    if (!IsOpenWindow(ui, window)) continue;
    const PopupBox box = BoxOfNode(window->GetBackground());
    (window == ui.m_tutorial ? around.checklist : around.windows).push_back(box);
    if (IsLesson(popup) && window->GetForwardOrder() > popup.GetForwardOrder()) around.windowsInFront.push_back(box);
  }
  return around;
}

// What takes a click in the open windows: the pictures whose own mouse
// listener acts on a release (buttons, the backs of rows), the windows'
// frames apart. Looked for only when a lesson has to stand over a window.
std::vector<PopupBox> ControlsOfWindows(UI& ui) {
  std::vector<const UIParent*> windows;
  for (UIParent* window : ui.AllWindows()) {
    if (IsOpenWindow(ui, window)) windows.push_back(window);
  }
  std::vector<PopupBox> controls;
  if (windows.empty()) return controls;
  const engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  for (const engine::EventListener* listener : dispatcher->listenersInOrder(engine::Event::Type::MOUSE)) {
    const auto* mouse = dynamic_cast<const engine::EventListenerMouse*>(listener);
    const engine::Node* node = mouse && mouse->onMouseUp ? mouse->getSceneGraphNode() : nullptr;
    if (!node) continue;
    // Shown, under an open window's root, and not the window's own frame.
    const engine::Node* at = node;
    while (at && at->isVisible() &&
           std::none_of(windows.begin(), windows.end(), [at](const UIParent* w) { return w->GetRoot() == at; })) {
      at = at->getParent();
    }
    if (!at || !at->isVisible()) continue;
    if (std::any_of(windows.begin(), windows.end(), [node](const UIParent* w) { return w->GetBackground() == node; })) {
      continue;
    }
    controls.push_back(BoxOfNode(node));
  }
  return controls;
}

using BoxLists = std::vector<const std::vector<PopupBox>*>;

// What a popup never covers: another popup, a member's panel, a highlighted target.
BoxLists FirmTier(const Surroundings& around) {
  return {&around.questions, &around.lessons, &around.panels, &around.highlights};
}

// The kinds of things a popup keeps clear of, from its first choice of
// place to its last: a lesson never covers another popup, a member's panel
// or a highlighted target, covers a window only when nothing else is left,
// and never moves under a window that stands in front of it (it would go
// out of sight); a question of the rules covers a window, then a lesson
// (which makes way), then a highlight, before it waits.
std::vector<BoxLists> Tiers(const Surroundings& around, bool lesson) {
  const BoxLists firm = FirmTier(around);
  BoxLists clearOfWindows = firm;
  clearOfWindows.push_back(&around.windows);
  BoxLists clearOfAll = clearOfWindows;
  clearOfAll.push_back(&around.checklist);
  if (lesson) {
    BoxLists overWindowsBehind = firm;
    overWindowsBehind.push_back(&around.windowsInFront);
    return {clearOfAll, clearOfWindows, overWindowsBehind};
  }
  return {clearOfAll, firm, {&around.questions, &around.panels, &around.highlights}, {&around.questions, &around.panels}};
}

struct Limits {
  float width = 0.0f;
  float floor = 0.0f;
  float ceiling = 0.0f;
};

bool IsClear(const PopupBox& box, const BoxLists& avoid, float gap) {
  for (const std::vector<PopupBox>* boxes : avoid) {
    for (const PopupBox& other : *boxes) {
      if (box.Overlaps(other.Grown(gap))) return false;
    }
  }
  return true;
}

// Candidate edges along one axis: a regular step, the ends, the wanted and
// the current place, and flush beside each box in the way.
std::vector<float> Starts(float lowest, float highest, float size, float current, float wanted, const BoxLists& avoid,
                          bool horizontal, float gap, const std::vector<PopupBox>* noEdges) {
  std::vector<float> starts;
  // No room along this axis: the middle, the ends overlapping alike.
  if (highest < lowest) return {(lowest + highest) * 0.5f};
  for (float at = lowest; at < highest; at += kSearchStep) starts.push_back(at);
  starts.push_back(highest);
  starts.push_back(current);
  starts.push_back(wanted);
  for (const std::vector<PopupBox>* boxes : avoid) {
    // The windows' many controls are looked past on the regular step alone.
    if (boxes == noEdges) continue;
    for (const PopupBox& other : *boxes) {
      starts.push_back((horizontal ? other.right : other.top) + gap);
      starts.push_back((horizontal ? other.left : other.bottom) - gap - size);
    }
  }
  std::vector<float> kept;
  for (float at : starts) {
    if (at >= lowest - 0.01f && at <= highest + 0.01f) kept.push_back(std::clamp(at, lowest, highest));
  }
  return kept;
}

// The move to the free place whose middle lies nearest the wanted point;
// none when every place is taken.
std::optional<engine::Vec2> NearestFreePlace(const PopupBox& mine, const engine::Vec2& wanted, const Limits& limits,
                                             const BoxLists& avoid, float gap,
                                             const std::vector<PopupBox>* noEdges = nullptr) {
  const float width = mine.Width();
  const float height = mine.Height();
  const std::vector<float> lefts = Starts(0.0f, limits.width - width, width, mine.left, wanted.x - width * 0.5f,
                                          avoid, true, gap, noEdges);
  const std::vector<float> bottoms = Starts(limits.floor, limits.ceiling - height, height, mine.bottom,
                                            wanted.y - height * 0.5f, avoid, false, gap, noEdges);
  std::optional<engine::Vec2> best;
  float bestDistance = 0.0f;
  for (float left : lefts) {
    for (float bottom : bottoms) {
      const PopupBox box{left, left + width, bottom, bottom + height};
      const engine::Vec2 centre = box.Centre();
      const float distance = (centre.x - wanted.x) * (centre.x - wanted.x) + (centre.y - wanted.y) * (centre.y - wanted.y);
      if (best && distance >= bestDistance) continue;
      if (!IsClear(box, avoid, gap)) continue;
      best = engine::Vec2(left - mine.left, bottom - mine.bottom);
      bestDistance = distance;
    }
  }
  return best;
}

// Whole in the window, above the popup's bottom margin and below the top bar
// (whose launchers and note stay in reach).
Limits LimitsFor(UI& ui, const UIPopup& popup, float scale) {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  float ceiling = window.height - kTopBarHeight * scale;
  if (ui.m_topDash && ui.m_topDash->IsUIParentVisible() && ui.m_topDash->GetBackground()) {
    ceiling = std::min(ceiling, BoxOfNode(ui.m_topDash->GetBackground()).bottom);
  }
  return Limits{window.width, popup.BottomMargin(), ceiling};
}

bool CoversAny(const PopupBox& box, const BoxLists& avoid) { return !IsClear(box, avoid, 0.0f); }

}  // namespace

bool PlacePopupApart(UI& ui, UIPopup& popup) {
  engine::Node* root = popup.GetRoot();
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  if (!root || !popup.GetBackground() || window.width <= 0.0f || window.height <= 0.0f) return true;
  const float scale = UIScaleOf(ui);
  const PopupBox mine = BoxOfPopup(popup, UIScaleOf(ui));
  const Surroundings around = Survey(ui, popup);
  // A lesson stands beside what it points at; any other popup near its own place.
  const engine::Vec2 wanted = around.ownTarget ? around.ownTarget->Centre() : mine.Centre();
  const Limits limits = LimitsFor(ui, popup, scale);
  std::vector<BoxLists> tiers = Tiers(around, IsLesson(popup));
  // A lesson with no room beside the windows stands over one where it
  // covers none of their controls, before it covers what the player clicks.
  std::vector<PopupBox> controls;
  if (IsLesson(popup) && !around.windows.empty()) {
    BoxLists clearOfControls = tiers.back();
    clearOfControls.push_back(&controls);
    tiers.insert(tiers.end() - 1, clearOfControls);
  }
  bool controlsFound = false;
  for (const BoxLists& avoid : tiers) {
    const bool avoidsControls = std::find(avoid.begin(), avoid.end(), &controls) != avoid.end();
    if (avoidsControls && !controlsFound) {
      controls = ControlsOfWindows(ui);
      controlsFound = true;
    }
    const std::optional<engine::Vec2> move = NearestFreePlace(mine, wanted, limits, avoid, kPopupGap * scale, &controls);
    if (!move) continue;
    root->setPosition(root->getPosition() + *move);
    return true;
  }
  return false;
}

float SurroundingsSignature(UI& ui, const UIPopup& popup) {
  const Surroundings around = Survey(ui, popup);
  float signature = 0.0f;
  const auto add = [&signature](const PopupBox& box) {
    signature = signature * 1.0001f + box.left + 3.0f * box.right + 7.0f * box.bottom + 11.0f * box.top + 13.0f;
  };
  add(BoxOfPopup(popup, UIScaleOf(ui)));
  const std::vector<BoxLists> tiers = Tiers(around, IsLesson(popup));
  for (const std::vector<PopupBox>* boxes : tiers.front()) {
    for (const PopupBox& box : *boxes) add(box);
  }
  return signature;
}

bool LessonStandsInTheWay(UI& ui, const UIPopup& lesson) {
  const Surroundings around = Survey(ui, lesson);
  return CoversAny(BoxOfPopup(lesson, UIScaleOf(ui)), Tiers(around, true).front());
}

bool LessonOnlyOverWindows(UI& ui, const UIPopup& lesson) {
  const Surroundings around = Survey(ui, lesson);
  return !CoversAny(BoxOfPopup(lesson, UIScaleOf(ui)), FirmTier(around));
}

bool QuestionStandsOnAnother(UI& ui, const UIPopup& question) {
  const Surroundings around = Survey(ui, question);
  return CoversAny(BoxOfPopup(question, UIScaleOf(ui)), Tiers(around, false).back());
}
