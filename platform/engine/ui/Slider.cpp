/*
 * Slider widget built from five sprite parts (bar, progress bar and three ball pictures), all
 * created in init and drawn by the widget itself. Texture loaders go through loadPartTexture,
 * which resizes the widget and calls layoutParts. setPercent and setMaxPercent also call
 * layoutParts, which crops the progress picture and moves every ball picture to getBallPosition.
 * Mouse presses and drags arrive through the Widget touch flow and become percent values in
 * percentFromPoint. draw picks one ball picture from the enabled and highlighted state.
 */
#include "platform/engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

Slider* Slider::create() {
  auto* slider = new Slider();
  slider->init();
  slider->autorelease();
  return slider;
}

Slider* Slider::create(const std::string& barTexture, const std::string& normalBallTexture, TextureResType resType) {
  // create() runs init first, so the part sprites exist before the loaders below use them.
  Slider* slider = create();
  slider->loadBarTexture(barTexture, resType);
  slider->loadSlidBallTextureNormal(normalBallTexture, resType);
  return slider;
}

bool Slider::init() {
  Widget::init();
  // All five parts exist from here on, textured or not, so later code dereferences them without
  // null checks.
  for (RefPtr<Sprite>* part : {&m_bar, &m_progress, &m_ballNormal, &m_ballPressed, &m_ballDisabled}) {
    *part = Sprite::create();
    addPart(part->get());
  }
  // Left-centre anchors let layoutParts place bar and progress at x = 0 and have them extend
  // rightward from there.
  m_bar->setAnchorPoint(Vec2(0.0f, 0.5f));
  m_progress->setAnchorPoint(Vec2(0.0f, 0.5f));
  return true;
}

void Slider::loadBarTexture(const std::string& file, TextureResType) { loadPartTexture(m_bar.get(), file); }
void Slider::loadProgressBarTexture(const std::string& file, TextureResType) {
  loadPartTexture(m_progress.get(), file);
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                                  TextureResType resType) {
  loadSlidBallTextureNormal(normal, resType);
  loadSlidBallTexturePressed(pressed, resType);
  loadSlidBallTextureDisabled(disabled, resType);
}

void Slider::loadSlidBallTextureNormal(const std::string& file, TextureResType) {
  loadPartTexture(m_ballNormal.get(), file);
}
void Slider::loadSlidBallTexturePressed(const std::string& file, TextureResType) {
  loadPartTexture(m_ballPressed.get(), file);
}
void Slider::loadSlidBallTextureDisabled(const std::string& file, TextureResType) {
  loadPartTexture(m_ballDisabled.get(), file);
}

Size Slider::getVirtualRendererSize() const { return m_bar->getContentSize(); }

void Slider::setMaxPercent(int maxPercent) {
  // A negative maximum becomes 0, and the current percent is clamped into the new range: percent
  // 80 with a new maximum of 50 becomes 50.
  m_maxPercent = std::max(0, maxPercent);
  m_percent = std::clamp(m_percent, 0, m_maxPercent);
  layoutParts();
}

void Slider::setPercent(int percent) {
  m_percent = std::clamp(percent, 0, m_maxPercent);
  layoutParts();
}

Vec2 Slider::getBallPosition() const {
  // With a maximum of 0 the fraction is 0, so the ball stays at the left end. Example: percent 25,
  // maximum 100 and width 200 give x = 50, with y at half height.
  const float fraction = m_maxPercent > 0 ? static_cast<float>(m_percent) / static_cast<float>(m_maxPercent) : 0.0f;
  return Vec2(fraction * m_contentSize.width, m_contentSize.height * 0.5f);
}

