/*
 * Builds a panel of two item grids side by side: the chosen member's items on the left and a
 * target member's on the right. CreateLayout makes the two layouts. OpenTransfer clears them and
 * resets the target. RefreshTransfer adds the header and both pagers, then hands over to
 * BuildTransferLists, which RefreshTab also calls alone to rebuild only the grids. A click on an
 * item calls TransferItem with the owner's and the other side's ids, captured when the grid was
 * built. The arrows change m_targetPersonID through SelectNextTarget and rebuild the grids.
 */
#include "ui/panels/UITransfer.h"

#include <algorithm>
#include <cmath>

#include "business/AssetStack.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "people/CharStack.h"
#include "people/NotesM.h"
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
#include "ui/framework/UIScroll.h"
#include "ui/panels/PanelPlacement.h"

namespace transferpanel {

// A name shrinks only past the room between the arrows beside it.
constexpr float kNameWidth = 180.0f;
constexpr float kNameGap = 4.0f;  // between the name and an arrow beside it
// The arrows stand at the column's ends: a name between them keeps a readable size.
constexpr float kLeftArrowX = 17.75f;
constexpr float kRightArrowX = 249.75f;
// One grid cell. AddItemGrid truncates the scaled step across but not the scaled step down.
constexpr float kCell = 65.0f;

}  // namespace transferpanel

void UITransfer::CreateLayout() {
  UIParent::CreateLayout();
  // Returning here leaves both layouts null, and every builder below then does nothing.
  if (!m_root || !m_infoGen.a_uiFactory) return;
  const float s = UIScale();
  panelplacement::PlaceInWindow(m_root, 0.45f, 0.85f);
  AddDragListeners(CreateBackground("UIBackTransfer", m_root, engine::Vec2(0.5f, 1.0f)));
  m_listLayout = panelplacement::AddLayout(m_root, engine::Vec2(0.0f, -29.25f) * s);
  m_contentLayout = panelplacement::AddLayout(m_root, engine::Vec2(0.0f, -81.25f) * s);
  CreateCloseButton(true);
}

std::string UITransfer::Text(const std::string& key) const {
  // With no sheets the key itself is shown.
  return m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate(key) : key;
}

// Rebuilds only the grids for the current selection. The header and pagers made by RefreshTransfer
// stay.
void UITransfer::RefreshTab() {
  if (!m_isVisible || !m_infoGen.a_peopleM) return;
  if (m_infoGen.a_peopleM->GetSelectedPerson()) BuildTransferLists(m_infoGen.a_peopleM->m_selectedPerson);
}

void UITransfer::RefreshIfVisible() {
  if (m_isVisible) RefreshTab();
}

void UITransfer::OpenTransfer() {
  PeopleM* people = m_infoGen.a_peopleM;
  if (!people) return;
  if (people->GetPersonIDs().size() < 2) {
    if (m_infoGen.a_notesM) m_infoGen.a_notesM->PushErrorNote(Text("transferNeedsTwo"));
    return;
  }
  // Hidden and emptied first, so Open never shows the grids of an earlier member. A zero target
  // makes BuildTransferLists pick the first other member.
  SetVisible(false);
  if (m_contentLayout) m_contentLayout->removeAllChildren();
  if (m_listLayout) m_listLayout->removeAllChildren();
  m_targetPersonID = 0;
  Open();
  RefreshTransfer(people->m_selectedPerson);
}

void UITransfer::RefreshTransfer(int personID) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  // Person id 0 is refused even when a person is found for it.
  if (!m_isVisible || !factory || !m_listLayout || !GetSelectedPerson(personID) || personID == 0) return;
  const float s = UIScale();
  m_listLayout->removeAllChildren();
  engine::Label* label = factory->CreateLeftLabel(m_listLayout, false, Text("clickToTransfer"),
                                                  engine::Vec2(-260.0f * s, 0.0f));
  label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  // New pagers on each refresh. BuildTransferLists needs them built first, since AddItemGrid pages
  // with them.
  m_personScroll = CreateScroll(m_listLayout, engine::Vec2(-136.5f, -357.5f) * s);
  m_targetScroll = CreateScrollShared(m_listLayout, engine::Vec2(136.5f, -357.5f) * s);
  BuildTransferLists(personID);
}

