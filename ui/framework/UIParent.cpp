/*
 * Base of the game's windows: a root layout under the UI, holding a background frame, a close
 * button and a foot row of buttons. FitFrame measures the rows, leaving out the background, the
 * foot buttons and the parts kept apart, and counting pager arrows at their resting size. It adds
 * the foot row's strip, holds the frame steady while the player pages, and then resizes the
 * background, centres the foot row under it and keeps the window on screen under the top bar.
 * Showing and hiding go through SetVisible, which notes the frame of each hide, forgets the paging
 * hold and takes the other windows' fade on opening. Many calls return early until CreateLayout
 * has made the root.
 */
#include "ui/framework/UIParent.h"

#include <algorithm>
#include <cmath>

#include "core/DebugLog.h"
#include "core/OptionsData.h"
#include "core/XMLSheets.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/FrameFit.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIScroll.h"
#include "ui/hud/UITopDash.h"
#include "scene/InputM.h"

namespace {

constexpr float kWindowFadeSeconds = 0.3f;
// The space left under the cursor before the background ends, at UI scale 1; FitBackgroundToCursor
// scales it.
constexpr double kBackgroundMargin = 32.5;
constexpr float kDragEdgeBand = 0.05f;  // a drag toward a window edge stops this close to it
// A fitted frame's margin around its content, and the gap above its foot row
// and between its buttons, at UI scale 1.
constexpr float kFrameMargin = 24.0f;
constexpr float kFootGap = 12.0f;
// A frame larger than its content by up to this much on a side keeps its size.
constexpr float kFrameSlack = 12.0f;
// The drag anchor holds this while no drag is under way, and OnDragMove does nothing then.
const engine::Vec2 kNoDrag(-1.0f, -1.0f);

}  // namespace

UIParent::~UIParent() = default;

// Without options data the scale is 1.
float UIParent::UIScale() const { return m_infoGen.a_optionsData ? m_infoGen.a_optionsData->a_uiScale : 1.0f; }

// Without the UI every window gets order 1.
int UIParent::NextPanelOrder() const { return m_infoGen.a_ui ? m_infoGen.a_ui->NextPanelOrder() : 1; }

// The root takes the next panel order to stand above the other panels. The forward order is
// recorded, and the UI is handed this window to keep its questions in front of it.
void UIParent::ComeForward() {
  if (!m_root) return;
  m_root->setLocalZOrder(NextPanelOrder());
  if (UI* ui = m_infoGen.a_ui) {
    m_forwardOrder = ui->NextForwardOrder();
    ui->KeepQuestionsInFront(*this);
  }
}

// ---- The protocol ----

void UIParent::CreateLayout() {
  // The root goes under the UI at z order 0 and starts hidden. Cascading opacity lets a fade run
  // on the root reach all of its children.
  m_root = engine::ui::Layout::create();
  if (m_infoGen.a_ui) m_infoGen.a_ui->addChild(m_root, 0);
  SetVisible(false);
  m_root->setCascadeOpacityEnabled(true);
}

void UIParent::Update() {
  // Run on each update: a pending close hides the window only once its root runs no actions, so a
  // fade still under way is seen to its end.
  if (m_isClosePending && m_root && m_root->getNumberOfRunningActions() == 0) {
    SetVisible(false);
    m_isClosePending = false;
  }
}

// The argument is ignored. Any drag under way is dropped with the content.
void UIParent::CloseUIParent(int /*unused*/) {
  SetVisible(false);
  ClearContent();
  m_dragAnchor = kNoDrag;
}

void UIParent::DeleteUIParent() {
  DebugLog("Deleting UIParent");
  // Once this has run, m_root is null and the calls that need it return early.
  if (!m_root) return;
  m_root->removeAllChildren();
  m_root->removeFromParentAndCleanup(true);
  m_root = nullptr;
  m_background = nullptr;
  m_footButtons.clear();
  m_pagerArrows.clear();
}

void UIParent::SetVisible(bool visible) {
  // True only on a change from hidden to shown, so showing a shown window again is not an opening.
  const bool opening = visible && !m_isVisible;
  const std::uint64_t frame = engine::Director::getInstance()->getTotalFrames();
  if (!visible && m_isVisible) m_hiddenAtFrame = frame;
  m_isVisible = visible;
  if (m_root) m_root->setVisible(visible);
  // Every hide forgets the paging hold, so a window shown again starts fitting afresh.
  if (!visible) ForgetPagedFrame();
  // Built anew within a frame (hidden, cleared and opened again), a window
  // stays as it stood: the one the pointer reads from stays whole.
  if (opening && m_hiddenAtFrame != frame) TakeTheWindowsOpacity();
}

// Open forgets the paging hold even on a window already shown, which SetVisible alone would not
// do. It also clears the mark of a player's drag and brings the window forward.
void UIParent::Open() {
  SetVisible(true);
  ForgetPagedFrame();
  m_movedByPlayer = false;
  ComeForward();
}

