// The popup window and its building kit, the alert and the quest stage popup.
#include "ui/popups/UIPopup.h"

#include <algorithm>
#include <cmath>

#include "actions/QuestM.h"
#include "core/DebugLog.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/TextField.h"
#include "ui/framework/FrameFit.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/popups/PopupPlacement.h"
#include "scene/AudioM.h"
#include "world/Counter.h"
#include "scene/InputM.h"
#include "scene/TextureM.h"
#include "scene/TileEngine.h"

namespace {

constexpr const char* kBackdrop = "UIBackPopup";
constexpr const char* kButtonBack = "UIButtonTitle96x36";
constexpr float kRowGap = 32.5f;
constexpr float kPictureGap = 48.75f;
constexpr float kAnswerGap = 8.0f;  // between the answers on the bottom edge and what stands above them
constexpr int kTextWrap = 36;
constexpr float kFirstX = 0.15f;
constexpr float kFirstY = 0.55f;  // the first popup opens below the action panel at the top left
constexpr float kCascadeStep = 0.03f;
constexpr float kBottomMargin = 50.0f;  // a stage popup's bottom stays this far above the window's
constexpr float kWarningX = 455.0f;
const engine::Vec2 kTopRight(0.3f, 0.0f);
constexpr float kChoiceRowGap = 3.0f;  // between the glow of one row and the next row
constexpr float kChoiceTitleLift = 4.0f;
constexpr float kChoiceGlowMargin = 4.0f;
// The chosen row's glow is drawn as a frame: its rim (the picture's outer
// pixels) keeps its width, only its middle stretches.
constexpr float kChoiceGlowRim = 6.0f;
const engine::Rect kChoiceGlowCentre(0.15f, 0.15f, 0.7f, 0.7f);
// The order popups open in, for those that wait to show.
long long g_popupsOpened = 0;

}  // namespace

std::string UIPopup::Text(const std::string& key, const std::string& p1, const std::string& v1, const std::string& p2,
                          const std::string& v2, const std::string& p3, const std::string& v3,
                          const std::string& p4, const std::string& v4) const {
  return m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate(key, p1, v1, p2, v2, p3, v3, p4, v4) : key;
}

// ---- The window ----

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

// ---- Opening and closing ----

engine::Vec2 UIPopup::CascadeFraction(const engine::Vec2& offset) const {
  // The cascade starts again after ten popups, so the twentieth still opens on screen.
  const int place = m_popupIndex < 1 ? m_popupIndex : (m_popupIndex - 1) % kCascadeSteps + 1;
  const float step = kCascadeStep * static_cast<float>(place);
  return engine::Vec2(kFirstX + step + offset.x, kFirstY - step + offset.y);
}

void UIPopup::KeepInsideWindow(float drawnHeight) {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  if (!m_root || !m_background || window.width <= 0.0f || window.height <= 0.0f) return;
  const float halfWidth = m_background->getContentSize().width * UIScale() * 0.5f;
  engine::Vec2 at = m_root->getPosition();
  at.x = halfWidth * 2.0f >= window.width ? window.width * 0.5f : std::clamp(at.x, halfWidth, window.width - halfWidth);
  // The top stays in the window, and so does the bottom where the window is high enough.
  const float lowest = drawnHeight + m_bottomMargin;
  at.y = lowest >= window.height ? window.height : std::clamp(at.y, lowest, window.height);
  m_root->setPosition(at);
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
  m_openedAt = ++g_popupsOpened;
  m_waitsForSummary = m_infoGen.a_ui && m_infoGen.a_ui->IsMonthTurnOpen();
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  if (m_root) {
    if (window.width > 0.0f && window.height > 0.0f) {
      const engine::Vec2 fraction = CascadeFraction(offset);
      m_root->setPosition(fraction.x * window.width, fraction.y * window.height);
      KeepInsideWindow(m_background ? m_background->getContentSize().height * UIScale() : 0.0f);
    } else {
      m_root->setPosition(window.width * 0.5f, window.height * 0.5f);
    }
  }
  if (!sound.empty() && m_infoGen.a_audioM) m_infoGen.a_audioM->PlayUISound(sound);
}

