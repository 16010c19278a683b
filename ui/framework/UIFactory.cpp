#include "ui/framework/UIFactory.h"

#include "frontend/OptionsData.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/Sprite.h"
#include "ui/framework/UIButton.h"
#include "world/TextureM.h"

namespace {

constexpr unsigned short kMapCameraMask = 2;

}  // namespace

UIFactory::~UIFactory() { RemoveAllListeners(); }

void UIFactory::InitFonts(TextureM* textureM, OptionsData* optionsData, ShaderM* shaderM, AudioM* audioM) {
  m_textureM = textureM;
  m_optionsData = optionsData;
  m_shaderM = shaderM;
  m_audioM = audioM;
  // TODO(ui/framework): the Japanese and Chinese fonts of the language layout.
  const float textScale = optionsData ? optionsData->a_uiTextScale : 1.0f;
  const float text = static_cast<float>(static_cast<int>(textScale * 48.0f));
  m_textFont = engine::TTFConfig("fonts/sofiapro-light.otf", text);
  m_smallFont = engine::TTFConfig("fonts/sofiapro-light.otf", static_cast<float>(static_cast<int>(textScale * 33.0f)));
  m_largeFont = engine::TTFConfig("fonts/sofiapro-light.otf", text * 1.5f);
  m_monoFont = engine::TTFConfig("fonts/Inconsolata.ttf", text);
}

float UIFactory::GetUIScale() const { return m_optionsData ? m_optionsData->a_uiScale : 1.0f; }

void UIFactory::Track(engine::EventListener* listener) {
  listener->retain();
  m_listeners.push_back(listener);
}

void UIFactory::AddFixedPriorityListener(engine::EventListener* listener, int priority) {
  if (!listener) return;
  Track(listener);
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, priority);
}

engine::EventListenerMouse* UIFactory::CreateFixedPriorityListener(int priority, const std::string& /*name*/) {
  engine::EventListenerMouse* listener = engine::EventListenerMouse::create();
  AddFixedPriorityListener(listener, priority);
  return listener;
}

engine::EventListenerMouse* UIFactory::CreateMouseListener(engine::Node* node, int tracked, int priority,
                                                           const std::string& /*name*/) {
  engine::EventListenerMouse* listener = engine::EventListenerMouse::create();
  engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  if (priority == 0 && node) {
    dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
  } else {
    dispatcher->addEventListenerWithFixedPriority(listener, priority);
  }
  if (tracked == 1) Track(listener);
  return listener;
}

engine::EventListenerMouse* UIFactory::CreateButtonListener(int priority, const std::shared_ptr<UIButton>& button) {
  return CreateMouseListener(button ? button->a_back : nullptr, 0, priority, "");
}

void UIFactory::RemoveAllListeners() {
  for (engine::EventListener* listener : m_listeners) {
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    listener->release();
  }
  m_listeners.clear();
}

engine::Label* UIFactory::CreateTTFLabel(bool small, const std::string& text) {
  engine::Label* label = engine::Label::createWithTTF(small ? m_smallFont : m_textFont, text);
  label->setHorizontalAlignment(engine::TextHAlignment::LEFT);
  label->setScale(0.5f);
  label->setColor(engine::Color3B::BLACK);
  label->setName("dLabel");
  return label;
}

engine::Sprite* UIFactory::CreateSpriteFromFrame(bool userCamera, const std::string& name,
                                                 const engine::Vec2& position) {
  engine::Sprite* sprite = engine::Sprite::create();
  if (!name.empty() && m_textureM) m_textureM->SetSpriteTexture(sprite, false, name);
  if (userCamera) sprite->setCameraMask(kMapCameraMask, true);
  sprite->setPosition(position);
  return sprite;
}

engine::Sprite* UIFactory::CreateSprite(engine::Node* parent, bool userCamera, int z, const std::string& name,
                                        const engine::Vec2& position) {
  engine::Sprite* sprite = CreateSpriteFromFrame(userCamera, name, engine::Vec2());
  sprite->setName(name);
  if (parent) {
    parent->addChild(sprite, z);
    if (!userCamera) sprite->setCameraMask(parent->getCameraMask());
  } else {
    sprite->setLocalZOrder(z);
  }
  sprite->setPosition(position);
  sprite->setScale(GetUIScale());
  return sprite;
}

namespace {
float CentringOffset(float outer, float inner) {
  return inner > outer ? 0.0f : static_cast<float>(static_cast<int>((outer - inner) * 0.5f));
}
}  // namespace

engine::Sprite* UIFactory::CreateCentredSprite(engine::Node* parent, bool userCamera, int z, const std::string& name,
                                               const engine::Vec2& offset) {
  engine::Sprite* sprite = CreateSpriteFromFrame(userCamera, name, engine::Vec2());
  if (parent) parent->addChild(sprite, z);
  const engine::Size inner = sprite->getContentSize();
  const engine::Size outer = parent ? parent->getContentSize() : engine::Size();
  sprite->setPosition(CentringOffset(outer.width, inner.width) + inner.width * 0.5f + offset.x,
                      CentringOffset(outer.height, inner.height) + inner.height * 0.5f + offset.y);
  return sprite;
}

std::shared_ptr<UIButton> UIFactory::CreateButton(engine::Node* parent, int z, bool centredLabel, bool smallFont,
                                                  bool /*latch*/, bool greenBar, float /*hover*/,
                                                  const std::string& backName, const std::string& iconName,
                                                  const std::string& text, const engine::Vec2& position) {
  auto button = std::make_shared<UIButton>();
  button->a_back = CreateSprite(parent, false, z, backName, position);
  button->a_back->setCenterRectNormalized(engine::Rect(0.1f, 0.1f, 0.8f, 0.8f));
  button->a_icon = CreateCentredSprite(button->a_back, false, z, iconName, engine::Vec2());
  // TODO(ui/framework): the centred label rule and fitting the back to the label.
  button->a_label = CreateTTFLabel(smallFont, text);
  button->a_back->addChild(button->a_label);
  const engine::Size back = button->a_back->getContentSize();
  button->a_label->setPosition(back.width * 0.5f, back.height * 0.5f);
  if (centredLabel) button->a_label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  if (greenBar) {
    button->a_bar = CreateSprite(button->a_back, false, 0, "UIItemBarGreen", engine::Vec2());
    button->a_bar->setScale(1.0f);
    button->a_bar->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  }
  button->a_back->setCascadeOpacityEnabled(true);
  // TODO(ui/framework): the hover zoom (AddHoverZoom).
  return button;
}

bool UIFactory::HitTest(engine::Node* node, bool latch, const engine::Vec2& point) {
  if (!node) return false;
  if (latch && m_hitNode && m_hitNode != node) return false;
  engine::Vec2 offset;
  for (engine::Node* n = node; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
    if (n != node) offset += n->getPosition();
  }
  engine::Rect box = node->getBoundingBox();
  box.origin += offset;
  if (!box.containsPoint(point)) return false;
  if (latch) m_hitNode = node;
  return true;
}

bool UIFactory::IsLeftClick(engine::EventMouse* event, engine::Node* node, bool latch) {
  if (!event) return false;
  if (latch && m_pressedNode && m_pressedNode != node) return false;
  if (!HitTest(node, latch, event->getLocationInView())) return false;
  if (event->getMouseButton() != engine::EventMouse::MouseButton::BUTTON_LEFT) return false;
  if (latch) m_pressedNode = node;
  return true;
}