// Walks the whole tree under the node depth first, asking each sprite's texture to load if it is
// still waiting.
void UIParent::LoadPicturesAhead(engine::Node* node) {
  if (!node) return;
  if (auto* sprite = dynamic_cast<engine::Sprite*>(node); sprite && sprite->getTexture()) {
    sprite->getTexture()->loadIfWaiting();
  }
  for (engine::Node* child : node->getChildren()) LoadPicturesAhead(child);
}

// ---- Background and close button ----

engine::Node* UIParent::CreateBackground(const std::string& frameName, engine::Node* parent,
                                         const engine::Vec2& anchor) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory) return nullptr;
  // The centre slice lets the frame stretch without stretching its edges. The sprite is kept as
  // m_background, the frame that FitFrame resizes and that FitBackgroundToCursor sizes.
  engine::Sprite* back = factory->CreateSprite(parent, false, 0, frameName, engine::Vec2());
  back->setCenterRectNormalized(kNineSliceCentre);
  back->setAnchorPoint(anchor);
  m_background = back;
  return back;
}

std::shared_ptr<UIButton> UIParent::CreateCloseButton(bool attachDefaultHandler) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !m_root) return nullptr;
  const std::string title = m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate("close") : "";
  // A close button made again first takes the old one's back out of the foot row, so the row holds
  // only the new one.
  if (m_closeButton) {
    std::erase_if(m_footButtons, [this](const FootButton& held) { return held.node.get() == m_closeButton->a_back; });
  }
  m_closeButton = factory->CreateButton(m_root, 0, false, false, true, false, 0.075f, "UIButtonActivate96x36", "",
                                        title, engine::Vec2());
  // Put at the root's left edge, one root height down, until FitFrame lays out the foot row.
  PlaceRelative(m_root, m_closeButton->a_back, 0.0f, 1.0f);
  AddFootButton(m_closeButton);
  // With the default handler, a left release clears the content and hides the window. Without it,
  // the caller handles the click itself.
  if (attachDefaultHandler) {
    engine::Sprite* back = m_closeButton->a_back;
    engine::EventListenerMouse* listener = factory->CreateMouseListener(back, 0, 0, "");
    listener->onMouseUp = [this, factory, back](engine::EventMouse* event) {
      if (!factory->IsLeftClick(event, back, true)) return;
      ClearContent();
      SetVisible(false);
    };
  }
  return m_closeButton;
}

void UIParent::PlaceCloseButton(float fx, float fy) {
  if (m_closeButton) PlaceRelative(m_root, m_closeButton->a_back, fx, fy);
}

engine::Vec2 UIParent::PlaceRelative(engine::Node* reference, engine::Node* node, float fx, float fy) const {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !node) return engine::Vec2();
  // Fractions of the reference's size, labels included, times the UI scale, with y going down. For
  // example, fx 0.5 and fy 1 on a 200 by 100 reference at scale 1 give (100, -100).
  const engine::Size size = factory->GetContentSizeWithLabels(reference) * UIScale();
  const engine::Vec2 position(size.width * fx, -size.height * fy);
  node->setPosition(position);
  return position;
}

void UIParent::FitBackgroundToCursor(engine::Vec2& cursor) {
  const double u = UIScale();
  // The cursor moves down even when there is no background to size.
  cursor.y = static_cast<float>(cursor.y - kBackgroundMargin * u);
  if (!m_background || u == 0.0) return;
  // Height in unscaled units: a cursor at y -235 at scale 2 moves to -235 - 65 = -300, and the
  // background becomes 150 tall.
  m_background->setContentSize(
      engine::Size(m_background->getContentSize().width, static_cast<float>(-cursor.y / u)));
}

// ---- Fitting the frame ----

void UIParent::AddFootButton(const std::shared_ptr<UIButton>& button, bool leading) {
  // A button already in the row, matched by its back node, is not added twice. A leading button
  // goes to the front, as a pager's previous arrow does.
  if (!button || !button->a_back) return;
  for (const FootButton& held : m_footButtons) {
    if (held.node.get() == button->a_back) return;
  }
  // The node is held by reference and the button only weakly; RestingSize locks it when it
  // measures.
  FootButton added{engine::RefPtr<engine::Node>(button->a_back), button};
  if (leading) {
    m_footButtons.insert(m_footButtons.begin(), std::move(added));
  } else {
    m_footButtons.push_back(std::move(added));
  }
}

void UIParent::KeepApartFromFrame(engine::Node* node) {
  if (!node) return;
  // Parts that have left the tree are dropped first, and a node already kept apart is not added
  // again.
  std::erase_if(m_apartParts, [](const engine::RefPtr<engine::Node>& held) { return !held->getParent(); });
  for (const engine::RefPtr<engine::Node>& held : m_apartParts) {
    if (held.get() == node) return;
  }
  m_apartParts.emplace_back(node);
}

