// Rich text with colour tags, the hover tooltips and the info rows.
#include <algorithm>
#include <charconv>
#include <map>
#include <vector>

#include "core/TextConv.h"
#include "platform/engine/Event.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/RichText.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UITooltip.h"

namespace {

const engine::Color3B kDefaultTextColour(20, 20, 20);
constexpr int kDefaultShade = 164;
constexpr int kMaxShade = 196;
constexpr const char* kColourTags[] = {"@RED@", "@BLUE@", "@GREY@"};
constexpr const char* kResetTag = "@@";

engine::GLubyte Byte(int value) { return static_cast<engine::GLubyte>(std::clamp(value, 0, 255)); }

// The shade written between two '#': a whole number (an optional sign and
// digits) clamped to 0..196, or nothing when the text is not a number.
bool ParseShade(const std::string& text, int& shade) {
  std::size_t start = text.empty() || (text[0] != '-' && text[0] != '+') ? 0 : 1;
  if (start == text.size()) return false;
  for (std::size_t i = start; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  long long value = 0;
  const auto [end, error] =
      std::from_chars(text.data() + start, text.data() + text.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range) value = kMaxShade;  // a very long number is very dark
  if (text[0] == '-') value = -value;
  shade = static_cast<int>(std::clamp<long long>(value, 0, kMaxShade));
  return true;
}

// Characters of a run for the width estimate: a character of two bytes
// counts once, one of three bytes twice (wide scripts).
float EstimatedCharacters(const std::string& run) {
  int characters = 0;
  for (const unsigned char byte : run) {
    if ((byte & 0xC0) != 0x80) ++characters;
  }
  const int extra = static_cast<int>((static_cast<int>(run.size()) - characters) * 0.5);
  return static_cast<float>(characters + extra);
}

struct RichFont {
  std::string path;
  int size = 0;
  float widthFactor = 1.0f;
};

// Takes the colour tag of a run out of it and returns the colour it sets;
// the run keeps its colour when it has no tag.
engine::Color3B TakeColourTag(std::string& run, const engine::Color3B& current) {
  const char* tag = nullptr;
  std::size_t at = std::string::npos;
  for (const char* candidate : kColourTags) {
    at = run.find(candidate);
    if (at != std::string::npos) {
      tag = candidate;
      break;
    }
  }
  if (!tag) return current;
  int shade = kDefaultShade;
  const std::size_t first = run.find('#', at);
  if (first != std::string::npos) {
    const std::size_t second = run.find('#', first + 1);
    const std::string shadeText =
        second == std::string::npos ? run.substr(first + 1) : run.substr(first + 1, second - first - 1);
    // A shade that is not a number is no shade: it stays in the text as written.
    if (ParseShade(shadeText, shade) && second != std::string::npos) {
      run = ReplaceAll(run, "#" + shadeText + "#", "");
    }
  }
  run = ReplaceAll(run, tag, "");
  return RichTextTagColour(tag, shade);
}

}  // namespace

engine::Color3B RichTextTagColour(const std::string& tag, int shade) {
  const int j = std::clamp(shade, 0, kMaxShade);
  const int quarter = j / 4;
  if (tag == "@RED@") return engine::Color3B(Byte(255 - quarter), Byte(255 - j), Byte(255 - j));
  if (tag == "@BLUE@") return engine::Color3B(Byte(255 - j), Byte(255 - j), Byte(255 - quarter));
  if (tag == "@GREY@") return engine::Color3B(Byte(255 - j), Byte(255 - j), Byte(255 - j));
  return kDefaultTextColour;
}

// ---- Rich text ----

float UIFactory::LineHeight(const std::string& fontPath, int size) {
  const auto key = std::make_pair(fontPath, size);
  const auto known = m_lineHeights.find(key);
  if (known != m_lineHeights.end()) return known->second;
  const float fontSize = static_cast<float>(size);
  engine::Label* measure = engine::Label::createWithTTF(engine::TTFConfig(fontPath, fontSize), "");
  const float height = measure->getLineHeight() > 0.0f ? measure->getLineHeight() : fontSize * 0.5f;
  m_lineHeights[key] = height;
  return height;
}

engine::ui::RichText* UIFactory::CreateRichText(engine::Node* parent, bool scaleWithUI, const std::string& text,
                                                const std::string& fontName, const engine::Vec2& offset) {
  engine::ui::RichText* richText = engine::ui::RichText::create();
  // The estimated size set below is the size that holds, and the wrap width.
  richText->ignoreContentAdaptWithSize(false);
  if (parent) parent->addChild(richText);
  FillRichText(richText, scaleWithUI, text, offset, fontName);
  return richText;
}

void UIFactory::FillRichText(engine::ui::RichText* richText, bool scaleWithUI, const std::string& text,
                             const engine::Vec2& offset, const std::string& fontName) {
  if (!richText) return;
  RichFont font{m_textFont.fontFilePath, static_cast<int>(m_textFont.fontSize), 1.0f};
  if (fontName == "Mono") {
    font = {m_monoFont.fontFilePath, static_cast<int>(m_monoFont.fontSize), 1.0f};
  } else if (fontName == "Text") {
    font.widthFactor = 1.3f;
  }
  const float size = static_cast<float>(font.size);
  // Lines are as high as the font's line, the blank ones too.
  const float lineHeight = LineHeight(font.path, font.size);

  engine::Color3B colour = kDefaultTextColour;
  int tag = 0;
  float width = 0.0f;
  float height = 0.0f;
  std::map<int, std::vector<engine::ui::RichElement*>> lines;
  int lineNumber = 0;
  for (const std::string& line : SplitString(text, "\n")) {
    ++lineNumber;
    height += lineHeight;
    std::vector<engine::ui::RichElement*>& elements = lines[lineNumber];
    if (line.empty()) {
      elements.push_back(
          engine::ui::RichElementText::create(tag, kDefaultTextColour, 255, " ", font.path, size));
      continue;
    }
    float lineWidth = 0.0f;
    for (std::string run : SplitString(line, "^")) {
      // The colour holds for the whole run its tag stands in, text before the tag too.
      colour = TakeColourTag(run, colour);
      const bool reset = run.find(kResetTag) != std::string::npos;
      if (reset) run = ReplaceAll(run, kResetTag, "");
      elements.push_back(engine::ui::RichElementText::create(tag, colour, 255, run, font.path, size));
      if (reset) colour = kDefaultTextColour;
      lineWidth += EstimatedCharacters(run) * size * 0.5f * font.widthFactor;
      ++tag;
    }
    width = std::max(width, lineWidth);
  }
  for (const auto& [number, elements] : lines) {
    for (engine::ui::RichElement* element : elements) richText->pushBackElement(element);
    richText->pushBackElement(engine::ui::RichElementNewLine::create(0, kDefaultTextColour, 255));
  }
  richText->setContentSize(engine::Size(width, height));
  richText->setScale(scaleWithUI ? 0.5f * GetUIScale() : 0.5f);
  const engine::Node* parent = richText->getParent();
  const float parentWidth = parent ? parent->getContentSize().width * parent->getScale() : 0.0f;
  const float parentHeight = parent ? parent->getContentSize().height * parent->getScale() : 0.0f;
  const float scale = richText->getScale();
  richText->setPosition(CentringOffset(parentWidth, width * scale) + offset.x,
                        CentringOffset(parentHeight, height * scale) + offset.y);
  richText->formatText();
}

// ---- Hover tooltips ----

namespace {

void RequestTooltip(UI* ui, const std::string& text, engine::Node* hovered) {
  if (ui && ui->m_tooltip) ui->m_tooltip->AttachTooltip(text, 0.0f, 0.0f, -1, UIFactory::kTooltipWrap, hovered);
}

}  // namespace

engine::EventListenerMouse* UIFactory::CreateTooltipListener(engine::Node* node, UI* ui, const std::string& text) {
  engine::EventListenerMouse* listener = CreateMouseListener(node, 0, 0, "");
  SetHoverTooltip(listener, node, ui, text);
  return listener;
}

engine::EventListenerMouse* UIFactory::CreateTooltipListener(engine::Node* node, UI* ui,
                                                             std::function<std::string()> makeText) {
  engine::EventListenerMouse* listener = CreateMouseListener(node, 0, 0, "");
  listener->onMouseMove = [this, node, ui, makeText = std::move(makeText)](engine::EventMouse* event) {
    if (HitTest(node, true, event->getLocationInView())) RequestTooltip(ui, makeText(), node);
  };
  return listener;
}

engine::EventListenerMouse* UIFactory::CreateButtonTooltipListener(const std::shared_ptr<UIButton>& button, UI* ui,
                                                                   const std::string& text) {
  if (!button) return nullptr;
  engine::EventListenerMouse* listener = CreateMouseListener(button->a_back, 0, 0, "");
  engine::Node* back = button->a_back;
  engine::Node* label = button->a_label;
  // A list row's label lies outside its back.
  listener->onMouseMove = [this, back, label, ui, text](engine::EventMouse* event) {
    const engine::Vec2 point = event->getLocationInView();
    if (HitTest(back, true, point) || HitTest(label, true, point)) RequestTooltip(ui, text, back);
  };
  return listener;
}

void UIFactory::SetHoverTooltip(engine::EventListenerMouse* listener, engine::Node* node, UI* ui,
                                const std::string& text) {
  if (!listener) return;
  listener->onMouseMove = [this, node, ui, text](engine::EventMouse* event) {
    if (HitTest(node, true, event->getLocationInView())) RequestTooltip(ui, text, node);
  };
}

// ---- Info rows ----

namespace {

constexpr float kInfoIconHeight = 48.0f;  // the interface's detail icons, before the half size

// The icon is the row's back at half size, faded, with an empty label.
void ShapeInfoRow(UIFactory& factory, const std::shared_ptr<UIButton>& row, engine::Vec2& cursor) {
  const float u = factory.GetUIScale();
  // A record's own picture, drawn larger than the interface's icons, stands
  // no taller in the strip than the icons beside it: taller, it would reach
  // up into the name the strip runs under.
  const float height = row->a_back->getContentSize().height;
  const float fit = height > kInfoIconHeight ? kInfoIconHeight / height : 1.0f;
  row->a_scale = 0.5f * fit;
  row->a_back->setScale(u * 0.5f * fit);
  row->a_label->setScale(u * 0.25f);
  row->a_back->setOpacity(127);
  factory.AdvanceLayoutCursor(cursor, row, true, true);
}

}  // namespace

std::shared_ptr<UIButton> UIFactory::CreateInfoRow(engine::Node* parent, UI* ui, engine::Vec2& cursor,
                                                   const std::string& iconName, const engine::Vec2& offset,
                                                   const std::string& tipText) {
  std::shared_ptr<UIButton> row = CreateListItem(parent, 0, false, iconName, "", "", cursor + offset);
  ShapeInfoRow(*this, row, cursor);
  if (!tipText.empty()) CreateTooltipListener(row->a_back, ui, tipText);
  return row;
}

std::shared_ptr<UIButton> UIFactory::CreateMenuInfoRow(engine::Node* parent, UIMainMenu* mainMenu,
                                                       engine::EventListenerMouse* listener, engine::Vec2& cursor,
                                                       const std::string& iconName, const engine::Vec2& offset,
                                                       const std::string& tipText) {
  std::shared_ptr<UIButton> row = CreateListItem(parent, 0, false, iconName, "", "", cursor + offset);
  ShapeInfoRow(*this, row, cursor);
  SetMenuTooltipHover(listener, row->a_back, mainMenu, tipText);
  return row;
}
