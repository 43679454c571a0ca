#pragma once
// A grid with no window: what the hidden load of "assign" fills before the
// list goes to the plan.
#include <cstdint>
#include <string_view>

#include "companions/quelgrid/model/grid_host.h"

namespace quel::riskfactors {

class SilentGridHost final : public GridHost {
 public:
  void RepaintCell(std::int16_t, std::int16_t) override {}
  void RepaintGrid() override {}
  void LayOut() override {}
  void PropertyChanged(std::string_view) override {}
  void ClientSize(std::int32_t& width, std::int32_t& height) const override {
    width = 817;
    height = 449;
  }
  bool IsDesignTime() const override { return false; }
};

}  // namespace quel::riskfactors
