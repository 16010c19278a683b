#include "tests/layout/GameWindows.h"

#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "platform/engine/Font.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIParent.h"
#include "ui/framework/UITooltip.h"
#include "ui/hud/UITopDash.h"
#include "ui/panels/UIPaction.h"
#include "world/GameData.h"

namespace layout {

float CapHeight(const engine::Label& label) {
  const engine::TTFConfig& config = label.getTTFConfig();
  engine::FontFreeType* font = engine::FontFreeType::get(config.fontFilePath, config.fontSize);
  if (!font) return 0.0f;
  return static_cast<float>(font->atlasGlyph(font->glyph(U'H').index).height);
}

CheckSettings GameSettings(const InfoGen& game, const engine::Size& screen, float uiScale,
                           const std::set<std::string>& typedNames) {
  CheckSettings settings;
  settings.screen = screen;
  settings.capHeight = CapHeight;
  settings.translations = &game.a_xmlSheets->GetTranslations();
  // The panels' padding and their rows' height, a button's.
  settings.contentMargin = 32.5f * uiScale;
  settings.rowHeight = 36.0f * uiScale;
  // A member's name with the age after it ("Ymkien Vlieting, 26") is as the player typed it.
  if (!typedNames.empty()) {
    settings.playersOwn = [typedNames](const std::string& text) {
      return typedNames.count(text) != 0 || typedNames.count(text.substr(0, text.rfind(", "))) != 0;
    };
  }
  // The currency's symbol as a word: without the blanks that set it apart from its figure.
  settings.units = {TrimBlanks(game.a_gameData->m_currencySymbol)};
  return settings;
}

std::vector<Piece> PiecesOf(const UI& ui, const UIParent& window) {
  if (&window == ui.m_topDash) return {{ui.m_topDash->GetTickerLabel(), ui.m_topDash->GetSlideOut()}};
  if (const auto* paction = dynamic_cast<const UIPaction*>(&window)) return {{paction->GetShortcutLayout(), nullptr}};
  // What a window keeps apart from its frame (the tutorial's warning) is bounded by the screen.
  std::vector<Piece> pieces;
  for (const engine::RefPtr<engine::Node>& part : window.GetApartParts()) pieces.push_back({part.get(), nullptr});
  return pieces;
}

bool IsStillUnder(const engine::Node* node) {
  if (node->getNumberOfRunningActions() != 0) return false;
  for (const engine::Node* child : node->getChildren()) {
    if (!IsStillUnder(child)) return false;
  }
  return true;
}

std::vector<Fault> CheckGameWindow(const UI& ui, const UIParent& window, const CheckSettings& settings,
                                   const engine::Node* tipOwner, const engine::Vec2& pointer) {
  if (&window == ui.m_tooltip) {
    return CheckTooltip(window.GetRoot(), window.GetBackground(), tipOwner, pointer, settings);
  }
  return CheckWindow(window.GetRoot(), window.GetBackground(), settings, PiecesOf(ui, window));
}

}  // namespace layout
