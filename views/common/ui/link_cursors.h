#pragma once
// The cursors of a link drag: a pointer with a small picture of the link a
// drop would make, from the source box's start or finish side to the
// target's start or finish side, or leaving the source alone while the
// pointer is over no box.
#include <QCursor>

#include "views/common/view_host.h"

namespace quel {

bool IsLinkCursor(ViewCursor cursor);
// The arrow for a cursor that is not a link cursor.
QCursor LinkDragCursor(ViewCursor cursor);

}  // namespace quel
