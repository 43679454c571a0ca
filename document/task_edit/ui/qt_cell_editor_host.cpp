/*
 * Puts one Qt editor widget at a time over a cell and carries events between it and the current
 * CTopEdit. The Create methods build a widget and hand it to Place, which removes the previous
 * one, installs the event filter and shows the new one. Keys then pass through eventFilter and
 * KeyPressed, where CTopEdit can refuse them before the widget acts. User changes are reported
 * through OnEditorTextChanged, while changes made by the host itself are kept silent or reported
 * explicitly. CTopEdit is fetched through current_ for each event, because an edit can end between
 * two events.
 */
#include "document/task_edit/ui/qt_cell_editor_host.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextCursor>
#include <QToolButton>

#include <algorithm>

#include "document/task_edit/top_edit.h"
#include "model/dates/plan_dates.h"
#include "platform/ui/widgets/date_box.h"

namespace quel {

namespace {

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

// Ctrl is tested first, so Ctrl+Shift+Insert is decided by the Ctrl line, and Ctrl+Delete is not a
// clipboard key although Shift+Delete is.
bool IsClipboardKey(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  const int key = event.key();
  if (modifiers & Qt::ControlModifier) return key == Qt::Key_C || key == Qt::Key_V || key == Qt::Key_X || key == Qt::Key_Insert;
  if (modifiers & Qt::ShiftModifier) return key == Qt::Key_Delete || key == Qt::Key_Insert;
  return false;
}

}  // namespace

// Tab and Backtab share one code, as do Return and the keypad's Enter, so a caller that needs to
// tell them apart must look at the modifiers or the Qt key. Keys without a code give 0, which is
// still passed on to CTopEdit.
int CellKeyOf(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return cell_keys::kTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return cell_keys::kReturn;
    case Qt::Key_Escape:
      return cell_keys::kEscape;
    case Qt::Key_Backspace:
      return cell_keys::kBackspace;
    case Qt::Key_Left:
      return cell_keys::kLeft;
    case Qt::Key_Up:
      return cell_keys::kUp;
    case Qt::Key_Right:
      return cell_keys::kRight;
    case Qt::Key_Down:
      return cell_keys::kDown;
    case Qt::Key_Insert:
      return cell_keys::kInsert;
    case Qt::Key_Delete:
      return cell_keys::kDelete;
    case Qt::Key_F2:
      return cell_keys::kF2;
    default:
      break;
  }
  // Qt numbers letters and digits contiguously, so the offset from the first one carries over:
  // Key_C is 2 past Key_A and gives 'A' + 2 = 'C'.
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
  return 0;
}

QtCellEditorHost::QtCellEditorHost(QWidget& parent, std::function<CTopEdit*()> current)
    : parent_(parent), current_(std::move(current)) {}

// The editor is a child of parent_, not of the host, so it has to be removed here. The parent must
// still exist at this point if an editor is open, since its destruction would take the editor
// along and leave editor_ dangling.
QtCellEditorHost::~QtCellEditorHost() { DestroyEditor(); }

// The old editor goes first, which keeps editor_ the only widget being filtered. Right and bottom
// are exclusive edges, and an empty cell still gets a widget of one pixel by one.
void QtCellEditorHost::Place(QWidget* editor, const CellRect& rect) {
  DestroyEditor();
  editor_ = editor;
  editor->setObjectName(QStringLiteral("3000"));
  editor->setGeometry(rect.left, rect.top, std::max(rect.right - rect.left, 1), std::max(rect.bottom - rect.top, 1));
  editor->installEventFilter(this);
  editor->show();
}

void QtCellEditorHost::CreateTextEditor(const CellRect& rect, bool multiLine) {
  multiLine_ = multiLine;
  if (multiLine) {
    auto* edit = new QPlainTextEdit(&parent_);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    edit->setTabChangesFocus(false);
    // A plain-text edit emits textChanged for changes made by code too, unlike the line edit's
    // textEdited below. The focus test drops those made before the editor has the focus; the
    // methods that change the text later block the signal.
    connect(edit, &QPlainTextEdit::textChanged, this, [this, edit] {
      if (edit->hasFocus())
        if (CTopEdit* top = current_()) top->OnEditorTextChanged();
    });
    Place(edit, rect);
    return;
  }
  auto* edit = new QLineEdit(&parent_);
  connect(edit, &QLineEdit::textEdited, this, [this] {
    if (CTopEdit* top = current_()) top->OnEditorTextChanged();
  });
  Place(edit, rect);
}

