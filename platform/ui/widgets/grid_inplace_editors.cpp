/*
 * Runs the text boxes that open over a grid cell, from the first key to the end of the edit. The
 * event filter on the text box decides which keys and focus changes end the edit, and they all go
 * through End, which calls the hook a single time. Browse asks the subclass's RunPicker for a new
 * text and blocks the focus rule meanwhile. The key that started the edit sets the flags that
 * later steer the caret and the arrow keys.
 */
#include "platform/ui/widgets/grid_inplace_editors.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <algorithm>

#include "model/dates/plan_dates.h"
#include "platform/ui/widgets/date_box.h"

namespace quel {
namespace {

bool IsLeavingKey(int key) {
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      return true;
    default:
      return false;
  }
}

}  // namespace

// `firstKey` is turned into three flags here. A click gives caret at the end and arrows that stay
// in the text; Backspace or Enter gives caret at the end but arrows that leave; a letter, or 0 for
// an edit started by the program, keeps the text selected and lets arrows leave.
InPlaceBrowseEdit::InPlaceBrowseEdit(QWidget* parent, const QString& text, Qt::Alignment alignment,
                                     int firstKey, bool multiLine)
    : QWidget(parent),
      initialText_(text),
      arrowsLeave_(firstKey != kEditStartedByClick),
      caretToEnd_(firstKey == kEditStartedByClick || firstKey == Qt::Key_Backspace || firstKey == Qt::Key_Return ||
                  firstKey == Qt::Key_Enter),
      spaceStarted_(firstKey == Qt::Key_Space) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (multiLine) {
    lines_ = new QPlainTextEdit(text, this);
    lines_->setFrameShape(QFrame::NoFrame);
    lines_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lines_->setTabChangesFocus(true);
    // The view selects the whole text of one-line editors only.
    if (!caretToEnd_) lines_->selectAll();
    layout->addWidget(lines_);
  } else {
    edit_ = new QLineEdit(text, this);
    edit_->setAlignment(alignment | Qt::AlignVCenter);
    edit_->setFrame(false);
    layout->addWidget(edit_);
    // textEdited reports typing but not setText, so a text put in by a picker or by Escape does
    // not widen the editor.
    connect(edit_, &QLineEdit::textEdited, this, [this] { GrowToText(); });
  }
  browse_ = new QToolButton(this);
  browse_->setText(QStringLiteral("..."));
  // If the button took the focus, the text box would lose it and the edit would end before Browse
  // could run.
  browse_->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(browse_);
  setAutoFillBackground(true);
  // The grid gives the focus to the editor widget; the proxy passes it on to the text box, where
  // the filter watches for it.
  setFocusProxy(Control());
  Control()->installEventFilter(this);
  connect(browse_, &QToolButton::clicked, this, [this] { Browse(); });
}

QWidget* InPlaceBrowseEdit::Control() const {
  return lines_ != nullptr ? static_cast<QWidget*>(lines_) : static_cast<QWidget*>(edit_);
}

void InPlaceBrowseEdit::SetText(const QString& text) {
  if (lines_ != nullptr) lines_->setPlainText(text);
  else edit_->setText(text);
}

void InPlaceBrowseEdit::GrowToText() {
  if (edit_ == nullptr) return;
  // The last term is the room taken by the button. With an editor 100 wide, a text box of 80 and a
  // text of 95 pixels including the blanks, 95 + 20 = 115 is wanted; at x 190 in a parent 300 wide
  // it gets 110.
  const int wanted = QFontMetrics(edit_->font()).horizontalAdvance(edit_->text() + QStringLiteral("  ")) +
                     (width() - edit_->width());
  if (wanted <= width() || parentWidget() == nullptr) return;
  resize(std::max(width(), std::min(wanted, parentWidget()->width() - x())), height());
}

QString InPlaceBrowseEdit::Text() const { return lines_ != nullptr ? lines_->toPlainText() : edit_->text(); }

void InPlaceBrowseEdit::Browse() {
  if (pickerOpen_ || ended_) return;
  // While the flag is set, the focus loss caused by the picker does not end the edit, and a second
  // call does nothing.
  pickerOpen_ = true;
  if (const std::optional<QString> picked = RunPicker()) SetText(*picked);
  pickerOpen_ = false;
  Control()->setFocus();
}

