#include "ui/framework/UIParent.h"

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
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIScroll.h"
#include "ui/hud/UITopDash.h"
#include "scene/InputM.h"

namespace {

constexpr float kWindowFadeSeconds = 0.3f;
constexpr double kBackgroundMargin = 32.5;
constexpr float kDragEdgeBand = 0.05f;  // a drag toward a window edge stops this close to it
const engine::Vec2 kNoDrag(-1.0f, -1.0f);

}  // namespace

UIParent::~UIParent() = default;

float UIParent::UIScale() const { return m_infoGen.a_optionsData ? m_infoGen.a_optionsData->a_uiScale : 1.0f; }

int UIParent::NextPanelOrder() const { return m_infoGen.a_ui ? m_infoGen.a_ui->NextPanelOrder() : 1; }

// ---- The protocol ----

void UIParent::CreateLayout() {
  m_root = engine::ui::Layout::create();
  if (m_infoGen.a_ui) m_infoGen.a_ui->addChild(m_root, 0);
  SetVisible(false);
  m_root->setCascadeOpacityEnabled(true);
}

void UIParent::Update() {
  if (m_isClosePending && m_root && m_root->getNumberOfRunningActions() == 0) {
    SetVisible(false);
    m_isClosePending = false;
  }
}

void UIParent::CloseUIParent(int /*unused*/) {
  SetVisible(false);
  ClearContent();
  m_dragAnchor = kNoDrag;
}

void UIParent::DeleteUIParent() {
  DebugLog("Deleting UIParent");
  if (!m_root) return;
  m_root->removeAllChildren();
  m_root->removeFromParentAndCleanup(true);
  m_root = nullptr;
  m_background = nullptr;
}

void UIParent::SetVisible(bool visible) {
  m_isVisible = visible;
  if (m_root) m_root->setVisible(visible);
}

void UIParent::Open() {
  SetVisible(true);
  if (m_root) m_root->setLocalZOrder(NextPanelOrder());
}

// ---- Background and close button ----

engine::Node* UIParent::CreateBackground(const std::string& frameName, engine::Node* parent,
                                         const engine::Vec2& anchor) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory) return nullptr;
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
  m_closeButton = factory->CreateButton(m_root, 0, false, false, true, false, 0.075f, "UIButtonActivate96x36", "",
                                        title, engine::Vec2());
  PlaceRelative(m_root, m_closeButton->a_back, 0.0f, 1.0f);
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
  const engine::Size size = factory->GetContentSizeWithLabels(reference) * UIScale();
  const engine::Vec2 position(size.width * fx, -size.height * fy);
  node->setPosition(position);
  return position;
}

void UIParent::FitBackgroundToCursor(engine::Vec2& cursor) {
  const double u = UIScale();
  cursor.y = static_cast<float>(cursor.y - kBackgroundMargin * u);
  if (!m_background || u == 0.0) return;
  m_background->setContentSize(
      engine::Size(m_background->getContentSize().width, static_cast<float>(-cursor.y / u)));
}

// ---- Dragging ----

void UIParent::AddDragListeners(engine::Node* node) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !node) return;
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
  if (!factory->HitTest(node, true, event->getLocationInView())) return;
  m_dragAnchor = event->getLocationInView();
  if (m_root) m_root->setLocalZOrder(NextPanelOrder());
}

void UIParent::OnDragMove(engine::EventMouse* event, engine::Node* node) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  InputM* input = m_infoGen.a_inputM;
  // Once the drag runs the panel follows the mouse off its background.
  const bool draggingThis = input && m_root && input->m_draggedPanel == m_root;
  if (!factory->IsLeftClick(event, node, true) && !draggingThis) return;
  if (!m_isVisible || m_dragAnchor == kNoDrag || !m_root) return;
  if (input) input->m_draggedPanel = m_root;
  const engine::Vec2 mouse = event->getLocationInView();
  const engine::Vec2 delta = mouse - m_dragAnchor;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const bool towardEdge = (mouse.x < kDragEdgeBand * window.width && delta.x < 0.0f) ||
                          (mouse.x > (1.0f - kDragEdgeBand) * window.width && delta.x > 0.0f) ||
                          (mouse.y < kDragEdgeBand * window.height && delta.y < 0.0f) ||
                          (mouse.y > (1.0f - kDragEdgeBand) * window.height && delta.y > 0.0f);
  if (towardEdge) return;
  m_dragAnchor = mouse;
  m_root->setPosition(m_root->getPosition() + delta);
}

// ---- Pagers and tabs ----

std::shared_ptr<UIScroll> UIParent::CreatePager(engine::Node* parent, const engine::Vec2& position, bool shared) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory) return nullptr;
  std::shared_ptr<UIScroll> pager = factory->CreateScroll(parent, 0, 0, position);
  // Registered after the pager's own listeners, so the page has moved when these run.
  for (const std::shared_ptr<UIButton>& arrow : {pager->GetPreviousButton(), pager->GetNextButton()}) {
    engine::Sprite* back = arrow->a_back;
    engine::EventListenerMouse* listener = factory->CreateMouseListener(back, 0, 0, "");
    listener->onMouseUp = [this, factory, back, shared](engine::EventMouse* event) {
      if (!factory->IsLeftClick(event, back, true)) return;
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
  if (currentTab.empty() && tabs.count(defaultTab) != 0) currentTab = defaultTab;
  if (!requested.empty()) currentTab = requested;
  if (m_infoGen.a_uiFactory) m_infoGen.a_uiFactory->ShowTabGlow(tabs, currentTab, "UIGlowTab");
  RefreshTab();
}

std::shared_ptr<Person> UIParent::GetSelectedPerson(int personID) const {
  if (!m_infoGen.a_peopleM) return nullptr;
  std::shared_ptr<Person> selected = m_infoGen.a_peopleM->GetSelectedPerson();
  if (!selected || (personID != 0 && personID != selected->m_objectID)) return nullptr;
  return selected;
}

// ---- Fading ----

void UIParent::FadeWindow(bool fadeOut) {
  if (!m_isVisible || !m_background || !m_root) return;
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

// ---- Plain windows ----

engine::Label* UIParent::BuildPlainWindow(const std::string& frameName, const std::string& titleKey,
                                          const engine::Size& size, bool closeHandler) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !m_root) return nullptr;
  const float u = UIScale();
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  if (window.width > 0.0f && window.height > 0.0f) {
    m_root->setPosition(window.width * 0.5f, window.height * 0.85f);
  }
  engine::Node* back = CreateBackground(frameName, m_root, engine::Vec2(0.5f, 1.0f));
  back->setContentSize(size);
  AddDragListeners(back);
  std::string title;
  if (!titleKey.empty()) title = m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate(titleKey) : titleKey;
  engine::Label* label = factory->CreateLabel(m_root, false, 1, title, engine::Vec2(0.0f, -32.5f * u));
  CreateCloseButton(closeHandler);
  return label;
}

void UIParent::UpdateTopBarButtons() const {
  if (m_infoGen.a_ui && m_infoGen.a_ui->m_topDash) m_infoGen.a_ui->m_topDash->UpdateWindowButtons();
}
