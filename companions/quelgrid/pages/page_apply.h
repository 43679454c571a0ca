#pragma once
// One property a page writes: an assignment with the grid's own checks.
// What the grid refuses it does not take, and the page goes on with the next.
#include "companions/quelgrid/model/grid_error.h"

namespace quel {

template <class Assignment>
void AssignPageValue(Assignment assignment) {
  try {
    assignment();
  } catch (const GridError&) {
  }
}

}  // namespace quel
