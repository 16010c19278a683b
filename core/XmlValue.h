#pragma once
// Reading single values out of XML elements.
#include <string>

namespace tinyxml2 {
class XMLElement;
}

// The element's text; empty when the element is null or holds no text.
std::string ReadElementText(const tinyxml2::XMLElement* element);
// The element's text read as "%d", "%f" or "%lf". A text that does not give one
// value logs "ERROR: Validate...Text not valid" and reads 0; a null element
// reads 0 silently (the float and double forms).
int ValidateIntText(const tinyxml2::XMLElement* element);
float ValidateFloatText(const tinyxml2::XMLElement* element);
double ValidateDoubleText(const tinyxml2::XMLElement* element);
