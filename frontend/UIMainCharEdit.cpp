/*
 * Builds the main menu's screens on a shared base, with the character editor on top of it.
 * UIMainParent keeps a root layout centred in the window and hidden until Open, with a content
 * layout below its centre. CreateLayout must run first: without it, Open and IsOpen find no root
 * and the editor never builds. OpenCharEdit clears, opens and then builds the editor from the
 * action's editBody list: one tab per tag, a portrait of the edited character, and a choices grid
 * that each tab fills. Choices write straight to the character's body stack and update the
 * portrait's sprites in place. They also set m_appearanceChanged, which OnClickClose takes to
 * decide whether the new game screen reselects the character.
 */
#include "frontend/UIMainCharEdit.h"

#include <algorithm>
#include <cmath>

#include "core/DebugLog.h"
#include "core/ModFiles.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "frontend/UIMainMenu.h"
#include "people/BodyStack.h"
#include "people/CharStack.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/FrameFit.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"

namespace {

// Part ids of the hair's sprites: choosing a hair colour recolours all three together in
// ChooseColour.
constexpr int kCharEditHairPart = 89951;
constexpr int kCharEditBackHairPart = 89950;
constexpr int kCharEditBeardPart = 89961;
// Choices per row: body types in 7 columns, colour squares in 12.
constexpr int kCharEditBodyPerRow = 7;
constexpr int kCharEditColoursPerRow = 12;
// The portrait as large as a face that reads, left of the tabs, with the
// sex's sign below its left side.
constexpr float kCharEditPortraitScale = 3.0f;
// Both positions are multiplied by the UI scale where they are used, so they are in unscaled
// units.
const engine::Vec2 kCharEditPreviewAt(-330.0f, 280.0f);
const engine::Vec2 kCharEditSexAt(-145.0f, -90.0f);
constexpr float kCharEditSexScale = 1.0f;
constexpr float kCharEditChoiceGap = 4.0f;  // between two choice buttons
constexpr float kCharEditCloseGap = 32.5f;  // between what the editor shows and its back button

engine::ui::Layout* CharEditLayout(engine::Node* parent, const engine::Vec2& position) {
  engine::ui::Layout* layout = engine::ui::Layout::create();
  layout->setPosition(position);
  parent->addChild(layout);
  return layout;
}

// The two blank hexagon names count as no picture, so callers skip or replace them.
bool IsRealImage(const std::string& name) {
  return !name.empty() && name != "HexagonBlank" && name != "HexagonBlankSquare" && IsPlainName(name);
}

}  // namespace

// ---- The base of the menu's screens ----

void UIMainParent::CreateLayout() {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  m_rootLayout = engine::ui::Layout::create();
  m_rootLayout->setPosition(engine::Vec2(window.width * 0.5f, window.height * 0.5f));
  // Lets an opacity set on the root reach every child.
  m_rootLayout->setCascadeOpacityEnabled(true);
  // Without a main menu the root is built but never attached.
  if (m_mainMenu) m_mainMenu->addChild(m_rootLayout, 1);
  m_contentLayout = CharEditLayout(m_rootLayout, engine::Vec2(0.0f, -390.0f * Scale()));
  m_rootLayout->setVisible(false);
}

void UIMainParent::ClearContent() {
  if (m_contentLayout) m_contentLayout->removeAllChildren();
}

void UIMainParent::Open() {
  if (m_rootLayout) m_rootLayout->setVisible(true);
}

// False before CreateLayout, and after the editor's ClearContent hides the root.
bool UIMainParent::IsOpen() const { return m_rootLayout && m_rootLayout->isVisible(); }

float UIMainParent::Scale() const { return m_mainMenu ? m_mainMenu->UIScale() : 1.0f; }

// ---- The character editor ----

void UIMainCharEdit::CreateLayout() {
  // The base must run first, because the editor's layouts are children of m_rootLayout.
  UIMainParent::CreateLayout();
  const float s = Scale();
  m_tabsLayout = CharEditLayout(m_rootLayout, engine::Vec2(-136.5f, 354.25f) * s);
  m_previewLayout = CharEditLayout(m_rootLayout, kCharEditPreviewAt * s);
  m_choicesLayout = CharEditLayout(m_rootLayout, engine::Vec2(-136.5f, 292.5f) * s);
  m_backdropLayout = CharEditLayout(m_rootLayout, engine::Vec2());
}

