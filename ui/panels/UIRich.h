#pragma once
// The influence panel: the household's net worth line by line with the
// influence that wealth gives, and the city's policies with the player's
// stance on those put to the next vote. A top-bar window: its SetVisible
// moves the top bar's launchers.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/framework/UIParent.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class UIScroll;
struct UIButton;

class UIRich : public UIParent {
 public:
  static constexpr const char* kTabNetWorth = "TabNetWorth";
  static constexpr const char* kTabPolicy = "TabPolicy";
  static constexpr int kPoliciesPerPage = 5;

  void CreateLayout() override;
  void SetVisible(bool visible) override;
  void ClearContent() override;
  // The glow on the tab shown and its builder.
  void RefreshTab() override;

  // Hidden, emptied, shown on top and built for the selected person.
  void OpenRich(int personID);
  void CloseRich();
  // The frame and the tab shown; nothing while hidden or with no one selected.
  void RefreshRich(int personID);

  // ---- Net worth ----
  void ShowNetWorthTab();
  // A money line; nothing for 0 cents (returns false).
  bool AddMoneyRow(const std::string& title, long long cents, engine::Vec2& cursor);
  void AddNumberRow(const std::string& title, int decimals, engine::Vec2& cursor, double value);

  // One line of the statement: its title and value, for the tests.
  struct Line {
    std::string title;
    std::string value;
  };
  // The statement as the tab builds it: the lines with a value to show.
  std::vector<Line> NetWorthLines() const;

  // ---- Policies ----
  void ShowPolicyTab();
  void AddPolicyEffectRow(const std::string& title, float value, float defaultValue, engine::Vec2& cursor);
  void AddIndustryEffectRow(const std::string& title, float value, float defaultValue, engine::Vec2& cursor);
  void AddCurrentPolicyRow(const std::string& name, int number, engine::Vec2& cursor, int policyID);
  void AddVoteRow(const std::string& text, int policyID, int direction, float opinion, engine::Vec2& cursor);
  // The chosen icon white, the others grey.
  void ShowVoteChoice(engine::Sprite* support, engine::Sprite* abstain, engine::Sprite* oppose, int vote) const;
  // Sets the player's stance and rebuilds the tab.
  void Vote(int policyID, int stance);
  // The support text of a votable: its opinion in percent, then the
  // player's push (+ or - the influence impact in percent).
  static std::string SupportText(float opinion, int stance, float impact);
  // The arrow of an effect against the city's default: "UIArrowUp",
  // "UIArrowDown" or "" when equal.
  static std::string EffectArrow(float value, float defaultValue);

  std::string m_tab;
  std::map<std::string, std::shared_ptr<UIButton>> m_tabButtons;
  std::shared_ptr<UIScroll> m_scroll;
  engine::ui::Layout* m_contentLayout = nullptr;
  engine::ui::Layout* m_tabLayout = nullptr;
  // The vote icons of the rows shown, by policy id (support, abstain, oppose).
  std::map<int, std::vector<engine::Sprite*>> m_voteIcons;
  std::map<int, engine::Label*> m_supportLabels;

 private:
  // A row's title at the cursor, its room `widest` (unscaled) before its value; the cursor moves below it.
  engine::Label* AddTitle(const std::string& text, engine::Vec2& cursor, float widest);
  // A heading at the cursor, no wider than the room (unscaled); returns the middle of its first line. The
  // cursor moves below it.
  float AddHeading(const std::string& text, float room, engine::Vec2& cursor);
  // A line of the statement: its title (a heading or a plain row) and its value beside the title's first line.
  void AddStatementLine(const Line& line, bool heading, float widest, engine::Vec2& cursor);
  // Lays the label out as the row at the cursor with its left edge at x: its top where a plain line's top
  // would be, wrapped onto more lines when wider than the room (screen units). The cursor moves below it;
  // returns the middle of its first line.
  float PlaceRow(engine::Label* label, float x, float room, engine::Vec2& cursor) const;
  // PlaceRow for a heading: larger than the rows, a little left of the cursor's rows, no wider than the
  // room (screen units).
  float PlaceHeading(engine::Label* label, float room, engine::Vec2& cursor) const;
  // Moves the pager of the policies in force under their rows when it shows; the cursor moves below it.
  void PlacePolicyPager(engine::Vec2& cursor);
  // Months until the next policy vote, never below 0.
  int MonthsToVote() const;
  // The arrow right of an effect's value when it differs from the city's default.
  void AddEffectArrow(engine::Label* valueLabel, float value, float defaultValue, float y);
  void OnLeftRelease(engine::Node* node, std::function<void()> action);
  std::string Text(const std::string& key, const std::string& placeholder = "", const std::string& value = "") const;
  std::string Money(long long cents) const;
  std::string TagName(int id) const;
};
