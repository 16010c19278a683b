// The links column of the main menu: credits, the paged list of updates and
// the community, survey and bug-report pages.
#include <tinyxml2.h>

#include <algorithm>
#include <cmath>

#include "core/DebugLog.h"
#include "core/OptionsFile.h"
#include "core/TextConv.h"
#include "frontend/UIMainMenu.h"
#include "platform/engine/Application.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIScroll.h"

namespace {

constexpr const char* kLinksUpdatesPath = "data/updates.xml";
constexpr int kLinksUpdatesWrap = 80;
// Where the lines of what's new stand (x the interface scale): the middle of the first line, their left
// edge, and the room kept free above the pager's arrows.
constexpr float kUpdatesFirstLineY = 80.0f;
constexpr float kUpdatesLeftX = -420.0f;
constexpr float kUpdatesPagerGap = 10.0f;
constexpr const char* kUpdatesContinuation = "   ";
// The game's own pages; the two forms take the version as the answer of their "v" field.
constexpr const char* kLinksCommunity = "https://quillmarsh.example/community";
constexpr const char* kLinksSurvey = "https://quillmarsh.example/survey?v=";
constexpr const char* kLinksBugReport = "https://quillmarsh.example/bugs?v=";

}  // namespace

void UIMainMenu::LoadUpdatesDocument() {
  m_updatesDoc = std::make_unique<tinyxml2::XMLDocument>();
  if (m_updatesDoc->LoadFile(kLinksUpdatesPath) != tinyxml2::XML_SUCCESS) {
    // No list of updates is no reason not to start: the list is then empty.
    DebugLogText("WARNING: What's new not read", kLinksUpdatesPath);
    m_updatesDoc->Clear();
  }
}

std::vector<std::string> UIMainMenu::UpdatesLines(const tinyxml2::XMLDocument& doc) {
  const std::vector<std::pair<std::string, std::string>> entries = ReadCValuesToText("update", doc);
  std::vector<std::string> lines;
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    if (entry->second.empty() || entry->second == "\n") continue;
    bool first = true;
    for (std::string line : WrapTextToLines(WrapText(entry->second + "\n", kLinksUpdatesWrap))) {
      while (!line.empty() && line.back() == '\n') line.pop_back();
      // The lines an entry wraps onto stand in a little, so each entry reads as one.
      lines.push_back(first ? line : kUpdatesContinuation + line);
      first = false;
    }
  }
  return lines;
}

std::vector<std::string> UIMainMenu::UpdatesPage(const std::vector<std::string>& lines, int page, int perPage) {
  std::vector<std::string> shown;
  const std::size_t size = static_cast<std::size_t>(std::clamp(perPage, 1, kUpdatesPerPage));
  const std::size_t first = static_cast<std::size_t>(std::max(page, 0)) * size;
  for (std::size_t i = first; i < lines.size() && i < first + size; ++i) shown.push_back(lines[i]);
  return shown;
}

int UIMainMenu::UpdatesPerPage(float room, float lineHeight) {
  if (!(lineHeight > 0.0f) || !(room > 0.0f)) return room > 0.0f ? kUpdatesPerPage : 1;
  // A hair of slack: a room of exactly n lines holds n.
  const int fits = static_cast<int>(std::floor(room / lineHeight + 1e-3f));
  return std::clamp(fits, 1, kUpdatesPerPage);
}

std::string UIMainMenu::FormAddress(const std::string& address, const std::string& version) {
  // The version is one query value: everything but the unreserved characters is encoded.
  static const char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const unsigned char c : version) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.' || c == '~';
    if (plain) {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      encoded += kHex[c >> 4];
      encoded += kHex[c & 0x0F];
    }
  }
  return address + encoded;
}

void UIMainMenu::OnCreditsButtonUp() {
  if (m_creditsLayout && m_creditsLayout->isVisible()) {
    ReturnToMainChoice();
    return;
  }
  HideAllMenus();
  m_creditsLayout->setVisible(true);
  ShowCredits();
}

void UIMainMenu::OnUpdatesButtonUp() {
  if (m_updatesLayout && m_updatesLayout->isVisible()) {
    ReturnToMainChoice();
    return;
  }
  HideAllMenus();
  m_updatesLayout->setVisible(true);
  ShowWhatsNew();
}

