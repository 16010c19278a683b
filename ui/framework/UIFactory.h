#pragma once
// The widget factory: the one object through which every screen builds its
// widgets. The main menu makes it once and keeps it for the life of the
// program; every game borrows it (bundle slot 31).
//
// Sizes on screen are design sizes times the UI scale: a sprite made by
// CreateSprite gets the UI scale; labels are rendered at twice their shown
// size, so every label starts at scale 0.5 (CreateLabel: UI scale x 0.5);
// nodes placed inside a back that is already scaled get no UI scale of their
// own; callers give positions already multiplied by the UI scale.
//
// Hit tests and the two latches: every listener hears every mouse event, so
// the first latched test that succeeds in a frame claims its latch (one node
// takes the hover, one node the click) and later latched tests of other nodes
// fail until the scene's update clears the latches at the next frame.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/SpriteMaker.h"
#include "platform/engine/Label.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

namespace engine {
class Event;
class EventListener;
class EventListenerKeyboard;
class EventListenerMouse;
class EventMouse;
class Node;
class Sprite;
namespace ui {
class CheckBox;
class RichText;
class TextField;
}  // namespace ui
}  // namespace engine

class AudioM;
class KeyMap;
class ShaderM;
class TextureM;
class UI;
class UIMainMenu;
class UIParent;
class UIScroll;
struct InfoGen;
struct OptionsData;
struct UIButton;
struct UISlider;

// A listener the game's teardown removes from the dispatcher.
struct TrackedListener {
  std::string a_name;
  engine::EventListener* a_listener = nullptr;  // retained while tracked
};

// The centring offset of an inner length in an outer one: int((outer - inner)
// x 0.5), 0 when the inner length is the larger.
float CentringOffset(float outer, float inner);

// The colour of a colour tag ("@RED@", "@BLUE@", "@GREY@") at a shade
// (0..196; 164 when the tag has none); the default text colour for any other
// tag.
engine::Color3B RichTextTagColour(const std::string& tag, int shade);

// The text of a slider's value in its display mode (1 percent, 2 money, 3
// integer, 4 factor; any other mode gives "").
std::string SliderValueText(float value, int mode, long long divisor, const std::string& currencyCode);
// Writes the value text of the slider's current value into its value label.
void FormatSliderValue(const std::shared_ptr<UISlider>& slider, int mode, long long divisor,
                       const std::string& currencyCode);

// The stretchable middle of a window or button back drawn as nine slices.
inline const engine::Rect kNineSliceCentre(0.1f, 0.1f, 0.8f, 0.8f);

class UIFactory final : public SpriteMaker {
 public:
  static constexpr int kTooltipWrap = 37;           // characters of a hover tooltip's line
  static constexpr float kHoverZoomPixels = 4.0f;   // a hovered back grows by this much of its width
  static constexpr float kButtonHover = 0.075f;     // the hover of the top bar's and the popups' buttons
  // A selected tab's glow rims it from outside, reaching this far past a 64-unit tab's edges (x the
  // interface scale): what stands beside a row of tabs keeps this room.
  static constexpr float kTabGlowReach = 6.5f;
  static constexpr int kHoverZoomInTag = 344;
  static constexpr int kHoverZoomOutTag = 345;
  static constexpr engine::GLubyte kGreyedOpacity = 63;
  // A window's title is shrunk to fit its line no further than this share of
  // the size labels are made at; beyond it, it wraps. Names in lists never
  // wrap: they shrink to their width (FitLabel).
  static constexpr float kTitleLeastShrink = 0.85f;
  static constexpr float kLabelBaseScale = 0.5f;  // labels are rendered at twice their shown size
  static constexpr float kFitUnitPixels = 15.0f;  // a width unit of FitLabel

  // Four fonts with an empty path and size 12, latches clear, no listener tracked.
  UIFactory();
  ~UIFactory();
  UIFactory(const UIFactory&) = delete;
  UIFactory& operator=(const UIFactory&) = delete;

