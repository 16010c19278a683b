/*
 * Builds a check box from five sprite parts, all centred in the content box with one shared scale.
 * Which parts draw is chosen on every draw from the enabled, highlighted and selected flags,
 * falling back to the plain background or cross when a state's picture has no texture. Creation
 * runs create, then init, which makes the five empty sprites and registers them as parts;
 * loadTextures then fills each part by file name. Only onTouchEnded toggles the box and fires the
 * listener, while setSelected changes the flag quietly.
 */
#include "platform/engine/ui/CheckBox.h"

namespace engine::ui {

CheckBox* CheckBox::create() {
  auto* box = new CheckBox();
  box->init();
  box->autorelease();
  return box;
}

CheckBox* CheckBox::create(const std::string& backGround, const std::string& backGroundSelected,
                           const std::string& cross, const std::string& backGroundDisabled,
                           const std::string& frontCrossDisabled, TextureResType texType) {
  CheckBox* box = create();
  box->loadTextures(backGround, backGroundSelected, cross, backGroundDisabled, frontCrossDisabled, texType);
  return box;
}

CheckBox* CheckBox::create(const std::string& backGround, const std::string& cross, TextureResType texType) {
  // The selected and disabled pictures stay empty, so the fallbacks in getShownBackground and
  // getShownCross pick the plain background and cross.
  return create(backGround, "", cross, "", "", texType);
}

bool CheckBox::init() {
  Widget::init();
  // Every part exists from init on, so the getShown methods can call getTexture even when no file
  // was ever loaded.
  for (RefPtr<Sprite>* part : {&m_background, &m_backgroundSelected, &m_cross, &m_backgroundDisabled, &m_crossDisabled}) {
    *part = Sprite::create();
    addPart(part->get());
  }
  return true;
}

void CheckBox::loadTextures(const std::string& backGround, const std::string& backGroundSelected,
                            const std::string& cross, const std::string& backGroundDisabled,
                            const std::string& frontCrossDisabled, TextureResType texType) {
  loadTextureBackGround(backGround, texType);
  loadTextureBackGroundSelected(backGroundSelected, texType);
  loadTextureFrontCross(cross, texType);
  loadTextureBackGroundDisabled(backGroundDisabled, texType);
  loadTextureFrontCrossDisabled(frontCrossDisabled, texType);
}

// Each of these loaders drops the resource type; loadPartTexture gets only the file name.
void CheckBox::loadTextureBackGround(const std::string& file, TextureResType) {
  loadPartTexture(m_background.get(), file);
}
void CheckBox::loadTextureBackGroundSelected(const std::string& file, TextureResType) {
  loadPartTexture(m_backgroundSelected.get(), file);
}
void CheckBox::loadTextureFrontCross(const std::string& file, TextureResType) { loadPartTexture(m_cross.get(), file); }
void CheckBox::loadTextureBackGroundDisabled(const std::string& file, TextureResType) {
  loadPartTexture(m_backgroundDisabled.get(), file);
}
void CheckBox::loadTextureFrontCrossDisabled(const std::string& file, TextureResType) {
  loadPartTexture(m_crossDisabled.get(), file);
}

Size CheckBox::getVirtualRendererSize() const { return m_background->getContentSize(); }

void CheckBox::layoutParts() {
  const Vec2 centre(m_contentSize.width * 0.5f, m_contentSize.height * 0.5f);
  // One scale for every part keeps pictures of different sizes in proportion around the same
  // centre.
  const Vec2 scale = partScale();
  for (const RefPtr<Sprite>* part :
       {&m_background, &m_backgroundSelected, &m_cross, &m_backgroundDisabled, &m_crossDisabled}) {
    (*part)->setPosition(centre);
    (*part)->setScale(scale.x, scale.y);
  }
}

void CheckBox::setSelected(bool selected) { m_selected = selected; }

Sprite* CheckBox::getShownBackground() const {
  // The disabled picture wins over the pressed one. For example, a disabled, highlighted box with
  // a disabled texture shows that texture; without one, it shows the selected background if that
  // has a texture, and otherwise the plain background.
  if (!m_enabled && m_backgroundDisabled->getTexture()) return m_backgroundDisabled.get();
  if (m_highlighted && m_backgroundSelected->getTexture()) return m_backgroundSelected.get();
  return m_background->getTexture() ? m_background.get() : nullptr;
}

Sprite* CheckBox::getShownCross() const {
  if (!m_selected) return nullptr;
  // The disabled cross is used only while disabled and only if it has a texture; otherwise the
  // normal cross is used. The result is null when the chosen cross has no texture.
  Sprite* cross = !m_enabled && m_crossDisabled->getTexture() ? m_crossDisabled.get() : m_cross.get();
  return cross->getTexture() ? cross : nullptr;
}

void CheckBox::draw(Renderer& renderer) {
  drawPart(renderer, getShownBackground());
  drawPart(renderer, getShownCross());
}

void CheckBox::onTouchEnded(const Vec2& worldPoint) {
  // The flags are read before Widget::onTouchEnded runs, so any change it makes to them does not
  // alter whether this release toggles the box.
  const bool inside = m_highlighted && m_enabled && m_touchEnabled && hitTest(worldPoint);
  Widget::onTouchEnded(worldPoint);
  if (!inside) return;
  // The flag flips before the callback, so a listener calling isSelected sees the new state.
  m_selected = !m_selected;
  if (m_callback) m_callback(this, m_selected ? EventType::SELECTED : EventType::UNSELECTED);
}

}  // namespace engine::ui