void UIMainCharEdit::ClearEditorLayouts() {
  // Emptying the four layouts removes their sprites and buttons, so the pointers and maps that
  // refer to them are dropped next.
  for (engine::ui::Layout* layout : {m_tabsLayout, m_previewLayout, m_choicesLayout, m_backdropLayout}) {
    if (layout) layout->removeAllChildren();
  }
  m_partSprites.clear();
  m_sexIcon = nullptr;
  m_tabButtons.clear();
  m_choiceButtons.clear();
}

void UIMainCharEdit::ClearContent() {
  UIMainParent::ClearContent();
  // With m_sheets null, BuildEditor does nothing until OpenCharEdit sets it again.
  m_sheets = nullptr;
  if (m_rootLayout) m_rootLayout->setVisible(false);
  ClearEditorLayouts();
  m_closeButton.reset();
}

void UIMainCharEdit::Refresh() {
  if (IsOpen() && m_mainMenu) m_mainMenu->m_uiFactory->ShowTabGlow(m_tabButtons, m_selectedTab, "UIGlowTab");
}

void UIMainCharEdit::OpenCharEdit(CharStack* character, XMLSheets* sheets, int actionID, bool inGame, int personID) {
  if (!m_mainMenu || !character || !sheets) return;
  if (inGame) {
    m_mainMenu->HideAllMenus();
  } else if (m_mainMenu->m_uiNewGame.GetRoot()) {
    m_mainMenu->m_uiNewGame.GetRoot()->setVisible(false);
  }
  // Clearing hides the root, so Open must follow before BuildEditor, which returns unless IsOpen.
  ClearContent();
  Open();
  DebugLogInt("Setting isInGame", inGame ? 1 : 0);
  m_mainMenu->m_isInGame = inGame;
  m_inGame = inGame;
  m_sheets = sheets;
  m_editedChar = character;
  m_personID = personID;
  m_appearanceChanged = false;
  // Placed at the content layout's origin for now; PlaceCloseButton later moves it under what the
  // editor shows.
  m_closeButton = m_mainMenu->CreateMenuButton(m_contentLayout, "UIButtonTitle72x36",
                                               m_mainMenu->Translate(inGame ? "resume" : "back"), engine::Vec2(),
                                               [this] { OnClickClose(); });
  BuildEditor(actionID);
}