void UITransfer::SelectNextTarget(const std::shared_ptr<Person>& person, int direction) {
  if (!person || !m_infoGen.a_peopleM) return;
  std::vector<int> others = m_infoGen.a_peopleM->GetPersonIDs();
  // The member shown never becomes their own target.
  others.erase(std::remove(others.begin(), others.end(), person->m_objectID), others.end());
  // Reversing the list lets the same forward search step backwards.
  if (direction < 0) std::reverse(others.begin(), others.end());
  if (others.empty()) {
    m_targetPersonID = 0;
    return;
  }
  const auto at = std::find(others.begin(), others.end(), m_targetPersonID);
  // No target yet, or one who left the household: the first other member.
  if (at == others.end()) {
    m_targetPersonID = others.front();
    return;
  }
  // Example with members {3,5,8}, person 3 and target 5: others is {5,8}, so forward gives 8, and
  // forward again wraps to 5. Backwards the list is {8,5}, and from 5 it wraps to 8.
  m_targetPersonID = std::next(at) == others.end() ? others.front() : *std::next(at);
}

engine::Label* UITransfer::AddName(const std::shared_ptr<Person>& person, const engine::Vec2& at) {
  engine::Label* label =
      m_infoGen.a_uiFactory->CreateLabel(m_contentLayout, false, 0, person->m_charStack.GetFullName(), at);
  // Half width, because the label is drawn at half its size before the UI scale.
  const float width = label->getContentSize().width * 0.5f;
  const float fit = width > transferpanel::kNameWidth ? transferpanel::kNameWidth / width : 1.0f;
  label->setScale(UIScale() * 0.5f * fit);
  return label;
}

void UITransfer::FitNameBetweenArrows(engine::Label* name) const {
  // Needs the left arrow first and the right one second, as BuildTransferLists pushes them.
  if (!name || m_targetArrows.size() != 2) return;
  // The arrows' pictures are wider than their buttons: the name keeps clear of what is drawn, centred
  // between them.
  const auto edge = [this](const std::shared_ptr<UIButton>& arrow, bool right) {
    const engine::Node* drawn = arrow->a_icon ? static_cast<const engine::Node*>(arrow->a_icon) : arrow->a_back;
    const engine::Rect box = drawn->getBoundingBox();
    const engine::Vec2 side(right ? box.getMaxX() : box.getMinX(), box.getMidY());
    // Each arrow's drawn edge is carried into the content layout's space, where the name stands.
    return m_contentLayout->convertToNodeSpace(drawn->getParent()->convertToWorldSpace(side)).x;
  };
  const float left = edge(m_targetArrows[0], true);
  const float right = edge(m_targetArrows[1], false);
  name->setPositionX((left + right) * 0.5f);
  // Example at scale 1 with edges at 40 and 240: half is 96. A name 250 wide is then scaled by
  // 192/250.
  const float half = (right - left) * 0.5f - transferpanel::kNameGap * UIScale();
  const float width = name->getContentSize().width * name->getScaleX();
  if (half > 0.0f && width > 2.0f * half) name->setScale(name->getScaleX() * 2.0f * half / width);
}

void UITransfer::BuildTransferLists(int personID) {
  PeopleM* people = m_infoGen.a_peopleM;
  UIFactory* factory = m_infoGen.a_uiFactory;
  const std::shared_ptr<Person> person = GetSelectedPerson(personID);
  if (!m_isVisible || !people || !factory || !m_contentLayout || !person || personID == 0) return;
  const float s = UIScale();
  m_contentLayout->removeAllChildren();
  // The maps and arrows are cleared so they hold only the buttons built now.
  m_personButtons.clear();
  m_targetButtons.clear();
  m_targetArrows.clear();
  // Looked up quietly: a target who left is replaced by the next member.
  if (m_targetPersonID == 0 || m_targetPersonID == personID || !people->GetPerson(m_targetPersonID, false)) {
    SelectNextTarget(person, 1);
  }
  AddName(person, engine::Vec2(-133.25f * s, 0.0f));
  // The member's side is built before the target is checked, so it still shows when nobody else is
  // found. Its clicks then carry 0 as the receiver.
  AddItemGrid(person, people->GetPerson(m_targetPersonID, false), engine::Vec2(-234.0f, -48.75f) * s, m_personScroll,
              m_personButtons);
  const std::shared_ptr<Person> target = people->GetPerson(m_targetPersonID, false);
  // With no target, there is no name, no arrows and no right grid.
  if (!target) return;
  engine::Label* targetName = AddName(target, engine::Vec2(139.75f * s, 0.0f));
  // Arrows only from three members up. With two, the single other member is the only choice.
  if (people->GetPersonIDs().size() > 2) {
    const std::pair<const char*, int> arrows[] = {{"UIArrowLeftSquareBlue", -1}, {"UIArrowRightSquareBlue", 1}};
    for (const auto& [icon, direction] : arrows) {
      const float x = direction < 0 ? transferpanel::kLeftArrowX : transferpanel::kRightArrowX;
      std::shared_ptr<UIButton> arrow = factory->CreateButton(m_contentLayout, 0, false, false, true, false,
                                                              UIFactory::kButtonHover, "UICheckGrey", icon, "",
                                                              engine::Vec2(x * s, 0.0f));
      factory->CreateButtonTooltipListener(arrow, m_infoGen.a_ui, Text(direction < 0 ? "previous" : "next"));
      engine::Sprite* back = arrow->a_back;
      const int step = direction;
      // Captures the person id so the rebuild after a step keeps the same member on the left.
      factory->CreateButtonListener(0, arrow)->onMouseUp = [this, factory, back, step, personID](
                                                              engine::EventMouse* event) {
        if (!m_isVisible || !factory->IsLeftClick(event, back, true)) return;
        SelectNextTarget(GetSelectedPerson(personID), step);
        BuildTransferLists(personID);
      };
      m_targetArrows.push_back(arrow);
    }
    // Run after both arrows exist, because it needs exactly two.
    FitNameBetweenArrows(targetName);
  }
  AddItemGrid(target, person, engine::Vec2(39.0f, -48.75f) * s, m_targetScroll, m_targetButtons);
}

