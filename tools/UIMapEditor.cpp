// The map editor window itself: building, opening, resetting, the tab strip,
// the click rule of its buttons, the file-editing tab and the random names.
#include "tools/UIMapEditor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/DebugLog.h"
#include "core/ModFiles.h"
#include "core/RandGen.h"
#include "core/SmallFunctions.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "core/OptionsData.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UITooltip.h"
#include "ui/hud/UITopDash.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/popups/UIPopup.h"
#include "scene/InputM.h"
#include "world/MapM.h"
#include "scene/TileFull.h"

namespace {

// The window's size in design units: room for two columns of tools.
const engine::Size kEditorWindowSize(460.0f, 880.0f);
const engine::Vec2 kEditorTopCentre(0.5f, 1.0f);
// Sub-layouts, times the UI scale, from the window's top centre. The tabs
// (centred squares of 64 units) stand clear of the frame's top and left
// lines; the tools start under them.
const engine::Vec2 kTabStripAt(-179.0f, -48.5f);
const engine::Vec2 kToolsAt(-195.0f, -113.5f);
const engine::Vec2 kNamesAt(325.0f, -32.5f);
// Printed names: column step and row step, times the UI scale (the names are drawn at half the
// scale, so a step that shrank with the square of a small scale put them on top of each other).
constexpr float kNameColumnStep = 130.0f;
constexpr float kNameRowStep = 32.5f;
constexpr int kNameTipWrap = 37;
// Room below the lowest tool, in design units.
constexpr float kToolsBottomMargin = 32.5f;

}  // namespace

UIMapEditor::~UIMapEditor() = default;

// ---- Building, opening and resetting ----

void UIMapEditor::CreateLayout() {
  UIParent::CreateLayout();
  if (!m_root) return;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  if (window.width > 0.0f && window.height > 0.0f) {
    m_root->setPosition(window.width * 0.15f, window.height * 0.9f);
  } else {
    m_root->setPosition(window.width * 0.5f, window.height * 0.5f);
  }
  if (engine::Node* back = CreateBackground("UIBackMapEditor", m_root, kEditorTopCentre)) {
    back->setContentSize(kEditorWindowSize);
    if (m_infoGen.a_inputM) m_infoGen.a_inputM->AddMouseBlockingBackdrop(back);
    AddDragListeners(back);
  }
  const float s = Scale();
  const auto addLayout = [this](const engine::Vec2& at) {
    engine::ui::Layout* layout = engine::ui::Layout::create();
    layout->setPosition(at);
    m_root->addChild(layout, 1);
    return layout;
  };
  m_namesLayout = addLayout(kNamesAt * s);
  m_tabLayout = addLayout(kTabStripAt * s);
  m_toolLayout = addLayout(kToolsAt * s);
  m_valueLayout = addLayout(kToolsAt * s);
}

void UIMapEditor::OpenTools() {
  ResetTools();
  // In front of every window and popup open before it, the tutorial's included.
  Open();
  if (!m_tabLayout || !m_infoGen.a_uiInfoBuilder) return;
  engine::Vec2 cursor;
  AddTabButton(cursor, "UIIconMapEditor", "devShowMapTools", "TabMapChange", [this] { OpenMapChangeTab(); });
  AddTabButton(cursor, "UIPreferencePaperwork", "devShowFileTools", "TabFileEdit", [this] { OpenFileEditTab(); });
  AddTabButton(cursor, "UIIconDebug", "devShowDebugTools", "TabDebug", [this] { OpenDebugTab(); });
  FitBackdropToTools();
}

void UIMapEditor::AddTabButton(engine::Vec2& cursor, const std::string& icon, const std::string& tipKey,
                               const std::string& tab, std::function<void()> build) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  const auto [listener, button] =
      m_infoGen.a_uiInfoBuilder->CreateSectionTitle(m_tabLayout, engine::Vec2(), cursor, icon, Text(tipKey));
  if (!listener || !button || !factory) return;
  m_tabButtons[tab] = button;
  engine::Sprite* back = button->a_back;
  listener->onMouseUp = [this, factory, back, build](engine::EventMouse* event) {
    if (!factory->IsLeftClick(event, back, true)) return;
    build();
    FitBackdropToTools();
  };
}

