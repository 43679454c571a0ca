/*
 * Paints tabs in one shared background colour with the current title in bold, and fits that bar
 * into a tab widget. TabFont picks the bold face when painting, while tabSizeHint has already
 * reserved the room for it, so a change to one font rule needs the same change in the other.
 */
#include "platform/ui/widgets/tab_window.h"

#include <QFontMetrics>
#include <QStyleOptionTab>
#include <QStylePainter>

#include "platform/ui/qt_colour.h"

namespace quel {

CQuelTabBar::CQuelTabBar(QWidget* parent) : QTabBar(parent) {
  setTabsClosable(false);
  setMovable(false);
  setDrawBase(true);
}

QColor CQuelTabBar::TabColour() const { return ToQColor(kTabColour); }

QFont CQuelTabBar::TabFont(int index) const {
  QFont title = font();
  title.setBold(index == currentIndex());
  return title;
}

// Widens the base hint by what bold adds to the title: 40 pixels that grow to 44 in bold add 4.
QSize CQuelTabBar::tabSizeHint(int index) const {
  QSize hint = QTabBar::tabSizeHint(index);
  QFont bold = font();
  bold.setBold(true);
  const QString text = tabText(index);
  const int extra = QFontMetrics(bold).horizontalAdvance(text) - QFontMetrics(font()).horizontalAdvance(text);
  if (extra > 0) hint.setWidth(hint.width() + extra);
  return hint;
}

void CQuelTabBar::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  const QColor colour = TabColour();
  // The current tab last, so that it overlaps its neighbours.
  const int current = currentIndex();
  for (int pass = 0; pass < 2; ++pass) {
    for (int index = 0; index < count(); ++index) {
      if ((index == current) != (pass == 1)) continue;
      QStyleOptionTab tab;
      initStyleOption(&tab, index);
      for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base}) {
        tab.palette.setColor(role, colour);
      }
      painter.drawControl(QStyle::CE_TabBarTabShape, tab);
      painter.setFont(TabFont(index));
      // initStyleOption may have shortened the text to fit, so the full title is put back.
      tab.text = tabText(index);
      painter.drawControl(QStyle::CE_TabBarTabLabel, tab);
    }
  }
}

CQuelTabWnd::CQuelTabWnd(QWidget* parent) : QTabWidget(parent), bar_(new CQuelTabBar(this)) {
  // Qt needs a custom bar set before the first page is added, hence here.
  setTabBar(bar_);
  setTabPosition(QTabWidget::North);
  setTabsClosable(false);
  setMovable(false);
  setDocumentMode(false);
}

}  // namespace quel
