#pragma once
// The Qt cursor of every view cursor: the system's shapes, the link
// cursors, and our own pictures for panning and stretching the timescale,
// column and row borders, dividers, a bar's finish edge and a drag outside
// the view.
#include <QCursor>

#include "views/common/view_host.h"

namespace quel {

QCursor ViewCursorOf(ViewCursor cursor);

}  // namespace quel
