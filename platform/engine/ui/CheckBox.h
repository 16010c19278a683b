#pragma once
// A check box of up to five pictures: background, background while pressed,
// the cross, and the disabled background and cross. The content size is the
// background's. A left press and release inside the box toggles it (before
// the game's mouse-up listeners of that release run) and tells the listener;
// setSelected tells no one. Drawn: the background, plus the cross when
// selected; disabled, the two disabled pictures.
#include <functional>
#include <string>

#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Widget.h"

namespace engine::ui {

class CheckBox : public Widget {
 public:
  enum class EventType { SELECTED, UNSELECTED };
  using ccCheckBoxCallback = std::function<void(Ref*, EventType)>;

  static CheckBox* create();
  // Empty names give no picture; missing files are logged by the texture cache.
  static CheckBox* create(const std::string& backGround, const std::string& backGroundSelected,
                          const std::string& cross, const std::string& backGroundDisabled,
                          const std::string& frontCrossDisabled, TextureResType texType = TextureResType::LOCAL);
  static CheckBox* create(const std::string& backGround, const std::string& cross,
                          TextureResType texType = TextureResType::LOCAL);
  bool init() override;

  void loadTextures(const std::string& backGround, const std::string& backGroundSelected, const std::string& cross,
                    const std::string& backGroundDisabled, const std::string& frontCrossDisabled,
                    TextureResType texType = TextureResType::LOCAL);
  void loadTextureBackGround(const std::string& file, TextureResType texType = TextureResType::LOCAL);
  void loadTextureBackGroundSelected(const std::string& file, TextureResType texType = TextureResType::LOCAL);
  void loadTextureFrontCross(const std::string& file, TextureResType texType = TextureResType::LOCAL);
  void loadTextureBackGroundDisabled(const std::string& file, TextureResType texType = TextureResType::LOCAL);
  void loadTextureFrontCrossDisabled(const std::string& file, TextureResType texType = TextureResType::LOCAL);

  void setSelected(bool selected);
  bool isSelected() const { return m_selected; }
  void addEventListener(ccCheckBoxCallback callback) { m_callback = std::move(callback); }

  Size getVirtualRendererSize() const override;
  void draw(Renderer& renderer) override;
  // Which pictures show now (for tests and the headless record).
  Sprite* getShownBackground() const;
  Sprite* getShownCross() const;

 protected:
  CheckBox() = default;
  void onTouchEnded(const Vec2& worldPoint) override;
  void layoutParts() override;

 private:
  RefPtr<Sprite> m_background, m_backgroundSelected, m_cross, m_backgroundDisabled, m_crossDisabled;
  bool m_selected = false;
  ccCheckBoxCallback m_callback;
};

}  // namespace engine::ui
