#pragma once
// Whether a window that the user may resize fits the smallest screen the
// program is used on (1366 × 768, less a task bar) and can be made smaller
// and larger than it opened.
#include <QSize>
#include <QWidget>

namespace quel {

inline constexpr QSize kSmallScreenArea(1366, 728);

// The window opens within the area, and its layout lets it be no larger:
// whatever size the screen lets it open at, it is no smaller than its
// smallest.
inline ::testing::AssertionResult FitsTheSmallScreen(const QWidget& window) {
  const QSize opened = window.frameGeometry().size();
  if (opened.width() > kSmallScreenArea.width() || opened.height() > kSmallScreenArea.height())
    return ::testing::AssertionFailure() << "opens at " << opened.width() << " x " << opened.height();
  const QSize smallest = window.minimumSizeHint().expandedTo(window.minimumSize());
  if (smallest.width() > kSmallScreenArea.width() || smallest.height() > kSmallScreenArea.height())
    return ::testing::AssertionFailure() << "cannot be smaller than " << smallest.width() << " x " << smallest.height();
  return ::testing::AssertionSuccess();
}

// The window fits the area, and a resize in both directions takes effect.
inline ::testing::AssertionResult FitsTheSmallScreenAndResizes(QWidget& window) {
  const QSize opened = window.frameGeometry().size();
  if (::testing::AssertionResult fits = FitsTheSmallScreen(window); !fits) return fits;
  const QSize smallest = window.minimumSizeHint().expandedTo(window.minimumSize());
  const QSize wider = window.size() + QSize(120, 80);
  window.resize(wider);
  if (window.size() != wider)
    return ::testing::AssertionFailure() << "does not grow from " << opened.width() << " x " << opened.height()
                                         << " (stays " << window.width() << " x " << window.height() << ")";
  const QSize narrower = smallest.expandedTo(window.size() - QSize(240, 160));
  window.resize(narrower);
  if (window.size() != narrower) return ::testing::AssertionFailure() << "does not shrink";
  return ::testing::AssertionSuccess();
}

}  // namespace quel
