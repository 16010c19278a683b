// A tour as CI reads it: what the whole walk wrote comes back stop for stop,
// with what it reaches heading it, and a file that is not a tour is refused
// with the line it could not read. Every window the game builds is toured.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/layout/GameWindows.h"
#include "tests/layout/LayoutWalk.h"
#include "tests/ui/framework/LayerFixture.h"
#include "ui/framework/UI.h"
#include "ui/popups/PopupMaker.h"

namespace {

using layout_walk::Stop;

TEST(TourTest, AWrittenTourReadsBackStopForStop) {
  const std::vector<Stop> tour = {
      {{"UIDash", "UITopDash"}, {"the start"}, {}, false, 0, {}, {}, {"UIDash", "UIDash|left|UIButtonStocks", "UITopDash"}},
      {{"UIDash", "UIStocks/TabStocksBuy/page 1", "UITopDash"},
       {"UIStocks/TabStocksBuy/page 1", "UIStocks|left|UISlider"},
       {"move 10 20", "click 10 20", "wait 2", "wait 17"},
       true,
       2,
       {"UIDash", "UIStocks", "UITopDash"},
       {},
       {"UIDash", "UIDash|left|UIButtonStocks", "UIStocks/TabStocksBuy/page 1", "UIStocks|left|UISlider", "UITopDash"}},
  };
  std::vector<Stop> read;
  std::vector<std::string> reaches;
  std::string error;
  ASSERT_TRUE(layout_walk::ReadTour(layout_walk::TourText(tour), read, error, &reaches)) << error;
  // What the stops reach heads the tour: the views and kinds of control new there, not the notes.
  EXPECT_EQ(reaches, (std::vector<std::string>{"UIStocks/TabStocksBuy/page 1", "UIStocks|left|UISlider"}));
  ASSERT_EQ(read.size(), tour.size());
  for (std::size_t i = 0; i < tour.size(); ++i) {
    EXPECT_EQ(read[i].views, tour[i].views) << i;
    EXPECT_EQ(read[i].news, tour[i].news) << i;
    EXPECT_EQ(read[i].path, tour[i].path) << i;
    EXPECT_EQ(read[i].timed, tour[i].timed) << i;
    EXPECT_EQ(read[i].from, tour[i].from) << i;
    EXPECT_EQ(read[i].parentViews, tour[i].parentViews) << i;
    // What each stop shows comes back whole, though the file names each thing once.
    EXPECT_EQ(read[i].shows, tour[i].shows) << i;
  }
}

struct BadTour {
  const char* name;
  const char* text;
  const char* error;  // a part of the error
};

class TourRefused : public ::testing::TestWithParam<BadTour> {};

TEST_P(TourRefused, NamingWhatItCouldNotRead) {
  std::vector<Stop> read;
  std::string error;
  EXPECT_FALSE(layout_walk::ReadTour(GetParam().text, read, error));
  EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Tours, TourRefused,
    ::testing::Values(BadTour{"NoHead", "views UIDash\nend\n", "line 1"},
                      BadTour{"NoEnd", "stop\nviews UIDash\n  wait 2\n", "no \"end\""},
                      BadTour{"NoViews", "stop\n  wait 2\nend\n", "names no views"},
                      BadTour{"StrayLine", "stop\nviews UIDash\nclick 1 2\nend\n", "line 3"},
                      BadTour{"ParentPastItsPath", "stop\nviews UIDash\nfrom 3\n  wait 2\nend\n", "more steps"},
                      BadTour{"FromNotACount", "stop\nviews UIDash\nfrom -1e10\nend\n", "a count of steps"},
                      BadTour{"ShownOutOfTurn", "shown 2 UIDash\nstop\nviews UIDash\nend\n", "the next number, 1"},
                      BadTour{"ShowsPastTheHeading", "shown 1 UIDash\nstop\nviews UIDash\nshows 1-3\nend\n",
                              "\"shows\" takes runs"},
                      BadTour{"ShowsBackwards", "shown 1 UIDash\nshown 2 UITopDash\nstop\nviews UIDash\nshows 2-1\nend\n",
                              "\"shows\" takes runs"}),
    [](const ::testing::TestParamInfo<BadTour>& info) { return std::string(info.param.name); });

}  // namespace

// Every kind of window the game builds stands in some tour CI plays (a
// statement and a chart by their kinds), or on the list of windows no start
// reaches, with its reason; a window on that list that a tour reaches is
// taken off it.
namespace {

std::set<std::string> ViewsOfTheTours() {
  std::set<std::string> views;
  const boost::filesystem::path folder = boost::filesystem::path(QM_SOURCE_DIR) / "tests" / "layout" / "tours";
  for (const boost::filesystem::directory_entry& entry : boost::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path().string(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<Stop> tour;
    std::string error;
    EXPECT_TRUE(layout_walk::ReadTour(text.str(), tour, error)) << entry.path().string() << ": " << error;
    for (const Stop& stop : tour) {
      for (const std::string& view : stop.views) {
        views.insert(view);
        // A popup's view of a tour recorded before its maker was told by name (its object's id after it).
        const std::string maker = view.rfind("UIPopup ", 0) == 0 ? PopupMaker::MakerOf(view.substr(8)) : "";
        if (!maker.empty()) views.insert("UIPopup " + maker);
      }
    }
  }
  return views;
}

bool Toured(const std::string& kind, const std::set<std::string>& views) {
  return std::any_of(views.begin(), views.end(), [&kind](const std::string& view) {
    return view == kind || view.rfind(kind + "/", 0) == 0 || view.rfind(kind + " ", 0) == 0;
  });
}

// A popup's kind as its maker names it ("UIPopup CreateMoveInPopup"); the
// lessons, which no maker opens, are one more.
std::set<std::string> PopupKinds() {
  std::set<std::string> kinds{"UIPopup lesson"};
  for (const std::string& maker : PopupMaker::Names()) kinds.insert("UIPopup " + maker);
  return kinds;
}

using TouredWindowsTest = LayerTest;

TEST_F(TouredWindowsTest, EveryKindOfWindowTheGameBuildsIsInATourOrNamedWithItsReason) {
  std::set<std::string> kinds = PopupKinds();
  for (const UIParent* window : Ui().AllWindows()) {
    const std::string name = layout::WindowName(*window);
    if (name == "UIPopup") continue;
    if (name == "UIStatement") {
      for (const int kind : UI::kStatementKinds) kinds.insert(name + "/" + std::to_string(kind));
    } else if (name == "UIChart") {
      for (const int kind : UI::kChartKinds) kinds.insert(name + "/" + std::to_string(kind));
    } else {
      kinds.insert(name);
    }
  }
  const std::set<std::string> views = ViewsOfTheTours();
  ASSERT_FALSE(views.empty()) << "no tour read";
  const std::map<std::string, std::string>& never = layout_walk::WindowsNeverToured();
  for (const std::string& kind : kinds) {
    if (never.count(kind) != 0) {
      EXPECT_FALSE(Toured(kind, views)) << kind << " is in a tour: take it off the list of windows never toured";
      continue;
    }
    EXPECT_TRUE(Toured(kind, views)) << kind << " is in no tour (tests/layout/tours/) and not on the list of windows "
                                     << "never toured with its reason";
  }
  for (const auto& [kind, reason] : never) {
    EXPECT_NE(kinds.count(kind), 0u) << kind << " is no window the game builds: take it off the list";
  }
}

}  // namespace