void UIPopup::OpenDecision(const std::string& sound, const std::string& popupID) {
  OpenPopup(sound, popupID, engine::Vec2());
  m_isModal = 1;
  m_closeAtMonthEnd = 1;
}

void UIPopup::SetVisible(bool visible) {
  const bool freesAPlace = !visible && IsShowing();
  m_waiting = false;
  UIParent::SetVisible(visible);
  if (freesAPlace && m_infoGen.a_ui) ShowWaitingPopups(*m_infoGen.a_ui);
}

void UIPopup::BringToFront() {
  if (m_root && IsShowing()) m_root->setLocalZOrder(NextPanelOrder());
}

void UIPopup::StepAsideFrom(const UIParent& window) {
  UI* ui = m_infoGen.a_ui;
  if (!ui || !IsShowing() || m_movedByPlayer || !m_background || !window.GetBackground()) return;
  const engine::Rect mine = framefit::BoxIn(m_background, nullptr);
  if (!mine.intersectsRect(framefit::BoxIn(window.GetBackground(), nullptr))) return;
  if (PlacePopupApart(*ui, *this)) RememberPlace();
}

bool UIPopup::OthersShowing() const {
  if (!m_infoGen.a_ui) return false;
  for (const auto& [key, other] : m_infoGen.a_ui->GetPopups()) {
    if (other.get() != this && other->IsShowing()) return true;
  }
  return false;
}

int UIPopup::ShownStagePopups() const {
  int shown = 0;
  if (!m_infoGen.a_ui) return shown;
  for (const auto& [key, other] : m_infoGen.a_ui->GetPopups()) {
    if (other.get() != this && other->IsShowing() && other->m_questID != 0) ++shown;
  }
  return shown;
}

bool UIPopup::HeldBySummary() const {
  const UI* ui = m_infoGen.a_ui;
  if (!m_waitsForSummary || !ui) return false;
  // A lesson comes with the summary, beside it; a question, once it is read and closed.
  return m_questID != 0 ? ui->IsMonthSummaryComing() : ui->IsMonthSummaryUp();
}

void UIPopup::StandApartOrWait() {
  UI* ui = m_infoGen.a_ui;
  if (!ui || !m_root || !IsUIParentVisible()) return;
  if (HeldBySummary()) {
    m_waiting = true;
    m_root->setVisible(false);
    return;
  }
  // One lesson at a time, the one earned last (UIPopupLessons.cpp).
  const bool lesson = m_questID != 0;
  if (lesson) SetShownLessonsAside();
  // Measured as it will be drawn: a finished popup's frame round its
  // buttons; one still being built is looked at again once it is drawn.
  const bool built = m_buttonLayout && !m_buttonLayout->getChildren().empty();
  m_root->setVisible(true);
  if (built) FitFrame();
  const bool placed = PlacePopupApart(*ui, *this);
  m_waiting = !placed && OthersShowing();
  m_root->setVisible(!m_waiting);
  if (!m_waiting) ComeForward();
  if (lesson && !m_waiting) BeginTurn();
  RememberPlace();
  m_placedBeforeFit = !built;
}

void UIPopup::RememberPlace() { m_stuckSignature = 0.0f; }

void UIPopup::Update() {
  UIParent::Update();
  KeepLessonClear();
}

void UIPopup::AfterFrameFitted() {
  // A popup placed while it was being built, before its frame grew round
  // its rows and buttons, looks once more at its real size.
  UI* ui = m_infoGen.a_ui;
  if (!m_placedBeforeFit || !ui || !IsShowing()) return;
  m_placedBeforeFit = false;
  if (m_movedByPlayer) return;
  const bool inTheWay = m_questID != 0 ? LessonStandsInTheWay(*ui, *this) : QuestionStandsOnAnother(*ui, *this);
  if (inTheWay && PlacePopupApart(*ui, *this)) RememberPlace();
}

