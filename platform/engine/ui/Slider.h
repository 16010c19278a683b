#pragma once
// A horizontal slider: a bar, a progress bar cropped up to the ball, and the
// ball (normal, pressed, disabled pictures). The content size is the bar's.
// The percent is an integer from 0 to the maximum; the ball sits at
// x = percent / max × width. A left press on the ball (its box, widened to
// the bar's height) moves the ball to the point, and every move while
// dragging sets percent = clamp(round(x / width × max)); the listener hears
// ON_PERCENTAGE_CHANGED on the press and on every drag move, even when the
// value stays the same. setPercent clamps and tells no one.
#include <functional>
#include <string>

#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Widget.h"

namespace engine::ui {

class Slider : public Widget {
 public:
  enum class EventType { ON_PERCENTAGE_CHANGED };
  using ccSliderCallback = std::function<void(Ref*, EventType)>;

  static Slider* create();
  static Slider* create(const std::string& barTexture, const std::string& normalBallTexture,
                        TextureResType resType = TextureResType::LOCAL);
  bool init() override;

  void loadBarTexture(const std::string& file, TextureResType resType = TextureResType::LOCAL);
  void loadProgressBarTexture(const std::string& file, TextureResType resType = TextureResType::LOCAL);
  void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                            const std::string& disabled = "", TextureResType resType = TextureResType::LOCAL);
  void loadSlidBallTextureNormal(const std::string& file, TextureResType resType = TextureResType::LOCAL);
  void loadSlidBallTexturePressed(const std::string& file, TextureResType resType = TextureResType::LOCAL);
  void loadSlidBallTextureDisabled(const std::string& file, TextureResType resType = TextureResType::LOCAL);

  void setMaxPercent(int maxPercent);
  int getMaxPercent() const { return m_maxPercent; }
  void setPercent(int percent);
  int getPercent() const { return m_percent; }
  void addEventListener(ccSliderCallback callback) { m_callback = std::move(callback); }

  Size getVirtualRendererSize() const override;
  bool hitTest(const Vec2& worldPoint) const override;
  void draw(Renderer& renderer) override;
  // The ball's centre in the slider's own space.
  Vec2 getBallPosition() const;
  Sprite* getShownBall() const;
  // The part of the progress picture shown, in texture pixels.
  Rect getProgressRect() const { return m_progress->getTextureRect(); }

 protected:
  Slider() = default;
  bool onTouchBegan(const Vec2& worldPoint) override;
  void onTouchMoved(const Vec2& worldPoint) override;
  void layoutParts() override;

 private:
  void percentFromPoint(const Vec2& worldPoint);
  RefPtr<Sprite> m_bar, m_progress, m_ballNormal, m_ballPressed, m_ballDisabled;
  int m_maxPercent = 100;
  int m_percent = 0;
  ccSliderCallback m_callback;
};

}  // namespace engine::ui
