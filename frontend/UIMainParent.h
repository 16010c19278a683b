#pragma once
// The base of the main menu's own screens (the in-game panels have theirs in
// ui/): a root layout at the window's centre, hidden while the screen is
// closed, and a content layout for its buttons. The menu builds each once,
// updates it every frame and clears it whenever it hides its screens.
namespace engine::ui {
class Layout;
}
class UIMainMenu;

class UIMainParent {
 public:
  virtual ~UIMainParent() = default;
  void SetMainMenu(UIMainMenu* menu) { m_mainMenu = menu; }
  virtual void CreateLayout();
  virtual void Update() {}
  virtual void ClearContent();
  virtual void Refresh() {}
  void Open();
  bool IsOpen() const;

 protected:
  float Scale() const;

  UIMainMenu* m_mainMenu = nullptr;
  engine::ui::Layout* m_rootLayout = nullptr;
  engine::ui::Layout* m_contentLayout = nullptr;
};
