/*
 * Moves window rectangles and column widths between Qt widgets and the profile. Restoring a window
 * finds a monitor, lets PlaceRestoredWindow choose among three kinds of placement, and applies
 * that choice to the widget. Saving writes rectangles in the same edge convention that restoring
 * turns back into a position and a size.
 */
#include "platform/ui/widgets/window_settings.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QWidget>

#include "platform/widgets/window_placement.h"

namespace quel {
namespace {

// The monitor of the active window, else the primary one.
WindowRect MonitorRect(const QWidget& window) {
  // Each step is a fallback for a null screen; with none at all the result is an empty rectangle.
  QScreen* screen = nullptr;
  if (QWidget* active = QApplication::activeWindow()) screen = active->screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) screen = window.screen();
  if (screen == nullptr) return WindowRect{0, 0, 0, 0};
  const QRect r = screen->geometry();
  // The right and bottom edges are exclusive. QRect::right() would be one less: a screen at 0 that
  // is 1920 wide gives 1919 there, but 1920 here.
  return WindowRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void CentreOverOwner(QWidget& window, const WindowRect& monitor) {
  QRect owner = QRect(monitor.left, monitor.top, monitor.Width(), monitor.Height());
  // The parent may be a control inside a dialog, so its top-level window is what counts.
  if (const QWidget* parent = window.parentWidget()) owner = parent->window()->frameGeometry();
  QRect frame = window.frameGeometry();
  frame.moveCenter(owner.center());
  window.move(frame.topLeft());
}

}  // namespace

void RestoreWindowPosition(QWidget& window, const Profile& profile, std::string_view name, bool resize) {
  const WindowRect monitor = MonitorRect(window);
  const WindowPlacement placement = PlaceRestoredWindow(ReadWindowPosition(profile, name), monitor, resize);
  switch (placement.kind) {
    case WindowPlacement::Kind::maximise:
      // The OR keeps the window's other state flags.
      window.setWindowState(window.windowState() | Qt::WindowMaximized);
      return;
    case WindowPlacement::Kind::useStored:
      window.setGeometry(placement.rect.left, placement.rect.top, placement.rect.Width(), placement.rect.Height());
      return;
    case WindowPlacement::Kind::centre:
      if (placement.width && placement.height) {
        // The size is set before CentreOverOwner, which reads the frame to find the top left
        // corner; resizing afterwards would leave the window off centre.
        window.move(monitor.left, monitor.top);
        window.resize(*placement.width, *placement.height);
      }
      CentreOverOwner(window, monitor);
      return;
  }
}

void SaveWindowPosition(const QWidget& window, Profile& profile, std::string_view name) {
  // The normal place is kept for a maximised window, so that it comes back
  // there once the user restores it.
  const QRect r = window.isMaximized() ? window.normalGeometry() : window.geometry();
  WriteWindowPosition(profile, name, WindowRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()},
                      window.isMaximized());
}

void RestoreGridColumnWidths(QHeaderView& columns, const Profile& profile, std::string_view name) {
  const auto widths = ReadGridColumnWidths(profile, name, columns.count());
  for (int column = 0; column < columns.count(); ++column) {
    // A column without a stored width keeps its present one.
    if (const auto& width = widths[static_cast<std::size_t>(column)]) columns.resizeSection(column, *width);
  }
}

void SaveGridColumnWidths(const QHeaderView& columns, Profile& profile, std::string_view name) {
  std::vector<int> widths;
  for (int column = 0; column < columns.count(); ++column) widths.push_back(columns.sectionSize(column));
  WriteGridColumnWidths(profile, name, widths);
}

}  // namespace quel