void UIMainCharEdit::BuildEditor(int actionID) {
  if (!IsOpen() || !m_sheets || !m_editedChar) return;
  ClearEditorLayouts();
  UIFactory* factory = m_mainMenu->m_uiFactory;
  const float s = Scale();
  // The portrait's sprites are kept by part id so a later choice can recolour or redraw one part.
  m_partSprites = ComposeCharacterSprite(m_editedChar->m_bodyStack, *m_sheets, *factory, m_previewLayout, false,
                                         kCharEditPortraitScale * s, m_editedChar->a_ageMonths, engine::Vec2());
  const std::string sexIcon = m_editedChar->GetGenderIcon();
  if (!sexIcon.empty()) {
    m_sexIcon = factory->CreateSprite(m_previewLayout, false, 0, sexIcon, kCharEditSexAt * s);
    m_sexIcon->setScale(kCharEditSexScale * s);
  }
  const XMLInfo action = m_sheets->GetActionInfo(true, ObjInfo(actionID));
  const std::string backdrop = action.GetImage("backdrop");
  if (IsRealImage(backdrop)) {
    engine::Sprite* picture =
        factory->CreateSprite(m_backdropLayout, false, 0, backdrop, engine::Vec2(65.0f, -32.5f) * s);
    // Opacity 8 keeps the backdrop faint behind the editor.
    picture->setOpacity(8);
    picture->setScale(0.6f * s);
  }
  engine::Vec2 cursor;
  for (const ObjInfo& entry : ReadObjInfoList(action, "action", "editBody")) {
    const XMLInfo tag = m_sheets->GetTagInfo(true, entry);
    if (!tag.a_xmlDoc) continue;
    const int editType = tag.GetStatInt("editType");
    // For colour tabs the value is the editRGB stat, which ShowColours then receives as the part
    // id; other tabs pass their own tag id.
    const int value =
        editType == kEditHairColour || editType == kEditSkinColour ? tag.GetStatInt("editRGB") : tag.GetObjInfoID();
    // Tabs are keyed by the tag id as text, the same key m_selectedTab holds for ShowTabGlow.
    const std::string key = std::to_string(tag.GetObjInfoID());
    // A tab whose record names no picture shows the character icon.
    std::string icon = tag.GetImage("icon");
    if (!IsRealImage(icon)) icon = "UIIconCharacter";
    std::shared_ptr<UIButton> tab =
        m_mainMenu->CreateTitleWithTooltip(m_tabsLayout, cursor, engine::Vec2(), "", tag.GetName(), icon);
    m_tabButtons[key] = tab;
    engine::Sprite* back = tab->a_back;
    engine::EventListenerMouse* listener = m_mainMenu->AddButtonListener(back);
    // The sprite and key are captured by value; IsMenuClick decides whether the release belongs to
    // this tab.
    listener->onMouseUp = [this, back, key, editType, value](engine::EventMouse* event) {
      if (m_mainMenu->IsMenuClick(event, back)) OnClickEditTab(key, editType, value);
    };
  }
  // Order matters: the close button is placed against the choices once they sit under the tabs.
  PlaceChoicesUnderTabs();
  PlaceCloseButton();
}

void UIMainCharEdit::PlaceChoicesUnderTabs() {
  if (!m_tabsLayout || !m_choicesLayout || m_tabButtons.empty()) return;
  // lowest starts at 0, so the choices never start above the tabs layout's origin. At scale 1,
  // tabs at y 354.25 that reach down to -40 and are 40 high put the choices at 354.25 - 40 - 4 -
  // 20 = 290.25.
  float lowest = 0.0f;
  float height = 0.0f;
  for (const auto& [key, tab] : m_tabButtons) {
    if (!tab || !tab->a_back) continue;
    const engine::Rect box = tab->a_back->getBoundingBox();
    lowest = std::min(lowest, box.getMinY());
    height = std::max(height, box.size.height);
  }
  // The choices' first row (squares of a tab's size, centred on their line) starts a gap under the tabs.
  m_choicesLayout->setPositionY(m_tabsLayout->getPositionY() + lowest - kCharEditChoiceGap * Scale() - height * 0.5f);
}

void UIMainCharEdit::PlaceCloseButton() {
  if (!m_closeButton || !m_closeButton->a_back || !m_contentLayout || !m_rootLayout) return;
  engine::Sprite* close = m_closeButton->a_back;
  const engine::Rect shown = framefit::ContentBox(m_rootLayout, m_contentLayout, {close});
  // A zero-width box means nothing is shown yet, so the button stays where it is.
  if (shown.size.width <= 0.0f) return;
  // Under the portrait and the choices, in the middle of what the editor shows.
  const engine::Rect box = close->getBoundingBox();
  // With anchor y 0.5 and a 36-high button at scale 1, y is minY - 32.5 - 18, so the button's top
  // sits 32.5 under the shown box.
  const float y = shown.getMinY() - kCharEditCloseGap * Scale() - box.size.height * (1.0f - close->getAnchorPoint().y);
  // The anchor term keeps the button's centre on midX: anchor x 0 shifts it left by half its
  // width.
  close->setPosition(shown.getMidX() + (close->getAnchorPoint().x - 0.5f) * box.size.width, y);
}

void UIMainCharEdit::OnClickEditTab(const std::string& key, int editType, int value) {
  // Set first so the glow at the end follows the clicked tab, even for an edit type with no
  // choices.
  m_selectedTab = key;
  switch (editType) {
    case kEditBody:
      ShowBodyTypes(value);
      break;
    case kEditHairColour:
      ShowColours(value, "hair");
      break;
    case kEditSkinColour:
      ShowColours(value, "skin");
      break;
    case kEditSex:
      ShowSexes();
      break;
    default:
      break;
  }
  m_mainMenu->m_uiFactory->ShowTabGlow(m_tabButtons, m_selectedTab, "UIGlowTab");
}

