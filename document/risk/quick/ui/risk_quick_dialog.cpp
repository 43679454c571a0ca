/*
 * Places both pages in one layout and keeps one of them hidden. Opening and switching take the
 * same path: SwitchMode picks the page and ShowPage adapts the caption, window flags and size to
 * it. Enter is passed to OnOK, which hands it to the page in use.
 */
#include "document/risk/quick/ui/risk_quick_dialog.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

#include "core/resource_strings.h"
#include "document/risk/quick/ui/risk_quick_simple_page.h"
#include "document/string_ids.h"

namespace quel {

CRiskQuickDlg::CRiskQuickDlg(CBrenmoDoc& plan, QuickRiskViewScope view, bool templatedMode, std::string templateName,
                             TemplatedPageFactory templatedPage, QWidget* parent)
    : QDialog(parent), templatedMode_(templatedMode) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The view is copied here rather than moved, because the factory below still needs it.
  durationPage_ = new CRiskQuickDlgSimple(plan, view, *this);
  layout->addWidget(durationPage_);
  if (templatedPage) templatedPage_ = templatedPage(*this, plan, view, templateName);
  if (templatedPage_ != nullptr) layout->addWidget(templatedPage_);
  // Inverted before the one switch, so the frame ends on the page asked for.
  templatedMode_ = !templatedMode_;
  SwitchMode();
}

CRiskQuickDlg::~CRiskQuickDlg() = default;

void CRiskQuickDlg::SwitchMode() {
  // Without a templated page this branch is taken whatever the mode was. A frame asked to open
  // templated then arrives with false, stays on the duration page and reports false.
  if (templatedMode_ || templatedPage_ == nullptr) {
    templatedMode_ = false;
    ShowPage(durationPage_, templatedPage_, kStrDurationQuickRiskCaption, false);
    return;
  }
  templatedMode_ = true;
  ShowPage(templatedPage_, durationPage_, kStrTemplatedQuickRiskCaption, true);
}

void CRiskQuickDlg::ShowPage(CRiskQuickPage* shown, CRiskQuickPage* hidden, unsigned int caption, bool resizable) {
  // Read before the flags change, since setWindowFlag hides the window and the old state would be
  // lost.
  const bool visible = isVisible();
  const QPoint corner = pos();
  if (hidden != nullptr) hidden->hide();
  shown->show();
  setWindowTitle(QString::fromStdString(LoadResString(caption)));
  setWindowFlag(Qt::WindowMaximizeButtonHint, resizable);
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, !resizable);
  setSizeGripEnabled(resizable);
  // The larger of the two hints in each direction: 400x200 and 300x250 give 400x250.
  const QSize size = shown->sizeHint().expandedTo(shown->minimumSizeHint());
  if (resizable) {
    setMinimumSize(shown->minimumSizeHint());
    // setFixedSize on the other page also set the maximum size, which would keep this one from
    // growing unless it is lifted here.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(size);
  } else {
    setFixedSize(size);
  }
  // Changing the flags hides the window: shown again where it was.
  if (visible) {
    move(corner);
    show();
  }
}

void CRiskQuickDlg::OnOK() {
  if (templatedMode_ && templatedPage_ != nullptr)
    templatedPage_->OnOK();
  else
    durationPage_->OnOK();
}

void CRiskQuickDlg::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // A focused button takes Enter itself, as a click.
  if (enter && event->modifiers() == Qt::NoModifier && qobject_cast<QPushButton*>(focusWidget()) == nullptr) {
    OnOK();
    return;
  }
  // Other keys keep their usual meaning in a dialog, such as Escape for cancel.
  QDialog::keyPressEvent(event);
}

}  // namespace quel