void InPlaceBrowseEdit::End(int lastKey) {
  if (ended_) return;
  // Set before the hook runs, because closing the editor takes its focus away and that would come
  // back here as End(0).
  ended_ = true;
  if (lastKey == Qt::Key_Escape) SetText(initialText_);
  if (endHook_) endHook_(*this, lastKey);
}

bool InPlaceBrowseEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched != Control()) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (spaceStarted_ && key->key() == Qt::Key_Space) {
      // A space that starts the edit selects the text instead of typing.
      spaceStarted_ = false;
      return true;
    }
    // Just the first key press can be the starting space; after it, a space is typed as usual.
    spaceStarted_ = false;
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        // A multi-line editor starts a new line on Ctrl+Enter.
        if (lines_ != nullptr && (key->modifiers() & Qt::ControlModifier)) {
          lines_->insertPlainText(QStringLiteral("\n"));
          return true;
        }
        End(key->key());
        return true;
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
      case Qt::Key_Escape:
        End(key->key());
        return true;
      default:
        // Arrows with Ctrl, or in an edit started by a click, fall through to the text box and
        // move its caret.
        if (IsLeavingKey(key->key()) && arrowsLeave_ && !(key->modifiers() & Qt::ControlModifier)) {
          End(key->key());
          return true;
        }
    }
  } else if (event->type() == QEvent::FocusIn && caretToEnd_) {
    // The grid selected the whole text when it opened the editor.
    caretToEnd_ = false;
    if (lines_ != nullptr) {
      lines_->moveCursor(QTextCursor::End);
    } else {
      edit_->deselect();
      edit_->end(false);
    }
  } else if (event->type() == QEvent::FocusOut && !pickerOpen_) {
    // The event still goes on to the text box afterwards, so it can do its own focus handling.
    End(0);
  }
  return QWidget::eventFilter(watched, event);
}

void InPlaceBrowseEdit::keyPressEvent(QKeyEvent* event) {
  if (IsLeavingKey(event->key())) {
    // Accepting the key stops it from travelling up to the grid, which would move to another cell
    // while the edit is open.
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

CInPlaceEdit::CInPlaceEdit(QWidget* parent, const QString& text, Qt::Alignment alignment, int firstKey,
                           bool multiLine)
    : InPlaceBrowseEdit(parent, text, alignment, firstKey, multiLine) {
  BrowseButton().hide();
}

CInPlaceDateTime::CInPlaceDateTime(QWidget* parent, const QString& text, Qt::Alignment alignment,
                                   int firstKey, const DateEntryPlan& plan, bool dateOnly, bool finish)
    : InPlaceBrowseEdit(parent, text, alignment, firstKey), plan_(plan), dateOnly_(dateOnly), finish_(finish) {}

std::optional<QString> CInPlaceDateTime::RunPicker() {
  if (plan_.dates == nullptr) return std::nullopt;
  // The picker starts from the date the cell had, not from text typed since.
  const std::string initial = InitialText().toStdString();
  int planTime = kNoPlanTime;
  // An empty text or one that cannot be read as a date opens the picker with no date chosen.
  if (!initial.empty() && !plan_.dates->ParseDate(initial, false, finish_, planTime)) planTime = kNoPlanTime;
  const QRect place(mapToGlobal(QPoint(0, 0)), size());
  // QRect's right and bottom are the last pixels inside, hence the + 1: left 100 and width 50 give
  // right 149 and an edge of 150.
  CDatePickerDlg picker(planTime, WindowRect{place.left(), place.top(), place.right() + 1, place.bottom() + 1},
                        plan_, finish_, !dateOnly_, this);
  if (picker.exec() != QDialog::Accepted) return std::nullopt;
  return QString::fromStdString(FormatPlanTime(*plan_.dates, picker.PlanTime(), !dateOnly_, finish_));
}

CInPlaceTaskEdit::CInPlaceTaskEdit(QWidget* parent, const QString& text, Qt::Alignment alignment,
                                   int firstKey, std::string context, TaskPicker picker)
    : InPlaceBrowseEdit(parent, text, alignment, firstKey),
      context_(std::move(context)),
      picker_(std::move(picker)) {}

std::optional<QString> CInPlaceTaskEdit::RunPicker() {
  if (!picker_) return std::nullopt;
  // Unlike the date picker, this one starts from the text as it stands now, typed changes
  // included.
  const std::optional<std::string> picked = picker_(context_, Text().toStdString(), this);
  if (!picked) return std::nullopt;
  return QString::fromStdString(*picked);
}

}  // namespace quel