// Builds on the single-line text editor, so typing and keys behave as for text, and adds the
// browse button inside the line. finishSense is kept for BrowseDate, which parses and formats with
// it.
void QtCellEditorHost::CreateDateEditor(const CellRect& rect, bool finishSense) {
  CreateTextEditor(rect, false);
  finishSense_ = finishSense;
  auto* line = qobject_cast<QLineEdit*>(editor_);
  if (line == nullptr) return;
  auto* browse = new QToolButton(line);
  browse->setObjectName(QStringLiteral("browse"));
  browse->setText(QStringLiteral("..."));
  // Without this a click on the button would take the focus from the line while the edit is still
  // going on.
  browse->setFocusPolicy(Qt::NoFocus);
  browse->setCursor(Qt::ArrowCursor);
  const int height = line->height();
  const int width = std::min(height, line->width() / 2);
  browse->setGeometry(line->width() - width, 0, width, height);
  line->setTextMargins(0, 0, width, 0);
  browse->show();
  connect(browse, &QToolButton::clicked, this, [this] { BrowseDate(); });
}

// Runs the picker modally, so other events, including the end of this edit, can happen before exec
// returns. pickerShown_ stops a second picker from opening meanwhile. A missing date plan, or one
// without dates, means nothing is shown.
void QtCellEditorHost::BrowseDate() {
  auto* line = qobject_cast<QLineEdit*>(editor_);
  if (line == nullptr || pickerShown_) return;
  const DateEntryPlan plan = datePlan_ ? datePlan_() : DateEntryPlan{};
  if (plan.dates == nullptr) return;
  pickerShown_ = true;
  int planTime = kNoPlanTime;
  const std::string text = line->text().toStdString();
  // Empty or unreadable text opens the picker without a date. The reset is needed because a failed
  // parse may have written to planTime.
  if (text.empty() || !plan.dates->ParseDate(text, false, finishSense_, planTime)) planTime = kNoPlanTime;
  if (CTopEdit* top = current_()) top->SetPickerOpen(true);
  const QRect place(line->mapToGlobal(QPoint(0, 0)), line->size());
  // QRect's right and bottom are inclusive, hence the added one: a line at left 10 and 80 wide has
  // right() 89, and the picker gets 90.
  CDatePickerDlg picker(planTime, WindowRect{place.left(), place.top(), place.right() + 1, place.bottom() + 1}, plan,
                        finishSense_, true, &parent_);
  const bool chosen = picker.exec() == QDialog::Accepted;
  // The edit may have ended while the picker was shown.
  CTopEdit* top = current_();
  if (top != nullptr) top->SetPickerOpen(false);
  pickerShown_ = false;
  // The line may already be deleted here, so it is only compared with editor_ and not used until
  // the two match.
  if (line != editor_) return;
  if (chosen && picker.PlanTime() != kNoPlanTime) {
    // Choosing fills the text only: the planner still ends the edit with a key.
    line->setText(ToQt(plan.dates->FormatDate(picker.PlanTime(), finishSense_)));
    // setText does not emit textEdited, so the change has to be reported by hand.
    if (top != nullptr) top->OnEditorTextChanged();
  }
  line->setFocus(Qt::OtherFocusReason);
}

// Both the width and the height offered to DropButtonRect are the style's scroll bar extent. An
// empty rectangle from it, as for a cell with no room, draws nothing and is returned as an empty
// QRect.
QRect QtCellEditorHost::DrawDropButton(QPainter& painter, const QWidget& window, const CellRect& cell, bool hidden) {
  const QStyle& style = *window.style();
  const CellRect place = CTopEdit::DropButtonRect(cell, style.pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window),
                                                  style.pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window), hidden);
  const QRect button(place.left, place.top, place.right - place.left, place.bottom - place.top);
  if (button.isEmpty()) return {};
  QStyleOptionButton option;
  option.initFrom(&window);
  option.rect = button;
  option.state |= QStyle::State_Raised;
  style.drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, &window);
  style.drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, &window);
  return button;
}