// The action is moved into the listener, which runs it only for a click on this button's sprite.
std::shared_ptr<UIButton> UIMainCharEdit::CreateChoice(const std::string& back, const std::string& icon,
                                                       const engine::Vec2& position, std::function<void()> action) {
  UIFactory* factory = m_mainMenu->m_uiFactory;
  std::shared_ptr<UIButton> button = factory->CreateLeftButton(m_choicesLayout, 0, false, back, icon, "", position);
  engine::Sprite* node = button->a_back;
  engine::EventListenerMouse* listener = m_mainMenu->AddButtonListener(node);
  listener->onMouseUp = [this, node, action = std::move(action)](engine::EventMouse* event) {
    if (m_mainMenu->IsMenuClick(event, node)) action();
  };
  return button;
}

void UIMainCharEdit::ShowBodyTypes(int partID) {
  if (!m_editedChar || !m_sheets) return;
  // Each tab's choices replace the previous tab's choices.
  m_choicesLayout->removeAllChildren();
  m_choiceButtons.clear();
  UIFactory* factory = m_mainMenu->m_uiFactory;
  const float s = Scale();
  int index = 0;
  for (const auto& [tagID, variant] : m_sheets->GetTagsWithStat(partID, "bodyType")) {
    const int chosen = tagID;
    std::shared_ptr<UIButton> choice =
        CreateChoice("UIItemTitle", "", engine::Vec2(), [this, partID, chosen] { ChooseBodyType(partID, chosen); });
    m_choiceButtons[tagID] = choice;
    const engine::Size box = choice->a_back->getContentSize();
    // A button's own width apart and a little more, so no two touch.
    const float step = std::max(std::floor(55.0f * s), std::ceil(box.width * choice->a_back->getScaleX()) + kCharEditChoiceGap * s);
    const float rise = std::max(55.0f * s, std::ceil(box.height * choice->a_back->getScaleY()) + kCharEditChoiceGap * s);
    choice->a_back->setPosition(engine::Vec2(static_cast<float>(index % kCharEditBodyPerRow) * step,
                                             -static_cast<float>(index / kCharEditBodyPerRow) * rise));
    ++index;
    // Each layer's picture is scaled to the button's unscaled width; blank or unusable names are
    // skipped.
    for (const char* layer : {"back", "char"}) {
      const std::string image = variant.GetImage(layer);
      if (!IsRealImage(image)) continue;
      engine::Sprite* picture = factory->CreateCentredSprite(choice->a_back, false, 0, image, engine::Vec2());
      const float width = picture->getContentSize().width;
      if (width > 0.0f && box.width > 0.0f) picture->setScale(box.width / width);
    }
  }
  PlaceCloseButton();
}

void UIMainCharEdit::ChooseBodyType(int partID, int tagID) {
  if (!m_editedChar || !m_sheets) return;
  // The choice is written before the portrait is redrawn from the body stack.
  m_editedChar->m_bodyStack.a_chosenParts[partID] = tagID;
  RefreshCharacterSprite(m_editedChar->m_bodyStack, partID, tagID, *m_sheets, *m_mainMenu->m_uiFactory, m_partSprites,
                         engine::Vec2(), kCharEditPortraitScale * Scale(), m_editedChar->a_ageMonths);
  m_appearanceChanged = true;
}