void UIPopup::KeepLessonClear() {
  UI* ui = m_infoGen.a_ui;
  if (m_questID == 0 || !ui || !m_root || !IsUIParentVisible()) return;
  if (m_waiting) {
    // Its turn comes when no other lesson shows and it is the one due next;
    // a place, when something closed.
    if (!ShownLesson(*ui) && NextWaitingLesson(*ui) == this) StandApartOrWait();
    return;
  }
  if (ReadOnTheScreen(*ui)) m_lessonSeen = true;
  if (m_movedByPlayer || !LessonStandsInTheWay(*ui, *this)) return;
  const float signature = SurroundingsSignature(*ui, *this);
  if (signature == m_stuckSignature) return;
  if (PlacePopupApart(*ui, *this) && !LessonStandsInTheWay(*ui, *this)) {
    RememberPlace();
    return;
  }
  if (LessonOnlyOverWindows(*ui, *this)) {
    // No room beside the windows: it stays where it stands, in the order
    // the windows came forward in (over those opened before it, under those
    // the player opened or pressed after it; a press brings it forward).
    RememberPlace();
    m_stuckSignature = SurroundingsSignature(*ui, *this);
    return;
  }
  // A question, a member's panel or a highlight came where it stands: it
  // makes way until a place is free.
  m_waiting = OthersShowing();
  m_root->setVisible(!m_waiting);
  RememberPlace();
}

void UIPopup::ShowLessonFirst() {
  UI* ui = m_infoGen.a_ui;
  if (m_questID == 0 || !ui || !m_root || !IsUIParentVisible()) return;
  if (IsShowing()) {
    BringToFront();
    return;
  }
  // Asked for last, it counts as the newest: the one it set aside comes back after it.
  m_openedAt = ++g_popupsOpened;
  StandApartOrWait();
}

void UIPopup::StandBesideTarget() {
  UI* ui = m_infoGen.a_ui;
  if (m_questID == 0 || !ui || !IsShowing() || m_movedByPlayer) return;
  // Its buttons are on: the frame takes the size it will be drawn at.
  FitFrame();
  if (PlacePopupApart(*ui, *this)) RememberPlace();
}

void UIPopup::ShowInFront() {
  if (!m_root || !IsUIParentVisible()) return;
  m_waiting = false;
  m_root->setVisible(true);
  ComeForward();
}

void UIPopup::ShowWaitingPopups(UI& ui) {
  std::vector<UIPopup*> waiting;
  for (const auto& [key, popup] : ui.GetPopups()) {
    if (popup->IsWaiting()) waiting.push_back(popup.get());
  }
  std::sort(waiting.begin(), waiting.end(),
            [](const UIPopup* a, const UIPopup* b) { return a->m_openedAt < b->m_openedAt; });
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  for (UIPopup* popup : waiting) {
    // A lesson comes only as the one due next: one never read takes the
    // screen from the lesson that shows (a month's lessons held for its
    // summary come while the clock stands); one read waits until it is free.
    if (popup->m_questID != 0 && (NextWaitingLesson(ui) != popup || (popup->m_lessonSeen && ShownLesson(ui)))) {
      continue;
    }
    // From its own place of the cascade, as if it opened now.
    if (popup->m_root && window.width > 0.0f && window.height > 0.0f) {
      const engine::Vec2 fraction = popup->CascadeFraction(engine::Vec2());
      popup->m_root->setPosition(fraction.x * window.width, fraction.y * window.height);
      popup->KeepInsideWindow(popup->m_background ? popup->m_background->getContentSize().height * popup->UIScale()
                                                  : 0.0f);
    }
    popup->StandApartOrWait();
  }
}

void UIPopup::ClosePopup() {
  SetVisible(false);
  m_popupID.clear();
  m_bottomMargin = 0.0f;
  for (engine::ui::Layout* layout : {m_contentLayout, m_buttonLayout, m_extraLayout}) {
    if (layout) layout->removeAllChildren();
  }
  m_textField = nullptr;
  m_textField2 = nullptr;
  m_choiceButtons.clear();
  m_selectedChoice.clear();
  m_rentButtons = {nullptr, nullptr};
  m_isModal = 0;
  m_closeAtMonthEnd = 0;
  m_waitsForSummary = false;
  m_lessonSeen = false;
  m_stillSinceMs = -1;
  m_warningShown = false;
  m_questID = 0;
  m_movedByPlayer = false;
  if (m_root) m_root->setOpacity(255);
  if (m_background && m_infoGen.a_textureM) {
    m_background->setContentSize(m_infoGen.a_textureM->GetTextureRect(kBackdrop));
  }
}

