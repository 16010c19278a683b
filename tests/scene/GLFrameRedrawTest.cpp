// The game's frames drawn in part (only what changed since the frame on
// screen) look exactly as the same frames drawn whole: a paused map with its
// bobbing props, the clock at the fastest speed, a zoom and a pointer moving
// over the map, windows opening, closing and standing open over the running
// clock, and the month's summary. Runs under Xvfb.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/Image.h"
#include "people/PeopleM.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "scene/InputM.h"
#include "scene/MyCam.h"
#include "tests/world/GLGameFixture.h"
#include "ui/framework/UI.h"
#include "ui/hud/UISummary.h"
#include "ui/hud/UITopDash.h"
#include "ui/panels/UISearch.h"
#include "ui/panels/UIStocks.h"

namespace {

class GLFrameRedraw : public GLGameFixture {
 protected:
  // Runs frames until one is drawn (a frame with no change is not), then
  // reads the window's back buffer as that frame left it, and the same
  // frame drawn whole; the two must not differ by a single pixel.
  void ExpectFrameAsIfDrawnWhole(const std::string& what) {
    engine::Director* director = m_runner->director();
    engine::Renderer* renderer = director->getRenderer();
    const engine::PixelBytes before = renderer->readFramebuffer(kW, kH);
    bool drawn = false;
    for (int i = 0; i < 120 && !drawn; ++i) {
      m_runner->step();
      drawn = renderer->wasFrameDrawn();
    }
    if (!drawn) return;  // nothing changed: the window still shows a whole frame
    m_partialFrames += renderer->getRedrawnShare() < 1.0 ? 1 : 0;
    const engine::PixelBytes shown = renderer->readFramebuffer(kW, kH);
    ExpectChangesInsideBoxesCopied(before, shown, renderer->getBoxesRedrawnInBackBuffer(), what);
    engine::Image* whole = m_runner->capture();
    ASSERT_NE(whole, nullptr);
    ASSERT_EQ(shown.size(), whole->getDataLen());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) differing += shown[i] != whole->getData()[i];
    EXPECT_EQ(differing, 0u) << what;
    m_runner->runFrames(2);  // past the whole frame the capture forces
  }
  int m_partialFrames = 0;

  // A frame drawn in part reaches the window only through the boxes it drew
  // again: every pixel that changed lies in one (rows top first here, the
  // boxes' y up).
  static void ExpectChangesInsideBoxesCopied(const engine::PixelBytes& before,
                                             const engine::PixelBytes& after,
                                             const std::vector<engine::Rect>& boxes, const std::string& what) {
    if (boxes.empty()) return;  // drawn whole, the window gets all of it
    std::size_t outside = 0;
    for (int row = 0; row < kH; ++row) {
      const float y = static_cast<float>(kH - 1 - row) + 0.5f;
      for (int x = 0; x < kW; ++x) {
        const std::size_t at = (static_cast<std::size_t>(row) * kW + x) * 4;
        if (std::equal(before.begin() + at, before.begin() + at + 4, after.begin() + at)) continue;
        const engine::Vec2 centre(static_cast<float>(x) + 0.5f, y);
        outside += std::none_of(boxes.begin(), boxes.end(),
                                [&centre](const engine::Rect& box) { return box.containsPoint(centre); });
      }
    }
    EXPECT_EQ(outside, 0u) << what << ": pixels changed outside the boxes copied to the window";
  }
};

int PicturesWaitingForDraw(const engine::Node* node) {
  const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
  int waiting = sprite && sprite->getTexture() && sprite->getTexture()->isWaitingForDraw() ? 1 : 0;
  for (const engine::Node* child : node->getChildren()) waiting += PicturesWaitingForDraw(child);
  return waiting;
}

TEST_F(GLFrameRedraw, FramesDrawnInPartLookAsFramesDrawnWhole) {
  for (int i = 0; i < 4; ++i) ExpectFrameAsIfDrawnWhole("paused " + std::to_string(i));
  Bundle().a_ui->m_topDash->SetGameSpeed(72);
  for (int i = 0; i < 6; ++i) ExpectFrameAsIfDrawnWhole("fastest " + std::to_string(i));
  InputM& input = *Bundle().a_inputM;
  engine::EventMouse wheel(engine::EventMouse::MouseEventType::MOUSE_SCROLL);
  wheel.setScrollData(0.0f, -1.0f);
  input.OnMouseScroll(&wheel);
  m_runner->runFrames(40);  // the zoom eases out
  for (int i = 0; i < 4; ++i) ExpectFrameAsIfDrawnWhole("zoomed out " + std::to_string(i));
  Bundle().a_ui->m_topDash->SetGameSpeed(0);
  for (int i = 0; i < 4; ++i) {
    Bundle().a_myCam->m_mousePosition = engine::Vec2(500.0f + 40.0f * static_cast<float>(i), 300.0f);
    ExpectFrameAsIfDrawnWhole("pointer " + std::to_string(i));
  }
  EXPECT_GT(m_partialFrames, 0) << "no frame was drawn in part";
}

TEST_F(GLFrameRedraw, WindowsOverTheRunningClockLookAsDrawnWhole) {
  m_options.a_noPause = true;
  Bundle().a_ui->m_topDash->SetGameSpeed(72);
  UISearch& search = *Bundle().a_ui->m_search;
  search.OpenSearch(Bundle().a_peopleM->m_selectedPerson);
  for (int i = 0; i < 4; ++i) ExpectFrameAsIfDrawnWhole("search " + std::to_string(i));
  UIStocks& stocks = *Bundle().a_ui->m_stocks;
  stocks.OpenStocks("", 0);
  for (int i = 0; i < 4; ++i) ExpectFrameAsIfDrawnWhole("stocks over search " + std::to_string(i));
  search.CloseSearch();
  for (int i = 0; i < 3; ++i) ExpectFrameAsIfDrawnWhole("search closed " + std::to_string(i));
  stocks.CloseStocks();
  Bundle().a_ui->m_summary->OpenSummary();
  for (int i = 0; i < 4; ++i) ExpectFrameAsIfDrawnWhole("summary " + std::to_string(i));
  EXPECT_GT(m_partialFrames, 0) << "no frame was drawn in part";
}

// The month's summary is built a frame before it shows, its pictures decoded
// then; meanwhile the summary on the screen shows the old month. Each frame
// looks as drawn whole.
TEST_F(GLFrameRedraw, ASummaryBuiltAheadHasItsPicturesAndShowsWhenShown) {
  UISummary& summary = *Bundle().a_ui->m_summary;
  for (const bool open : {false, true}) {
    SCOPED_TRACE(open);
    if (open) summary.OpenSummary();
    ExpectFrameAsIfDrawnWhole("before");
    summary.PrepareSummary();
    EXPECT_EQ(PicturesWaitingForDraw(summary.GetRoot()), 0);
    ExpectFrameAsIfDrawnWhole("built");
    EXPECT_EQ(summary.IsUIParentVisible(), open);
    summary.ShowPreparedSummary();
    ExpectFrameAsIfDrawnWhole("shown");
    EXPECT_TRUE(summary.IsUIParentVisible());
    summary.CloseUIParent();
  }
}

}  // namespace
