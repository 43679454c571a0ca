/*
 * Turns Qt's screens into the plain rectangles that clsMonitors works on, and moves a widget to
 * the place it computes. QtMonitorPlatform builds the screen list anew for each call and adds a
 * function that looks up a native window's rectangle, so centring follows the screens as they are
 * now.
 */
#include "companions/common/ui/qt_monitors.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace quel {

namespace {

// The right and bottom edges lie one past the last pixel, unlike QRect::right(): a screen at 0
// with width 1920 gives 1920, not 1919.
MonitorRect RectOfQt(const QRect& rect) {
  return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

std::optional<MonitorRect> ForeignWindowRect(std::int64_t window) {
  // Only X11 can place another process's window; other platforms (offscreen,
  // Wayland) cannot name one.
  if (window <= 0 || QGuiApplication::platformName() != QStringLiteral("xcb")) return std::nullopt;
  std::unique_ptr<QWindow> foreign(QWindow::fromWinId(static_cast<WId>(window)));
  if (!foreign || foreign->geometry().isEmpty()) return std::nullopt;
  return RectOfQt(foreign->geometry());
}

}  // namespace

MonitorPlatform QtMonitorPlatform() {
  MonitorPlatform platform;
  QList<QScreen*> screens = QGuiApplication::screens();
  QScreen* primary = QGuiApplication::primaryScreen();
  if (primary != nullptr) {
    // The primary is taken out before it is put in front, so it is listed once.
    screens.removeAll(primary);
    screens.prepend(primary);
  }
  for (QScreen* screen : screens)
    platform.screens.push_back({RectOfQt(screen->geometry()), RectOfQt(screen->availableGeometry())});
  platform.windowRect = ForeignWindowRect;
  return platform;
}

// The widget's present size goes into the sum, so it has to have its final size before this call;
// with no place found it stays where it is.
void CenterWidgetOnMonitor(QWidget& widget, std::int64_t nativeWindow) {
  const clsMonitors monitors(QtMonitorPlatform());
  if (const auto place = monitors.CenterFormOnMonitor(widget.width(), widget.height(), nativeWindow))
    widget.move(place->left, place->top);
}

}  // namespace quel