// ---- The kit ----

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

std::shared_ptr<UIButton> UIPopup::AddPopupButton(const std::string& title, const engine::Vec2& relativePosition) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !m_buttonLayout) return nullptr;
  std::shared_ptr<UIButton> button = factory->CreateButton(
      m_buttonLayout, 0, false, false, true, false, UIFactory::kButtonHover, kButtonBack, "", title, engine::Vec2());
  PlaceOnFrame(button->a_back, relativePosition);
  return button;
}

void UIPopup::PlaceOnFrame(engine::Node* back, const engine::Vec2& relativePosition) {
  if (!back) return;
  PlaceRelative(m_root, back, relativePosition.x, relativePosition.y);
  if (relativePosition.y < 1.0f) return;
  // An answer on the bottom edge stands clear under what the popup shows:
  // a place's picture above it reads apart from it, and a click meant for
  // one never lands on the other.
  // Measured whether or not the popup shows yet (one waiting for its turn is built hidden).
  float bottom = 0.0f;
  bool any = false;
  for (const engine::Node* layout : {static_cast<engine::Node*>(m_contentLayout), static_cast<engine::Node*>(m_extraLayout)}) {
    const engine::Rect held = framefit::ContentBox(layout, m_root, {});
    if (held.size.height <= 0.0f) continue;
    bottom = any ? std::min(bottom, held.getMinY()) : held.getMinY();
    any = true;
  }
  if (!any) return;
  const engine::Rect content(0.0f, bottom, 0.0f, 0.0f);
  const engine::Rect box = framefit::BoxIn(back, m_root);
  const float lowest = content.getMinY() - kAnswerGap * UIScale();
  if (box.getMaxY() > lowest) back->setPositionY(back->getPositionY() - (box.getMaxY() - lowest));
}

std::shared_ptr<UIButton> UIPopup::AddPopupCloseButton(const std::string& title,
                                                       const engine::Vec2& relativePosition) {
  std::shared_ptr<UIButton> button = AddPopupButton(title, relativePosition);
  OnAnswer(button, [this] { ClosePopup(); });
  return button;
}

void UIPopup::OnAnswer(const std::shared_ptr<UIButton>& button, std::function<void()> answer) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !button || !button->a_back) return;
  engine::Sprite* back = button->a_back;
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, button);
  // Any listener of the button that hears the release later finds it taken.
  listener->onMouseUp = [factory, back, answer = std::move(answer)](engine::EventMouse* event) {
    if (factory->IsLeftClick(event, back, true)) answer();
  };
}

engine::ui::TextField* UIPopup::AddPopupTextField(const engine::Vec2& position, const std::string& placeholder) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !m_contentLayout) return nullptr;
  engine::ui::TextField* field = nullptr;
  factory->CreateTextFieldWithListener(field, m_contentLayout, position, m_infoGen.a_keyMap, "", placeholder,
                                       engine::Vec2(0.5f, 0.5f));
  field->setMaxLength(kEntryMaxLength);
  factory->AttachTextBoxListeners(field, nullptr, m_infoGen, "");
  (m_textField ? m_textField2 : m_textField) = field;
  return field;
}

std::string UIPopup::EntryText(const engine::ui::TextField* field) {
  if (!field) return "";
  // A name shows in notes and rich text: colour markup of its own would repaint them.
  std::string text = StripColourMarkup(field->getString());
  const auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  const auto first = std::find_if_not(text.begin(), text.end(), blank);
  const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
  return first < last ? std::string(first, last) : std::string();
}

void UIPopup::FitBackdrop(engine::Vec2& cursor) {
  FitBackgroundToCursor(cursor);
  KeepInsideWindow(-cursor.y);
  StandApartOrWait();
}

void UIPopup::AddPicture(engine::Vec2& cursor, const std::string& image) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !HasImage(image)) return;
  const float u = UIScale();
  engine::Sprite* picture = factory->CreateSprite(m_contentLayout, false, 0, image, cursor);
  picture->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
  cursor.y -= picture->getContentSize().height * u;
  cursor.y -= kPictureGap * u;
}

