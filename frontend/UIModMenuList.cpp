// The mod screen's list side: the mods of a type with their check boxes and
// pages, a mod's details, and the active list with its priority sort.
#include <algorithm>

#include "core/DebugLog.h"
#include "core/ModFiles.h"
#include "core/TextConv.h"
#include "frontend/UIMainMenu.h"
#include "frontend/UIModMenu.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIScroll.h"

namespace {

// Detail text wraps at twice the status text's 30 characters.
constexpr int kModListDetailWrap = 60;

}  // namespace

void UIModMenu::CreateModPager() {
  // InitModMenu must have set both pointers first. Otherwise m_pager stays null, and
  // ShowModsOfType then draws every mod with no paging.
  if (!m_topLayout || !m_mainMenu) return;
  const float s = Scale();
  m_pager = m_mainMenu->m_uiFactory->CreateScroll(m_topLayout, 0, 0, engine::Vec2(-390.0f, -617.5f) * s);
  for (const std::shared_ptr<UIButton>& arrow : {m_pager->GetPreviousButton(), m_pager->GetNextButton()}) {
    // After the pager's own handler: the list shows the page it turned to.
    engine::Sprite* back = arrow->a_back;
    engine::EventListenerMouse* listener = m_mainMenu->AddButtonListener(back);
    // Only a left-button release over the arrow's own sprite redraws the list; a release elsewhere
    // is ignored.
    listener->onMouseUp = [this, back](engine::EventMouse* event) {
      if (m_mainMenu->m_uiFactory->HitTest(back, false, event->getLocationInView()) &&
          event->getMouseButton() == engine::EventMouse::MouseButton::BUTTON_LEFT) {
        RefreshCurrentTab();
      }
    };
  }
  m_pager->SetVisible(false);
}

void UIModMenu::BuildModNameMap() {
  m_modNames.clear();
  // Workshop items come first, so a local mod of the same folder name wins.
  for (const ModStack& mod : CollectMods("ALL")) m_modNames[mod.a_modFolder] = ReadModText(mod.a_modPath, false, "");
}

void UIModMenu::ShowModsOfType(const std::string& type, const std::string& tabName) {
  if (!m_listLayout || !m_mainMenu) return;
  // The map is emptied together with the children, so it never keeps boxes that were just removed.
  m_listLayout->removeAllChildren();
  m_modCheckBoxes.clear();
  m_currentTab = tabName;
  const std::vector<std::string> active = ReadActiveModNames();
  const std::vector<ModStack> mods = CollectMods(type);
  UIFactory* factory = m_mainMenu->m_uiFactory;
  const float s = Scale();
  if (m_pager) {
    // The counters are reset before the item count is set. A mod for which ScrollNextItem returns
    // false gets no row.
    m_pager->ResetCounters();
    m_pager->ScrollSetItems(static_cast<int>(mods.size()), kModRowsPerPage, factory);
  }
  engine::Vec2 cursor;
  for (const ModStack& mod : mods) {
    if (m_pager && !m_pager->ScrollNextItem()) continue;
    // The type is read again from disk after the pager slot was taken. A mod whose type no longer
    // matches leaves its slot empty.
    if (ReadModType(mod.a_modPath) != type) continue;
    const std::string name = ReadModText(mod.a_modPath, false, "");
    const std::string description = ReadModText(mod.a_modPath, false, "modDesc.txt");
    const std::string source = mod.a_modSource;
    std::shared_ptr<UIButton> row = m_mainMenu->CreateMenuButton(
        m_listLayout, "UIButtonTitle256x36", name, cursor,
        [this, name, source, description] { ShowModDetails(name, source, description); });
    engine::EventListenerMouse* hover = m_mainMenu->AddButtonListener(row->a_back);
    factory->SetMenuTooltipHover(hover, row->a_back, m_mainMenu, Text("clickView"));
    engine::ui::CheckBox* box =
        factory->CreateImageCheckBox(m_listLayout, cursor + engine::Vec2(195.0f * s, 0.0f), "UICheckEmpty", "UICheckFull");
    // The box is checked by folder name alone, so the Workshop and local rows of one folder start
    // out the same.
    box->setSelected(std::find(active.begin(), active.end(), mod.a_modFolder) != active.end());
    const std::string rowKey = mod.RowKey();
    // Keys include the source, so two roots' rows of one folder are both kept; OnModCheckBox
    // relies on the folder half.
    m_modCheckBoxes[rowKey] = {mod.a_modFolder, box};
    box->addEventListener([this, rowKey](engine::Ref*, engine::ui::CheckBox::EventType event) {
      // SELECTED maps to true and any other box event maps to false.
      OnModCheckBox(rowKey, event == engine::ui::CheckBox::EventType::SELECTED);
    });
    engine::EventListenerMouse* boxHover = m_mainMenu->AddButtonListener(box);
    factory->SetMenuTooltipHover(boxHover, box, m_mainMenu, Text("checkToEnableMod"));
    // Each row sits one row height times 1.05 below the last: with height 36 and scale 1, that is
    // 37.8.
    cursor.y -= row->a_back->getContentSize().height * s * 1.05f;
  }
}

