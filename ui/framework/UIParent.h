#pragma once
// The base of every in-game window (a panel): the layer's registered panels,
// the popups, the statement windows, the charts and the action panels.
//
// The panel protocol:
// 1. The in-game layer constructs the panel, hands it the bundle
//    (SetInfoGen) and calls CreateLayout once.
// 2. Opening: a panel's own Open... operation hides and clears it, calls
//    Open() (which brings it in front of every panel opened before) and
//    builds its content.
// 3. Refresh hooks (Refresh...) return at once unless the panel is visible
//    and shows that person or firm; RefreshTab rebuilds the current tab;
//    Update runs every 96 ms.
// 4. Closing: the close button (ClearContent, hide), CloseUIParent (hide,
//    ClearContent, drag reset) or the layer's close-all.
// 5. Windows made on demand are taken down with DeleteUIParent first.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"
#include "world/InfoGen.h"

namespace engine {
class EventMouse;
class Label;
class Node;
class Sprite;
namespace ui {
class Layout;
}
}  // namespace engine

class Person;
class UIScroll;
struct UIButton;

class UIParent {
 public:
  static constexpr int kFadeOutTag = 541;
  static constexpr int kFadeInTag = 542;
  static constexpr engine::GLubyte kFadedOpacity = 160;
  static constexpr engine::Size kPlainWindowSize{720.0f, 480.0f};

  UIParent() = default;
  virtual ~UIParent();

  // ---- The protocol ----
  virtual void SetInfoGen(InfoGen infoGen) { m_infoGen = infoGen; }
  // The root layout in the in-game layer, hidden, passing its opacity on.
  // Every panel begins its own layout with these steps.
  virtual void CreateLayout();
  // Every 96 ms: a close that waits for the root's actions to end happens here.
  virtual void Update();
  virtual void Reserved() {}
  // Hides, clears and forgets a drag in progress.
  virtual void CloseUIParent(int unused = 0);
  // A panel removes its rows and clears its own maps here.
  virtual void ClearContent() {}
  // Takes the root and everything under it out of the layer.
  virtual void DeleteUIParent();
  virtual void SetVisible(bool visible);
  // Shows the panel above every panel opened before it.
  virtual void Open();
  // Rebuilds the current tab (tab selection and the pagers of CreateScroll).
  virtual void RefreshTab() {}
  // Rebuilds when visible (the pagers of CreateScrollShared).
  virtual void RefreshIfVisible() {}

