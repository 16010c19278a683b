// Buttons, list rows, the hover zoom, layout cursors, greying out and the tab glow.
#include <cmath>
#include <cstdlib>

#include "platform/engine/Action.h"
#include "platform/engine/Event.h"
#include "platform/engine/GLProgram.h"
#include "platform/engine/Sprite.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "scene/ShaderM.h"
#include "scene/TextureM.h"

namespace {

// Duration of every ScaleTo that AddHoverZoom runs: zoom in, zoom out, and the press and release
// scaling.
constexpr float kHoverSeconds = 0.1f;
// The gap between a list row's back and its label, in the back's unscaled units. It is added to
// the back's width before the UI scale multiplies both.
constexpr float kRowLabelGap = 5.0f;
// With spacing on, each step leaves a gap of 5% of the element's size. For example, a back 100
// wide at scale 2 moves a spaced cursor by 100 × 1.05 × 2 = 210.
constexpr float kSpacing = 1.05f;
constexpr float kColumnOffset = 325.0f;
constexpr const char* kGreenBar = "UIItemBarGreen";
constexpr const char* kTabGlowName = "TabGlow";
// ShowTabGlow uses this anchor both to place the glow and to find the inner share of its picture
// that is matched to the tab's edges.
const engine::Vec2 kTabGlowAnchor(0.0833f, 0.0833f);
const engine::Vec2 kLeftMiddle(0.0f, 0.5f);

}  // namespace

// ---- UIButton ----

void UIButton::SetScale(float scale, float uiScale) {
  // The back takes scale × uiScale and the label takes half of that. At scale 0.8 and uiScale 1.5,
  // the back gets 1.2 and the label 0.6.
  SetBackScale(scale, uiScale);
  if (a_label) a_label->setScale(scale * uiScale * 0.5f);
}

// The hover handlers read a_scale at every mouse event, so a later call here changes the scales
// they zoom to and from. The bar takes only the UI scale, not the button's own scale.
void UIButton::SetBackScale(float scale, float uiScale) {
  a_scale = scale;
  if (a_back) a_back->setScale(scale * uiScale);
  if (a_bar) a_bar->setScale(uiScale);
}

// Each part is checked for null because a button may lack an icon (a list row with no icon name)
// or a bar (no green bar requested).
void UIButton::SetVisible(bool visible) {
  if (a_back) a_back->setVisible(visible);
  if (a_icon) a_icon->setVisible(visible);
  if (a_bar) a_bar->setVisible(visible);
  if (a_label) a_label->setVisible(visible);
}

// ---- Buttons ----

std::shared_ptr<UIButton> UIFactory::CreateButton(engine::Node* parent, int z, bool centredLabel, bool smallFont,
                                                  bool latch, bool greenBar, float hover,
                                                  const std::string& backName, const std::string& iconName,
                                                  const std::string& text, const engine::Vec2& position) {
  auto button = std::make_shared<UIButton>();
  button->a_back = CreateSprite(parent, false, z, backName, position);
  // Resizing stretches only the middle: the outer tenth of each side keeps its look.
  button->a_back->setCenterRectNormalized(kNineSliceCentre);
  // The icon and label are children of the back, so they follow its position and scale. Cascade
  // opacity below also lets them fade with it.
  button->a_icon = CreateCentredSprite(button->a_back, false, z, iconName, engine::Vec2());
  if (centredLabel) {
    button->a_label = CreateCentredLabel(button->a_back, smallFont, text, engine::Vec2());
  } else {
    button->a_label = CreateTTFLabel(smallFont, text);
    button->a_back->addChild(button->a_label);
    FitBackToLabel(button->a_back, button->a_label, engine::Vec2());
  }
  if (greenBar) {
    // The bar is anchored at the back's bottom-left corner. It sits at its own scale 1, and the
    // back's scale reaches it as its parent.
    button->a_bar = CreateSprite(button->a_back, false, 0, kGreenBar, engine::Vec2());
    button->a_bar->setScale(1.0f);
    button->a_bar->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    button->a_bar->setPosition(0.0f, 0.0f);
  }
  // setOpacity on the back, as GreyOutNode uses, then reaches the icon, label and bar children.
  button->a_back->setCascadeOpacityEnabled(true);
  // Zero means no hover listener at all. Any other value only switches the zoom on; the zoom size
  // comes from kHoverZoomPixels, not from hover.
  if (hover != 0.0f) AddHoverZoom(button, latch);
  return button;
}

