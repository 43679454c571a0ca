#pragma once
// The lanes of the PERT chart's link channels. Each cell of a channel holds
// eight lane bits; a link segment takes one lane over the cells it passes.
// Horizontal channels: per band r (the gap above box row r) three positions
// per box column c: 3c the vertical channel left of box c, 3c + 1 the start
// side of box c, 3c + 2 its finish side. Vertical channels: per channel c
// (the gap left of box column c) two half-row positions per row r: 2r the
// gap above row r, 2r + 1 the band of the row's boxes.
#include <cstdint>
#include <vector>

namespace quel {

enum class LaneSearch : std::uint8_t {
  lowest,  // the lowest free lane first
  middle,  // lanes 5, 4, 3, 6, 7, 2, 8, 1
  highest  // the highest free lane first
};

class PertLaneGrids {
 public:
  // All lanes free for a layout of that size; the storage is kept between
  // passes and grows only for larger layouts.
  void Reset(int columnCount, int rowCount);

  // Reserves a lane (1-8) over positions from..to (either order): for a
  // horizontal segment sub-column positions in band `position` / 2 (a
  // half-row position), for a vertical one half-row positions in channel
  // `position` / 3 (a sub-column position). When all eight are taken the
  // segment shares lane 5. Positions outside the layout take no part.
  int FindLane(int from, int to, int position, bool vertical, LaneSearch search);
  void ReserveLane(int from, int to, int position, int lane, bool vertical);

 private:
  struct Range {
    std::uint8_t* first = nullptr;
    int count = 0;
  };
  Range Cells(int from, int to, int position, bool vertical);

  int columns_ = 0;  // column count + 1
  int rows_ = 0;     // row count + 1
  std::vector<std::uint8_t> horizontal_;
  std::vector<std::uint8_t> vertical_;
};

}  // namespace quel
