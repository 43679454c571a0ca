#pragma once
// The host of a grid no window shows: the unattended planning units run
// fills one, and so do the tests of the dialog's rules.
#include <cstdint>
#include <string_view>

#include "companions/quelgrid/model/grid_host.h"

namespace quel {

class UnshownGridHost final : public GridHost {
 public:
  void RepaintCell(std::int16_t, std::int16_t) override {}
  void RepaintGrid() override {}
  void LayOut() override {}
  void PropertyChanged(std::string_view) override {}
  void ClientSize(std::int32_t& width, std::int32_t& height) const override {
    width = 600;
    height = 300;
  }
  bool IsDesignTime() const override { return false; }
};

}  // namespace quel
