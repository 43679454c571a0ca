#include "views/pert/pert_lanes.h"

#include <gtest/gtest.h>

#include <vector>

namespace quel {
namespace {

TEST(PertLanes, SearchModesPickTheirFirstFreeLane) {
  struct Case {
    LaneSearch search;
    std::vector<int> lanes;  // of successive segments over the same cells
  };
  const Case cases[] = {
      {LaneSearch::lowest, {1, 2, 3, 4, 5, 6, 7, 8, 5, 5}},
      {LaneSearch::middle, {5, 4, 3, 6, 7, 2, 8, 1, 5}},
      {LaneSearch::highest, {8, 7, 6, 5, 4, 3, 2, 1, 5}},
  };
  for (const Case& c : cases) {
    PertLaneGrids grids;
    grids.Reset(4, 4);
    for (std::size_t i = 0; i < c.lanes.size(); ++i)
      EXPECT_EQ(grids.FindLane(2, 7, 3, false, c.search), c.lanes[i]) << static_cast<int>(c.search) << " #" << i;
  }
}

TEST(PertLanes, RangesOrChannelsAndBandsApart) {
  PertLaneGrids grids;
  grids.Reset(4, 4);
  EXPECT_EQ(grids.FindLane(3, 6, 2, false, LaneSearch::lowest), 1);  // band 1
  // Overlapping range in the same band, given backwards: lane 1 is taken.
  EXPECT_EQ(grids.FindLane(9, 6, 3, false, LaneSearch::lowest), 2);
  // Next to it, only lane 2 is taken there.
  EXPECT_EQ(grids.FindLane(7, 9, 2, false, LaneSearch::lowest), 1);
  // Another band, and the vertical grid, are untouched.
  EXPECT_EQ(grids.FindLane(3, 6, 4, false, LaneSearch::lowest), 1);
  EXPECT_EQ(grids.FindLane(3, 6, 6, true, LaneSearch::lowest), 1);
  EXPECT_EQ(grids.FindLane(3, 6, 7, true, LaneSearch::lowest), 2);  // position 7 is channel 2 too
  grids.ReserveLane(0, 1, 9, 1, true);
  grids.ReserveLane(0, 1, 9, 2, true);
  EXPECT_EQ(grids.FindLane(1, 1, 10, true, LaneSearch::lowest), 3);
}

TEST(PertLanes, ResetFreesEveryLaneAndPositionsOffTheGridAreIgnored) {
  PertLaneGrids grids;
  grids.Reset(2, 2);
  EXPECT_EQ(grids.FindLane(0, 8, 0, false, LaneSearch::lowest), 1);
  grids.Reset(2, 2);
  EXPECT_EQ(grids.FindLane(0, 8, 0, false, LaneSearch::lowest), 1);
  // Far beyond the grid, before it, or a negative position: no cell is
  // read or written, and the search still answers.
  EXPECT_EQ(grids.FindLane(100, 200, 0, false, LaneSearch::lowest), 1);
  EXPECT_EQ(grids.FindLane(-5, -1, 0, false, LaneSearch::highest), 8);
  EXPECT_EQ(grids.FindLane(0, 3, 100, true, LaneSearch::lowest), 1);
  EXPECT_EQ(grids.FindLane(0, 3, -1, true, LaneSearch::lowest), 1);
  // Ranges clipped at the edge still reserve the cells inside.
  EXPECT_EQ(grids.FindLane(-3, 8, 0, false, LaneSearch::lowest), 2);
}

}  // namespace
}  // namespace quel