void UIParent::AddFootPager(const std::shared_ptr<UIScroll>& pager) {
  // A pager without both of its arrows adds nothing.
  if (!pager || !pager->GetPreviousButton() || !pager->GetNextButton()) return;
  // The arrows of a pager this one replaces leave the row now.
  std::erase_if(m_footButtons, [](const FootButton& held) { return !held.node->getParent(); });
  // The previous arrow leads the row and the next arrow ends it, so the arrows stand on either
  // side of the other foot buttons.
  AddFootButton(pager->GetPreviousButton(), true);
  AddFootButton(pager->GetNextButton());
}

std::vector<engine::Node*> UIParent::ShownFootButtons() {
  // Buttons that have left the tree are dropped from the row for good; of the rest, only the
  // visible ones come back, in row order.
  std::erase_if(m_footButtons, [](const FootButton& held) { return !held.node->getParent(); });
  std::vector<engine::Node*> shown;
  for (const FootButton& held : m_footButtons) {
    if (held.node->isVisible()) shown.push_back(held.node.get());
  }
  return shown;
}

engine::Rect UIParent::NeededFrame(const std::vector<engine::Node*>& foot, const engine::Node* space) const {
  // The frame for the content and foot row as they stand, with no paging hold.
  return WithFootRow(RowsFrame(space), foot, space);
}

engine::Rect UIParent::RowsFrame(const engine::Node* space) const {
  // Everything the frame or its foot row holds is left out of the rows' measure; pager arrows are
  // added back below at their resting size.
  std::vector<const engine::Node*> skipped{m_background};
  for (const FootButton& held : m_footButtons) skipped.push_back(held.node.get());
  for (const engine::RefPtr<engine::Node>& held : m_apartParts) skipped.push_back(held.get());
  for (const FootButton& held : m_pagerArrows) skipped.push_back(held.node.get());
  engine::Rect content = framefit::ContentBox(m_root, space, skipped);
  // A pager's arrows among the rows count as they rest: the one just
  // clicked, zoomed under the pointer, never grows the frame.
  for (const FootButton& held : m_pagerArrows) {
    // Arrows in the foot row, or hidden anywhere up to the root, are left out.
    if (IsFootButton(held.node.get()) || !ShownInWindow(held.node.get())) continue;
    const engine::Rect arrow = RestingBox(held.node.get(), space);
    // With no content yet, the frame takes the arrow's box alone.
    if (content.size.width <= 0.0f || content.size.height <= 0.0f) {
      content = arrow;
      continue;
    }
    const float left = std::min(content.getMinX(), arrow.getMinX());
    const float bottom = std::min(content.getMinY(), arrow.getMinY());
    content = engine::Rect(left, bottom, std::max(content.getMaxX(), arrow.getMaxX()) - left,
                           std::max(content.getMaxY(), arrow.getMaxY()) - bottom);
  }
  if (content.size.width <= 0.0f || content.size.height <= 0.0f) return engine::Rect();  // still being built
  const float margin = kFrameMargin * UIScale();
  // At scale 1, content of 200 by 100 gives a frame of 248 by 148, starting 24 to the left of and
  // 24 below the content.
  return engine::Rect(content.getMinX() - margin, content.getMinY() - margin, content.size.width + 2.0f * margin,
                      content.size.height + 2.0f * margin);
}

engine::Rect UIParent::WithFootRow(const engine::Rect& rows, const std::vector<engine::Node*>& foot,
                                   const engine::Node* space) const {
  const float u = UIScale();
  const float margin = kFrameMargin * u;
  engine::Rect needed = rows;
  // With no foot row, or rows not yet built, the frame stays as it is.
  if (foot.empty() || needed.size.width <= 0.0f || needed.size.height <= 0.0f) return needed;
  // The foot row's strip under the content, wide enough for its buttons.
  float rowWidth = 0.0f;
  float rowHeight = 0.0f;
  for (const engine::Node* button : foot) {
    const engine::Size size = RestingSize(button, space);
    rowWidth += size.width;
    rowHeight = std::max(rowHeight, size.height);
  }
  // Gaps go only between the buttons: three buttons 96 wide at scale 1 need 288 + 2 × 12 = 312.
  rowWidth += kFootGap * u * static_cast<float>(foot.size() - 1);
  // The strip is the tallest button plus one gap, and the frame grows downward by it.
  const float strip = rowHeight + kFootGap * u;
  needed.origin.y -= strip;
  needed.size.height += strip;
  // A row wider than the frame widens it equally on both sides. Rows 300 wide under a 312-wide row
  // at scale 1 need 360, so the frame grows by 30 on each side.
  const float lack = rowWidth + 2.0f * margin - needed.size.width;
  if (lack > 0.0f) {
    needed.origin.x -= lack * 0.5f;
    needed.size.width += lack;
  }
  return needed;
}

