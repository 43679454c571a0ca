#pragma once
// The program's tab window: every tab in the one tab colour, the current
// tab's title in bold, tabs on top, no close buttons and no moving of tabs.
#include <QTabBar>
#include <QTabWidget>

#include "core/colour_ref.h"

namespace quel {

inline constexpr ColourRef kTabColour = 0xFFC0A0;

class CQuelTabBar final : public QTabBar {
 public:
  explicit CQuelTabBar(QWidget* parent = nullptr);

  QColor TabColour() const;
  // The title font of a tab: bold for the current one.
  QFont TabFont(int index) const;

 protected:
  // Wide enough for the title in bold, so it does not shift when the tab
  // becomes current.
  QSize tabSizeHint(int index) const override;
  void paintEvent(QPaintEvent* event) override;
};

class CQuelTabWnd final : public QTabWidget {
 public:
  explicit CQuelTabWnd(QWidget* parent = nullptr);
  CQuelTabBar& Bar() { return *bar_; }

 private:
  CQuelTabBar* bar_ = nullptr;
};

}  // namespace quel
