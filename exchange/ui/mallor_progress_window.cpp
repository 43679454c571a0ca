/*
 * Shows a running import's log in a modeless window that redraws itself whenever the log reports a
 * change. The log is shared with the import and may outlive the window, so the window takes its
 * callback out of the log before it goes. Events are pumped after each redraw, which is how a
 * click on Cancel gets through while the import keeps the thread busy. The same window, stripped
 * of its bar, also serves to list update warnings.
 */
#include "exchange/ui/mallor_progress_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "core/resource_strings.h"
#include "exchange/olderplanner/mallor_progress_log.h"
#include "exchange/string_ids.h"

namespace quel {
namespace {

constexpr int kMallorDetailsHeight = 220;
constexpr int kMallorProgressWidth = 560;

QString MallorProgressText(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CMallorImport::CMallorImport(std::shared_ptr<MallorProgressLog> log, QWidget* parent)
    : QDialog(parent), log_(std::move(log)) {
  setWindowTitle(QStringLiteral("Reading Mallor files"));
  setModal(false);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  status_ = new QLabel(QStringLiteral("Update started..."), this);
  bar_ = new QProgressBar(this);
  bar_->setTextVisible(false);
  details_ = new QPlainTextEdit(this);
  details_->setReadOnly(true);
  details_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  details_->setFixedHeight(kMallorDetailsHeight);
  left->addWidget(status_);
  left->addWidget(bar_);
  left->addWidget(details_);
  left->addStretch(1);
  auto* buttons = new QVBoxLayout;
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  toggle_ = new QPushButton(MallorProgressText(LoadResString(kStrMallorShowDetails)), this);
  buttons->addWidget(cancel_);
  buttons->addWidget(toggle_);
  buttons->addStretch(1);
  layout->addLayout(left, 1);
  layout->addLayout(buttons);
  connect(cancel_, &QPushButton::clicked, this, &CMallorImport::reject);
  connect(toggle_, &QPushButton::clicked, this, &CMallorImport::OnShowDetails);

  // The details box is still part of the layout here, so the size hint includes it and fullHeight_
  // records the expanded height. Hiding the box before measuring would lose that height.
  layout->activate();
  resize(std::max(kMallorProgressWidth, sizeHint().width()), sizeHint().height());
  fullHeight_ = height();
  details_->hide();
  CollapsedHeight();

  ShowLog();
  log_->SetOnChange([this] {
    ShowLog();
    // Cancel may be handled inside this call, so it comes last and nothing of the window is used
    // after it.
    QApplication::processEvents();
  });
}

CMallorImport::~CMallorImport() {
  // Covers a window destroyed without passing through reject(), for instance by its parent: the
  // callback holds a bare pointer to the window.
  log_->SetOnChange({});
  log_->SetClosed();
}

// Takes the box and one layout gap off the full height: with 320 in full and a spacing of 6, 320 -
// 220 - 6 leaves 94. The layout is activated first so that the minimum size no longer counts the
// hidden box and cannot hold the window open.
void CMallorImport::CollapsedHeight() {
  layout()->activate();
  resize(width(), fullHeight_ - kMallorDetailsHeight - layout()->spacing());
}

void CMallorImport::OnShowDetails() {
  if (details_->isVisible()) {
    details_->hide();
    toggle_->setText(MallorProgressText(LoadResString(kStrMallorShowDetails)));
    CollapsedHeight();
    return;
  }
  details_->show();
  toggle_->setText(MallorProgressText(LoadResString(kStrMallorHideDetails)));
  layout()->activate();
  resize(width(), fullHeight_);
}

void CMallorImport::reject() {
  log_->SetOnChange({});
  log_->Cancel();
  QDialog::reject();
  // Deletion is deferred because reject() can run from the processEvents() call in the log's
  // callback, with window code still on the stack.
  deleteLater();
}

void CMallorImport::ShowLog() {
  // Until the first report the window's own line stands.
  if (!log_->Details().empty()) status_->setText(MallorProgressText(log_->StatusLine()));
  // A position outside the bar's range leaves the bar where it was: with Qt's default range of 0
  // to 100, 40 moves it and 101 does not.
  if (bar_->minimum() <= log_->Position() && log_->Position() <= bar_->maximum()) bar_->setValue(log_->Position());
  QString details = MallorProgressText(log_->Details());
  // toPlainText() gives back bare newlines, so the log text is brought to that form before the two
  // are compared; "a\r\nb\r\n" becomes "a\nb". Otherwise the text would be set anew on each call.
  details.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (details.endsWith(QLatin1Char('\n'))) details.chop(1);
  if (details_->toPlainText() != details) details_->setPlainText(details);
  // The last line in sight.
  details_->moveCursor(QTextCursor::End);
  details_->verticalScrollBar()->setValue(details_->verticalScrollBar()->maximum());
}

// After the return the window holds the only reference to this log, and it deletes itself on
// closing, so callers must not keep the pointer beyond that.
CMallorImport* ShowMallorUpdateWarnings(const std::string& warnings, QWidget* parent) {
  auto log = std::make_shared<MallorProgressLog>();
  auto* window = new CMallorImport(log, parent);
  window->setWindowTitle(MallorProgressText(LoadResString(kStrMallorUpdateWarningsTitle)));
  window->Bar().hide();
  window->CancelButton().setText(MallorProgressText(LoadResString(kStrCloseButton)));
  const std::string intro = LoadResString(kStrMallorUpdateWarningsIntro);
  log->SetDetails(intro + warnings);
  // The heading stands in the status line too: no report comes after it.
  window->StatusLine().setText(MallorProgressText(intro).trimmed());
  window->show();
  return window;
}

}  // namespace quel