engine::Rect UIParent::RestingBox(const engine::Node* node, const engine::Node* space) const {
  const engine::Rect box = framefit::BoxIn(node, space);
  const engine::Size rest = RestingSize(node, space);
  // The zoom grows the button about its anchor, which stays where it is.
  const engine::Vec2 anchor = node->getAnchorPoint();
  // The point the anchor stands on, on the screen, stays fixed. A box zoomed to 110 wide from 100,
  // anchored at 0.5, shrinks by 5 on each side.
  const engine::Vec2 at(box.getMinX() + anchor.x * box.size.width, box.getMinY() + anchor.y * box.size.height);
  return engine::Rect(at.x - anchor.x * rest.width, at.y - anchor.y * rest.height, rest.width, rest.height);
}

bool UIParent::IsFootButton(const engine::Node* node) const {
  return std::any_of(m_footButtons.begin(), m_footButtons.end(),
                     [node](const FootButton& held) { return held.node.get() == node; });
}

bool UIParent::ShownInWindow(const engine::Node* node) const {
  // True only if the node and every parent up to the root are visible; a node outside the root's
  // tree gives false.
  for (const engine::Node* at = node; at; at = at->getParent()) {
    if (!at->isVisible()) return false;
    if (at == m_root) return true;
  }
  return false;
}

engine::Size UIParent::RestingSize(const engine::Node* node, const engine::Node* space) const {
  const engine::Size size = framefit::BoxIn(node, space).size;
  auto heldBy = [node](const FootButton& foot) { return foot.node.get() == node; };
  // Found among the foot buttons first, then among the pager arrows. Any other node, or one whose
  // button has gone, is measured as it stands.
  auto held = std::find_if(m_footButtons.begin(), m_footButtons.end(), heldBy);
  std::shared_ptr<UIButton> button = held != m_footButtons.end() ? held->button.lock() : nullptr;
  if (!button) {
    held = std::find_if(m_pagerArrows.begin(), m_pagerArrows.end(), heldBy);
    button = held != m_pagerArrows.end() ? held->button.lock() : nullptr;
  }
  const float scale = node->getScale();
  const float width = node->getContentSize().width;
  if (!button || scale <= 0.0f || width <= 0.0f) return size;
  // Only the hover's zoom is taken off (on its way in or out too): a button
  // scaled otherwise is measured as it stands.
  const float resting = button->a_scale * UIScale();
  // The zoom's upper limit is the resting scale times one plus the hover zoom's pixels over the
  // node's width. The factor of 1.001 lets in rounding just above it.
  const float zoomed = resting * (1.0f + UIFactory::kHoverZoomPixels / width);
  if (scale <= resting || scale > zoomed * 1.001f) return size;
  // A node at scale 1.05 with a resting scale of 1 is measured at 1 / 1.05 of its size.
  const float rest = resting / scale;
  return engine::Size(size.width * rest, size.height * rest);
}

void UIParent::FitFrame() {
  // Only a window that fits its frame, is shown and has a root and background is fitted; all
  // measuring is done in the background's parent's space.
  if (!m_fitsFrame || !m_isVisible || !m_root || !m_background) return;
  engine::Node* space = m_background->getParent();
  const float u = UIScale();
  if (!space || u <= 0.0f) return;
  const std::vector<engine::Node*> foot = ShownFootButtons();
  const engine::Rect rows = RowsFrame(space);
  const engine::Rect needed = WithPagedSize(WithFootRow(rows, foot, space), rows.size, space);
  if (needed.size.width <= 0.0f || needed.size.height <= 0.0f) return;
  const engine::Rect current = framefit::BoxIn(m_background, space);
  // The background changes only when framefit::Holds finds that it does not hold what is needed
  // within the scaled slack, so small changes in content leave the frame alone.
  if (!framefit::Holds(current, needed, kFrameSlack * u)) {
    const engine::Vec2 anchor = m_background->getAnchorPoint();
    // Sizes are set in unscaled units, and a zero scale counts as 1.
    const float sx = m_background->getScaleX() != 0.0f ? m_background->getScaleX() : 1.0f;
    const float sy = m_background->getScaleY() != 0.0f ? m_background->getScaleY() : 1.0f;
    m_background->setContentSize(engine::Size(needed.size.width / sx, needed.size.height / sy));
    // The anchor lands at its share of the needed box: an anchor of (0.5, 1) puts the background's
    // top middle at the needed box's top middle.
    m_background->setPosition(needed.getMinX() + anchor.x * needed.size.width,
                              needed.getMinY() + anchor.y * needed.size.height);
  }
  // The order matters: the foot row is placed on the final frame, then the root is moved on
  // screen, and the watermarks are fitted last because they are measured on the screen.
  PlaceFootButtons(foot);
  KeepFrameOnScreen();
  KeepWatermarksInside();
}

float UIParent::OwnScaleOf(engine::Node* mark) {
  // Each watermark's scale, as first seen, is kept as its own, so a later fit shrinks from that
  // scale rather than from an earlier shrink. Marks that have left the tree are forgotten.
  std::erase_if(m_watermarkScales, [](const auto& held) { return !held.first->getParent(); });
  for (const auto& [held, scale] : m_watermarkScales) {
    if (held.get() == mark) return scale;
  }
  m_watermarkScales.emplace_back(mark, mark->getScale());
  return mark->getScale();
}