void QtCellEditorHost::CreateListEditor(const CellRect& rect, const std::vector<std::string>& items, int itemHeight,
                                        int dropWidth) {
  multiLine_ = false;
  auto* list = new QComboBox(&parent_);
  for (const std::string& item : items) list->addItem(ToQt(item));
  // Adding the first item to an empty combo box selects it. The selection is cleared before the
  // signal is connected, so that filling the list does not count as a change by the user.
  list->setCurrentIndex(-1);
  list->view()->setMinimumWidth(dropWidth);
  if (itemHeight > 0) list->setMinimumHeight(std::min(itemHeight, rect.bottom - rect.top));
  connect(list, &QComboBox::currentIndexChanged, this, [this] {
    if (CTopEdit* top = current_()) top->OnEditorTextChanged();
  });
  Place(list, rect);
  // Set only after Place, because Place calls DestroyEditor, which clears list_.
  list_ = list;
}

// May be reached from inside the editor's own key event, through CTopEdit, so the widget is
// deleted later rather than at once. The filter is removed before hiding, so that events caused by
// hiding do not come back to CTopEdit. Calling it with no editor does nothing.
void QtCellEditorHost::DestroyEditor() {
  if (editor_ == nullptr) return;
  editor_->removeEventFilter(this);
  editor_->hide();
  editor_->deleteLater();
  editor_ = nullptr;
  list_ = nullptr;
}

// Measures in the open editor's font, or in the view's font before there is an editor.
int QtCellEditorHost::TextWidth(const std::string& text) const {
  return QFontMetrics(editor_ != nullptr ? editor_->font() : parent_.font()).horizontalAdvance(ToQt(text));
}

// A list ignores the text and takes the index, where -1 selects nothing; the text editors ignore
// the index and put the caret at the end. None of the three reports the change: the list and the
// plain-text edit are blocked, and setText on a line does not emit textEdited.
void QtCellEditorHost::ShowText(const std::string& text, int select) {
  if (list_ != nullptr) {
    const QSignalBlocker quiet(list_);
    list_->setCurrentIndex(select);
    return;
  }
  if (auto* line = qobject_cast<QLineEdit*>(editor_)) {
    line->setText(ToQt(text));
    line->end(false);
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(editor_)) {
    const QSignalBlocker quiet(plain);
    plain->setPlainText(ToQt(text));
    plain->moveCursor(QTextCursor::End);
    plain->ensureCursorVisible();
  }
}

std::string QtCellEditorHost::EditorText() const {
  if (list_ != nullptr) return list_->currentText().toStdString();
  if (auto* line = qobject_cast<QLineEdit*>(editor_)) return line->text().toStdString();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(editor_)) return plain->toPlainText().toStdString();
  return {};
}

// Replaces the text without reporting it and keeps the caret where it was, limited to the new
// length: a caret at 12 in a text cut to 8 characters ends at 8. The position is read before the
// text is set, since setting it moves the caret. A list is left alone.
void QtCellEditorHost::CutText(const std::string& text) {
  if (auto* line = qobject_cast<QLineEdit*>(editor_)) {
    const int caret = line->cursorPosition();
    line->setText(ToQt(text));
    line->setCursorPosition(std::min(caret, static_cast<int>(line->text().size())));
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(editor_)) {
    const QSignalBlocker quiet(plain);
    const int caret = plain->textCursor().position();
    plain->setPlainText(ToQt(text));
    QTextCursor cursor = plain->textCursor();
    cursor.setPosition(std::min(caret, static_cast<int>(plain->toPlainText().size())));
    plain->setTextCursor(cursor);
  }
}

void QtCellEditorHost::FocusEditor() {
  if (editor_ != nullptr) editor_->setFocus(Qt::OtherFocusReason);
}

