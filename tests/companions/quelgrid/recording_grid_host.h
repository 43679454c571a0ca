#pragma once
// A grid host that writes down what the grid asks of its window.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "companions/quelgrid/model/grid_host.h"

namespace quel {

class RecordingGridHost : public GridHost {
 public:
  void RepaintCell(std::int16_t row, std::int16_t col) override { cellRepaints.emplace_back(row, col); }
  void RepaintGrid() override { ++gridRepaints; }
  void LayOut() override { ++layouts; }
  void PropertyChanged(std::string_view name) override { changed.emplace_back(name); }
  void ClientSize(std::int32_t& width, std::int32_t& height) const override {
    width = 640;
    height = 480;
  }
  bool IsDesignTime() const override { return designTime; }

  void Forget() {
    cellRepaints.clear();
    gridRepaints = 0;
    layouts = 0;
    changed.clear();
  }

  std::vector<std::pair<std::int16_t, std::int16_t>> cellRepaints;
  int gridRepaints = 0;
  int layouts = 0;
  std::vector<std::string> changed;
  bool designTime = false;
};

}  // namespace quel