  // ---- Shared operations ----
  bool IsUIParentVisible() const { return m_isVisible; }
  engine::ui::Layout* GetRoot() const { return m_root; }
  // A nine-slice sprite of that frame at the UI scale on the parent, anchored
  // at the point; the panel's background.
  engine::Node* CreateBackground(const std::string& frameName, engine::Node* parent, const engine::Vec2& anchor);
  engine::Node* GetBackground() const { return m_background; }
  // Decodes and uploads now the pictures under the node that wait for their
  // first draw, so that a window built hidden costs its showing frame only
  // its drawing.
  static void LoadPicturesAhead(engine::Node* node);
  // The "close" button at the bottom of the root's content; with the default
  // handler a click on it clears and hides the panel.
  std::shared_ptr<UIButton> CreateCloseButton(bool attachDefaultHandler);
  void PlaceCloseButton(float fx, float fy);
  std::shared_ptr<UIButton> GetCloseButton() const { return m_closeButton; }
  // Puts the node at (width x fx, -height x fy) of the reference's drawn size.
  engine::Vec2 PlaceRelative(engine::Node* reference, engine::Node* node, float fx, float fy) const;
  // Ends the background 32.5 x the UI scale below the cursor (rows are laid downward).
  void FitBackgroundToCursor(engine::Vec2& cursor);
  // The frame holds what the window shows: the background grows or shrinks to
  // every shown label and picture plus the margins, the foot buttons (the
  // Close button and any the window adds) stand in a row inside it at the
  // bottom middle, below the content, and the window is moved back onto the
  // screen, below the top bar. The layer calls it for every shown window each step,
  // so a frame follows its content through tabs, pagers and refreshes; when
  // nothing changed it changes nothing.
  void FitFrame();
  // How many rows of a list a page may hold for the fitted frame to stand on
  // the screen under the top bar, judged from the page shown now: it shows
  // `shownRows` rows, each `rowHeight` tall on the screen. At least `fewest`,
  // at most `most`; `most` while the window has no frame to measure. A list
  // whose rows differ in height passes the height of its tallest kind of row
  // and what the page shown would need more were every row of it that tall
  // (`tallerBy`): every page then fits, and the count does not change from
  // page to page.
  int RowsPerPageOnScreen(int shownRows, float rowHeight, int fewest, int most, float tallerBy = 0.0f);
  // A part that stands beside the frame by design (a note that pops out of
  // the window): the frame is not fitted around it.
  void KeepApartFromFrame(engine::Node* node);
  const std::vector<engine::RefPtr<engine::Node>>& GetApartParts() const { return m_apartParts; }
  // Bars and tooltips size their own backgrounds: they opt out.
  void SetFrameFitted(bool fitted) { m_fitsFrame = fitted; }
  bool IsFrameFitted() const { return m_fitsFrame; }
  // A button the frame keeps in its foot row, after those already there
  // (CreateCloseButton adds the Close button), or before them when it leads
  // (a window's answer before its Close).
  void AddFootButton(const std::shared_ptr<UIButton>& button, bool leading = false);
  // A pager's arrows in the foot row, "<" before the buttons there and ">"
  // after them, so a long list's pager takes no line of its own under the
  // rows. The arrows of a pager taken out of the scene leave the row.
  void AddFootPager(const std::shared_ptr<UIScroll>& pager);
  // Makes the panel draggable by the node and brings it to the front on a press.
  void AddDragListeners(engine::Node* node);
  // A pager whose arrows rebuild the panel's tab (RefreshTab) or, shared, the
  // visible panel (RefreshIfVisible). While the player pages through the
  // list, the frame keeps the size of its fullest page: a short last page
  // leaves the frame, and the arrows under the pointer, where they were.
  std::shared_ptr<UIScroll> CreateScroll(engine::Node* parent, const engine::Vec2& position);
  std::shared_ptr<UIScroll> CreateScrollShared(engine::Node* parent, const engine::Vec2& position);
  // Another list shows (a tab, a site): the frame follows its content again,
  // whatever the pages of the list before had.
  void ForgetPagedFrame();
  // Picks the tab (the requested one, else the current one, else the
  // default), moves the glow onto it and rebuilds.
  void SelectTab(std::string& currentTab, const std::map<std::string, std::shared_ptr<UIButton>>& tabs,
                 const std::string& requested, const std::string& defaultTab);
  // The selected person when the id is 0 or theirs; empty otherwise.
  std::shared_ptr<Person> GetSelectedPerson(int personID) const;
  // Fades a visible panel with a background to 160 (true) or back to full.
  void FadeWindow(bool fadeOut);
  // A window that opens is whole, or faded to 160 while the windows are
  // faded (a place pointed at), so that it comes back with them.
  void TakeTheWindowsOpacity();
  engine::Vec2 GetDragAnchor() const { return m_dragAnchor; }
  // When the window last came forward (opened, or pressed by the player),
  // in the layer's order of such comings; 0: never.
  std::uint64_t GetForwardOrder() const { return m_forwardOrder; }
  // The player dragged it since it opened: it stands where it was put.
  bool IsMovedByPlayer() const { return m_movedByPlayer; }

  // A panel that wants to hide after a closing animation sets this.
  bool m_isClosePending = false;

 protected:
  float UIScale() const;
  // The in-game layer's next z order (1 when the panel is outside a game).
  int NextPanelOrder() const;
  // In front of the windows before it, the questions and lessons showing
  // kept in front of it.
  void ComeForward();
  // A plain window: the background of that frame (its top centre at the
  // root, in the upper middle of the window) with the drag handlers, a title
  // (translated from the key; empty for "") and the close button, with or
  // without its default handler. It keeps a panel openable, movable and
  // closable before its own layout fills it. Returns the title label.
  engine::Label* BuildPlainWindow(const std::string& frameName, const std::string& titleKey,
                                  const engine::Size& size = kPlainWindowSize, bool closeHandler = true);
  // The top bar's launchers follow the windows that are open.
  void UpdateTopBarButtons() const;

