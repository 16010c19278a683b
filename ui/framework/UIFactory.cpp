/*
 * Builds the UI's labels and sprites with fonts and scales taken from the options, fits labels to
 * widths, hit tests nodes by their boxes on screen and keeps the listeners it hands out. InitFonts
 * sets the fonts and the managers that later calls read; until it runs, every font has an empty
 * path at size 12. HitTest, IsLeftClick and IsRightClick share two latches, m_hitNode and
 * m_pressedNode: once one holds a node, latched tests of any other node fail. AddRowLabel pairs a
 * list row's back with its label so that HitBox can widen the row's box over the text. Track
 * retains each listener it is given, and RemoveTrackedListeners, which the destructor calls,
 * removes and releases them all.
 */
#include "ui/framework/UIFactory.h"

#include <algorithm>
#include <cmath>

#include "core/DebugLog.h"
#include "core/OptionsData.h"
#include "core/TextConv.h"
#include "core/XmlValue.h"
#include "frontend/UIMainMenu.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/Font.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "ui/framework/UIButton.h"
#include "scene/MyCam.h"
#include "scene/TextureM.h"

namespace {

constexpr float kLabelBaseScale = UIFactory::kLabelBaseScale;
constexpr float kFitUnitPixels = UIFactory::kFitUnitPixels;
// CreateTTFLabel names every label this way, and GetContentSizeWithLabels counts children with
// this name at half their size.
constexpr const char* kLabelName = "dLabel";
constexpr const char* kTextFontPath = "fonts/sofiapro-light.otf";
constexpr const char* kMonoFontPath = "fonts/Inconsolata.ttf";
constexpr const char* kJapaneseTextFontPath = "fonts/NotoSansJP-Regular.ttf";
constexpr const char* kJapaneseMonoFontPath = "fonts/Kosugi-Regular.ttf";
constexpr const char* kChineseFontPath = "fonts/NotoSansSC-Regular.ttf";
// Values of g_languageScript that make InitFonts pick the Japanese or the Chinese fonts and set
// text a fifth smaller.
constexpr int kLayoutJapanese = 3;
constexpr int kLayoutChinese = 4;

// Whole pixels; defined for any value (a size from the options may be anything).
float Truncated(float value) { return static_cast<float>(TruncateToInt(value)); }

// The node's box on screen: its bounding box in its parent's space, carried
// through every ancestor's position, scale, anchor and rotation.
engine::Rect ScreenBox(const engine::Node* node) {
  // The bounding box is in the parent's space, so the parent's node-to-world transform carries it
  // to the screen; a node with no parent keeps its own box.
  const engine::Rect box = node->getBoundingBox();
  const engine::Node* parent = node->getParent();
  if (!parent) return box;
  return parent->getNodeToWorldTransform().applyToRect(box);
}

bool VisibleUpToRoot(const engine::Node* node) {
  // One hidden ancestor is enough to make a node fail hit tests; a node with no parent is checked
  // alone.
  for (const engine::Node* n = node; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

}  // namespace

float CentringOffset(float outer, float inner) {
  // Half the spare room, cut to whole pixels, e.g. outer 100 and inner 35 give 32; an inner larger
  // than the outer gives 0, not a negative offset.
  return inner > outer ? 0.0f : Truncated((outer - inner) * 0.5f);
}

// ---- Construction and fonts ----

UIFactory::UIFactory()
    : m_textFont("", 12.0f), m_smallFont("", 12.0f), m_monoFont("", 12.0f), m_largeFont("", 12.0f) {}

// Releases the retain Track took on each listener and takes them off the dispatcher.
UIFactory::~UIFactory() { RemoveTrackedListeners(); }

void UIFactory::InitFonts(TextureM* textureM, OptionsData* optionsData, ShaderM* shaderM, AudioM* audioM) {
  m_textureM = textureM;
  m_optionsData = optionsData;
  m_shaderM = shaderM;
  m_audioM = audioM;
  // Without options the text scale is 1, and the sizes are 48, 33 and 72 before the East Asian
  // factor.
  const float textScale = optionsData ? optionsData->a_uiTextScale : 1.0f;
  const bool eastAsian = g_languageScript == kLayoutJapanese || g_languageScript == kLayoutChinese;
  // Japanese and Chinese glyphs are wider: their texts are set a fifth smaller.
  const float layoutFactor = eastAsian ? 0.8f : 1.0f;
  std::string textPath = kTextFontPath;
  std::string monoPath = kMonoFontPath;
  if (g_languageScript == kLayoutJapanese) {
    textPath = kJapaneseTextFontPath;
    monoPath = kJapaneseMonoFontPath;
  } else if (g_languageScript == kLayoutChinese) {
    textPath = kChineseFontPath;
    monoPath = kChineseFontPath;
  }
  // For example a text scale of 1.1 gives 52 for text, 36 for small and 78 for large; with
  // Japanese or Chinese these become 41.6, 28.8 and 62.4.
  const float textSize = Truncated(textScale * 48.0f);
  m_textFont = engine::TTFConfig(textPath, textSize * layoutFactor);
  // The other fonts start as copies of the text font, so they share its path unless it is set
  // below.
  m_smallFont = m_textFont;
  m_smallFont.fontSize = Truncated(textScale * 33.0f) * layoutFactor;
  m_largeFont = m_textFont;
  m_largeFont.fontSize = textSize * 1.5f * layoutFactor;
  m_monoFont = m_textFont;
  m_monoFont.fontFilePath = monoPath;
  // The mono font keeps the whole text size: the East Asian factor is not applied to it.
  m_monoFont.fontSize = textSize;
}

void UIFactory::ApplyLargeFont(engine::Label* label) const {
  if (label) label->setTTFConfig(m_largeFont);
}

float UIFactory::GetUIScale() const { return m_optionsData ? m_optionsData->a_uiScale : 1.0f; }

// ---- Labels ----

engine::Label* UIFactory::CreateTTFLabel(bool small, const std::string& text) {
  // The label is not added to any node, and its scale is the base scale alone; CreateLabel
  // multiplies in the UI scale.
  engine::Label* label = engine::Label::createWithTTF(small ? m_smallFont : m_textFont, text);
  label->setHorizontalAlignment(engine::TextHAlignment::LEFT);
  label->setScale(kLabelBaseScale);
  label->setColor(engine::Color3B::BLACK);
  label->setName(kLabelName);
  return label;
}

engine::Label* UIFactory::CreateLabel(engine::Node* parent, bool small, int z, const std::string& text,
                                      const engine::Vec2& position) {
  engine::Label* label = CreateTTFLabel(small, text);
  if (parent) parent->addChild(label, z);
  label->setPosition(position);
  // Replaces the base scale CreateTTFLabel set with the base scale times the UI scale.
  label->setScale(GetUIScale() * kLabelBaseScale);
  return label;
}

engine::Label* UIFactory::CreateLeftLabel(engine::Node* parent, int small, const std::string& text,
                                          const engine::Vec2& position) {
  engine::Label* label = CreateLabel(parent, small != 0, 0, text, position);
  label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  return label;
}

engine::Label* UIFactory::CreateCentredLabel(engine::Node* parent, bool small, const std::string& text,
                                             const engine::Vec2& offset) {
  // Created empty so that the offsets are measured from the empty text's size; with no parent the
  // outer size is zero.
  engine::Label* label = CreateTTFLabel(small, "");
  if (parent) parent->addChild(label);
  const engine::Size outer = parent ? parent->getContentSize() : engine::Size();
  const engine::Size empty = label->getContentSize();
  // The label's middle anchor sits on the parent's middle, so the text grows
  // evenly around it once it is set.
  label->setPosition(offset.x + CentringOffset(outer.width, empty.width),
                     offset.y + CentringOffset(outer.height, empty.height));
  label->setString(text);
  return label;
}

// ---- Sprites ----

engine::Sprite* UIFactory::CreateSpriteFromFrame(bool userCamera, const std::string& name,
                                                 const engine::Vec2& position) {
  engine::Sprite* sprite = engine::Sprite::create();
  // With an empty name or no texture manager the sprite stays without a texture.
  if (!name.empty() && m_textureM) m_textureM->SetSpriteTexture(sprite, false, name);
  if (userCamera) sprite->setCameraMask(kMapCameraMask, true);
  sprite->setPosition(position);
  return sprite;
}

engine::Sprite* UIFactory::CreateSprite(engine::Node* parent, bool userCamera, int z, const std::string& name,
                                        const engine::Vec2& position) {
  engine::Sprite* sprite = CreateSpriteFromFrame(userCamera, name, engine::Vec2());
  // The sprite takes the frame's name, so a parent can find it by that name.
  sprite->setName(name);
  if (parent) {
    parent->addChild(sprite, z);
    // Drawn by the cameras that draw its parent, unless it asked for the map's.
    if (!userCamera) sprite->setCameraMask(parent->getCameraMask());
  }
  sprite->setPosition(position);
  // The UI scale is set whatever the parent's own scale.
  sprite->setScale(GetUIScale());
  return sprite;
}

engine::Sprite* UIFactory::CreateCentredSprite(engine::Node* parent, bool userCamera, int z, const std::string& name,
                                               const engine::Vec2& offset) {
  engine::Sprite* sprite = CreateSpriteFromFrame(userCamera, name, engine::Vec2());
  if (parent) parent->addChild(sprite, z);
  const engine::Size inner = sprite->getContentSize();
  const engine::Size outer = parent ? parent->getContentSize() : engine::Size();
  // The spare room's half plus the sprite's half size centres it in the parent's content, e.g.
  // outer 200 and inner 50 give 75 + 25 = 100; neither term is multiplied by the UI scale.
  sprite->setPosition(CentringOffset(outer.width, inner.width) + inner.width * 0.5f + offset.x,
                      CentringOffset(outer.height, inner.height) + inner.height * 0.5f + offset.y);
  return sprite;
}

// ---- Fitting and measuring ----

float UIFactory::FitFactor(float halfWidth, int widthUnits) {
  const float limit = static_cast<float>(widthUnits) * kFitUnitPixels;
  // A width over the limit is scaled down to it (a limit of 100 and a width of 150 give 2/3); a
  // width within it, zero or negative gives 1, so the factor never enlarges.
  return halfWidth > 0.0f && halfWidth > limit ? limit / halfWidth : 1.0f;
}

void UIFactory::FitLabel(const std::shared_ptr<UIButton>& button, int widthUnits, bool ignoreUIScale) {
  if (!button || !button->a_label) return;
  const float scale = ignoreUIScale ? 1.0f : GetUIScale();
  engine::Label* label = button->a_label;
  // One line a row: a text wrapped before would grow its row past its step.
  label->setMaxLineWidth(0.0f);
  // Measured from the content width times the base scale, so the factor does not depend on the
  // scale the label had before.
  const float factor = FitFactor(label->getContentSize().width * kLabelBaseScale, widthUnits);
  label->setScale(factor * scale * kLabelBaseScale);
  // Shrunk past reading, the engine holds it readable and cuts it short.
  label->setUnshrunkScale(scale * kLabelBaseScale);
}

float UIFactory::ReadableScale(const engine::Label& label) {
  const engine::TTFConfig& config = label.getTTFConfig();
  // The scale at which the font's cap height reaches the engine's readable height; a font that
  // cannot be loaded, or a zero cap height, gives 0.
  const engine::FontFreeType* font = engine::FontFreeType::get(config.fontFilePath, config.fontSize);
  const float cap = font ? font->getCapHeight() : 0.0f;
  return cap > 0.0f ? engine::Label::kReadableCapPixels / cap : 0.0f;
}

void UIFactory::FitLabelScale(engine::Label* label, int widthUnits, float divisor) {
  if (!label) return;
  label->setMaxLineWidth(0.0f);
  const float factor = FitFactor(label->getContentSize().width * kLabelBaseScale, widthUnits);
  // A zero divisor is taken as 1; a divisor of 2 halves both the shown and the unshrunk scale.
  const float unshrunk = GetUIScale() * kLabelBaseScale / (divisor != 0.0f ? divisor : 1.0f);
  label->setScale(factor * unshrunk);
  // Records the scale the label has before fitting, which callers such as FitBackToLabel and the
  // chart's legend read back.
  label->setUnshrunkScale(unshrunk);
}

void UIFactory::ShrinkLabelToWidth(engine::Label* label, float width) const {
  if (!label || width <= 0.0f) return;
  // Only shrinks: a label already within the width, or with no positive scale, keeps its scale.
  // For example content 400 at scale 0.5 shows 200; a width of 150 sets 0.375.
  const float own = label->getScaleX();
  const float shown = label->getContentSize().width * own;
  if (own <= 0.0f || shown <= width) return;
  label->setScale(own * width / shown);
}

void UIFactory::HangFromFirstLine(engine::Label* label) {
  if (!label) return;
  const float lines = static_cast<float>(std::max(1, label->getStringNumLines()));
  // Puts the anchor at the first line's middle: three lines give 1 - 1/6, about 0.83, and one line
  // gives 0.5; the x anchor is kept.
  label->setAnchorPoint(engine::Vec2(label->getAnchorPoint().x, 1.0f - 0.5f / lines));
}

float UIFactory::FitTitle(engine::Label* label, float width) const {
  // Returns how far the wrapped lines reach below the one-line height, in the parent's units, and
  // 0 when the title stays on one line.
  if (!label) return 0.0f;
  const float made = GetUIScale() * kLabelBaseScale;
  const float room = width * GetUIScale();
  label->setMaxLineWidth(0.0f);
  label->setUnshrunkScale(0.0f);
  label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  label->setScale(made);
  const engine::Size oneLine = label->getContentSize();
  // A title that fits at its made scale keeps that scale and one line.
  if (made <= 0.0f || oneLine.width * made <= room) return 0.0f;
  // The parents' scales carry the label's own to the screen's pixels.
  float parents = 1.0f;
  // The product of the ancestors' vertical scales turns the readable screen scale into the label's
  // own scale.
  for (const engine::Node* at = label->getParent(); at; at = at->getParent()) parents *= std::fabs(at->getScaleY());
  const float readable = parents > 0.0f ? ReadableScale(*label) / parents : 0.0f;
  const float fitted = room / oneLine.width;
  // Shrinking is taken only when it stays both readable and at least kTitleLeastShrink of the made
  // scale: made 0.5, room 300 and a line of 800 give 0.375, kept only if both floors allow it.
  if (fitted >= std::max(readable, made * kTitleLeastShrink)) {
    label->setScale(fitted);
    return 0.0f;
  }
  // Too small in one line: whole, at the size it was made, on more lines.
  label->setMaxLineWidth(room / made);
  const float lines = label->getContentSize().height;
  // A text that wrapping does not break onto more lines keeps the one-line anchor and adds no
  // height.
  if (lines <= oneLine.height || oneLine.height <= 0.0f) return 0.0f;
  // The first line's middle stays at the position; the lines below grow down.
  label->setAnchorPoint(engine::Vec2(0.0f, 1.0f - 0.5f * oneLine.height / lines));
  // For example lines of total height 120, one line of 60 and a made scale of 0.5 add 30.
  return (lines - oneLine.height) * made;
}

void UIFactory::FitBackToLabel(engine::Node* back, engine::Label* label, const engine::Vec2& offset) {
  if (!back || !label) return;
  const engine::Size text = label->getContentSize();
  const float labelScale = label->getScale();
  // A caption shrunk to its width keeps the height of its unshrunk line: a
  // long name's row stands as tall as its neighbours.
  const float lineScale = std::max(labelScale, label->getUnshrunkScale());
  const engine::Size wanted(text.width * 1.1f * labelScale, text.height * 1.5f * lineScale);
  const engine::Size present = back->getContentSize();
  // The back only grows, to 110% of the text's width and 150% of its line's height, and never
  // shrinks below its present size.
  back->setContentSize(engine::Size(std::max(present.width, wanted.width), std::max(present.height, wanted.height)));
  const engine::Size grown = back->getContentSize();
  const float backScale = back->getScale();
  // A zero UI scale is taken as 1 so the division below stays defined.
  const float uiScale = GetUIScale() != 0.0f ? GetUIScale() : 1.0f;
  // With the back at the UI scale the factor is 1 and the label sits at the content's middle, e.g.
  // a 200 x 60 back puts it at (100, 30) plus the offset times the back's scale.
  label->setPosition(grown.width * backScale / (2.0f * uiScale) + offset.x * backScale,
                     grown.height * backScale / (2.0f * uiScale) + offset.y * backScale);
}

engine::Size UIFactory::GetContentSizeWithLabels(engine::Node* node) const {
  if (!node) return engine::Size();
  engine::Size size = node->getContentSize();
  // Only direct children count, by size alone, not by position, so a child placed outside the node
  // does not widen the result.
  for (const engine::Node* child : node->getChildren()) {
    engine::Size inner = child->getContentSize();
    if (child->getName() == kLabelName) inner = inner * 0.5f;
    size.width = std::max(size.width, inner.width);
    size.height = std::max(size.height, inner.height);
  }
  return size;
}

void UIFactory::SetColourFromTag(engine::Node* node, const std::string& tag) const {
  if (!node) return;
  // Any other tag leaves the node's colour unchanged.
  if (tag == "@BLUE@") {
    node->setColor(engine::Color3B(82, 107, 178));
  } else if (tag == "@RED@") {
    node->setColor(engine::Color3B(178, 82, 107));
  }
}

// ---- Hit tests and clicks ----

bool UIFactory::HitTest(engine::Node* node, bool latch, const engine::Vec2& point) {
  if (!node) return false;
  // The latch check comes before the box test, so while another node holds the latch this node
  // fails even under the pointer.
  if (latch && m_hitNode && m_hitNode != node) return false;
  if (!VisibleUpToRoot(node)) return false;
  if (!HitBox(node).containsPoint(point)) return false;
  // A latched test that succeeds takes the latch for this node.
  if (latch) m_hitNode = node;
  return true;
}

void UIFactory::AddRowLabel(engine::Node* back, engine::Label* label) {
  if (!back || !label) return;
  // A row that left the scene is held by this map alone.
  if (m_rowLabels.size() >= 2 * m_rowLabelsAtPrune + 64) {
    std::erase_if(m_rowLabels, [](const auto& entry) { return entry.second.back->getReferenceCount() == 1; });
    m_rowLabelsAtPrune = m_rowLabels.size();
  }
  // A back added again replaces its entry; both nodes are held by reference until pruned or
  // cleared.
  m_rowLabels[back] = RowLabel{engine::RefPtr<engine::Node>(back), engine::RefPtr<engine::Label>(label)};
}

engine::Rect UIFactory::HitBox(const engine::Node* node) const {
  engine::Rect box = ScreenBox(node);
  const auto row = m_rowLabels.find(node);
  if (row == m_rowLabels.end()) return box;
  const engine::Label* label = row->second.label.get();
  // The box widens only for a label that is a sibling of the back, visible and not empty.
  if (label->getParent() != node->getParent() || !label->isVisible() || label->getString().empty()) return box;
  // The row's height stays the back's: a label of two lines does not reach into the next row.
  const engine::Rect text = ScreenBox(label);
  const float minX = std::min(box.getMinX(), text.getMinX());
  const float maxX = std::max(box.getMaxX(), text.getMaxX());
  // Only the width spans the text; the row keeps the back's vertical extent.
  return engine::Rect(minX, box.getMinY(), maxX - minX, box.size.height);
}

bool UIFactory::IsLeftClick(engine::EventMouse* event, engine::Node* node, bool latch) {
  if (!event) return false;
  if (latch && m_pressedNode && m_pressedNode != node) return false;
  // The hit test latches before the button is checked, so a hit with another button still takes
  // m_hitNode.
  if (!HitTest(node, latch, event->getLocationInView())) return false;
  if (event->getMouseButton() != engine::EventMouse::MouseButton::BUTTON_LEFT) return false;
  if (latch) m_pressedNode = node;
  return true;
}

// Always latches, unlike IsLeftClick, where the caller chooses.
bool UIFactory::IsRightClick(engine::EventMouse* event, engine::Node* node) {
  if (!event) return false;
  if (m_pressedNode && m_pressedNode != node) return false;
  if (!HitTest(node, true, event->getLocationInView())) return false;
  if (event->getMouseButton() != engine::EventMouse::MouseButton::BUTTON_RIGHT) return false;
  m_pressedNode = node;
  return true;
}

// ---- Listeners ----

void UIFactory::Track(const std::string& name, engine::EventListener* listener) {
  if (!listener) return;
  // A listener already tracked is skipped, so each listener is retained once and released once.
  for (const TrackedListener& tracked : m_trackedListeners) {
    if (tracked.a_listener == listener) return;
  }
  listener->retain();
  m_trackedListeners.push_back({name, listener});
}

engine::EventListenerMouse* UIFactory::CreateMouseListener(engine::Node* node, int tracked, int priority,
                                                           const std::string& name) {
  engine::EventListenerMouse* listener = engine::EventListenerMouse::create();
  engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  // Priority 0 ties the listener to the node's place in the scene graph; any other value gives a
  // fixed priority.
  if (priority == 0) {
    dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
  } else {
    dispatcher->addEventListenerWithFixedPriority(listener, priority);
  }
  // A fixed-priority listener goes with no node: untracked, it would outlive
  // the game and call into its deleted objects.
  if (tracked == 1 || priority != 0) {
    Track(name, listener);
    // Only listeners asked to be tracked log the count.
    if (tracked == 1) DebugLogInt("numEngineListeners", static_cast<int>(m_trackedListeners.size()));
  }
  return listener;
}

engine::EventListenerMouse* UIFactory::CreateFixedPriorityListener(int priority, const std::string& name) {
  engine::EventListenerMouse* listener = engine::EventListenerMouse::create();
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, priority);
  Track(name, listener);
  return listener;
}

engine::EventListenerKeyboard* UIFactory::CreateKeyboardListener(int tracked, const std::string& name) {
  // The keyboard listener is not added to the dispatcher here; the caller must add it.
  engine::EventListenerKeyboard* listener = engine::EventListenerKeyboard::create();
  if (tracked == 1) Track(name, listener);
  return listener;
}

void UIFactory::AddFixedPriorityListener(engine::EventListener* listener, int priority, const std::string& name) {
  if (!listener) return;
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, priority);
  Track(name, listener);
}

