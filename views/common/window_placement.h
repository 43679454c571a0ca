#pragma once
// Where a plan window sits in the main window and how it is shown, as the
// workspace stores it.
#include <cstdint>

namespace quel {

enum WindowShowCommand : std::uint32_t {
  kShowNormal = 1,
  kShowMinimised = 2,
  kShowMaximised = 3,
};

struct PlanWindowPlacement {
  std::uint32_t flags = 0;
  int maximisedX = -1;
  int maximisedY = -1;
  int minimisedX = -1;
  int minimisedY = -1;
  // The window's rectangle when shown normally.
  int normalLeft = 0;
  int normalTop = 0;
  int normalRight = 0;
  int normalBottom = 0;
  std::uint32_t showCommand = kShowMaximised;
  bool operator==(const PlanWindowPlacement&) const = default;
};

}  // namespace quel
