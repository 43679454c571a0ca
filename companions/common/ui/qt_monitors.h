#pragma once
// The monitor collection's screen list from Qt's screens (the primary
// first), and the rectangle of a native window where the platform can tell
// it (X11); elsewhere a foreign window is unknown and centring falls back
// to the primary screen.
#include "companions/common/monitors.h"

class QWidget;

namespace quel {

MonitorPlatform QtMonitorPlatform();

// Moves the widget to the middle of the monitor nearest to the native
// window (0: the primary screen).
void CenterWidgetOnMonitor(QWidget& widget, std::int64_t nativeWindow);

}  // namespace quel