void QtCellEditorHost::ShowDropDown() {
  if (list_ != nullptr) list_->showPopup();
}

void QtCellEditorHost::DisableEditor() {
  if (editor_ != nullptr) editor_->setEnabled(false);
}

void QtCellEditorHost::Clipboard(ClipboardAction action) {
  if (auto* line = qobject_cast<QLineEdit*>(editor_)) {
    if (action == ClipboardAction::Copy) line->copy();
    if (action == ClipboardAction::Cut) line->cut();
    if (action == ClipboardAction::Paste) line->paste();
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(editor_)) {
    const QSignalBlocker quiet(plain);
    if (action == ClipboardAction::Copy) plain->copy();
    if (action == ClipboardAction::Cut) plain->cut();
    if (action == ClipboardAction::Paste) plain->paste();
  }
}

// Only the plain-text editor can hold a break; for a line or a list the call does nothing.
void QtCellEditorHost::InsertLineBreak() {
  if (auto* plain = qobject_cast<QPlainTextEdit*>(editor_)) {
    const QSignalBlocker quiet(plain);
    plain->insertPlainText(QStringLiteral("\n"));
  }
}

// Returns true to keep the key from the widget and false to let the widget handle it. CTopEdit
// hears of the key first in either case. OnEditorChar answers the other way round, true meaning
// that the character may go in, hence the negations below.
bool QtCellEditorHost::KeyPressed(QKeyEvent& event) {
  CTopEdit* top = current_();
  if (top == nullptr) return false;
  const int key = CellKeyOf(event.key());
  top->OnEditorKeyDown(key);
  const bool alt = (event.modifiers() & Qt::AltModifier) != 0;
  if (key == cell_keys::kReturn && alt) {
    top->OnEditorAltEnter();
    return true;
  }
  // Clipboard keys act on release; the list keeps Left and Right from
  // changing its selection.
  if (IsClipboardKey(event)) return true;
  // Other keys, such as Up, Down and letters, stay with the combo box, which uses them to choose
  // an item.
  if (list_ != nullptr) return key == cell_keys::kLeft || key == cell_keys::kRight || key == cell_keys::kTab ||
                               key == cell_keys::kReturn || key == cell_keys::kEscape;
  switch (key) {
    case cell_keys::kTab:
    case cell_keys::kEscape:
      return true;
    case cell_keys::kReturn:
      return !top->OnEditorChar(U'\r');
    case cell_keys::kBackspace:
      return !top->OnEditorChar(static_cast<char32_t>(cell_keys::kBackspace));
    default:
      break;
  }
  const QString text = event.text();
  // Keys that produce no printable text, such as arrows or Home, go straight to the widget for
  // moving the caret.
  if (text.isEmpty() || !text.at(0).isPrint()) return false;
  // One key event can carry several characters; the first one refused withholds the whole event.
  for (const char32_t character : text.toUcs4())
    if (!top->OnEditorChar(character)) return true;
  return false;
}

bool QtCellEditorHost::eventFilter(QObject* watched, QEvent* event) {
  if (watched != editor_) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // Keys of the cell come here before the window's shortcuts.
      event->accept();
      return false;
    case QEvent::KeyPress:
      return KeyPressed(*static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease: {
      auto& key = *static_cast<QKeyEvent*>(event);
      // A held key sends a release with each repeat; only the final, real release may decide the
      // edit.
      if (key.isAutoRepeat()) return false;
      if (CTopEdit* top = current_()) {
        // The modifiers are those at the release, so a shortcut such as Ctrl+C is recognised only
        // while Ctrl is still down.
        const Qt::KeyboardModifiers held = key.modifiers();
        top->OnEditorKeyUp(CellKeyOf(key.key()), {(held & Qt::ControlModifier) != 0, (held & Qt::ShiftModifier) != 0,
                                                  (held & Qt::AltModifier) != 0});
      }
      return true;
    }
    case QEvent::FocusIn:
      if (CTopEdit* top = current_()) top->OnEditorFocusIn();
      return false;
    default:
      return false;
  }
}

}  // namespace quel