void Slider::layoutParts() {
  const Vec2 scale = partScale();
  const float middle = m_contentSize.height * 0.5f;
  m_bar->setPosition(0.0f, middle);
  m_bar->setScale(scale.x, scale.y);
  // The progress picture shows its left part, up to the ball.
  if (Texture2D* texture = m_progress->getTexture()) {
    const float fraction = m_maxPercent > 0 ? static_cast<float>(m_percent) / static_cast<float>(m_maxPercent) : 0.0f;
    const Size full = texture->getContentSize();
    // The crop width follows the percent: a 400-pixel texture at 25% keeps its left 100 pixels.
    m_progress->setTextureRect(Rect(0.0f, 0.0f, full.width * fraction, full.height));
    // Scaled so its right end meets the ball whatever the bar's size.
    const float sx = full.width > 0.0f ? m_contentSize.width / full.width : 1.0f;
    // The horizontal scale is the content width over the full texture width, not partScale. With
    // content width 200 that 400-pixel texture gets 0.5, so the 100 cropped pixels cover 50 units
    // and end at the ball's x of 50.
    m_progress->setScale(sx, scale.y);
  }
  m_progress->setPosition(0.0f, middle);
  const Vec2 ball = getBallPosition();
  // All three ball pictures are kept at the same spot, so switching which one is shown needs no
  // relayout.
  for (const RefPtr<Sprite>* part : {&m_ballNormal, &m_ballPressed, &m_ballDisabled}) (*part)->setPosition(ball);
}

Sprite* Slider::getShownBall() const {
  // Each state falls back when its picture has no texture: a disabled slider without a disabled
  // picture may show the pressed or normal one. With no normal texture the result is null, which
  // drawPart skips.
  if (!m_enabled && m_ballDisabled->getTexture()) return m_ballDisabled.get();
  if (m_highlighted && m_ballPressed->getTexture()) return m_ballPressed.get();
  return m_ballNormal->getTexture() ? m_ballNormal.get() : nullptr;
}

bool Slider::hitTest(const Vec2& worldPoint) const {
  const Vec2 p = convertToNodeSpace(worldPoint);
  // The box is sized by the normal ball only, whichever picture is shown. Without a normal ball
  // texture the whole content box is the target.
  const Size ball = m_ballNormal->getContentSize();
  if (ball.width <= 0.0f || ball.height <= 0.0f) {
    return Rect(0.0f, 0.0f, m_contentSize.width, m_contentSize.height).containsPoint(p);
  }
  const Vec2 centre = getBallPosition();
  // Example: a ball 20×30 centred at height 5 on a bar 10 high gives bottom −10 and top 20. A ball
  // shorter than the bar is stretched to the bar's height instead.
  const float bottom = std::min(0.0f, centre.y - ball.height * 0.5f);
  const float top = std::max(m_contentSize.height, centre.y + ball.height * 0.5f);
  return Rect(centre.x - ball.width * 0.5f, bottom, ball.width, top - bottom).containsPoint(p);
}

void Slider::percentFromPoint(const Vec2& worldPoint) {
  const float x = convertToNodeSpace(worldPoint).x;
  const float width = m_contentSize.width;
  // Example: width 200, maximum 100 and x = 101 give 50.5, rounded to 51. Points left or right of
  // the bar clamp to 0 or the maximum, and a zero width yields 0.
  const long value = width > 0.0f ? std::lround(x / width * static_cast<float>(m_maxPercent)) : 0;
  setPercent(static_cast<int>(std::clamp<long>(value, 0, m_maxPercent)));
  // The listener fires on every call, whether or not the percent changed.
  if (m_callback) m_callback(this, EventType::ON_PERCENTAGE_CHANGED);
}

bool Slider::onTouchBegan(const Vec2& worldPoint) {
  // The base records the press, sets the highlight and sends BEGAN before the ball jumps to the
  // pressed point.
  Widget::onTouchBegan(worldPoint);
  percentFromPoint(worldPoint);
  return true;
}

void Slider::onTouchMoved(const Vec2& worldPoint) {
  // The base onTouchMoved is not called, so the highlight stays on for the whole drag even when
  // the pointer leaves the slider. The move position and the MOVED callback are handled here
  // instead.
  m_touchMoved = worldPoint;
  percentFromPoint(worldPoint);
  if (m_touchCallback) m_touchCallback(this, TouchEventType::MOVED);
}

void Slider::draw(Renderer& renderer) {
  if (m_bar->getTexture()) drawPart(renderer, m_bar.get());
  // At percent 0 the crop width is 0, so the progress picture is skipped.
  if (m_progress->getTexture() && m_percent > 0) drawPart(renderer, m_progress.get());
  drawPart(renderer, getShownBall());
}

}  // namespace engine::ui
