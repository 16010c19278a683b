#pragma once
// The pager under a long list: a "<" and a ">" arrow, the page shown and two
// counters with which the panel decides, item by item, whether an item falls
// on the page. The panel lays out its whole list every time:
//   ScrollSetItems(count, perPage); ResetCounters();
//   for every item: if (ScrollNextItem()) add its row.
// Made through the panel base (UIParent::CreateScroll), which also makes the
// arrows rebuild the panel after each page step. Each arrow's handler holds
// the pager, so it lives as long as its arrows.
#include <memory>

#include "platform/engine/Types.h"

namespace engine {
class EventMouse;
namespace ui {
class Layout;
}
}  // namespace engine

class UIFactory;
struct UIButton;

class UIScroll {
 public:
  // The two arrows side by side about the layout's origin, 10 x scale apart.
  static std::shared_ptr<UIScroll> Create(UIFactory* factory, float uiScale);

  // Shows or hides both arrows.
  void SetVisible(bool visible);
  // The page range of a list of that length; a list of one page hides the
  // arrows. The current page stays when it still exists.
  void ScrollSetItems(int itemCount, int itemsPerPage, UIFactory* factory);
  void ResetCounters() {
    m_pageCounter = 0;
    m_rowCounter = 0;
  }
  // Counts one item of the list; true when it lies on the current page.
  bool ScrollNextItem();

  int GetCurrentPage() const { return m_currentPage; }
  int GetFirstPage() const { return m_firstPage; }
  int GetLastPage() const { return m_lastPage; }
  // Where the last layout pass stopped counting: the page of the list's last
  // item and its place on that page (the rows the page holds).
  int GetPageCounter() const { return m_pageCounter; }
  int GetRowCounter() const { return m_rowCounter; }
  // The pages the arrows step through; a range of one page hides them.
  void SetPageRange(int firstPage, int lastPage);
  engine::ui::Layout* GetLayout() const { return m_layout; }
  const std::shared_ptr<UIButton>& GetPreviousButton() const { return m_previousButton; }
  const std::shared_ptr<UIButton>& GetNextButton() const { return m_nextButton; }

 private:
  UIScroll() = default;
  void PageDown(engine::EventMouse* event);
  void PageUp(engine::EventMouse* event);
  // Greys an arrow at either end of the range.
  void UpdateArrows();

  std::shared_ptr<UIButton> m_previousButton;
  std::shared_ptr<UIButton> m_nextButton;
  int m_currentPage = 0;
  int m_itemsPerPage = 0;
  int m_firstPage = 0;
  int m_lastPage = 0;
  engine::ui::Layout* m_layout = nullptr;
  int m_pageCounter = 0;
  int m_rowCounter = 0;
  UIFactory* m_factory = nullptr;
};
