#pragma once
// The property panel: premises for one firm. Its tabs list the household's
// own and rented properties that suit the firm's business (with a move-in
// button), the suitable properties on the market (to rent or buy), and the
// suitable property types the city can produce (to search for).
#include <list>
#include <map>
#include <memory>
#include <string>

#include "actions/ActionProblem.h"
#include "ui/framework/UIParent.h"

class UIScroll;
struct HouseStack;
struct XMLInfo;

class UIMoving : public UIParent {
 public:
  static constexpr const char* kTabOwned = "TabPlayerProperties";
  static constexpr const char* kTabMarket = "TabMapProperties";
  static constexpr const char* kTabSearch = "TabSearchProperties";
  static constexpr int kRowsPerPage = 6;
  // The right end of an offer's price on its line, and the width it may take.
  static constexpr float kOfferPriceX = 455.0f;
  static constexpr float kOfferPriceWidth = 120.0f;

  void CreateLayout() override;
  void RefreshTab() override { RefreshMovingTab(m_firmID); }

  // The firm panel's location button: shows the panel for the firm and
  // builds the tab (an empty tab leaves the content empty).
  void OpenForFirm(int firmID, const std::string& tab);
  // Builds the tab row and the tab; nothing while hidden.
  void OpenMoving(int firmID, const std::string& tab);
  // When visible and the id is 0 or the firm shown: the current tab again.
  void RefreshMovingTab(int firmID);
  void RefreshOwnedProperties(int firmID);
  void RefreshMapProperties(int firmID);
  void RefreshPropertySearch(int firmID);
  // The candidates whose type suits the firm's business; with none, the text
  // and the types the business asks for at the cursor.
  std::map<int, HouseStack> GetSuitableProperties(const std::map<int, HouseStack>& candidates, engine::Vec2& cursor,
                                                  const std::string& emptyText);
  // Where the firm's premises are to be found: the household's properties
  // when one suits the business, else the offers when one suits, else the
  // search for more.
  std::string TabToFindPremises(int firmID) const;
  // Why the firm may not move into one of the household's properties.
  std::list<ActionProblem> GetMoveInProblems(int firmID, const HouseStack& property) const;
  // The move-in button of the property for the firm (0 the household), or
  // none without a selected person. The move-in popup uses it as well.
  std::shared_ptr<UIButton> CreateMoveInRows(int firmID, const XMLInfo& restate, const HouseStack& property,
                                             std::list<ActionProblem> problems, engine::Node* parent,
                                             engine::Vec2& cursor);

  engine::ui::Layout* m_listLayout = nullptr;
  engine::ui::Layout* m_contentLayout = nullptr;
  std::string m_currentTab;
  std::map<std::string, std::shared_ptr<UIButton>> m_tabButtons;
  int m_firmID = 0;
  std::shared_ptr<UIScroll> m_pager;
  // What the shown tab listed, by property (or, on the search tab, type) id.
  std::map<int, std::list<ActionProblem>> m_shownProblems;
  std::list<int> m_shownIDs;
  engine::Label* m_emptyText = nullptr;

 private:
  using Builder = void (UIMoving::*)(int);
  static Builder BuilderOf(const std::string& tab);
  // Empties the content and makes the tab current.
  void StartTab(const std::string& tab);
  void StartPager(int count);
  XMLInfo FirmBusiness(int firmID) const;
  // The candidates whose type suits the firm's business.
  std::map<int, HouseStack> SuitableOf(const std::map<int, HouseStack>& candidates, int firmID) const;
  std::string Text(const std::string& key) const;
};