void UIParent::KeepWatermarksInside() {
  const float margin = kFrameMargin * UIScale();
  const engine::Rect frame = framefit::BoxIn(m_background, nullptr);
  const engine::Rect room(frame.getMinX() + margin, frame.getMinY() + margin, frame.size.width - 2.0f * margin,
                          frame.size.height - 2.0f * margin);
  if (room.size.width <= 0.0f || room.size.height <= 0.0f) return;
  for (engine::Node* mark : framefit::Watermarks(m_root)) {
    engine::Node* parent = mark->getParent();
    const float own = OwnScaleOf(mark);
    if (!parent || own == 0.0f) continue;
    // The mark's own scale comes back before measuring, so a mark shrunk for a small frame grows
    // again in a larger one.
    if (mark->getScale() != own) mark->setScale(own);
    engine::Rect box = framefit::BoxIn(mark, nullptr);
    if (box.size.width <= 0.0f || box.size.height <= 0.0f) continue;
    // A mark 300 wide in a room 200 wide is scaled to 2/3 of its own scale; a mark that fits keeps
    // it.
    const float fit = std::min({1.0f, room.size.width / box.size.width, room.size.height / box.size.height});
    if (fit < 1.0f) {
      mark->setScale(own * fit);
      box = framefit::BoxIn(mark, nullptr);
    }
    const engine::Vec2 shift = framefit::ShiftInside(box, room);
    if (shift.x == 0.0f && shift.y == 0.0f) continue;
    // The shift is found on the screen and turned into a move in the parent's space as the
    // difference of two converted points.
    const engine::Vec2 from = parent->convertToNodeSpace(engine::Vec2(box.getMidX(), box.getMidY()));
    const engine::Vec2 to = parent->convertToNodeSpace(engine::Vec2(box.getMidX(), box.getMidY()) + shift);
    mark->setPosition(mark->getPosition() + (to - from));
  }
}

// ---- Paging ----

bool UIParent::ShowsPager(const UIScroll& pager) const {
  const std::shared_ptr<UIButton>& next = pager.GetNextButton();
  // The pager counts as shown while its next arrow is visible all the way up to the root.
  return next && ShownInWindow(next->a_back);
}

void UIParent::ForgetPagedFrame() { m_paged = PagedFrame{}; }

void UIParent::HoldFrameForPager(const std::shared_ptr<UIScroll>& pager) {
  // Run from an arrow's release, after the page has moved.
  if (!pager || !m_background || !m_background->getParent()) return;
  // The rows' share of the frame: the foot row's buttons zoom under the pointer.
  const engine::Rect rows = RowsFrame(m_background->getParent());
  const engine::Size now = rows.size;
  // A new pager, or one whose first or last page has changed, starts a fresh hold: the rows' size,
  // their middle and their width as they are now.
  if (m_paged.pager.lock() != pager || m_paged.firstPage != pager->GetFirstPage() ||
      m_paged.lastPage != pager->GetLastPage()) {
    m_paged = PagedFrame{pager, pager->GetFirstPage(), pager->GetLastPage(), now, rows.getMidX(), -1,
                         rows.getMidX(), now.width};
    return;
  }
  // Otherwise the hold grows to the largest rows seen, and setting the fitted page to -1 makes the
  // next fit count as a page turn.
  m_paged.fittedPage = -1;
  m_paged.size = engine::Size(std::max(m_paged.size.width, now.width), std::max(m_paged.size.height, now.height));
}

