#pragma once
// A report grid hidden and not redrawn while a report writes it; both come
// back when the scope ends, on every path.
#include <functional>

#include "companions/quelgrid/quel_grid.h"

namespace quel {

class HiddenGridScope {
 public:
  // `setVisible` shows or hides the grid's window; it may be empty.
  HiddenGridScope(QuelGrid& grid, const std::function<void(bool)>& setVisible) : grid_(grid), setVisible_(setVisible) {
    grid_.SetRedraw(false);
    if (setVisible_) setVisible_(false);
  }
  ~HiddenGridScope() {
    grid_.SetRedraw(true);
    if (setVisible_) setVisible_(true);
  }
  HiddenGridScope(const HiddenGridScope&) = delete;
  HiddenGridScope& operator=(const HiddenGridScope&) = delete;

 private:
  QuelGrid& grid_;
  const std::function<void(bool)>& setVisible_;
};

}  // namespace quel
