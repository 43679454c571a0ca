#pragma once
// The cursors of a PERT link drag: a pointer with a small picture of the
// link a drop would make, from the source box's start or finish side to the
// target's start or finish side, or leaving the source alone while the
// pointer is over no box.
#include <QCursor>

#include "views/pert/pert_interaction.h"

namespace quel {

QCursor PertDragCursor(PertCursor cursor);

}  // namespace quel
