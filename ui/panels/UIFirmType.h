#pragma once
// The business type window: the player picks what kind of business one of
// the household's firms is, from the simple or the advanced businesses the
// city offers, narrowed by a filter. A click on a type gives the firm that
// type at once (nothing is paid, no action is queued) and closes the window.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ObjInfo.h"
#include "ui/framework/UIParent.h"

namespace engine {
class EventMouse;
class Label;
namespace ui {
class Layout;
class TextField;
}  // namespace ui
}  // namespace engine

class UIScroll;
struct UIButton;

class UIFirmType : public UIParent {
 public:
  static constexpr const char* kTabSimple = "TabFirmTypeSimple";
  static constexpr const char* kTabAdvanced = "TabFirmTypeAdvanced";
  static constexpr int kKindSimple = 1;
  static constexpr int kKindAdvanced = 3;
  static constexpr int kTypesPerPage = 10;

  void CreateLayout() override;
  // The tab shown, with the filter's text, for the firm.
  void RefreshTab() override;

  // The firm panel's button: the window cleared, shown and built for the
  // firm with no tab chosen.
  void OpenForFirm(int firmID);
  // Builds the window for the firm when visible; a tab name shows that tab.
  void OpenChooseType(int firmID, const std::string& tab);
  // The rows of the tab, when visible.
  void ShowTypeList(int firmID, const std::string& filter, const std::string& tab);
  // Gives the firm (when the household has it) the business type, refreshes
  // the firm and assets panels and closes the window.
  void ChooseType(int firmID, int businessID);

  // The kind of a business record: its ("stats", "firmType"), 0 or none counting as simple.
  static int BusinessKind(float firmTypeStat);
  // The kind a tab lists (0 for an unknown tab).
  static int TabKind(const std::string& tab);
  // The city's businesses that pass the filter and are of the tab's kind, in catalogue order.
  std::vector<ObjInfo> GetTypeList(const std::string& filter, const std::string& tab) const;

  engine::ui::Layout* m_listLayout = nullptr;
  engine::ui::Layout* m_contentLayout = nullptr;
  std::map<std::string, std::shared_ptr<UIButton>> m_tabButtons;
  int m_firmID = 0;
  engine::ui::TextField* m_filterBox = nullptr;
  std::shared_ptr<UIScroll> m_pager;
  std::string m_currentTab;
  // The rows of the shown page by business record id.
  std::map<int, std::shared_ptr<UIButton>> m_typeRows;
  std::vector<int> m_shownIDs;

 private:
  void ClearLayouts();
  void CreateTabButtons(int firmID);
  void CreateFilterBox(const engine::Vec2& position);
  std::string FilterText() const;
  std::string Text(const std::string& key) const;
};
