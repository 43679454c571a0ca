#pragma once
// The only way the grid reaches its window: the host paints, lays out and
// hears of property changes. Indexes are internal (0 = first fixed entry).
#include <cstdint>
#include <string_view>

namespace quel {

class GridHost {
 public:
  virtual ~GridHost() = default;
  virtual void RepaintCell(std::int16_t row, std::int16_t col) = 0;
  virtual void RepaintGrid() = 0;
  virtual void LayOut() = 0;
  virtual void PropertyChanged(std::string_view name) = 0;
  virtual void ClientSize(std::int32_t& width, std::int32_t& height) const = 0;
  virtual bool IsDesignTime() const = 0;
};

}  // namespace quel
