// A journey seen in a real window (GL back end under Xvfb): the person's
// figure is drawn where it stands, glides over the tiles of its route during
// the hour, and is drawn on the tile it reached.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/HexGeometry.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Image.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "tests/world/GLGameFixture.h"
#include "world/MapM.h"
#include "scene/MyCam.h"
#include "scene/TileFull.h"

namespace {

class GLTravel : public GLGameFixture {
 protected:
  // How much the traveller's figure changes the picture around a map point:
  // the shot with it shown against the same frame with it hidden.
  double FigureAt(Person& person, const engine::Vec2& world) {
    m_runner->step(0.0);
    engine::RefPtr<engine::Image> shown = m_runner->capture();
    person.m_sprite->setVisible(false);
    m_runner->step(0.0);
    engine::RefPtr<engine::Image> hidden = m_runner->capture();
    person.m_sprite->setVisible(true);
    const engine::Vec2 at = ScreenOf(world);
    return Difference(MeanAround(*shown, at, 8), MeanAround(*hidden, at, 8));
  }
};

TEST_F(GLTravel, APersonsFigureMovesAlongItsRouteOnScreen) {
  PeopleM& people = *Bundle().a_peopleM;
  ASSERT_FALSE(people.GetPersonIDs().empty());
  const auto traveller = people.GetPerson(people.GetPersonIDs().front(), true);
  ASSERT_TRUE(traveller && traveller->m_sprite);
  // Only the traveller is drawn, so the others standing with it do not count.
  for (int id : people.GetPersonIDs()) {
    if (id != traveller->m_objectID) people.GetPerson(id, true)->m_sprite->setVisible(false);
  }
  const int width = Bundle().a_mapM->m_mapSize.x;
  const engine::Vec2 start = HexToPixel(traveller->m_pos.x, traveller->m_pos.y);
  Bundle().a_myCam->SetPosition(start + engine::Vec2(150.0f, 0.0f));
  // The map's pictures come from the decoding threads: both pictures of a
  // comparison show the same map once the view is whole. A machine busy
  // enough to take longer still compares the figure drawn and hidden.
  m_runner->runFrames(1);
  m_runner->runFramesUntil([this] { return Bundle().a_tileFull->IsViewWhole(); }, 3000);
  ASSERT_GT(FigureAt(*traveller, start), 20.0) << "the figure is not drawn where the person stands";

  const int target = traveller->GetTileIndex() + 6;  // six tiles east
  traveller->m_actionM.QueueTravelTo(target);
  ASSERT_FALSE(traveller->m_common.m_route.path.empty());
  traveller->m_actionM.UpdatePlayerActions();  // one hour of the journey
  const int reached = traveller->GetTileIndex();
  ASSERT_NE(reached, target - 6);
  const engine::Vec2 end = HexToPixel(reached % width, reached / width);

  // Part of the way through the hour's animation it is between the two.
  m_runner->runFrames(10);
  const engine::Vec2 between = traveller->m_sprite->getPosition();
  EXPECT_GT(between.distance(start), 10.0f);
  EXPECT_GT(between.distance(end), 10.0f);
  EXPECT_GT(FigureAt(*traveller, between), 20.0);

  EXPECT_TRUE(m_runner->runFramesUntil([&] { return traveller->m_sprite->getPosition() == end; }, 240));
  EXPECT_GT(FigureAt(*traveller, end), 20.0) << "the figure is not drawn where the person arrived";
  EXPECT_LT(FigureAt(*traveller, start), 5.0) << "the figure is still drawn where it started";
}

}  // namespace
