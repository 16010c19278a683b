#pragma once
// The automatic actions panel: the candidates automatic play chooses from
// for the selected member, up to twelve a page (fewer when the screen has
// less room under the top bar), each with its priority control. A
// click on a row opens where the candidate lives, a right click removes it,
// and the settings button opens the member's action weights.
//
// The panel always shows the selected member: it follows the selection and
// refuses to draw anyone else.
#include <map>
#include <memory>
#include <vector>

#include "ui/framework/UIParent.h"

namespace engine {
class Label;
namespace ui {
class Layout;
}
}  // namespace engine
struct AutoStack;

class UIAutoPlay : public UIParent {
 public:
  // A page holds as many rows as the screen has room for, within these.
  static constexpr int kRowsPerPage = 12;
  static constexpr int kFewestRowsPerPage = 4;
  static constexpr int kHelpQuest = 98201;
  static constexpr float kTitleWidth = 330.0f;  // up to the help button

  ~UIAutoPlay() override;
  void CreateLayout() override;
  // Serves a removal's refresh of every person panel.
  void Update() override;
  // The pager's arrows: the selected member's list.
  void RefreshTab() override;

  // The automatic-actions button of the action panel: shows the member's
  // candidates and starts the panel's tutorial.
  void OpenAutoPlay(int personID);
  // Hides the panel and empties it.
  void CloseAutoPlay();
  // Rebuilds the header and the list (only while visible and for the selected member).
  void RebuildAutoPlay(int personID);
  // Rebuilds the list (0: the selected member).
  void RefreshAutoPlay(int personID);
  // The row's tip and its right-click removal.
  void AttachRowHandlers(int autoStackID, const std::shared_ptr<UIButton>& row, const std::shared_ptr<Person>& person);
  // The right click of a row: the first candidate with the id goes; the
  // person panels refresh at the next update.
  void RemoveCandidate(int personID, int autoStackID);
  // The settings button: the member's action weights.
  void OpenWeights(int personID);

  engine::Label* GetTitleLabel() const { return m_titleLabel; }
  const std::shared_ptr<UIScroll>& GetScroll() const { return m_scroll; }
  // The rows shown, by candidate id.
  const std::map<int, std::shared_ptr<UIButton>>& GetRows() const { return m_rows; }
  const std::shared_ptr<UIButton>& GetSettingsButton() const { return m_settingsButton; }
  int GetShownPerson() const { return m_shownPerson; }
  int GetRowsPerPage() const { return m_rowsPerPage; }
  int m_rebuilds = 0;  // whole rebuilds done while shown

  bool m_refreshRequested = false;

 private:
  struct BuiltPage {
    int rows = 0;
    float rowHeight = 0.0f;  // on the screen, a row whose name takes two lines
    float tallerBy = 0.0f;   // what the page would need more were every row that tall
  };
  // The title, the settings button and the rows of the pager's page.
  BuiltPage BuildPage(const std::shared_ptr<Person>& person, const std::vector<AutoStack>& candidates);
  // Returns how much lower than one line the title reaches.
  float BuildTitle(const std::shared_ptr<Person>& person);
  void BuildSettingsButton(int personID);
  std::shared_ptr<UIButton> BuildRow(int personID, const AutoStack& candidate, engine::Vec2& cursor);
  std::shared_ptr<UIButton> BuildCandidateRow(int personID, const AutoStack& candidate, engine::Vec2& cursor);
  std::shared_ptr<UIButton> BuildResearchRow(int personID, const AutoStack& candidate, engine::Vec2& cursor,
                                             const std::string& icon);
  void EmptyLayouts();

  engine::ui::Layout* m_listLayout = nullptr;
  engine::ui::Layout* m_headerLayout = nullptr;
  engine::Label* m_titleLabel = nullptr;
  std::shared_ptr<UIScroll> m_scroll;
  std::shared_ptr<UIButton> m_settingsButton;
  std::map<int, std::shared_ptr<UIButton>> m_rows;
  int m_shownPerson = 0;
  int m_rowsPerPage = kRowsPerPage;
};