void UIPopup::BuildNotice(const std::string& text, const engine::Vec2& closeAt) {
  engine::Vec2 cursor;
  AddPopupText(cursor, false, text);
  FitBackdrop(cursor);
  AddPopupCloseButton(Text("close"), closeAt);
}

// ---- Alerts ----

void UIPopup::CreateAlertPopup(int objectID, bool isModal, const std::string& popupName, const std::string& textKey,
                               const std::string& image) {
  OpenPopup("sfxNotifyAlert2", popupName + IntToString(objectID), engine::Vec2());
  m_isModal = isModal ? 1 : 0;
  engine::Vec2 cursor;
  AddPopupText(cursor, false, Text(textKey));
  AddPicture(cursor, image);
  FitBackdrop(cursor);
  AddPopupCloseButton(Text("close"), kRight);
}

void UIPopup::CreateMessagePopup(const std::string& popupName, int number, bool keepAsIs, const std::string& text) {
  // A message comes from the player's own click: no sound announces it.
  OpenPopup("", popupName + IntToString(number), engine::Vec2());
  engine::Vec2 cursor;
  AddPopupText(cursor, keepAsIs, text);
  FitBackdrop(cursor);
  AddPopupCloseButton(Text("close"), kRight);
}

// ---- Quest stages ----

void UIPopup::QuestStagePopup(int stageRecordID, int questID) {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const XMLInfo stage = sheets ? sheets->GetQuestInfo(true, ObjInfo(stageRecordID)) : XMLInfo();
  const float offsetY = stage.GetFloat("thisStage", "popupOffsetY");
  const float offsetX = stage.GetFloat("thisStage", "popupOffsetX");
  OpenPopup("", "", engine::Vec2(offsetX, offsetY));
  engine::Vec2 cursor;
  m_questID = questID;
  const bool confirmEnd = stage.GetFloat("thisStage", "confirmEnd") != 0.0f;
  const bool tutorial = stage.GetStat("tutorial") != 0.0f;
  const bool isHelp = stage.GetStat("isHelp") != 0.0f;
  // What started the stage, when it says, comes before the lesson.
  const std::string lead = m_infoGen.a_questM ? m_infoGen.a_questM->GetStageLead(questID) : "";
  const std::string tip = lead.empty() ? stage.GetText("stats", "tip") : lead + "\n\n" + stage.GetText("stats", "tip");
  const std::string image = stage.GetImage("default");
  m_isModal = stage.GetInt("thisStage", "forcePause");
  if (m_isModal > 0 && m_infoGen.a_counter) m_infoGen.a_counter->m_isPaused = true;

  AddPopupText(cursor, false, tip);
  AddPicture(cursor, image);
  m_bottomMargin = kBottomMargin;
  FitBackdrop(cursor);

  QuestM* quests = m_infoGen.a_questM;
  const auto raise = [quests, questID](const char* event) {
    if (quests) quests->QuestEvent(event, 0, 1, questID, 0, -1);
  };
  if (quests && quests->IsQuestWaitingForEvent(stageRecordID, "QUESTCLICKNEXT")) {
    OnAnswer(AddPopupButton(Text("next"), kRight), [this, raise] {
      ClosePopup();
      raise("QUESTCLICKNEXT");
    });
  }
  if (quests && quests->IsQuestWaitingForEvent(stageRecordID, "QUESTCLICKPREV")) {
    OnAnswer(AddPopupButton(Text("previous"), kLeft), [this, raise] {
      ClosePopup();
      raise("QUESTCLICKPREV");
    });
  }
  std::shared_ptr<UIButton> end = AddPopupButton(Text("end"), kTopRight);
  OnAnswer(end, [this, questID, confirmEnd, endsQuest = tutorial || isHelp] { OnQuestEnd(questID, confirmEnd, endsQuest); });
  if (end && m_infoGen.a_uiFactory) {
    engine::EventListenerMouse* hover = m_infoGen.a_uiFactory->CreateButtonListener(0, end);
    m_infoGen.a_uiFactory->SetHoverTooltip(hover, end->a_back, m_infoGen.a_ui, Text(tutorial ? "tutorialEnd" : "close"));
  }
}

