#pragma once
// Text made of elements, each with its own colour, opacity, font and size,
// laid out left to right from the top-left of the content box. A new-line
// element starts a new line. With content adaptation off (the game's use) the
// content size stays what was set and lines wrap at its width, at blanks, and
// inside a word only when the word is wider than the line; text may overflow
// at the bottom. With adaptation on the content size is the laid-out size.
// Each line is as high as its tallest element; elements on a line share a
// baseline. Drawn colour = element colour × the node's displayed colour, and
// the same for opacity. Rich text never takes touches. Elements pushed twice
// are laid out twice: filling again appends.
#include <string>
#include <vector>

#include "platform/engine/Label.h"
#include "platform/engine/TextLayout.h"
#include "platform/engine/ui/Widget.h"

namespace engine::ui {

class RichElement : public Ref {
 public:
  enum class Type { TEXT, IMAGE, CUSTOM, NEWLINE };
  Type getType() const { return m_type; }
  int getTag() const { return m_tag; }
  const Color3B& getColor() const { return m_color; }
  GLubyte getOpacity() const { return m_opacity; }

 protected:
  RichElement(Type type, int tag, const Color3B& color, GLubyte opacity)
      : m_type(type), m_tag(tag), m_color(color), m_opacity(opacity) {}
  Type m_type;
  int m_tag;
  Color3B m_color;
  GLubyte m_opacity;
};

class RichElementText : public RichElement {
 public:
  // flags (italics, bold, underline ...) are accepted and ignored.
  static RichElementText* create(int tag, const Color3B& color, GLubyte opacity, const std::string& text,
                                 const std::string& fontName, float fontSize, std::uint32_t flags = 0);
  const std::string& getText() const { return m_text; }
  const std::string& getFontName() const { return m_fontName; }
  float getFontSize() const { return m_fontSize; }

 private:
  RichElementText(int tag, const Color3B& color, GLubyte opacity) : RichElement(Type::TEXT, tag, color, opacity) {}
  std::string m_text;
  std::string m_fontName;
  float m_fontSize = 12.0f;
};

class RichElementNewLine : public RichElement {
 public:
  static RichElementNewLine* create(int tag, const Color3B& color, GLubyte opacity);

 private:
  RichElementNewLine(int tag, const Color3B& color, GLubyte opacity)
      : RichElement(Type::NEWLINE, tag, color, opacity) {}
};

class RichText : public Widget {
 public:
  // One laid-out piece: the part of one element that lies on one line.
  struct Fragment {
    int element;      // index in the element list
    int line;         // from the top, 0 first
    std::string text;
    Vec2 origin;      // bottom-left of the piece's box, in the rich text's space
    Size size;
    Color3B color;
    GLubyte opacity;
  };

  static RichText* create();
  bool init() override;

  void pushBackElement(RichElement* element);
  void insertElement(RichElement* element, int index);
  void removeElement(int index);
  void removeElement(RichElement* element);
  std::size_t getElementCount() const { return m_elements.size(); }

  // Lays the elements out now.
  void formatText();
  const std::vector<Fragment>& getFragments() const { return m_fragments; }
  int getLineCount() const { return m_lineCount; }

  Size getVirtualRendererSize() const override { return m_laidOutSize; }
  void setGLProgramState(GLProgramState* state) override;
  void draw(Renderer& renderer) override;

 protected:
  RichText() = default;
  void layoutParts() override;

 private:
  std::vector<RefPtr<RichElement>> m_elements;
  std::vector<Fragment> m_fragments;
  std::vector<RefPtr<Label>> m_labels;  // one per fragment
  Size m_laidOutSize;
  int m_lineCount = 0;
  bool m_dirty = false;
  bool m_formatting = false;
  // Reused between layouts.
  std::vector<LayoutChar> m_chars;
  LineLayout m_lines;
};

}  // namespace engine::ui