  // ---- Set-up and fonts ----
  // Stores the services and sets the four fonts from the options' text scale
  // and the language layout (fixed until the program restarts).
  void InitFonts(TextureM* textureM, OptionsData* optionsData, ShaderM* shaderM, AudioM* audioM);
  // The texture registry the sprites take their pictures from (not owned).
  void SetTextureM(TextureM* textureM) { m_textureM = textureM; }
  void ApplyLargeFont(engine::Label* label) const;
  engine::TTFConfig GetLargeFont() const { return m_largeFont; }
  float GetUIScale() const;

  // ---- Labels ----
  // A left-aligned label of the text (or small) font at scale 0.5, black,
  // named "dLabel"; not added to a parent.
  engine::Label* CreateTTFLabel(bool small, const std::string& text);
  // CreateTTFLabel added to the parent at z, at the position, scale UI scale x 0.5.
  engine::Label* CreateLabel(engine::Node* parent, bool small, int z, const std::string& text,
                             const engine::Vec2& position);
  // CreateLabel at z 0 with its left middle at the position.
  engine::Label* CreateLeftLabel(engine::Node* parent, int small, const std::string& text,
                                 const engine::Vec2& position);
  // A label centred in its parent (a back already scaled: no UI scale).
  engine::Label* CreateCentredLabel(engine::Node* parent, bool small, const std::string& text,
                                    const engine::Vec2& offset);

  // ---- Sprites ----
  // An empty sprite, given its picture when the name is not ""; camera mask 2
  // (the map camera), children included, when userCamera is set.
  engine::Sprite* CreateSpriteFromFrame(bool userCamera, const std::string& name, const engine::Vec2& position);
  // CreateSpriteFromFrame named after its picture, added to the parent at z
  // (drawn by the parent's cameras unless userCamera asks for the map's), at
  // the position and the UI scale.
  engine::Sprite* CreateSprite(engine::Node* parent, bool userCamera, int z, const std::string& name,
                               const engine::Vec2& position) override;
  // CreateSpriteFromFrame centred in the parent (no UI scale).
  engine::Sprite* CreateCentredSprite(engine::Node* parent, bool userCamera, int z, const std::string& name,
                                      const engine::Vec2& offset);

  // ---- Fitting and measuring ----
  // Shrinks the button's label, on its one line, to widthUnits x 15 pixels
  // at the base scale (never enlarges it): its scale becomes g x s x 0.5,
  // with g = limit / w for a label w wide at the base scale and s the UI
  // scale (1 when its parent back carries it). A list keeps one line a row,
  // so its rows keep their step. Shrunk past reading, the engine holds it
  // readable and cuts it.
  void FitLabel(const std::shared_ptr<UIButton>& button, int widthUnits, bool ignoreUIScale);
  // The same for a bare label at the UI scale, the scale divided by the divisor.
  void FitLabelScale(engine::Label* label, int widthUnits, float divisor);
  // The factor g of FitLabel for a label `halfWidth` wide at the base scale:
  // limit / halfWidth when it is wider than the limit, else 1.
  static float FitFactor(float halfWidth, int widthUnits);
  // Shrinks a label further on its one line (never enlarges it) until it is
  // no wider than `width` in its parent's units: a name that would run into
  // the figure beside it ends before it. Its unshrunk size stays as it was
  // (FitLabel's: the engine holds it readable).
  void ShrinkLabelToWidth(engine::Label* label, float width) const;
  // A label of more lines than one, placed at the middle of its first line,
  // takes the lines it adds below that line: it never reaches up into what
  // stands above it (a tab row, a field, the row before). One line: its
  // anchor's height is the middle. The anchor's x is kept.
  static void HangFromFirstLine(engine::Label* label);
  // The scale at which the label's capitals stand as high as the readable
  // floor (engine::Label::kReadableCapPixels); 0 when its font is unknown.
  // A label drawn small on purpose is kept at no less than this.
  static float ReadableScale(const engine::Label& label);
  // A window's title in `width` scene units at the interface scale of 1: at
  // the size labels are made when it fits, shrunk a little (to kTitleLeastShrink
  // of that size, never below a readable one), and past that wrapped whole at
  // the size it was made onto more lines in the width, so a long name reads
  // alike at every screen size, never small type nor cut short. The title's
  // position is the left end of its first line, at half its height; the
  // lines a wrapped title takes more stand below it: returns how much lower
  // it reaches (the parent's units), by which the window moves down what
  // stands under it; 0 for one line.
  float FitTitle(engine::Label* label, float width) const;
  // Grows the back (never shrinks it) around its label and puts the label in
  // its middle; a label shrunk to its width grows it as tall as unshrunk.
  void FitBackToLabel(engine::Node* back, engine::Label* label, const engine::Vec2& offset);
  // The node's content size, raised to any larger direct child's (labels count half).
  engine::Size GetContentSizeWithLabels(engine::Node* node) const;
  // "@BLUE@" colours the node (82, 107, 178), "@RED@" (178, 82, 107); any other text leaves it.
  void SetColourFromTag(engine::Node* node, const std::string& tag) const;