void UIModMenu::ShowModDetails(const std::string& name, const std::string& source, const std::string& description) {
  if (!m_detailLayout || !m_mainMenu) return;
  m_detailLayout->removeAllChildren();
  // Name "X" from "Local" with description "D" gives "X (Local)\n\nD", wrapped at 60 characters
  // and kept for GetDetailText.
  m_detailText = WrapText(name + " (" + source + ")" + "\n\n" + description, kModListDetailWrap);
  engine::Label* label = m_mainMenu->m_uiFactory->CreateLabel(m_detailLayout, false, 0, m_detailText, engine::Vec2());
  label->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
  label->setColor(engine::Color3B::WHITE);
}

void UIModMenu::OnModCheckBox(const std::string& rowKey, bool checked) {
  const auto row = m_modCheckBoxes.find(rowKey);
  // Unknown keys are ignored, and so are changes that arrive while the screen is hidden.
  if (row == m_modCheckBoxes.end() || !IsShown()) return;
  const std::string folder = row->second.first;
  // Only the row clicked decides: the rows of other pages, tabs and roots stay as they are.
  if (checked) {
    // A newly checked folder is appended at the end of the file unless it is already listed.
    WriteActiveMods({folder}, {}, "");
  } else {
    WriteActiveMods({}, {folder}, "");
  }
  // The active list is by folder name: another root's row of that name shows the same.
  for (auto& [key, entry] : m_modCheckBoxes) {
    // Only boxes whose state differs from the clicked one are set.
    if (key != rowKey && entry.first == folder && entry.second->isSelected() != checked) {
      entry.second->setSelected(checked);
    }
  }
  ShowActiveMods();
}

void UIModMenu::ShowActiveMods() {
  if (!m_activeLayout || !m_mainMenu) return;
  m_activeLayout->removeAllChildren();
  // The list is read from the file again, so it shows what the last write left.
  const std::vector<std::string> active = ReadActiveModNames();
  UIFactory* factory = m_mainMenu->m_uiFactory;
  const float s = Scale();
  std::shared_ptr<UIButton> sort = m_mainMenu->CreateMenuButton(
      m_activeLayout, "UIButtonTitle128x36", Text("autoSortMods"), engine::Vec2(0.0f, 65.0f * s),
      [this, active] { AutoSortActiveMods(active); });
  engine::EventListenerMouse* hover = m_mainMenu->AddButtonListener(sort->a_back);
  factory->SetMenuTooltipHover(hover, sort->a_back, m_mainMenu, Text("autoSortModsTip"));
  engine::Label* title = factory->CreateLabel(m_activeLayout, false, 0, Text("activeMods"), engine::Vec2());
  title->setColor(engine::Color3B::WHITE);
  engine::Vec2 cursor(0.0f, -title->getContentSize().height * s * 0.5f);
  m_activeNamesShown.clear();
  for (const std::string& folder : active) {
    // operator[] gives an empty name for a listed folder that is missing from the map, so that
    // entry shows as an empty line.
    const std::string name = m_modNames[folder];
    m_activeNamesShown.push_back(name);
    engine::Label* line = factory->CreateLabel(m_activeLayout, false, 0, name, cursor);
    line->setColor(engine::Color3B::WHITE);
    cursor.y -= line->getContentSize().height * s * 0.5f;
  }
}

std::vector<std::string> UIModMenu::SortByPriority(const std::vector<std::string>& active,
                                                   const std::vector<ModStack>& mods) {
  std::vector<std::pair<int, std::string>> known;
  for (const std::string& name : active) {
    // Only the first mod with that folder name counts, so when both roots have the folder, the
    // Workshop priority decides.
    const auto mod = std::find_if(mods.begin(), mods.end(), [&](const ModStack& m) { return m.a_modFolder == name; });
    if (mod != mods.end()) known.emplace_back(mod->a_modPriority, name);
  }
  // A stable sort keeps equal priorities in file order: C(5), A(1), B(5) gives A, C, B.
  std::stable_sort(known.begin(), known.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> sorted;
  for (const auto& [priority, name] : known) sorted.push_back(name);
  return sorted;
}

void UIModMenu::AutoSortActiveMods(const std::vector<std::string>& active) {
  const std::vector<std::string> sorted = SortByPriority(active, CollectMods("ALL"));
  // Every line out and the sorted names in, in one write that replaces the file whole.
  WriteActiveMods(sorted, ReadActiveModNames(), "");
  DebugLogInt("Active mods sorted by priority", static_cast<int>(sorted.size()));
  ShowActiveMods();
}
