// A tour as CI reads it: what the whole walk wrote comes back stop for stop,
// and a file that is not a tour is refused with the line it could not read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/layout/LayoutWalk.h"

namespace {

using layout_walk::Stop;

TEST(TourTest, AWrittenTourReadsBackStopForStop) {
  const std::vector<Stop> tour = {
      {{"UIDash", "UITopDash"}, {"the start"}, {}, false, 0, {}, {}},
      {{"UIDash", "UIStocks/TabStocksBuy/page 1", "UITopDash"},
       {"UIStocks/TabStocksBuy/page 1", "UIStocks|left|UISlider"},
       {"move 10 20", "click 10 20", "wait 2", "wait 17"},
       true,
       2,
       {"UIDash", "UIStocks", "UITopDash"},
       {}},
  };
  std::vector<Stop> read;
  std::string error;
  ASSERT_TRUE(layout_walk::ReadTour(layout_walk::TourText(tour), read, error)) << error;
  ASSERT_EQ(read.size(), tour.size());
  for (std::size_t i = 0; i < tour.size(); ++i) {
    EXPECT_EQ(read[i].views, tour[i].views) << i;
    EXPECT_EQ(read[i].news, tour[i].news) << i;
    EXPECT_EQ(read[i].path, tour[i].path) << i;
    EXPECT_EQ(read[i].timed, tour[i].timed) << i;
    EXPECT_EQ(read[i].from, tour[i].from) << i;
    EXPECT_EQ(read[i].parentViews, tour[i].parentViews) << i;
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
                      BadTour{"FromNotACount", "stop\nviews UIDash\nfrom -1e10\nend\n", "a count of steps"}),
    [](const ::testing::TestParamInfo<BadTour>& info) { return std::string(info.param.name); });

}  // namespace