  // ---- Rich text ----
  // Rich text of the text's colour tags, runs ("^") and lines ("\n"), added to
  // the parent, sized by its estimate, scaled and centred in the parent.
  engine::ui::RichText* CreateRichText(engine::Node* parent, bool scaleWithUI, const std::string& text,
                                       const std::string& fontName, const engine::Vec2& offset);
  // Builds the elements into a rich text that already has its parent.
  void FillRichText(engine::ui::RichText* richText, bool scaleWithUI, const std::string& text,
                    const engine::Vec2& offset, const std::string& fontName);

  // ---- Buttons, list rows and layout cursors ----
  std::shared_ptr<UIButton> CreateButton(engine::Node* parent, int z, bool centredLabel, bool smallFont, bool latch,
                                         bool greenBar, float hover, const std::string& backName,
                                         const std::string& iconName, const std::string& text,
                                         const engine::Vec2& position);
  std::shared_ptr<UIButton> CreateFittedButton(engine::Node* parent, int widthUnits, float hover,
                                               const std::string& backName, const std::string& iconName,
                                               const std::string& text, const engine::Vec2& position);
  std::shared_ptr<UIButton> CreateLeftButton(engine::Node* parent, int z, bool centredAndSmall,
                                             const std::string& backName, const std::string& iconName,
                                             const std::string& text, const engine::Vec2& position);
  std::shared_ptr<UIButton> CreateLeftBarButton(engine::Node* parent, int z, const std::string& backName,
                                                const std::string& iconName, const std::string& text,
                                                const engine::Vec2& position);
  // A list row: the back with its left middle at the position, an optional
  // icon on it and the label to its right (a sibling of the back). The row's
  // hit tests (its clicks, hovers and tooltips) take the label's width too.
  std::shared_ptr<UIButton> CreateListItem(engine::Node* parent, int z, bool lowLabel, const std::string& backName,
                                           const std::string& iconName, const std::string& text,
                                           const engine::Vec2& position);
  std::shared_ptr<UIButton> CreateTextRow(engine::Node* parent, float scale, int z, bool lowLabel,
                                          const std::string& backName, const std::string& text,
                                          const engine::Vec2& position, float uiScale);
  // The back grows by about 4 content pixels while the mouse is over it.
  void AddHoverZoom(const std::shared_ptr<UIButton>& button, bool latch);
  void AdvanceLayoutCursor(engine::Vec2& cursor, const std::shared_ptr<UIButton>& button, bool horizontal,
                           bool spaced) const;
  // Lines up buttons of one parent left to right from where the first
  // stands, each the spacing's gap after the one before it, whatever their
  // pictures' sizes, scales and anchors: a header's small buttons never lie
  // on each other.
  void LineUpButtons(const std::vector<std::shared_ptr<UIButton>>& buttons) const;
  // True when a new row began.
  bool AdvanceGridCursor(engine::Vec2& cursor, int cellWidth, int columns, float stepFactor, float rowFactor) const;
  bool AdvanceGridCursorEx(engine::Vec2& cursor, int count, bool horizontalFirst, float cellWidth, float cellHeight,
                           float spacingX, float spacingY) const;
  void MoveCursorBelow(engine::Vec2& cursor, engine::Node* node, float factor) const;
  // A row of more than six items keeps the width of six.
  void AdvanceCursorX(engine::Vec2& cursor, int step, int count, float factor) const;
  engine::Vec2 GetColumnOffset() const;
  // Full opacity and the default look, or the greyed look (opacity 63, grey
  // shader). Looks only: hit tests and handlers still answer.
  void SetNodeEnabled(engine::Node* node, bool enabled) const;
  void GreyOutNode(engine::Node* node) const;
  // Moves the glow picture onto the tab of that name (none when no tab has it).
  void ShowTabGlow(const std::map<std::string, std::shared_ptr<UIButton>>& tabs, const std::string& selectedName,
                   const std::string& glowImage);
  // The same on the rows of a list: the glow in its picture's own size, set
  // at the tab glow's anchor on the chosen row.
  void ShowRowGlow(const std::map<std::string, std::shared_ptr<UIButton>>& rows, const std::string& selectedName,
                   const std::string& glowImage);