std::shared_ptr<UIButton> UIFactory::CreateFittedButton(engine::Node* parent, int widthUnits, float hover,
                                                        const std::string& backName, const std::string& iconName,
                                                        const std::string& text, const engine::Vec2& position) {
  std::shared_ptr<UIButton> button =
      CreateButton(parent, 0, false, false, true, false, hover, backName, iconName, text, position);
  // A widthUnits of 9999 or more skips fitting, so the button stays as CreateButton sized it.
  if (widthUnits < 9999 && button->a_label) {
    // The back carries the UI scale; a long caption shrinks on its one line.
    FitLabel(button, widthUnits, true);
    button->a_label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The back starts again from its picture and grows around the fitted label.
    if (m_textureM) button->a_back->setContentSize(m_textureM->GetTextureRect(backName));
    FitBackToLabel(button->a_back, button->a_label, engine::Vec2());
  }
  return button;
}

std::shared_ptr<UIButton> UIFactory::CreateLeftButton(engine::Node* parent, int z, bool centredAndSmall,
                                                      const std::string& backName, const std::string& iconName,
                                                      const std::string& text, const engine::Vec2& position) {
  // One flag drives both the centred label and the small font. Hover 0.075 only needs to be
  // non-zero to switch the zoom on.
  std::shared_ptr<UIButton> button = CreateButton(parent, z, centredAndSmall, centredAndSmall, true, false, 0.075f,
                                                  backName, iconName, text, position);
  // Setting the anchor after creation makes the given position the back's left-middle point.
  button->a_back->setAnchorPoint(kLeftMiddle);
  return button;
}

std::shared_ptr<UIButton> UIFactory::CreateLeftBarButton(engine::Node* parent, int z, const std::string& backName,
                                                         const std::string& iconName, const std::string& text,
                                                         const engine::Vec2& position) {
  std::shared_ptr<UIButton> button =
      CreateButton(parent, z, false, false, true, true, 0.075f, backName, iconName, text, position);
  button->a_back->setAnchorPoint(kLeftMiddle);
  return button;
}

std::shared_ptr<UIButton> UIFactory::CreateListItem(engine::Node* parent, int z, bool lowLabel,
                                                    const std::string& backName, const std::string& iconName,
                                                    const std::string& text, const engine::Vec2& position) {
  const float u = GetUIScale();
  auto button = std::make_shared<UIButton>();
  // In a list row the label is created under parent, not under the back. It is placed to the
  // back's right and tied to it through AddRowLabel.
  button->a_back = CreateSprite(parent, false, z, backName, position);
  button->a_back->setAnchorPoint(kLeftMiddle);
  if (!iconName.empty()) {
    button->a_icon = CreateSprite(button->a_back, false, z, iconName, engine::Vec2());
    button->a_icon->setScale(1.0f);
    button->a_icon->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  }
  // Example: a back 64 wide at u = 1.5 puts the label (64 + 5) × 1.5 = 103.5 right of position.
  const float labelX = (button->a_back->getContentSize().width + kRowLabelGap) * u;
  button->a_label = CreateLabel(parent, false, 0, text, position + engine::Vec2(labelX, 0.0f));
  button->a_label->setScale(u * 0.5f);
  // A low label sits its base line near the row's middle; further lines grow upward.
  button->a_label->setAnchorPoint(engine::Vec2(0.0f, lowLabel ? 0.1f : 0.5f));
  button->a_back->setCascadeOpacityEnabled(true);
  AddRowLabel(button->a_back, button->a_label);
  AddHoverZoom(button, true);
  return button;
}

