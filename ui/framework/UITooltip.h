#pragma once
// The tooltip panel: a text shown near the mouse after a delay while the
// mouse stays.
//
// TODO(ui/framework): the tooltip window, its delay and wrapping complete the
// panel; the text asked for is kept so far.
#include <string>

#include "ui/framework/UIParent.h"

class UITooltip : public UIParent {
 public:
  // Shows the text after the delay (-1: the options' tooltip delay), wrapped
  // at wrapWidth characters, offset from the mouse.
  void AttachTooltip(const std::string& text, float /*offsetX*/, float /*offsetY*/, int /*delay*/, int /*wrapWidth*/) {
    m_text = text;
  }
  std::string m_text;  // the last text asked for
};