// The backdrop holds the tab strip and the tools of the tab shown, with a
// margin right and below: its left edge and top stay where the editor hangs.
void UIMapEditor::FitBackdropToTools() {
  if (!m_background || !m_root) return;
  const float s = Scale() > 0.0f ? Scale() : 1.0f;
  const float left = -kEditorWindowSize.width * 0.5f * s;  // in the root's units
  float right = left;
  float lowest = 0.0f;  // downward negative
  for (const engine::ui::Layout* layout : {m_namesLayout, m_tabLayout, m_toolLayout, m_valueLayout}) {
    if (!layout || !layout->isVisible()) continue;
    for (const engine::Node* child : layout->getChildren()) {
      if (!child->isVisible()) continue;
      const engine::Rect box = child->getBoundingBox();
      right = std::max(right, layout->getPositionX() + box.getMaxX());
      lowest = std::min(lowest, layout->getPositionY() + box.getMinY());
    }
  }
  const float margin = kToolsBottomMargin * s;
  const float width = std::min(kEditorWindowSize.width * s, right - left + margin);
  m_background->setContentSize(engine::Size(width / s, -lowest / s + kToolsBottomMargin));
  m_background->setPositionX(left + width * 0.5f);
}

void UIMapEditor::ResetTools() {
  m_editMode = kEditNone;
  m_paintValue = 0;
  m_brushRadius = 0;
  for (engine::ui::Layout* layout : {m_tabLayout, m_toolLayout, m_valueLayout}) {
    if (layout) layout->removeAllChildren();
  }
  m_idField = nullptr;
  m_amountField = nullptr;
  m_tabButtons.clear();
  m_currentTab.clear();
  if (m_namesLayout) m_namesLayout->removeAllChildren();
  ClearEditorOverlay();
}

void UIMapEditor::ClearToolContent() {
  // The edit mode goes with its value buttons: painting on without them
  // would write values the window no longer shows.
  m_editMode = kEditNone;
  if (m_toolLayout) m_toolLayout->removeAllChildren();
  if (m_valueLayout) m_valueLayout->removeAllChildren();
  m_idField = nullptr;
  m_amountField = nullptr;
  ClearEditorOverlay();
}

void UIMapEditor::ClearEditorOverlay() {
  if (m_infoGen.a_tileFull) m_infoGen.a_tileFull->ClearCellImages();
}

// ---- The click rule and tool buttons ----

engine::EventListenerMouse* UIMapEditor::OnClick(const std::shared_ptr<UIButton>& button,
                                                 std::function<void()> action) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !button || !button->a_back) return nullptr;
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, button);
  engine::Sprite* back = button->a_back;
  listener->onMouseUp = [factory, back, action = std::move(action)](engine::EventMouse* event) {
    if (factory->IsLeftClick(event, back, true)) action();
  };
  return listener;
}

std::shared_ptr<UIButton> UIMapEditor::AddToolButton(engine::Vec2& cursor, const std::string& textKey,
                                                     std::function<void()> action, const std::string& tipKey) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !m_toolLayout) return nullptr;
  std::shared_ptr<UIButton> button =
      factory->CreateLeftButton(m_toolLayout, 0, false, "UIButtonActivate128x36", "", Text(textKey), cursor);
  engine::EventListenerMouse* listener = OnClick(button, std::move(action));
  if (!tipKey.empty()) factory->SetHoverTooltip(listener, button->a_back, m_infoGen.a_ui, Text(tipKey));
  factory->AdvanceLayoutCursor(cursor, button, false, true);
  return button;
}

// ---- Shared helpers ----

std::string UIMapEditor::Text(const std::string& key, const std::string& placeholder, const std::string& value) const {
  return m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate(key, placeholder, value) : "";
}