bool UITransfer::IsTransferForbidden(const AssetStack& item) const {
  const XMLInfo ware = m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->GetWareInfo(true, item.a_objInfo) : XMLInfo{};
  // Any nonzero "noTransfer" stat forbids the item.
  return ware.GetStat("noTransfer") != 0.0f;
}

void UITransfer::AddItemGrid(const std::shared_ptr<Person>& owner, const std::shared_ptr<Person>& other,
                             const engine::Vec2& origin, const std::shared_ptr<UIScroll>& pager,
                             std::map<int, std::shared_ptr<UIButton>>& buttons) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  UI* ui = m_infoGen.a_ui;
  if (!ui || !owner) return;
  const float s = UIScale();
  const std::map<int, AssetStack> items = owner->m_stockpile.GetAssets();
  // The pager is reset and sized for this owner's item count. ScrollNextItem then skips the items
  // off the current page.
  if (pager) {
    pager->ResetCounters();
    pager->ScrollSetItems(static_cast<int>(items.size()), kItemsPerPage, factory);
  }
  const float cell = std::trunc(transferpanel::kCell * s);
  engine::Vec2 at;
  int column = 0;
  const int ownerID = owner->m_objectID;
  const int otherID = other ? other->m_objectID : 0;
  for (const auto& [key, item] : items) {
    if (pager && !pager->ScrollNextItem()) continue;
    const bool forbidden = IsTransferForbidden(item);
    // Forbidden items still get a button and a listener. TransferItem checks again and answers
    // with a note.
    const std::string extra = forbidden ? "\n\n@RED@" + Text("itemTransferForbidden") + "@@" : "";
    std::shared_ptr<UIButton> button = ui->CreateItemButton(m_contentLayout, origin, false, item, at, extra).first;
    // A failed button does not move the position, so the next item takes its cell.
    if (!button) continue;
    button->a_back->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    if (forbidden) factory->SetNodeEnabled(button->a_back, false);
    buttons[key] = button;
    engine::Sprite* back = button->a_back;
    const int itemKey = key;
    factory->CreateButtonListener(0, button)->onMouseUp = [this, factory, back, ownerID, otherID, itemKey](
                                                             engine::EventMouse* event) {
      if (m_isVisible && factory->IsLeftClick(event, back, true)) TransferItem(ownerID, otherID, itemKey);
    };
    at.x += cell;
    // Four columns fill a row before the next starts. The fifth item on a page stands at x 0, y
    // -65 * scale.
    if (++column == kColumns) {
      column = 0;
      at = engine::Vec2(0.0f, at.y - transferpanel::kCell * s);
    }
  }
}

void UITransfer::TransferItem(int fromPersonID, int toPersonID, int key) {
  PeopleM* people = m_infoGen.a_peopleM;
  if (!people) return;
  const std::shared_ptr<Person> giver = people->GetPerson(fromPersonID, false);
  if (!giver || !people->GetPerson(toPersonID, false)) return;
  // The key must still be in the giver's stockpile; a click on a stale button does nothing.
  const auto held = giver->m_stockpile.m_assets.find(key);
  if (held == giver->m_stockpile.m_assets.end()) return;
  if (IsTransferForbidden(held->second)) {
    if (m_infoGen.a_notesM) m_infoGen.a_notesM->PushErrorNote(Text("itemTransferForbidden"));
    return;
  }
  people->TransferPersonAsset(fromPersonID, toPersonID, key);
}