engine::EventListenerMouse* UIFactory::CreateButtonListener(int priority, const std::shared_ptr<UIButton>& button) {
  // The listener sits on the button's back, untracked unless a fixed priority is asked for.
  return CreateMouseListener(button ? button->a_back : nullptr, 0, priority, "");
}

void UIFactory::SetMenuTooltipHover(engine::EventListenerMouse* listener, engine::Node* node, UIMainMenu* mainMenu,
                                    const std::string& text) {
  if (!listener) return;
  // The tooltip is set on each move over the node while the latch allows it; the lambda calls this
  // factory, so it must outlive the listener.
  listener->onMouseMove = [this, node, mainMenu, text](engine::EventMouse* event) {
    if (mainMenu && HitTest(node, true, event->getLocationInView())) {
      mainMenu->SetTooltip(text, engine::Vec2(0.0f, -1.0f));
    }
  };
}

void UIFactory::RemoveTrackedListeners() {
  // The row labels are dropped with the listeners, releasing the map's references to their nodes.
  m_rowLabels.clear();
  m_rowLabelsAtPrune = 0;
  engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  for (const TrackedListener& tracked : m_trackedListeners) {
    dispatcher->removeEventListener(tracked.a_listener);
    // Balances the retain Track took, after the dispatcher no longer holds the listener.
    tracked.a_listener->release();
  }
  m_trackedListeners.clear();
}