void UIMainMenu::ShowCredits() {
  const float u = UIScale();
  engine::Label* credits = m_uiFactory->CreateLabel(m_creditsLayout, false, 0, Translate("creditsText"),
                                                    engine::Vec2(0.0f, 120.0f * u));
  credits->setColor(engine::Color3B::WHITE);
  credits->setHorizontalAlignment(engine::TextHAlignment::CENTER);
  CreateBackButton(m_creditsLayout, 0.0f, -240.0f);
  ShowLinksBesidePlate();
}

void UIMainMenu::ShowWhatsNew() {
  m_updatesLayout->removeAllChildren();
  const float u = UIScale();
  DebugLog("Creating updatescrollbuttons");
  m_updatesScroll = m_uiFactory->CreateScroll(m_updatesLayout, 0, 0, engine::Vec2(0.0f, -420.0f * u));
  for (const std::shared_ptr<UIButton>& arrow : {m_updatesScroll->GetPreviousButton(), m_updatesScroll->GetNextButton()}) {
    // After the pager's own handler: the page it has just turned to is built.
    engine::Sprite* back = arrow->a_back;
    engine::EventListenerMouse* listener = AddButtonListener(back);
    listener->onMouseUp = [this, back](engine::EventMouse* event) {
      if (m_uiFactory->HitTest(back, false, event->getLocationInView()) &&
          event->getMouseButton() == engine::EventMouse::MouseButton::BUTTON_LEFT) {
        BuildUpdatesList();
      }
    };
  }
  engine::Label* title =
      m_uiFactory->CreateLabel(m_updatesLayout, false, 0, Translate("whatsNewTitle"), engine::Vec2(0.0f, 120.0f * u));
  title->setColor(engine::Color3B::WHITE);
  m_uiFactory->ApplyLargeFont(title);
  BuildUpdatesList();
  // Between the pager's arrows, above the plate's frame line.
  CreateBackButton(m_updatesLayout, 0.0f, -420.0f);
  ShowLinksBesidePlate();
}

void UIMainMenu::BuildUpdatesList() {
  if (!m_updatesLayout || !m_updatesScroll || !m_updatesDoc) return;
  if (m_updatesLines) m_updatesLines->removeFromParent();
  m_updatesLines = engine::ui::Layout::create();
  m_updatesLines->setName("linesLayout");
  m_updatesLayout->addChild(m_updatesLines, 0);
  const float u = UIScale();
  // The lines stand one drawn line apart, so that no line reaches into the next; a page holds as many
  // as fit between the first line and the pager.
  const engine::Label* probe = m_uiFactory->CreateLabel(nullptr, false, 0, "H", engine::Vec2());
  const float lineHeight = probe->getLineHeight() * std::fabs(probe->getScaleY());
  const float top = kUpdatesFirstLineY * u + 0.5f * lineHeight;
  const int perPage = UpdatesPerPage(top - UpdatesPagerTop() - kUpdatesPagerGap * u, lineHeight);
  const std::vector<std::string> lines = UpdatesLines(*m_updatesDoc);
  m_updatesScroll->ScrollSetItems(static_cast<int>(lines.size()), perPage, m_uiFactory);
  m_shownUpdates = UpdatesPage(lines, m_updatesScroll->GetCurrentPage(), perPage);
  float y = kUpdatesFirstLineY * u;
  for (const std::string& line : m_shownUpdates) {
    engine::Label* label = m_uiFactory->CreateLabel(m_updatesLines, false, 0, line, engine::Vec2(kUpdatesLeftX * u, y));
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    label->setColor(engine::Color3B::WHITE);
    y -= lineHeight;
  }
}

float UIMainMenu::UpdatesPagerTop() const {
  const engine::Node* pager = m_updatesScroll ? m_updatesScroll->GetLayout() : nullptr;
  if (!pager) return 0.0f;
  float top = pager->getPositionY();
  for (const std::shared_ptr<UIButton>& arrow : {m_updatesScroll->GetPreviousButton(), m_updatesScroll->GetNextButton()}) {
    if (arrow && arrow->a_back) top = std::max(top, pager->getPositionY() + arrow->a_back->getBoundingBox().getMaxY());
  }
  return top;
}

void UIMainMenu::OnCommunityButtonUp() { engine::Application::openURL(kLinksCommunity); }

void UIMainMenu::OnSurveyButtonUp() { engine::Application::openURL(FormAddress(kLinksSurvey, m_versionText)); }

void UIMainMenu::OnBugReportButtonUp() { engine::Application::openURL(FormAddress(kLinksBugReport, m_versionText)); }