void UIMainCharEdit::ShowColours(int partID, const std::string& kind) {
  if (!m_editedChar || !m_sheets) return;
  m_choicesLayout->removeAllChildren();
  m_choiceButtons.clear();
  const float s = Scale();
  int index = 0;
  // kind picks the stat text, hairRGB or skinRGB.
  for (const auto& [tagID, colourTag] : m_sheets->GetTagsWithStatText(kind + "RGB")) {
    const int chosen = tagID;
    // kind is captured by value because the parameter is a reference that need not outlive this
    // call.
    std::shared_ptr<UIButton> choice = CreateChoice("UISkinColourBox", "", engine::Vec2(), [this, partID, chosen, kind] {
      ChooseColour(partID, chosen, kind);
    });
    const engine::Size box = choice->a_back->getContentSize();
    // Squares step floor(width x scale) apart, so neighbours touch: a 30-wide square at scale 1.5
    // steps 45.
    choice->a_back->setPosition(engine::Vec2(static_cast<float>(index % kCharEditColoursPerRow) * std::floor(box.width * s),
                                             -static_cast<float>(index / kCharEditColoursPerRow) * box.height * s));
    choice->a_back->setColor(ReadColourFromData(colourTag, "stats", kind));
    m_choiceButtons[tagID] = choice;
    ++index;
  }
  PlaceCloseButton();
}

void UIMainCharEdit::ChooseColour(int partID, int tagID, const std::string& kind) {
  if (!m_editedChar || !m_sheets) return;
  // The colour is read from the tag again rather than carried over from the grid.
  const engine::Color3B colour = ReadColourFromData(m_sheets->GetTagInfo(true, ObjInfo(tagID)), "stats", kind);
  m_editedChar->m_bodyStack.SetPartColour(partID, colour);
  std::vector<int> parts{partID};
  if (partID == kCharEditHairPart) parts = {kCharEditHairPart, kCharEditBackHairPart, kCharEditBeardPart};
  for (const int part : parts) {
    const auto sprite = m_partSprites.find(part);
    // Parts without a sprite in the portrait are skipped.
    if (sprite != m_partSprites.end() && sprite->second) sprite->second->setColor(colour);
  }
  m_appearanceChanged = true;
}

void UIMainCharEdit::ShowSexes() {
  if (!m_editedChar) return;
  m_choicesLayout->removeAllChildren();
  m_choiceButtons.clear();
  const float s = Scale();
  // Two X chromosomes first at the origin, then one X a step to its right.
  m_choiceButtons[2] = CreateChoice("UIItemTitle", "UIIconXX", engine::Vec2(), [this] { ChooseSex(2); });
  // A square's own width apart and a little more, as the body types stand.
  const engine::Sprite* first = m_choiceButtons[2]->a_back;
  const float step =
      std::max(std::floor(55.0f * s), std::ceil(first->getBoundingBox().size.width) + kCharEditChoiceGap * s);
  m_choiceButtons[1] = CreateChoice("UIItemTitle", "UIIconXY", engine::Vec2(step, 0.0f), [this] { ChooseSex(1); });
  PlaceCloseButton();
}

void UIMainCharEdit::ChooseSex(int xChromosomes) {
  if (!m_editedChar) return;
  m_editedChar->a_XChromosomes = xChromosomes;
  // The old icon is removed before the new one is made, so only one sign shows.
  if (m_sexIcon) m_sexIcon->removeFromParent();
  const float s = Scale();
  m_sexIcon = m_mainMenu->m_uiFactory->CreateSprite(m_previewLayout, false, 0, GetGenderIcon(xChromosomes),
                                                    kCharEditSexAt * s);
  m_sexIcon->setScale(kCharEditSexScale * s);
  m_appearanceChanged = true;
}

// Read and reset, so each change is reported once.
bool UIMainCharEdit::TakeAppearanceChanged() {
  const bool changed = m_appearanceChanged;
  m_appearanceChanged = false;
  return changed;
}

void UIMainCharEdit::OnClickClose() {
  if (m_inGame) {
    // The game draws the changed person anew as it resumes.
    m_mainMenu->ResumeGame();
    return;
  }
  // 0 when no character was edited; read before ClearContent hides the editor.
  const int charID = m_editedChar ? m_editedChar->a_charID : 0;
  const bool changed = TakeAppearanceChanged();
  ClearContent();
  if (m_mainMenu->m_uiNewGame.GetRoot()) m_mainMenu->m_uiNewGame.GetRoot()->setVisible(true);
  // The new game screen reselects the character only after a change.
  if (changed) m_mainMenu->m_uiNewGame.SelectCharacter(charID);
}