  // ---- Hit tests, clicks and listeners ----
  // True when the node and all its ancestors are visible and the point (window
  // pixels) lies in the node's box on screen, borders included. The back of a
  // list row reaches over its label: the whole row takes the click.
  bool HitTest(engine::Node* node, bool latch, const engine::Vec2& point);
  bool IsLeftClick(engine::EventMouse* event, engine::Node* node, bool latch);
  bool IsRightClick(engine::EventMouse* event, engine::Node* node);
  // A mouse listener at the node's scene-graph priority (priority 0: it goes
  // with the node, nodes on top hear first) or at a fixed priority. Listeners
  // of a fixed priority outlive every node, so they are always tracked.
  engine::EventListenerMouse* CreateMouseListener(engine::Node* node, int tracked, int priority,
                                                  const std::string& name);
  engine::EventListenerMouse* CreateFixedPriorityListener(int priority, const std::string& name);
  // Not registered: the caller registers it (AddFixedPriorityListener tracks it too).
  engine::EventListenerKeyboard* CreateKeyboardListener(int tracked, const std::string& name);
  // Registers any listener at a fixed priority and tracks it.
  void AddFixedPriorityListener(engine::EventListener* listener, int priority, const std::string& name);
  engine::EventListenerMouse* CreateButtonListener(int priority, const std::shared_ptr<UIButton>& button);
  // The main menu's own tooltip while the mouse is over the node.
  void SetMenuTooltipHover(engine::EventListenerMouse* listener, engine::Node* node, UIMainMenu* mainMenu,
                           const std::string& text);
  // The game's teardown: every tracked listener leaves the dispatcher.
  void RemoveTrackedListeners();
  const std::vector<TrackedListener>& GetTrackedListeners() const { return m_trackedListeners; }
  // The start of every frame's update.
  void ClearLatches() {
    m_pressedNode = nullptr;
    m_hitNode = nullptr;
  }

  // ---- Tooltips and info rows ----
  engine::EventListenerMouse* CreateTooltipListener(engine::Node* node, UI* ui, const std::string& text);
  // The tip's text is made while the mouse is over the node, not before: for
  // rows made by the dozen whose tips are seldom read.
  engine::EventListenerMouse* CreateTooltipListener(engine::Node* node, UI* ui, std::function<std::string()> makeText);
  engine::EventListenerMouse* CreateButtonTooltipListener(const std::shared_ptr<UIButton>& button, UI* ui,
                                                          const std::string& text);
  void SetHoverTooltip(engine::EventListenerMouse* listener, engine::Node* node, UI* ui, const std::string& text);
  std::shared_ptr<UIButton> CreateInfoRow(engine::Node* parent, UI* ui, engine::Vec2& cursor,
                                          const std::string& iconName, const engine::Vec2& offset,
                                          const std::string& tipText);
  std::shared_ptr<UIButton> CreateMenuInfoRow(engine::Node* parent, UIMainMenu* mainMenu,
                                              engine::EventListenerMouse* listener, engine::Vec2& cursor,
                                              const std::string& iconName, const engine::Vec2& offset,
                                              const std::string& tipText);