void UIMapEditor::PushNote(const std::string& text) const {
  if (m_infoGen.a_ui && m_infoGen.a_ui->m_topDash) m_infoGen.a_ui->m_topDash->PushNote(2, text, "", "");
}

float UIMapEditor::Scale() const { return UIScale(); }

int UIMapEditor::MapWidth() const { return m_infoGen.a_mapM ? m_infoGen.a_mapM->m_mapSize.x : 0; }

int UIMapEditor::MapHeight() const { return m_infoGen.a_mapM ? m_infoGen.a_mapM->m_mapSize.y : 0; }

std::shared_ptr<Person> UIMapEditor::SelectedPerson() const {
  const PeopleM* people = m_infoGen.a_peopleM;
  return people ? people->GetPerson(people->m_selectedPerson, false) : nullptr;
}

// ---- "TabFileEdit" ----

void UIMapEditor::OpenFileEditTab() {
  ClearToolContent();
  m_currentTab = "TabFileEdit";
  UI* ui = m_infoGen.a_ui;
  if (!ui) return;
  engine::Vec2 cursor;
  AddToolButton(cursor, "devCleanPeopleNames",
                [this, ui] { ui->GetFreePopup()->CreateCleanPeopleNamesPopup(m_namesPreset); });
  AddToolButton(cursor, "devCleanAllPeopleNames", [ui] { ui->GetFreePopup()->CreateCleanAllPeopleNamesPopup(); });
  AddToolButton(cursor, "devCleanRoadNames", [ui] { ui->GetFreePopup()->CreateCleanRoadNamesPopup(); });
  AddToolButton(cursor, "devPrintRandomNames", [ui] { ui->GetFreePopup()->CreateRandomNameCheckPopup(); });
}

void UIMapEditor::PrintRandomNames(const std::string& list) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!m_namesLayout || !factory) return;
  m_namesLayout->removeAllChildren();
  // The list is a name typed by the developer: only a plain file name of the
  // name folder (or an active mod's) is read.
  const std::string file = list + ".txt";
  const std::string path = IsPlainName(file) ? ResolveModFile(file, "extraData", "namesPeople", true) : "";
  if (!IsPlainName(file)) DebugLogText("ERROR: Rejected name list, not a plain file name", list);
  const std::vector<std::string> names = path.empty() ? std::vector<std::string>() : ReadFileLines(path, true);
  const float s = Scale();
  const int step = static_cast<int>(kNameColumnStep * s);
  engine::Vec2 cursor;
  for (int n = 0; n < kNamesPrinted; ++n) {
    const int draw = m_infoGen.a_randGen ? m_infoGen.a_randGen->GetStream(kRandPresentation).RandInt() : 0;
    const int line = names.empty() ? 0 : draw % static_cast<int>(names.size());
    engine::Label* label = factory->CreateTTFLabel(false, PickFromVector(names, static_cast<unsigned>(draw)));
    label->setPosition(cursor);
    label->setScale(s * 0.5f);
    m_namesLayout->addChild(label);
    engine::EventListenerMouse* listener = factory->CreateMouseListener(label, 0, 0, "");
    listener->onMouseMove = [this, label, list, line](engine::EventMouse* event) {
      ShowNameLineTooltip(event, label, list, line);
    };
    cursor.x += static_cast<float>(step);
    if (std::abs(cursor.x) >= static_cast<float>(kNameColumns * step)) {
      cursor.x = 0.0f;
      cursor.y -= kNameRowStep * s;
    }
  }
}

void UIMapEditor::ShowNameLineTooltip(engine::EventMouse* event, engine::Node* label, const std::string& list,
                                      int line) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  UI* ui = m_infoGen.a_ui;
  if (!factory || !event || !ui || !ui->m_tooltip) return;
  if (!factory->HitTest(label, true, event->getLocationInView())) return;
  ui->m_tooltip->AttachTooltip(list + " \n" + Text("devNameLineTip", "LINE", IntToString(line)), 0.0f, 0.0f, -1,
                               kNameTipWrap);
}
