#include "ui/popups/UIPopup.h"

#include "core/DebugLog.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "world/AudioM.h"
#include "world/InputM.h"
#include "world/MyCam.h"
#include "world/TextureM.h"

namespace {

constexpr const char* kBackdrop = "UIBackPopup";
constexpr float kRowGap = 32.5f;
constexpr float kPictureGap = 48.75f;
constexpr int kTextWrap = 36;

}  // namespace

void UIPopup::CreateLayout() {
  UIParent::CreateLayout();
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  m_root->setPosition(window.width * 0.5f, window.height * 0.5f);
  if (engine::Node* back = CreateBackground(kBackdrop, m_root, engine::Vec2(0.5f, 1.0f))) AddDragListeners(back);
  m_contentLayout = engine::ui::Layout::create();
  m_contentLayout->setPosition(0.0f, -kRowGap * UIScale());
  m_root->addChild(m_contentLayout);
  m_extraLayout = engine::ui::Layout::create();
  m_root->addChild(m_extraLayout);
  m_buttonLayout = engine::ui::Layout::create();
  m_root->addChild(m_buttonLayout);
}

void UIPopup::CloseUIParent(int /*unused*/) {
  UIParent::CloseUIParent();
  InputM* input = m_infoGen.a_inputM;
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (input && factory && m_background && factory->HitTest(m_background, false, input->m_mouseScreen)) {
    input->m_isMouseOverUI = true;
    DebugLog("UIPopup::CloseUIParent");
  }
}

void UIPopup::OpenPopup(const std::string& sound, const std::string& popupID, const engine::Vec2& offset) {
  ClosePopup();
  Open();
  if (!popupID.empty() && m_infoGen.a_ui) {
    for (const auto& [id, popup] : m_infoGen.a_ui->GetPopups()) {
      if (popup.get() != this && popup->m_popupID == popupID) popup->ClosePopup();
    }
  }
  m_popupID = popupID;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const float step = 0.03f * static_cast<float>(m_popupIndex);
  if (m_root) {
    if (window.width > 0.0f && window.height > 0.0f) {
      m_root->setPosition((0.15f + step + offset.x) * window.width, (0.6f - step + offset.y) * window.height);
    } else {
      m_root->setPosition(window.width * 0.5f, window.height * 0.5f);
    }
  }
  if (!sound.empty() && m_infoGen.a_audioM) m_infoGen.a_audioM->PlayUISound(sound);
}

void UIPopup::ClosePopup() {
  SetVisible(false);
  m_popupID.clear();
  for (engine::ui::Layout* layout : {m_contentLayout, m_buttonLayout, m_extraLayout}) {
    if (layout) layout->removeAllChildren();
  }
  m_isModal = false;
  m_closeAtMonthEnd = false;
  m_questID = 0;
  if (m_root) m_root->setOpacity(255);
  if (m_background && m_infoGen.a_textureM) {
    m_background->setContentSize(m_infoGen.a_textureM->GetTextureRect(kBackdrop));
  }
}

engine::Label* UIPopup::AddPopupText(engine::Vec2& cursor, bool keepAsIs, const std::string& text) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !m_contentLayout) return nullptr;
  const float u = UIScale();
  engine::Label* label =
      factory->CreateLabel(m_contentLayout, false, 0, keepAsIs ? text : WrapText(text, kTextWrap), engine::Vec2());
  label->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
  cursor.y -= label->getContentSize().height * u * 0.5f;
  cursor.y -= kRowGap * u;
  return label;
}

std::shared_ptr<UIButton> UIPopup::AddPopupCloseButton(const std::string& title,
                                                       const engine::Vec2& relativePosition) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !m_buttonLayout) return nullptr;
  std::shared_ptr<UIButton> button = factory->CreateButton(m_buttonLayout, 0, false, false, true, false, 0.075f,
                                                           "UIButtonTitle96x36", "", title, engine::Vec2());
  PlaceRelative(m_root, button->a_back, relativePosition.x, relativePosition.y);
  engine::Sprite* back = button->a_back;
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, button);
  listener->onMouseUp = [this, factory, back](engine::EventMouse* event) {
    if (factory->IsLeftClick(event, back, true)) ClosePopup();
  };
  return button;
}

void UIPopup::CreateAlertPopup(int objectID, bool isModal, const std::string& popupName, const std::string& textKey,
                               const std::string& image) {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  OpenPopup("sfxNotifyAlert2", popupName + IntToString(objectID), engine::Vec2());
  m_isModal = isModal;
  const float u = UIScale();
  engine::Vec2 cursor;
  AddPopupText(cursor, false, sheets ? sheets->Translate(textKey) : textKey);
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (factory && !image.empty() && image != "HexagonBlank" && image != "HexagonBlankSquare") {
    engine::Sprite* picture = factory->CreateSprite(m_contentLayout, false, 0, image, cursor);
    picture->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    cursor.y -= picture->getContentSize().height * u;
    cursor.y -= kPictureGap * u;
  }
  FitBackgroundToCursor(cursor);
  AddPopupCloseButton(sheets ? sheets->Translate("close") : "close", engine::Vec2(0.3f, 1.0f));
}