  // ---- Check boxes, text fields and sliders ----
  engine::ui::CheckBox* CreateImageCheckBox(engine::Node* parent, const engine::Vec2& position,
                                            const std::string& offImage, const std::string& onImage);
  std::pair<engine::ui::CheckBox*, engine::Sprite*> CreateCheckBox(bool selected, engine::Node* parent,
                                                                    const std::string& iconName,
                                                                    const engine::Vec2& position);
  engine::ui::TextField* CreateTextField(engine::Node* parent, const std::string& backName,
                                         const std::string& placeholder, const engine::Vec2& position,
                                         const engine::Vec2& anchor);
  // The node whose box takes the field's clicks and hovers: its back, or the
  // room of a field without one (the field itself for a field made elsewhere).
  static engine::Node* GetTextFieldArea(engine::ui::TextField* field);
  void CreateTextFieldWithListener(engine::ui::TextField*& textField, engine::Node* parent,
                                   const engine::Vec2& position, KeyMap* keyMap, const std::string& backName,
                                   const std::string& placeholder, const engine::Vec2& anchor);
  // Two releases over a filter box close in time and place clear it.
  engine::EventListenerMouse* AttachTextBoxListeners(engine::ui::TextField* textField, UIParent* ownerPanel,
                                                     const InfoGen& bundle, const std::string& tipKey);
  // A slider: its title over the left end of the bar and its figure over
  // the right end, both clear of the knob wherever it stands. A title that
  // takes more than one line in the room the figure leaves lowers the bar by
  // those lines: its first line stands where a one-line title would.
  std::shared_ptr<UISlider> CreateSlider(engine::Node* parent, int maxPercent, float value, float minimum,
                                         float step, int mode, long long divisor, const std::string& title,
                                         const engine::Vec2& position, const std::string& currencyCode,
                                         const std::string& barImage, const std::string& ballImage);
  // How tall the slider stands on the screen, from its knob's foot to the top
  // of its title or figure, and how far its foot lies below the slider's
  // position: what a column of sliders steps by so that none reaches into the next.
  static float SliderHeight(const UISlider& slider);
  static float SliderFoot(const UISlider& slider);
  // The step down to the next slider of a column: the design step (x the UI
  // scale), or more when this slider's title took a second line.
  float SliderRowStep(const UISlider& slider, float designStep) const;
  // A small button beside the slider that switches it to fine steps and back.
  // Moves the button (a help sign beside a slider) left of the slider, its
  // right edge a gap clear of the knob standing at the bar's left end.
  void PlaceLeftOfSlider(const UISlider& slider, const std::shared_ptr<UIButton>& button) const;
  std::shared_ptr<UIButton> AddSliderShrinkButton(const InfoGen& bundle, const std::shared_ptr<UISlider>& slider,
                                                  engine::Node* parent, int mode, const std::string& currencyCode,
                                                  long long divisor);

  // ---- List pager ----
  std::shared_ptr<UIScroll> CreateScroll(engine::Node* parent, int firstPage, int lastPage,
                                         const engine::Vec2& position);

  TextureM* m_textureM = nullptr;
  OptionsData* m_optionsData = nullptr;
  ShaderM* m_shaderM = nullptr;
  AudioM* m_audioM = nullptr;  // kept for the screens; no factory operation plays sounds
  engine::TTFConfig m_textFont;
  engine::TTFConfig m_smallFont;
  engine::TTFConfig m_monoFont;
  engine::TTFConfig m_largeFont;
  engine::Node* m_pressedNode = nullptr;  // the node that took this frame's click
  engine::Node* m_hitNode = nullptr;      // the node that took this frame's latched hit

 private:
  void Track(const std::string& name, engine::EventListener* listener);
  // The height of a line of the font at the size (measured once).
  float LineHeight(const std::string& fontPath, int size);

  // The label a list row's back reaches over, kept with both nodes so that
  // neither address is reused while the entry lives; entries of rows that
  // left the scene are dropped as new rows come.
  struct RowLabel {
    engine::RefPtr<engine::Node> back;
    engine::RefPtr<engine::Label> label;
  };
  void AddRowLabel(engine::Node* back, engine::Label* label);
  // The screen box of the node, with the row's label when it is a row's back.
  engine::Rect HitBox(const engine::Node* node) const;

  std::vector<TrackedListener> m_trackedListeners;
  std::unordered_map<const engine::Node*, RowLabel> m_rowLabels;
  std::size_t m_rowLabelsAtPrune = 0;
  std::map<std::pair<std::string, int>, float> m_lineHeights;
};
