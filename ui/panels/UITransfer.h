#pragma once
// The transfer panel: the selected member's items beside another member's,
// the target; a click hands a whole item stack to the other side at once.
// The clock waits while it is open.
#include <memory>
#include <vector>

#include "ui/framework/UIParent.h"

class Person;
class UIScroll;
struct AssetStack;

class UITransfer : public UIParent {
 public:
  static constexpr int kItemsPerPage = 16;
  static constexpr int kColumns = 4;

  void CreateLayout() override;
  // The selected member's side follows the selection; rebuilt after every transfer.
  void RefreshTab() override;
  void RefreshIfVisible() override;

  // The action panel's transfer icon: reset to no target and open for the
  // selected member (a household of one gets a note instead).
  void OpenTransfer();
  // The header and the lists, for the selected member only.
  void RefreshTransfer(int personID);
  void BuildTransferLists(int personID);
  // The next (or, with -1, the previous) other member, wrapping; the first
  // other member when none is chosen or the chosen one has left; 0 when
  // there is nobody else.
  void SelectNextTarget(const std::shared_ptr<Person>& person, int direction);
  // Hands the item under the key from one member to the other; forbidden
  // items stay with a note.
  void TransferItem(int fromPersonID, int toPersonID, int key);
  // True when the ware forbids handing its items on.
  bool IsTransferForbidden(const AssetStack& item) const;

  int m_targetPersonID = 0;
  engine::ui::Layout* m_listLayout = nullptr;
  engine::ui::Layout* m_contentLayout = nullptr;
  std::shared_ptr<UIScroll> m_personScroll;
  std::shared_ptr<UIScroll> m_targetScroll;
  // The item buttons shown on each side, by item key.
  std::map<int, std::shared_ptr<UIButton>> m_personButtons;
  std::map<int, std::shared_ptr<UIButton>> m_targetButtons;
  std::vector<std::shared_ptr<UIButton>> m_targetArrows;

 private:
  void AddItemGrid(const std::shared_ptr<Person>& owner, const std::shared_ptr<Person>& other,
                   const engine::Vec2& origin, const std::shared_ptr<UIScroll>& pager,
                   std::map<int, std::shared_ptr<UIButton>>& buttons);
  engine::Label* AddName(const std::shared_ptr<Person>& person, const engine::Vec2& at);
  // The other member's name shrinks further, if need be, to stay clear of the arrows beside it.
  void FitNameBetweenArrows(engine::Label* name) const;
  std::string Text(const std::string& key) const;
};
