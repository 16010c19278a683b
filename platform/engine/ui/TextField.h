#pragma once
// A one-line text field. A left press on it takes the keyboard focus
// (ATTACH_WITH_IME); a left press anywhere else, focus moving to another
// field, or the field leaving the running scene gives it up
// (DETACH_WITH_IME). Only one field has focus at a time. While focused, typed
// characters (code points from 0x20, not 0x7F) are appended (INSERT_TEXT) and
// Backspace, OS repeats included, removes the last character
// (DELETE_BACKWARD); Enter and Escape do not edit, and every key event still
// reaches the keyboard listeners first. Events fire at once, during input
// dispatch.
//
// The field shows its text, or the placeholder (in the placeholder colour)
// while the text is empty; while focused the cursor character follows the
// text (it is never part of getString). The content size is that of what is
// shown; setContentSize only asks for it again. The maximum length counts
// UTF-8 characters.
#include <functional>
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Font.h"
#include "platform/engine/Label.h"
#include "platform/engine/ui/Widget.h"

namespace engine::ui {

class TextField : public Widget {
 public:
  enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
  using ccTextFieldCallback = std::function<void(Ref*, EventType)>;

  static TextField* create();
  static TextField* create(const std::string& placeholder, const std::string& fontName, int fontSize);
  ~TextField() override;
  bool init() override;

  void setPlaceHolder(const std::string& text);
  const std::string& getPlaceHolder() const { return m_placeholder; }
  void setPlaceHolderColor(const Color4B& color);
  void setPlaceHolderColor(const Color3B& color) { setPlaceHolderColor(Color4B(color, m_placeholderColor.a)); }
  const Color4B& getPlaceHolderColor() const { return m_placeholderColor; }
  void setTextColor(const Color4B& color);
  const Color4B& getTextColor() const { return m_textColor; }
  void setFontName(const std::string& name);
  const std::string& getFontName() const { return m_fontName; }
  void setFontSize(int size);
  int getFontSize() const { return m_fontSize; }
  void setTextHorizontalAlignment(TextHAlignment alignment);

  void setCursorEnabled(bool enabled);
  bool isCursorEnabled() const { return m_cursorEnabled; }
  void setCursorChar(char cursor);
  char getCursorChar() const { return m_cursorChar; }
  void setMaxLengthEnabled(bool enabled);
  bool isMaxLengthEnabled() const { return m_maxLengthEnabled; }
  void setMaxLength(int length);
  int getMaxLength() const { return m_maxLength; }

  // Cut to the maximum length when that is on; tells no one.
  void setString(const std::string& text);
  const std::string& getString() const { return m_text; }
  // In UTF-8 characters.
  int getStringLength() const { return static_cast<int>(Utf8Length(m_text)); }

  // Focus. Both tell the listener when the focus really changes.
  void attachWithIME();
  void didNotSelectSelf() { detachWithIME(); }
  void detachWithIME();
  bool getAttachWithIME() const { return s_focused == this; }
  static TextField* getFocused() { return s_focused; }

  // Typing, as the focused field gets it: appends as many characters as the
  // maximum allows (INSERT_TEXT when any), removes the last one
  // (DELETE_BACKWARD when there was one).
  void insertText(const std::string& utf8);
  void deleteBackward();

  void addEventListener(ccTextFieldCallback callback) { m_callback = std::move(callback); }

  Size getVirtualRendererSize() const override;
  void draw(Renderer& renderer) override;
  void onExit() override;
  // What the field shows now.
  const std::string& getShownText() const { return m_label->getString(); }
  Label* getRenderLabel() const { return m_label.get(); }

  // Input hooks (installed by the widget layer).
  static void handleTypedChar(char32_t codepoint);
  static void handleKey(EventKeyboard::KeyCode code);
  static void detachFocusedUnless(Widget* pressed);

 protected:
  TextField() = default;
  bool onTouchBegan(const Vec2& worldPoint) override;
  void layoutParts() override;

 private:
  void refreshShown();
  void notify(EventType type);
  static TextField* s_focused;
  RefPtr<Label> m_label;
  std::string m_text;
  std::string m_placeholder;
  std::string m_fontName;
  int m_fontSize = 12;
  Color4B m_placeholderColor{127, 127, 127, 255};
  Color4B m_textColor = Color4B::WHITE;
  bool m_cursorEnabled = false;
  char m_cursorChar = '|';
  bool m_maxLengthEnabled = false;
  int m_maxLength = 0;
  ccTextFieldCallback m_callback;
};

}  // namespace engine::ui