std::shared_ptr<UIButton> UIFactory::CreateTextRow(engine::Node* parent, float scale, int z, bool lowLabel,
                                                   const std::string& backName, const std::string& text,
                                                   const engine::Vec2& position, float uiScale) {
  // An empty icon name means the row gets no icon. The label's place is redone below because the
  // back's scale changes here.
  std::shared_ptr<UIButton> button = CreateListItem(parent, z, false, backName, "", text, position);
  button->SetBackScale(scale, uiScale);
  button->a_back->setAnchorPoint(kLeftMiddle);
  // Example: width 64 at scale 0.5 and uiScale 2 gives (64 + 5) × 0.5 × 2 = 69.
  const float labelX = (button->a_back->getContentSize().width + kRowLabelGap) * scale * uiScale;
  button->a_label->setPosition(position + engine::Vec2(labelX, 0.0f));
  button->a_label->setAnchorPoint(engine::Vec2(0.0f, lowLabel ? 0.1f : 0.5f));
  return button;
}

// ---- Hover zoom ----

void UIFactory::AddHoverZoom(const std::shared_ptr<UIButton>& button, bool latch) {
  if (!button || !button->a_back) return;
  engine::Sprite* back = button->a_back;
  // Both scales are fixed now: a later change of the UI scale does not reach them.
  const float normal = GetUIScale();
  const float width = back->getContentSize().width;
  // The zoomed scale grows the back by kHoverZoomPixels across its width, so a wider back gets a
  // smaller factor. A zero width keeps the normal scale and avoids dividing by zero.
  const float zoomed = width != 0.0f ? (1.0f + kHoverZoomPixels / width) * normal : normal;
  engine::EventListenerMouse* listener = CreateMouseListener(back, 0, 0, "");
  button->a_hoverListener = listener;
  // A panel may drop the record while its nodes stay in the scene (a detail
  // box keeps none of its icons): the handlers keep it, so the button keeps
  // its own scale for as long as its back listens.
  auto scaleOf = [button]() { return button->a_scale; };
  // A press over the back drops it to its normal size. The release below zooms it again, since the
  // pointer is still over it.
  listener->onMouseDown = [this, back, latch, normal, scaleOf](engine::EventMouse* event) {
    if (HitTest(back, latch, event->getLocationInView())) {
      back->runAction(engine::ScaleTo::create(kHoverSeconds, normal * scaleOf()));
    }
  };
  listener->onMouseUp = [this, back, latch, zoomed, scaleOf](engine::EventMouse* event) {
    if (IsLeftClick(event, back, latch)) back->runAction(engine::ScaleTo::create(kHoverSeconds, zoomed * scaleOf()));
  };
  listener->onMouseMove = [this, back, latch, normal, zoomed, scaleOf](engine::EventMouse* event) {
    const float own = scaleOf();
    if (HitTest(back, latch, event->getLocationInView())) {
      // A zoom-in starts only from exactly the normal scale with no zoom-in running. This stops
      // repeated move events over the back from stacking actions.
      if (!back->getActionByTag(kHoverZoomInTag) && back->getScale() == normal * own) {
        engine::Action* zoomIn = back->runAction(engine::ScaleTo::create(kHoverSeconds, zoomed * own));
        zoomIn->setTag(kHoverZoomInTag);
      }
    } else if (back->isVisible() && !back->getActionByTag(kHoverZoomOutTag) && back->getScale() != normal * own) {
      engine::Action* zoomOut = back->runAction(engine::ScaleTo::create(kHoverSeconds, normal * own));
      zoomOut->setTag(kHoverZoomOutTag);
    }
  };
}

// ---- Layout cursors ----

