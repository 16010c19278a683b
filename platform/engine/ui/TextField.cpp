/*
 * Single-line text entry with one shared keyboard focus, held in the static s_focused. A press
 * calls attachWithIME, which detaches the previously focused field. The static hooks
 * handleTypedChar and handleKey forward typed characters and Backspace to whichever field is
 * focused. Every change of text, placeholder, colour, font, cursor or focus ends in refreshShown,
 * which rebuilds the label's string and colour, then resizes and re-centres it. Text is stored as
 * UTF-8, and length limits count characters, not bytes.
 */
#include "platform/engine/ui/TextField.h"

#include <algorithm>

#include "platform/engine/Font.h"

namespace engine::ui {

// The one focused field, or null; only attach, detach and the destructor change it.
TextField* TextField::s_focused = nullptr;

namespace {
// The first `count` characters of a UTF-8 text.
std::string Utf8Prefix(const std::string& text, std::size_t count) {
  std::size_t i = 0;
  // Steps by whole UTF-8 characters: for "héllo" with count 2 it passes 'h' (1 byte) and 'é' (2
  // bytes) and keeps the first 3 bytes. A count above the length keeps everything, and 0 keeps
  // nothing.
  for (std::size_t seen = 0; seen < count && i < text.size(); ++seen) i += Utf8CharBytes(text, i);
  return text.substr(0, i);
}
}  // namespace

TextField* TextField::create() {
  auto* field = new TextField();
  field->init();
  field->autorelease();
  return field;
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, int fontSize) {
  TextField* field = create();
  field->m_placeholder = placeholder;
  field->m_fontName = fontName;
  field->m_fontSize = fontSize;
  // The font is set before refreshShown so the first measured size uses it.
  field->m_label->setTTFConfig(TTFConfig(fontName, static_cast<float>(fontSize)));
  field->refreshShown();
  return field;
}

TextField::~TextField() {
  // Clearing the pointer keeps the static key hooks from reaching a destroyed field.
  if (s_focused == this) s_focused = nullptr;
}

bool TextField::init() {
  Widget::init();
  m_label = Label::create();
  m_label->setAnchorPoint(Vec2(0.5f, 0.5f));
  addPart(m_label.get());
  return true;
}

void TextField::setPlaceHolder(const std::string& text) {
  m_placeholder = text;
  refreshShown();
}

void TextField::setPlaceHolderColor(const Color4B& color) {
  m_placeholderColor = color;
  refreshShown();
}

void TextField::setTextColor(const Color4B& color) {
  m_textColor = color;
  refreshShown();
}

void TextField::setFontName(const std::string& name) {
  m_fontName = name;
  m_label->setTTFConfig(TTFConfig(m_fontName, static_cast<float>(m_fontSize)));
  refreshShown();
}

void TextField::setFontSize(int size) {
  m_fontSize = size;
  m_label->setTTFConfig(TTFConfig(m_fontName, static_cast<float>(m_fontSize)));
  refreshShown();
}

void TextField::setTextHorizontalAlignment(TextHAlignment alignment) { m_label->setHorizontalAlignment(alignment); }

void TextField::setCursorEnabled(bool enabled) {
  m_cursorEnabled = enabled;
  refreshShown();
}

void TextField::setCursorChar(char cursor) {
  m_cursorChar = cursor;
  refreshShown();
}

void TextField::setMaxLengthEnabled(bool enabled) {
  m_maxLengthEnabled = enabled;
  // Turning the limit on cuts the existing text at once; turning it off leaves the text as is.
  if (enabled) setString(m_text);
}

void TextField::setMaxLength(int length) {
  // A negative length becomes 0, which empties the text while the limit is on.
  m_maxLength = std::max(0, length);
  if (m_maxLengthEnabled) setString(m_text);
}

void TextField::setString(const std::string& text) {
  m_text = m_maxLengthEnabled ? Utf8Prefix(text, static_cast<std::size_t>(m_maxLength)) : text;
  refreshShown();
}

void TextField::refreshShown() {
  // The cursor shows only on the focused field. With empty text it comes before the placeholder;
  // otherwise it follows the text.
  const bool cursor = m_cursorEnabled && s_focused == this;
  std::string shown;
  if (m_text.empty()) {
    if (cursor) shown.push_back(m_cursorChar);
    shown += m_placeholder;
    m_label->setTextColor(m_placeholderColor);
  } else {
    shown = m_text;
    if (cursor) shown.push_back(m_cursorChar);
    m_label->setTextColor(m_textColor);
  }
  m_label->setString(shown);
  // An adapting widget takes the label's new size, then the label is scaled and centred again.
  updateContentSizeFromRenderer();
  layoutParts();
}

Size TextField::getVirtualRendererSize() const { return m_label->getContentSize(); }

void TextField::layoutParts() {
  // m_label is null until init has created it; this check keeps an earlier layout call from using
  // it.
  if (!m_label) return;
  const Vec2 scale = partScale();
  m_label->setScale(scale.x, scale.y);
  m_label->setPosition(m_contentSize.width * 0.5f, m_contentSize.height * 0.5f);
}

void TextField::notify(EventType type) {
  if (m_callback) m_callback(this, type);
}

void TextField::attachWithIME() {
  // Refocusing the field that already has focus sends nothing.
  if (s_focused == this) return;
  // The old field is detached first, so it drops its cursor and hears DETACH_WITH_IME before this
  // field hears ATTACH_WITH_IME.
  if (s_focused) s_focused->detachWithIME();
  s_focused = this;
  refreshShown();
  notify(EventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
  if (s_focused != this) return;
  s_focused = nullptr;
  refreshShown();
  notify(EventType::DETACH_WITH_IME);
}

void TextField::insertText(const std::string& utf8) {
  std::string piece;
  for (char32_t c : DecodeUtf8(utf8)) {
    // Control characters below 0x20 and DEL are dropped: "a\nb" inserts "ab".
    if (c < 0x20 || c == 0x7F) continue;
    AppendUtf8(piece, c);
  }
  if (m_maxLengthEnabled) {
    const std::size_t have = Utf8Length(m_text);
    // Example: 8 characters held with a maximum of 10 leave room for 2, so "xyz" is cut to "xy".
    // When the field is full, room is 0 and nothing is inserted or announced.
    const std::size_t room = have < static_cast<std::size_t>(m_maxLength) ? m_maxLength - have : 0;
    piece = Utf8Prefix(piece, room);
  }
  if (piece.empty()) return;
  m_text += piece;
  refreshShown();
  notify(EventType::INSERT_TEXT);
}

void TextField::deleteBackward() {
  if (m_text.empty()) return;
  std::size_t last = 0;
  // Each step jumps to the next character start, so last ends at the start of the final character.
  // For "aé" the starts are 0 and 1, and erase(1) leaves "a".
  for (std::size_t i = 0; i < m_text.size(); i += Utf8CharBytes(m_text, i)) last = i;
  m_text.erase(last);
  refreshShown();
  notify(EventType::DELETE_BACKWARD);
}

bool TextField::onTouchBegan(const Vec2& worldPoint) {
  Widget::onTouchBegan(worldPoint);
  // Focus is taken after the base has recorded the press and sent BEGAN.
  attachWithIME();
  return true;
}

void TextField::onExit() {
  // Focus is given up before the base exit runs.
  detachWithIME();
  Widget::onExit();
}

void TextField::draw(Renderer& renderer) { drawPart(renderer, m_label.get()); }

void TextField::handleTypedChar(char32_t codepoint) {
  // Typed input is ignored when no field has focus.
  if (!s_focused) return;
  std::string utf8;
  AppendUtf8(utf8, codepoint);
  s_focused->insertText(utf8);
}

void TextField::handleKey(EventKeyboard::KeyCode code) {
  // Installed for both key presses and OS repeats, so a held Backspace keeps deleting; other keys
  // are ignored.
  if (s_focused && code == EventKeyboard::KeyCode::KEY_BACKSPACE) s_focused->deleteBackward();
}

void TextField::detachFocusedUnless(Widget* pressed) {
  // The router calls this with the press target. Pressing the focused field keeps its focus;
  // pressing anything else or empty space (null) removes it.
  if (s_focused && s_focused != pressed) s_focused->detachWithIME();
}

}  // namespace engine::ui