  engine::ui::Layout* m_root = nullptr;
  bool m_isVisible = false;
  // The frame the window was last hidden in: shown again within it, it was rebuilt.
  std::uint64_t m_hiddenAtFrame = UINT64_MAX;
  std::shared_ptr<UIButton> m_closeButton;
  engine::Node* m_background = nullptr;
  engine::Vec2 m_dragAnchor{-1.0f, -1.0f};
  std::uint64_t m_forwardOrder = 0;
  bool m_movedByPlayer = false;
  InfoGen m_infoGen;
  bool m_fitsFrame = true;
  // A button of the foot row: its back, held, so a row rebuilt under it
  // never leaves a dangling button here (one taken out of the scene leaves
  // the row at the next fit), and the button, whose own scale tells the
  // size it has when the pointer is not on it.
  struct FootButton {
    engine::RefPtr<engine::Node> node;
    std::weak_ptr<UIButton> button;
  };
  std::vector<FootButton> m_footButtons;
  // The arrows of the pagers made here, measured as they rest.
  std::vector<FootButton> m_pagerArrows;
  std::vector<engine::RefPtr<engine::Node>> m_apartParts;
  // The watermarks' own scales, before a small frame shrank them.
  std::vector<std::pair<engine::RefPtr<engine::Node>, float>> m_watermarkScales;

 private:
  // The pager the player is paging with and the largest frame its pages
  // have had (the frame's own units); none while no list is paged.
  struct PagedFrame {
    std::weak_ptr<UIScroll> pager;
    int firstPage = 0;
    int lastPage = 0;
    engine::Size size;
    float middle = 0.0f;  // the rows' middle when the paging began (the frame's own space)
    int fittedPage = -1;  // the page the frame was last fitted to; -1: an arrow was clicked since
    // The rows' room as the page was turned to: what a page's own content
    // grows from, and shrinks back to, while the page stays.
    float turnedMiddle = 0.0f;
    float turnedWidth = 0.0f;
  };
  // An arrow of the pager was clicked: the frame shown now is one of its pages'.
  void HoldFrameForPager(const std::shared_ptr<UIScroll>& pager);
  // True when the pager's arrows show in this window.
  bool ShowsPager(const UIScroll& pager) const;
  // True when the node and every node above it up to the root are shown.
  bool ShownInWindow(const engine::Node* node) const;
  bool IsFootButton(const engine::Node* node) const;
  // The frame needed, grown to the size the paged list's pages have had
  // (`rows`: what the rows of the page shown need, the foot row aside).
  engine::Rect WithPagedSize(const engine::Rect& needed, const engine::Size& rows, const engine::Node* space);
  // The foot row's shown buttons; those gone from the scene leave the row.
  std::vector<engine::Node*> ShownFootButtons();
  void PlaceFootButtons(const std::vector<engine::Node*>& buttons);
  // The frame the content and the foot row need, in the space of `space`
  // (the screen for none); a zero box while nothing shows.
  engine::Rect NeededFrame(const std::vector<engine::Node*>& foot, const engine::Node* space) const;
  // What the window's rows need with the margins, the foot row aside; and that with the foot row under it.
  engine::Rect RowsFrame(const engine::Node* space) const;
  engine::Rect WithFootRow(const engine::Rect& rows, const std::vector<engine::Node*>& foot,
                           const engine::Node* space) const;
  // A foot button's size in the space of `space` as it rests, without the
  // zoom the pointer on it gives: a hover never grows the frame.
  engine::Size RestingSize(const engine::Node* node, const engine::Node* space) const;
  // The node's box in the space of `space` as it rests (see RestingSize).
  engine::Rect RestingBox(const engine::Node* node, const engine::Node* space) const;
  // The screen below the top bar, in the space of `space` (the screen for none).
  engine::Rect ScreenRoom(const engine::Node* space) const;
  void KeepFrameOnScreen();
  // A watermark lies behind the rows inside the frame: shrunk to the room
  // inside the margins when larger (never beyond its own size) and moved in.
  void KeepWatermarksInside();
  float OwnScaleOf(engine::Node* mark);
  void OnDragPress(engine::EventMouse* event, engine::Node* node);
  void OnDragMove(engine::EventMouse* event, engine::Node* node);
  std::shared_ptr<UIScroll> CreatePager(engine::Node* parent, const engine::Vec2& position, bool shared);
  PagedFrame m_paged;
};