engine::Rect UIParent::WithPagedSize(const engine::Rect& needed, const engine::Size& rows, const engine::Node* space) {
  const std::shared_ptr<UIScroll> pager = m_paged.pager.lock();
  // With no pager held, or with nothing measured, the needed frame stands as it is.
  if (!pager || needed.size.width <= 0.0f || needed.size.height <= 0.0f) return needed;
  // The list paged before has gone (another tab, a rebuilt window) or has other pages now.
  const bool samePages = pager->GetFirstPage() == m_paged.firstPage && pager->GetLastPage() == m_paged.lastPage;
  if (!samePages || !ShowsPager(*pager) || !space) {
    ForgetPagedFrame();
    return needed;
  }
  // The first fit after a page turn always counts as turned, because HoldFrameForPager has set the
  // fitted page to -1.
  const bool pageTurned = pager->GetCurrentPage() != m_paged.fittedPage;
  m_paged.fittedPage = pager->GetCurrentPage();
  const float middle = m_paged.middle;
  const float heldHalf = m_paged.size.width * 0.5f;
  engine::Rect grown = needed;
  if (pageTurned) {
    // The rows stand in as much room as the fullest page's: as wide about
    // the middle the frame had when the player began to page (so the foot
    // row, in the frame's middle, stays where it was, whichever side a page's
    // rows reach further to).
    const float half = std::max({heldHalf, middle - needed.getMinX(), needed.getMaxX() - middle});
    // With a middle of 500, a held width of 400 and needs from 320 to 640, the half is max(200,
    // 180, 140) = 200, so the frame runs from 300 to 700.
    grown.origin.x = middle - half;
    grown.size.width = 2.0f * half;
    m_paged.turnedMiddle = middle;
    m_paged.turnedWidth = grown.size.width;
  } else {
    // Grown on the page shown (a company chosen beside the list): the frame
    // reaches as far as the new content needs on its own side, the list
    // stays where it stood, and the paging goes on about the frame as it is now.
    // Content that shrinks again on the same page (an entry's page after a
    // wider one) takes the frame back toward the one the page was turned to.
    const float turnedHalf = 0.5f * m_paged.turnedWidth;
    // With a turned middle of 500 and a turned width of 400, needs from 350 to 760 give a frame
    // from 300 to 760, and the middle becomes 530 with a width of 460.
    const float left = std::min(needed.getMinX(), m_paged.turnedMiddle - turnedHalf);
    const float right = std::max(needed.getMaxX(), m_paged.turnedMiddle + turnedHalf);
    grown.origin.x = left;
    grown.size.width = right - left;
    m_paged.middle = 0.5f * (left + right);
    m_paged.size.width = right - left;
  }
  // As tall down from their top as the fullest page's rows, the foot row under them.
  const float taller = m_paged.size.height - rows.height;
  if (taller > 0.0f) {
    grown.origin.y -= taller;
    grown.size.height += taller;
  }
  return grown;
}

int UIParent::RowsPerPageOnScreen(int shownRows, float rowHeight, int fewest, int most, float tallerBy) {
  const float u = UIScale();
  // Returns most when the window is not in the tree, or when nothing can be measured.
  if (!m_root || !m_root->getParent() || u <= 0.0f) return most;
  const engine::Rect needed = NeededFrame(ShownFootButtons(), nullptr);
  const engine::Rect room = ScreenRoom(nullptr);
  if (needed.size.height <= 0.0f || room.size.height <= 0.0f) return most;
  // A frame may stand out of its content by the slack on both sides before it refits.
  const float worstFrame = needed.size.height + std::max(0.0f, tallerBy) + 2.0f * kFrameSlack * u;
  return framefit::RowsThatFit(shownRows, rowHeight, worstFrame, room.size.height, fewest, most);
}

void UIParent::PlaceFootButtons(const std::vector<engine::Node*>& buttons) {
  if (buttons.empty()) return;
  const float u = UIScale();
  // Laid out on the screen, then each moved in its own parent's space.
  const engine::Rect frame = framefit::BoxIn(m_background, nullptr);
  // Each button keeps the place it has at rest while the pointer zooms it.
  std::vector<engine::Rect> boxes;
  std::vector<engine::Size> sizes;
  // The gaps go between the buttons only; each button's resting width is added in the loop.
  float rowWidth = kFootGap * u * static_cast<float>(buttons.size() - 1);
  for (const engine::Node* button : buttons) {
    boxes.push_back(framefit::BoxIn(button, nullptr));
    sizes.push_back(RestingSize(button, nullptr));
    rowWidth += sizes.back().width;
  }
  // The row is centred on the frame's middle, and each button's bottom stands one margin above the
  // frame's bottom.
  float left = frame.getMidX() - rowWidth * 0.5f;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const engine::Rect& box = boxes[i];
    const engine::Size& size = sizes[i];
    const engine::Vec2 target(left + size.width * 0.5f, frame.getMinY() + kFrameMargin * u + size.height * 0.5f);
    left += size.width + kFootGap * u;
    engine::Node* parent = buttons[i]->getParent();
    const engine::Vec2 from = parent->convertToNodeSpace(engine::Vec2(box.getMidX(), box.getMidY()));
    const engine::Vec2 to = parent->convertToNodeSpace(target);
    // A button less than half a point from its place is not moved, so a refit does not nudge it.
    if (std::fabs(to.x - from.x) < 0.5f && std::fabs(to.y - from.y) < 0.5f) continue;
    buttons[i]->setPosition(buttons[i]->getPosition() + (to - from));
  }
}

