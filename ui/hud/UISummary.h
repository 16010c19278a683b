#pragma once
// The end-of-month summary: the notices of the monthly record, nine a page,
// each a row that leads to the decision or panel it is about; the status
// change blocks of the household's members; the tax estimates of the running
// financial year and the filter that chooses which status changes are listed.
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "people/IssueStack.h"
#include "platform/engine/Types.h"
#include "ui/framework/UIParent.h"

namespace engine {
class Label;
class Sprite;
namespace ui {
class Layout;
}
}  // namespace engine

class UIScroll;
struct IncomePeriod;
struct UIButton;

// One listed status change of a status change block.
struct StatusChangeCell {
  int a_statusID = 0;
  float a_change = 0.0f;       // d, points this month
  float a_chanceChange = 0.0f; // the change of the yearly chance, Y(p) - Y(p - d)
  std::string a_text;          // the signed figure shown
  std::string a_colourTag;     // "@BLUE@", "@RED@" or ""
};

class UISummary : public UIParent {
 public:
  static constexpr int kItemsPerPage = 9;
  static constexpr int kHealthPoints = 1151;
  static constexpr int kHappinessPoints = 1152;
  static constexpr int kChangesPerLine = 4;

  ~UISummary() override;
  void CreateLayout() override;
  void SetVisible(bool visible) override {
    UIParent::SetVisible(visible);
    UpdateTopBarButtons();
  }
  void RefreshTab() override { RefreshSummaryRows(); }
  void ClearContent() override;

  // Rebuilds the whole window from the monthly record, on its first page,
  // and shows it.
  void OpenSummary();
  // The same in two frames, so that no one frame both builds the window and
  // draws it: PrepareSummary builds the new content hidden, its pictures
  // decoded, while a summary on the screen goes on showing the old month's;
  // ShowPreparedSummary then puts the new content in its place and shows it
  // (nothing when none was prepared since).
  void PrepareSummary();
  void ShowPreparedSummary();
  bool IsSummaryPrepared() const { return m_prepared; }
  // The rows of the pager's current page, while the window is visible.
  void RefreshSummaryRows();
  // Tints the two filter sprites by the filter mode.
  void ShowFilterMode();
  // The summary's filter: 0 everything, 1 important (kept in the game data).
  void SetFilterMode(int mode);

  // The tax button: the estimates as a message popup, and as a tooltip.
  void ShowTaxEstimates();
  std::string TaxEstimateTipText() const;
  std::string TaxEstimatesText() const;

  // The notices in the order the window lists them: net worth headlines,
  // then the status changes of living persons, then every other notice, each
  // group in record order. Status changes of the dead are left out.
  std::vector<const IssueStack*> OrderedItems(const std::list<IssueStack>& record) const;

  // ---- The status change block ----
  // The changes of the notice that the filter lists, in status id order.
  std::vector<StatusChangeCell> SelectStatusChanges(const IssueStack& issue, int filterMode) const;
  // Whose status changes the notice holds: the person's monthly update files
  // it under the person's own id, older notices under the second id.
  static int StatusPersonID(const IssueStack& issue) {
    return issue.a_issuePersonID > 0 ? issue.a_issuePersonID : issue.a_issuePropertyID;
  }
  // The factor that shrinks a block of n changes so that they fit:
  // 5 / ((n - 1) div 4 + 5).
  static float StatusBlockFactor(int listed);
  // The yearly chance of a monthly point value: 1 - (1 - p)^12 with p held
  // to [0, 1], so always a chance between 0 and 1.
  static float YearlyChance(float points);
  // The tooltip of one status's change: its title and its causes.
  std::string StatusChangeTip(const IssueStack& issue, int statusID) const;
  // The same from the status's totals by cause (null: none).
  std::string StatusChangeTip(int statusID, const std::map<int, float>* causes) const;
  void CreateStatusChangeBlock(const IssueStack& issue, engine::Vec2* cursor);

