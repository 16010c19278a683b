#include "ui/popups/PopupMaker.h"

namespace {

// Filled as the makers are declared, before the game starts: a function's own
// static, so it stands before the first maker whatever the files' order.
std::vector<std::string>& Registry() {
  static std::vector<std::string> names;
  return names;
}

}  // namespace

PopupMaker::PopupMaker(const char* name) : m_name(name) { Registry().push_back(m_name); }

std::string PopupMaker::Id(long long object) const { return m_name + std::to_string(object); }

std::string PopupMaker::Id(long long object, long long second) const {
  return Id(object) + " " + std::to_string(second);
}

const std::vector<std::string>& PopupMaker::Names() { return Registry(); }

std::string PopupMaker::MakerOf(const std::string& popupID) {
  std::string maker;
  for (const std::string& name : Registry()) {
    if (name.size() > maker.size() && popupID.rfind(name, 0) == 0) maker = name;
  }
  return maker;
}