void UIFactory::AdvanceLayoutCursor(engine::Vec2& cursor, const std::shared_ptr<UIButton>& button, bool horizontal,
                                    bool spaced) const {
  if (!button || !button->a_back) return;
  const float factor = spaced ? kSpacing : 1.0f;
  const engine::Size size = button->a_back->getContentSize();
  const float scale = button->a_back->getScale();
  if (horizontal) {
    // Horizontal steps move right and vertical steps move down. Example: height 40, scale 1.5,
    // spaced, gives a step of 40 × 1.05 × 1.5 = 63 down.
    cursor.x += size.width * factor * scale;
  } else {
    cursor.y -= size.height * factor * scale;
  }
}

// Backs are aligned in vector order, and only in x. Each one starts 5% of the previous width past
// the previous back's right edge. A back under a different parent is left in place, and the next
// back is aligned to it.
void UIFactory::LineUpButtons(const std::vector<std::shared_ptr<UIButton>>& buttons) const {
  const engine::Sprite* previous = nullptr;
  for (const std::shared_ptr<UIButton>& button : buttons) {
    if (!button || !button->a_back) continue;
    engine::Sprite* back = button->a_back;
    if (previous && previous->getParent() == back->getParent()) {
      const engine::Rect before = previous->getBoundingBox();
      // Example: a previous box spanning 0 to 100 gives left = 100 + 100 × 0.05 = 105.
      const float left = before.getMaxX() + before.size.width * (kSpacing - 1.0f);
      // Both bounding boxes are in parent space, so the shift holds whatever the back's anchor.
      back->setPositionX(back->getPositionX() + left - back->getBoundingBox().getMinX());
    }
    previous = back;
  }
}

bool UIFactory::AdvanceGridCursor(engine::Vec2& cursor, int cellWidth, int columns, float stepFactor,
                                  float rowFactor) const {
  const float u = GetUIScale();
  // The cell width is truncated to an int after the UI scale is applied. The row drop below uses
  // the unrounded width.
  const int cell = static_cast<int>(static_cast<float>(cellWidth) * u);
  cursor.x += static_cast<float>(cell) * stepFactor;
  // fabs lets a negative stepFactor fill leftward. Example: cellWidth 100, u 1.5, 3 columns and
  // step 1 give cells of 150. After the third step x = 450 ≥ 450, so the cursor wraps and true is
  // returned.
  if (std::fabs(cursor.x) >= static_cast<float>(cell * columns)) {
    cursor.x = 0.0f;
    cursor.y -= static_cast<float>(cellWidth) * rowFactor * u;
    return true;
  }
  return false;
}

bool UIFactory::AdvanceGridCursorEx(engine::Vec2& cursor, int count, bool horizontalFirst, float cellWidth,
                                    float cellHeight, float spacingX, float spacingY) const {
  const float u = GetUIScale();
  // Horizontal order fills rows of count cells and then steps down. The other order fills columns
  // of count cells and then steps right.
  if (horizontalFirst) {
    const int cell = static_cast<int>(cellWidth * u);
    cursor.x += static_cast<float>(cell) * spacingX;
    if (std::fabs(cursor.x) >= static_cast<float>(cell * count)) {
      cursor.x = 0.0f;
      cursor.y -= cellHeight * spacingY * u;
      return true;
    }
    return false;
  }
  const int cell = static_cast<int>(cellHeight * u);
  cursor.y -= static_cast<float>(cell) * spacingY;
  // The wrap test ignores spacingY. With spacingY 1.2 and count 3, y reaches 3.6 cells after three
  // steps, so the column wraps after three cells, as with spacing 1.
  if (std::fabs(cursor.y) >= static_cast<float>(cell * count)) {
    cursor.y = 0.0f;
    cursor.x += spacingX * cellWidth * u;
    return true;
  }
  return false;
}

void UIFactory::MoveCursorBelow(engine::Vec2& cursor, engine::Node* node, float factor) const {
  // This uses the unscaled content height, so factor must carry any scale. A null node leaves the
  // cursor unchanged.
  if (node) cursor.y -= node->getContentSize().height * factor;
}

