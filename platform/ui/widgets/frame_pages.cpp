/*
 * Turns groups of controls into the pages of a stacked widget. Controls are matched to a page
 * frame by geometry alone, so the dialog must be laid out before the call. Each match is given a
 * new parent, and the emptied page frames are hidden.
 */
#include "platform/ui/widgets/frame_pages.h"

#include <QDialogButtonBox>
#include <QStackedWidget>
#include <algorithm>

namespace quel {
namespace {

bool IsFixedControl(const QWidget& control, const QWidget& displayFrame, const std::vector<QWidget*>& pageFrames) {
  return &control == &displayFrame || qobject_cast<const QDialogButtonBox*>(&control) != nullptr ||
         std::find(pageFrames.begin(), pageFrames.end(), &control) != pageFrames.end();
}

}  // namespace

QStackedWidget* CreateFramePages(QWidget& displayFrame, const std::vector<QWidget*>& pageFrames) {
  QWidget* dialog = displayFrame.parentWidget();
  // The list is taken before the stack exists, so the stack is not in it. Only direct children are
  // listed, since nested controls travel with their parent.
  const QList<QWidget*> controls =
      dialog != nullptr ? dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly) : QList<QWidget*>{};
  auto* stack = new QStackedWidget(dialog);
  stack->setGeometry(displayFrame.geometry());
  for (QWidget* frame : pageFrames) {
    auto* page = new QWidget(stack);
    for (QWidget* control : controls) {
      // A control already moved to an earlier page has another parent by now, so where frames
      // overlap the first one keeps it.
      if (control->parentWidget() != dialog || IsFixedControl(*control, displayFrame, pageFrames) ||
          !frame->geometry().contains(control->geometry())) {
        continue;
      }
      // Changing the parent hides a widget, so its own state is noted first and put back
      // afterwards.
      const bool hidden = control->isHidden();
      control->setParent(page);
      control->move(control->pos() - frame->pos());
      control->setHidden(hidden);
    }
    frame->hide();
    stack->addWidget(page);
  }
  stack->raise();
  stack->show();
  return stack;
}

void FitDialogToFrameControl(QWidget& dialog, const QWidget& sizeFrame) { dialog.resize(sizeFrame.size()); }

}  // namespace quel