  // ---- Rows ----
  engine::Label* CreateHeadlineRow(const IssueStack& issue, engine::Vec2* cursor);
  // What came in and what went out in the month that ended, as the
  // household statement's column of that month totals them.
  std::pair<long long, long long> MonthMoneyInOut() const;
  // The first month a new game's clock shows.
  static constexpr int kFirstMonthIndex = 1;
  // Of the month's income, the money and loan the household started with
  // (only in the game's first month).
  long long StartingCashBooked(const IncomePeriod& month, int monthIndex) const;
  std::string MoneyInOutText() const;
  // The line under the net worth that says so; a click opens the statement.
  void CreateMoneyInOutRow(const engine::Label* headline, engine::Vec2* cursor);
  std::shared_ptr<UIButton> CreateSummaryRow(const IssueStack& issue, engine::Vec2* cursor);
  void CreateRowText(const IssueStack& issue, engine::Vec2* cursor);
  // What a click on the row of the notice does.
  void ActOnRow(const IssueStack& issue);

  engine::ui::Layout* GetRowsLayout() const { return m_rowsLayout; }
  engine::ui::Layout* GetHeaderLayout() const { return m_headerLayout; }
  engine::Sprite* GetFilterEverythingSprite() const { return m_filterEverythingSprite; }
  engine::Sprite* GetFilterImportantSprite() const { return m_filterImportantSprite; }
  const std::shared_ptr<UIButton>& GetTaxButton() const { return m_taxButton; }
  const std::shared_ptr<UIScroll>& GetScroll() const { return m_scroll; }
  engine::Label* GetMoneyInOutLabel() const { return m_moneyInOutLabel; }
  // The rows built for the current page, with their notices.
  const std::vector<std::pair<std::shared_ptr<UIButton>, IssueStack>>& GetRows() const { return m_rows; }
  // The cells of the status change blocks built for the current page.
  const std::vector<std::shared_ptr<UIButton>>& GetStatusCells() const { return m_statusCells; }
  int m_timesOpened = 0;

 private:
  void AddHeader();
  void AddFilterSprite(engine::Sprite*& sprite, const std::string& image, const engine::Vec2& at, int mode,
                       const std::string& tipKey);
  void ShowClosedSite(const IssueStack& issue);
  void OpenDefaultRow(const IssueStack& issue);
  std::string StatusChangeText(int statusID, float change, float chanceChange, float consequence,
                               std::string& tag) const;
  bool IsDebug() const;
  int FilterMode() const;
  // A new content node under the holder with empty backdrop, header and rows
  // layouts, which the members then point at.
  void CreateContentLayouts(bool visible);
  // The shown content kept aside while the next is prepared, and let go.
  void ShelveShownContent();
  void DropShelvedContent();

  // The content (the three layouts) hangs on a node of its own under the
  // holder, so that the next month's can be built beside it, hidden.
  engine::Node* m_contentHolder = nullptr;
  engine::Node* m_content = nullptr;
  bool m_prepared = false;
  struct ShelvedContent {
    engine::Node* node = nullptr;
    std::shared_ptr<UIButton> taxButton;
    std::shared_ptr<UIScroll> scroll;
    std::vector<std::pair<std::shared_ptr<UIButton>, IssueStack>> rows;
    std::vector<std::shared_ptr<UIButton>> statusCells;
  };
  ShelvedContent m_shelved;
  engine::ui::Layout* m_backdropLayout = nullptr;
  engine::ui::Layout* m_headerLayout = nullptr;
  engine::ui::Layout* m_rowsLayout = nullptr;
  engine::Sprite* m_filterEverythingSprite = nullptr;
  engine::Sprite* m_filterImportantSprite = nullptr;
  std::shared_ptr<UIButton> m_taxButton;
  std::shared_ptr<UIScroll> m_scroll;
  float m_backWidth = 0.0f;
  std::vector<std::pair<std::shared_ptr<UIButton>, IssueStack>> m_rows;
  std::vector<std::shared_ptr<UIButton>> m_statusCells;
  engine::Label* m_moneyInOutLabel = nullptr;  // on the current page, else null
};
