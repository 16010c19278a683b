#include "core/XmlValue.h"

#include <tinyxml2.h>

#include <cstdio>

#include "core/DebugLog.h"

namespace {
// The first child when it is a text node.
const char* FirstText(const tinyxml2::XMLElement* element) {
  if (!element) return nullptr;
  const tinyxml2::XMLNode* first = element->FirstChild();
  if (!first || !first->ToText()) return nullptr;
  return first->Value();
}
}  // namespace

std::string ReadElementText(const tinyxml2::XMLElement* element) {
  const char* text = FirstText(element);
  return text ? std::string(text) : std::string();
}

int ValidateIntText(const tinyxml2::XMLElement* element) {
  int value = 0;
  const char* text = FirstText(element);
  if (!text || std::sscanf(text, "%d", &value) != 1) {
    DebugLog("ERROR: ValidateIntText not valid");
    return 0;
  }
  return value;
}

float ValidateFloatText(const tinyxml2::XMLElement* element) {
  if (!element) return 0.0f;
  float value = 0.0f;
  const char* text = FirstText(element);
  if (!text || std::sscanf(text, "%f", &value) != 1) {
    DebugLog("ERROR: ValidateFloatText not valid");
    return 0.0f;
  }
  return value;
}

double ValidateDoubleText(const tinyxml2::XMLElement* element) {
  if (!element) return 0.0;
  double value = 0.0;
  const char* text = FirstText(element);
  if (!text || std::sscanf(text, "%lf", &value) != 1) {
    DebugLog("ERROR: ValidateDoubleText not valid");
    return 0.0;
  }
  return value;
}