// Returns an empty room while the window has no size.
engine::Rect UIParent::ScreenRoom(const engine::Node* space) const {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  if (window.width <= 0.0f || window.height <= 0.0f) return engine::Rect();
  // Below the top bar, whose launchers stay in reach.
  float top = window.height;
  const UITopDash* bar = m_infoGen.a_ui ? m_infoGen.a_ui->m_topDash : nullptr;
  // The bar counts only when it is shown, has a background and is not this window itself.
  if (bar && bar != this && bar->IsUIParentVisible() && bar->GetBackground()) {
    top = std::min(top, framefit::BoxIn(bar->GetBackground(), nullptr).getMinY());
  }
  // Corners are given in the space's coordinates, or in screen coordinates when no space is given.
  const engine::Vec2 low = space ? space->convertToNodeSpace(engine::Vec2(0.0f, 0.0f)) : engine::Vec2(0.0f, 0.0f);
  const engine::Vec2 high = space ? space->convertToNodeSpace(engine::Vec2(window.width, top))
                                  : engine::Vec2(window.width, top);
  return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

void UIParent::KeepFrameOnScreen() {
  // Reached only from FitFrame, which has already checked the root and background.
  engine::Node* parent = m_root->getParent();
  if (!parent) return;
  const engine::Rect screen = ScreenRoom(parent);
  if (screen.size.width <= 0.0f || screen.size.height <= 0.0f) return;
  const engine::Rect frame = framefit::BoxIn(m_background, parent);
  // A window taller than that room keeps its top under the bar, never over
  // the launchers: its last rows are the ones that fall off the screen.
  const engine::Vec2 shift = framefit::ShiftInside(frame, screen);
  // The whole root moves, so the frame and everything in it keep their places relative to one
  // another.
  if (shift.x != 0.0f || shift.y != 0.0f) m_root->setPosition(m_root->getPosition() + shift);
}

// ---- Dragging ----

void UIParent::AddDragListeners(engine::Node* node) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !node) return;
  // Press, move and release share one listener on the node, and every release ends the drag by
  // clearing the anchor.
  engine::EventListenerMouse* listener = factory->CreateMouseListener(node, 0, 0, "");
  listener->onMouseDown = [this, node](engine::EventMouse* event) { OnDragPress(event, node); };
  listener->onMouseMove = [this, node](engine::EventMouse* event) { OnDragMove(event, node); };
  listener->onMouseUp = [this, factory, node](engine::EventMouse* event) {
    // A left release over the background takes the frame's click.
    factory->IsLeftClick(event, node, true);
    m_dragAnchor = kNoDrag;
  };
}

void UIParent::OnDragPress(engine::EventMouse* event, engine::Node* node) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  // Only a press that hits the node starts a drag, anchored at the press's point.
  if (!factory->HitTest(node, true, event->getLocationInView())) return;
  m_dragAnchor = event->getLocationInView();
  ComeForward();
}

void UIParent::OnDragMove(engine::EventMouse* event, engine::Node* node) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  InputM* input = m_infoGen.a_inputM;
  // Once the drag runs the panel follows the mouse off its background.
  const bool draggingThis = input && m_root && input->m_draggedPanel == m_root;
  // A move goes on while the left button holds over the node, or while the input manager has this
  // root as the dragged panel.
  if (!factory->IsLeftClick(event, node, true) && !draggingThis) return;
  if (!m_isVisible || m_dragAnchor == kNoDrag || !m_root) return;
  if (input) input->m_draggedPanel = m_root;
  const engine::Vec2 mouse = event->getLocationInView();
  const engine::Vec2 delta = mouse - m_dragAnchor;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  // Inside a band of 5% of the window at an edge, a move further toward that edge is dropped whole
  // and the anchor kept. On a window 1000 wide, the mouse at x 40 moving left does nothing.
  const bool towardEdge = (mouse.x < kDragEdgeBand * window.width && delta.x < 0.0f) ||
                          (mouse.x > (1.0f - kDragEdgeBand) * window.width && delta.x > 0.0f) ||
                          (mouse.y < kDragEdgeBand * window.height && delta.y < 0.0f) ||
                          (mouse.y > (1.0f - kDragEdgeBand) * window.height && delta.y > 0.0f);
  if (towardEdge) return;
  m_dragAnchor = mouse;
  m_root->setPosition(m_root->getPosition() + delta);
  // A window the player drags stays where the player puts it.
  m_movedByPlayer = true;
}

// ---- Pagers and tabs ----

std::shared_ptr<UIScroll> UIParent::CreatePager(engine::Node* parent, const engine::Vec2& position, bool shared) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory) return nullptr;
  std::shared_ptr<UIScroll> pager = factory->CreateScroll(parent, 0, 0, position);
  // Arrows of pagers that have left the tree are dropped before the new ones are added.
  std::erase_if(m_pagerArrows, [](const FootButton& held) { return !held.node->getParent(); });
  // Registered after the pager's own listeners, so the page has moved when these run.
  for (const std::shared_ptr<UIButton>& arrow : {pager->GetPreviousButton(), pager->GetNextButton()}) {
    engine::Sprite* back = arrow->a_back;
    // Each arrow is kept so that RowsFrame and RestingSize measure it at rest.
    m_pagerArrows.push_back(FootButton{engine::RefPtr<engine::Node>(back), arrow});
    engine::EventListenerMouse* listener = factory->CreateMouseListener(back, 0, 0, "");
    // Held weakly so the listener does not keep the pager alive; HoldFrameForPager returns at once
    // when it has gone.
    const std::weak_ptr<UIScroll> paged = pager;
    listener->onMouseUp = [this, factory, back, shared, paged](engine::EventMouse* event) {
      if (!factory->IsLeftClick(event, back, true)) return;
      HoldFrameForPager(paged.lock());
      // A shared pager refreshes the whole window if it is shown; any other refreshes only the
      // current tab.
      if (shared) {
        RefreshIfVisible();
      } else {
        RefreshTab();
      }
    };
  }
  return pager;
}