void UIPopup::OnQuestEnd(int questID, bool confirmEnd, bool endsQuest) {
  if (confirmEnd && !m_warningShown) {
    m_warningShown = true;
    if (UIFactory* factory = m_infoGen.a_uiFactory) {
      factory->CreateButton(m_buttonLayout, 0, false, false, true, false, 0.0f, "UIMainMenuButton", "",
                            Text("tutorialEndEarly"), engine::Vec2(kWarningX * UIScale(), 0.0f));
    }
    if (m_infoGen.a_audioM) m_infoGen.a_audioM->PlayUISound("sfxNotifyNegative3");
    return;
  }
  if (endsQuest && m_infoGen.a_questM) m_infoGen.a_questM->QuestEvent("QUESTENDPOPUP", 0, 1, questID, 0, -1);
  ClosePopup();
}

// ---- Choice rows ----

std::shared_ptr<UIButton> PopupRowBuilder::CreateChoiceRow(
    std::map<std::string, std::shared_ptr<UIButton>>& choiceButtons, engine::Node* parent, engine::Vec2& cursor,
    float performance, long long newWage, long long bonus, int jobRecordID, const std::string& key,
    const std::string& title, const std::string& icon, const std::list<ActionProblem>& problems) const {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !parent) return nullptr;
  const float u = factory->GetUIScale();
  const engine::Vec2 at = cursor + engine::Vec2(0.0f, -162.5f * u);
  // A low title leaves the row's lower half to its detail line.
  std::shared_ptr<UIButton> row = factory->CreateListItem(parent, 0, true, "UIItemTitle", icon, title, at);
  // The title's lowest line stands just above the row's middle, clear of the detail line's icons.
  if (row->a_label) {
    row->a_label->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    row->a_label->setPositionY(at.y + kChoiceTitleLift * u);
  }
  choiceButtons[key] = row;
  if (m_infoGen.a_uiInfoBuilder) {
    engine::Vec2 detail;
    m_infoGen.a_uiInfoBuilder->AddWorkPerformanceInfo(parent, at, detail, performance, newWage, bonus, jobRecordID);
  }
  if (!problems.empty()) factory->GreyOutNode(row->a_back);
  // Rows stand apart by more than the glow's rim, so a chosen row's glow never reaches into its neighbours.
  cursor.y -= (row->a_back->getContentSize().height + 2.0f * (kChoiceGlowRim + kChoiceGlowMargin) + kChoiceRowGap) * u;
  return row;
}

void PopupRowBuilder::FitChoiceGlow(const std::map<std::string, std::shared_ptr<UIButton>>& choiceButtons,
                                    const std::string& selected) {
  const auto found = choiceButtons.find(selected);
  if (found == choiceButtons.end() || !found->second || !found->second->a_back) return;
  engine::Sprite* back = found->second->a_back;
  engine::Node* glow = back->getChildByName("TabGlow");
  if (!glow) return;
  // The glow frames the whole row, its picture and its title (every line
  // of it), in the back's own units: its rim runs round the text, never
  // through it.
  const engine::Size size = back->getContentSize();
  float left = 0.0f, bottom = 0.0f, right = size.width, top = size.height;
  if (const engine::Label* label = found->second->a_label) {
    const engine::Rect title = framefit::BoxIn(label, back);
    left = std::min(left, title.getMinX());
    bottom = std::min(bottom, title.getMinY());
    right = std::max(right, title.getMaxX());
    top = std::max(top, title.getMaxY());
  }
  // Its rim keeps its drawn width however large the row; it stands a margin outside what it frames.
  if (auto* sprite = dynamic_cast<engine::Sprite*>(glow)) sprite->setCenterRectNormalized(kChoiceGlowCentre);
  const float reach = kChoiceGlowRim + kChoiceGlowMargin;
  glow->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  glow->setScale(1.0f);  // sized in the back's own units below, not stretched as a tab's glow is
  glow->setPosition(left - reach, bottom - reach);
  glow->setContentSize(engine::Size(right - left + 2.0f * reach, top - bottom + 2.0f * reach));
}
