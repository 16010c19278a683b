/*
 * A pager made of two arrow buttons, "<" and ">", on a layout of its own. Create builds the arrows
 * and routes each arrow's mouse-up to PageDown or PageUp. SetPageRange or ScrollSetItems sets the
 * page range and hides both arrows when there is only one page. A panel then calls ScrollNextItem
 * once per row to learn whether that row falls on the current page. UpdateArrows disables the
 * arrow at either end of the range.
 */
#include "ui/framework/UIScroll.h"

#include <algorithm>

#include "platform/engine/Event.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"

namespace {

constexpr const char* kArrowBack = "UIChoiceButtonScroll";
constexpr float kArrowGap = 5.0f;  // half the gap between the arrows' inner edges

}  // namespace

std::shared_ptr<UIScroll> UIScroll::Create(UIFactory* factory, float uiScale) {
  std::shared_ptr<UIScroll> pager(new UIScroll());
  pager->m_factory = factory;
  pager->m_layout = engine::ui::Layout::create();
  // Without a factory the pager has no arrows, and every method that uses them checks for null
  // first.
  if (!factory) return pager;
  pager->m_previousButton = factory->CreateButton(pager->m_layout, 0, false, false, true, false, 0.075f, kArrowBack,
                                                  "", "<", engine::Vec2());
  const float width = pager->m_previousButton->a_back->getContentSize().width;
  // The arrows stand at -half and +half. For example, a back 40 wide at scale 1 gives half = 20 +
  // 5 = 25.
  const float half = 0.5f * width * uiScale + kArrowGap * uiScale;
  pager->m_previousButton->a_back->setPosition(-half, 0.0f);
  engine::EventListenerMouse* previous = factory->CreateButtonListener(0, pager->m_previousButton);
  // The arrow's handler keeps the pager alive as long as the arrow exists.
  previous->onMouseUp = [pager](engine::EventMouse* event) { pager->PageDown(event); };

  pager->m_nextButton = factory->CreateButton(pager->m_layout, 0, false, false, true, false, 0.075f, kArrowBack, "",
                                              ">", engine::Vec2(half, 0.0f));
  engine::EventListenerMouse* next = factory->CreateButtonListener(0, pager->m_nextButton);
  next->onMouseUp = [pager](engine::EventMouse* event) { pager->PageUp(event); };
  return pager;
}

void UIScroll::SetVisible(bool visible) {
  if (m_previousButton) m_previousButton->SetVisible(visible);
  if (m_nextButton) m_nextButton->SetVisible(visible);
}

void UIScroll::SetPageRange(int firstPage, int lastPage) {
  m_firstPage = firstPage;
  // A last page below the first collapses the range to a single page.
  m_lastPage = std::max(firstPage, lastPage);
  m_currentPage = std::clamp(m_currentPage, m_firstPage, m_lastPage);
  // Until its list gives it items, a pager of one page pages nothing: it
  // shows no arrows, as ScrollSetItems hides them for a one-page list.
  SetVisible(m_lastPage != m_firstPage);
  UpdateArrows();
}

void UIScroll::ScrollSetItems(int itemCount, int itemsPerPage, UIFactory* factory) {
  if (factory) m_factory = factory;
  // A page of no items would divide by zero; panels pass fixed page sizes.
  const int perPage = std::max(1, itemsPerPage);
  // For example, 25 items at 10 per page give last = 24 / 10 = 2, so pages 0 to 2. Zero items give
  // page 0 alone.
  const int last = std::max(0, itemCount - 1) / perPage;
  SetVisible(last != 0);
  m_lastPage = last;
  m_firstPage = 0;
  m_itemsPerPage = perPage;
  // The current page is pulled back into the new range, so a shrunken list still shows a page that
  // exists.
  if (m_currentPage > last) {
    m_currentPage = last;
  } else if (m_currentPage < m_firstPage) {
    m_currentPage = 0;
  }
  UpdateArrows();
}

bool UIScroll::ScrollNextItem() {
  ++m_rowCounter;
  // With 10 per page, the 11th call starts the next page at row 1.
  if (m_rowCounter > m_itemsPerPage) {
    ++m_pageCounter;
    m_rowCounter = 1;
  }
  return m_pageCounter == m_currentPage;
}

void UIScroll::UpdateArrows() {
  if (!m_factory) return;
  if (m_previousButton) m_factory->SetNodeEnabled(m_previousButton->a_back, m_currentPage != m_firstPage);
  if (m_nextButton) m_factory->SetNodeEnabled(m_nextButton->a_back, m_currentPage != m_lastPage);
}

void UIScroll::PageDown(engine::EventMouse* event) {
  if (!m_factory || !m_previousButton || !m_factory->IsLeftClick(event, m_previousButton->a_back, true)) return;
  // At the first page a click changes nothing.
  if (m_currentPage <= m_firstPage) return;
  --m_currentPage;
  UpdateArrows();
}

void UIScroll::PageUp(engine::EventMouse* event) {
  if (!m_factory || !m_nextButton || !m_factory->IsLeftClick(event, m_nextButton->a_back, true)) return;
  if (m_currentPage >= m_lastPage) return;
  ++m_currentPage;
  UpdateArrows();
}
