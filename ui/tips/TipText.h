#pragma once
// The pieces every tooltip text is made of: label and value lines, section
// headers and the separator between entries.
#include <string>

#include "core/ActionProblemsText.h"
#include "core/TextConv.h"

// A label and its value on one line of 36 columns.
inline std::string TipLine(const std::string& label, const std::string& value) {
  return PadTextToWidth(label, value) + "\n";
}

// A detail line: its label indented by one blank.
inline std::string TipDetailLine(const std::string& label, const std::string& value) {
  return TipLine(" " + label, value);
}

// The title of a tip's entry: what it is and its name ("Course: Net school").
inline std::string TipTitleLine(const std::string& title, const std::string& name) {
  return title + ": " + name + "\n";
}

// "[title]" on a line of its own.
inline std::string TipSection(const std::string& title) { return "[" + title + "]\n"; }

// The text without its trailing line breaks.
inline std::string WithoutTrailingBreaks(std::string text) {
  TrimTrailingChar(text, "\n");
  return text;
}