void UIFactory::AdvanceCursorX(engine::Vec2& cursor, int step, int count, float factor) const {
  // Above six items, the step shrinks so that count − 1 gaps take the room of five. With 11 items,
  // k = factor × 5 / 10 = factor / 2.
  const float k = count > 6 ? factor * 5.0f / static_cast<float>(count - 1) : factor;
  cursor.x += static_cast<float>(step) * k * GetUIScale();
}

engine::Vec2 UIFactory::GetColumnOffset() const { return engine::Vec2(kColumnOffset * GetUIScale(), 0.0f); }

// ---- Greying out and the tab glow ----

void UIFactory::SetNodeEnabled(engine::Node* node, bool enabled) const {
  if (!node) return;
  if (!enabled) {
    GreyOutNode(node);
    return;
  }
  node->setOpacity(255);
  // Without a shader manager or default state, only the opacity comes back and the node keeps its
  // current program state.
  if (m_shaderM && m_shaderM->GetDefaultState()) node->setGLProgramState(m_shaderM->GetDefaultState());
}

void UIFactory::GreyOutNode(engine::Node* node) const {
  if (!node) return;
  // Opacity reaches children only where cascade opacity is on, as CreateButton sets for its backs.
  node->setOpacity(kGreyedOpacity);
  if (m_shaderM && m_shaderM->GetGrayState()) node->setGLProgramState(m_shaderM->GetGrayState());
}

void UIFactory::ShowTabGlow(const std::map<std::string, std::shared_ptr<UIButton>>& tabs,
                            const std::string& selectedName, const std::string& glowImage) {
  // Every tab first loses its old glow by name, so at most one glow per tab remains. An unknown
  // selectedName leaves no glow anywhere.
  for (const auto& [name, tab] : tabs) {
    if (!tab || !tab->a_back) continue;
    if (engine::Node* glow = tab->a_back->getChildByName(kTabGlowName)) tab->a_back->removeChild(glow, true);
    if (name != selectedName) continue;
    engine::Sprite* glow = CreateSprite(tab->a_back, false, 0, glowImage, engine::Vec2());
    glow->setName(kTabGlowName);
    glow->setAnchorPoint(kTabGlowAnchor);
    // The glow's picture rims a wide text tab; on any other tab (a square
    // icon tab) its rim is stretched to that tab's own edges.
    const engine::Size edges = tab->a_back->getContentSize();
    const engine::Size picture = glow->getContentSize();
    const float inner = 1.0f - 2.0f * kTabGlowAnchor.x;
    if (picture.width > 0.0f && picture.height > 0.0f) {
      // Example: a tab of 120 × 40 and a picture of 100 × 100 give an inner share of 0.8334, so
      // the scale is 120 / 83.34 ≈ 1.44 by 40 / 83.34 ≈ 0.48.
      glow->setScale(edges.width / (picture.width * inner), edges.height / (picture.height * inner));
    } else {
      // A picture with no size keeps scale 1 rather than dividing by zero.
      glow->setScale(1.0f);
    }
  }
}

void UIFactory::ShowRowGlow(const std::map<std::string, std::shared_ptr<UIButton>>& rows,
                            const std::string& selectedName, const std::string& glowImage) {
  // ShowTabGlow clears every old glow and builds the new one. Only the chosen row's glow scale is
  // then reset below.
  ShowTabGlow(rows, selectedName, glowImage);
  const auto chosen = rows.find(selectedName);
  // With no matching or usable row, all glows are already cleared and nothing more changes.
  if (chosen == rows.end() || !chosen->second || !chosen->second->a_back) return;
  // A chosen row of a list is lit with the glow's picture as it was drawn,
  // not stretched onto the row's square.
  if (engine::Node* glow = chosen->second->a_back->getChildByName(kTabGlowName)) glow->setScale(1.0f);
}