std::shared_ptr<UIScroll> UIParent::CreateScroll(engine::Node* parent, const engine::Vec2& position) {
  return CreatePager(parent, position, false);
}

std::shared_ptr<UIScroll> UIParent::CreateScrollShared(engine::Node* parent, const engine::Vec2& position) {
  return CreatePager(parent, position, true);
}

void UIParent::SelectTab(std::string& currentTab, const std::map<std::string, std::shared_ptr<UIButton>>& tabs,
                         const std::string& requested, const std::string& defaultTab) {
  // The paging hold is forgotten first. With no current tab the default is chosen if it is one of
  // the tabs, and a non-empty request overrides both. The chosen tab is then lit and refreshed.
  ForgetPagedFrame();
  if (currentTab.empty() && tabs.count(defaultTab) != 0) currentTab = defaultTab;
  if (!requested.empty()) currentTab = requested;
  if (m_infoGen.a_uiFactory) m_infoGen.a_uiFactory->ShowTabGlow(tabs, currentTab, "UIGlowTab");
  RefreshTab();
}

std::shared_ptr<Person> UIParent::GetSelectedPerson(int personID) const {
  if (!m_infoGen.a_peopleM) return nullptr;
  std::shared_ptr<Person> selected = m_infoGen.a_peopleM->GetSelectedPerson();
  // A personID of 0 accepts whoever is selected; any other ID gives null unless it matches the
  // selected person.
  if (!selected || (personID != 0 && personID != selected->m_objectID)) return nullptr;
  return selected;
}

// ---- Fading ----

void UIParent::FadeWindow(bool fadeOut) {
  if (!m_isVisible || !m_background || !m_root) return;
  // The opposite fade is stopped. If the same fade already runs it is left alone, so repeated
  // calls do not restart it.
  const int stopTag = fadeOut ? kFadeInTag : kFadeOutTag;
  const int runTag = fadeOut ? kFadeOutTag : kFadeInTag;
  m_root->stopActionByTag(stopTag);
  if (m_root->getActionByTag(runTag)) return;
  engine::Action* fade = fadeOut
                             ? static_cast<engine::Action*>(engine::FadeTo::create(kWindowFadeSeconds, kFadedOpacity))
                             : static_cast<engine::Action*>(engine::FadeIn::create(kWindowFadeSeconds));
  fade->setTag(runTag);
  m_root->runAction(fade);
}

void UIParent::TakeTheWindowsOpacity() {
  if (!m_root) return;
  // Whatever a fade left on the window when it was hidden (the fade-back
  // passes hidden windows by) goes: it opens as the others stand now, and
  // one opened while they are faded comes back with them.
  m_root->stopActionByTag(kFadeOutTag);
  m_root->stopActionByTag(kFadeInTag);
  // Only a window with a background opens faded, and only while the input manager marks the
  // windows as faded; any other opens at full opacity.
  const bool faded = m_background && m_infoGen.a_inputM && m_infoGen.a_inputM->m_windowsFaded;
  m_root->setOpacity(faded ? kFadedOpacity : 255);
}

// ---- Plain windows ----

engine::Label* UIParent::BuildPlainWindow(const std::string& frameName, const std::string& titleKey,
                                          const engine::Size& size, bool closeHandler) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  // Returns null without the factory or root.
  if (!factory || !m_root) return nullptr;
  const float u = UIScale();
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  if (window.width > 0.0f && window.height > 0.0f) {
    // The root stands at the window's middle, 85% of the way up, with the background hanging from
    // it by its top middle.
    m_root->setPosition(window.width * 0.5f, window.height * 0.85f);
  }
  engine::Node* back = CreateBackground(frameName, m_root, engine::Vec2(0.5f, 1.0f));
  back->setContentSize(size);
  AddDragListeners(back);
  std::string title;
  if (!titleKey.empty()) title = m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate(titleKey) : titleKey;
  // The title sits 32.5 below the top at scale 1; an empty key gives an empty title, and a key
  // without sheets is shown as it stands.
  engine::Label* label = factory->CreateLabel(m_root, false, 1, title, engine::Vec2(0.0f, -32.5f * u));
  CreateCloseButton(closeHandler);
  return label;
}

void UIParent::UpdateTopBarButtons() const {
  // Does nothing without the UI or its top bar.
  if (m_infoGen.a_ui && m_infoGen.a_ui->m_topDash) m_infoGen.a_ui->m_topDash->UpdateWindowButtons();
}
