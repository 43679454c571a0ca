// The grid view's input: Qt's mouse, leave and key events turned into the
// engine's, the editors' keys, double-clicks and pointer moves passed on, the
// sizer cursors, the split bar dragged by its ghost, and the engine's timer.
#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>

#include "companions/quelgrid/model/grid_host.h"
#include "companions/quelgrid/ui/quel_grid_widget.h"

namespace quel {

namespace {

// For the one button that caused an event; a button without a code gives 0.
std::int16_t ButtonCode(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

// For the buttons held during an event, as a sum: left and right together give 3.
std::int16_t ButtonsCode(Qt::MouseButtons buttons) {
  std::int16_t code = 0;
  if (buttons & Qt::LeftButton) code |= 1;
  if (buttons & Qt::RightButton) code |= 2;
  if (buttons & Qt::MiddleButton) code |= 4;
  return code;
}

// The keys add up too: Shift with Alt gives 5.
std::int16_t ShiftCode(Qt::KeyboardModifiers modifiers) {
  std::int16_t code = 0;
  if (modifiers & Qt::ShiftModifier) code |= 1;
  if (modifiers & Qt::ControlModifier) code |= 2;
  if (modifiers & Qt::AltModifier) code |= 4;
  return code;
}

// The key's code as the grid's hosts know it (the keyboard's virtual codes).
std::int16_t KeyCode(int key) {
  // Letters, digits and function keys are unbroken runs in Qt, so the distance from the first one
  // is enough: F5 is 112 + 4 = 116. Qt's key for a letter is the same with and without Shift, so
  // the code is that of the capital.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<std::int16_t>('A' + (key - Qt::Key_A));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<std::int16_t>('0' + (key - Qt::Key_0));
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return static_cast<std::int16_t>(112 + (key - Qt::Key_F1));
  switch (key) {
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Space: return 32;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own. Both give 9, and the shift code tells them apart.
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    // The callers make no key-down or key-up call for 0. Such a key can still type: a comma has no
    // code here but reaches the engine through KeyAscii.
    default: return 0;
  }
}

// The character a key types, when it is one 16-bit unit; none otherwise.
std::int16_t KeyAscii(const QKeyEvent& event) {
  const QString text = event.text();
  // Arrows and the like have no text, and a character outside the 16-bit range takes two units;
  // both give 0.
  if (text.size() != 1) return 0;
  return static_cast<std::int16_t>(text.at(0).unicode());
}

}  // namespace

// Must run after MakeEditors and after the split bar is made, since it uses frame_, the editors
// and splitBar_ without testing them.
void QuelGridWidget::MakeInput() {
  // Without tracking, Qt sends moves only while a button is held, and the engine would not see the
  // pointer hovering.
  setMouseTracking(true);
  setAcceptDrops(true);
  timer_ = new QTimer(this);
  // Fires once for each start, so every further tick needs the timer started again.
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, [this] { grid_.TimerTick(); });
  // The split bar's ghost: a thin dark line that follows the drag.
  auto* ghost = new QFrame(this);
  ghost->setAutoFillBackground(true);
  QPalette dark = ghost->palette();
  dark.setColor(QPalette::Window, palette().color(QPalette::WindowText));
  ghost->setPalette(dark);
  ghost->hide();
  splitGhost_ = ghost;
  splitBar_->installEventFilter(this);
  frame_->installEventFilter(this);
  frame_->setMouseTracking(true);
  // A multi-line box gets its keys itself, but mouse and drop events arrive at its viewport, so
  // both are watched. The combo and its line box are two widgets for the same reason.
  for (QWidget* editor : {static_cast<QWidget*>(line_), static_cast<QWidget*>(multi_),
                          static_cast<QWidget*>(multiRight_), static_cast<QWidget*>(combo_),
                          static_cast<QWidget*>(combo_->lineEdit()), multi_->viewport(), multiRight_->viewport()}) {
    editor->installEventFilter(this);
    editor->setMouseTracking(true);
  }
}

void QuelGridWidget::ShowSizer(GridSizer sizer) {
  switch (sizer) {
    case GridSizer::Column: setCursor(Qt::SizeHorCursor); break;
    case GridSizer::Row: setCursor(Qt::SizeVerCursor); break;
    case GridSizer::None: unsetCursor(); break;
  }
}

// Takes the border off: with 2 pixels, widget point (10, 10) is client point (8, 8). A point on
// the left or top border comes out negative.
QPoint QuelGridWidget::ClientPoint(const QPoint& widgetPoint) const {
  const int f = FrameWidth();
  return widgetPoint - QPoint(f, f);
}

// Shared by the grid's own moves and those over the editors. Remembering the place here is what
// lets mousePressEvent tell whether the engine already knows it.
void QuelGridWidget::FeedMove(const QMouseEvent& event, const QPoint& client) {
  lastMove_ = client;
  grid_.MouseMove(ButtonsCode(event.buttons()), ShiftCode(event.modifiers()), client.x(), client.y());
}

void QuelGridWidget::mouseMoveEvent(QMouseEvent* event) {
  FeedMove(*event, ClientPoint(event->position().toPoint()));
  event->accept();
}

void QuelGridWidget::mousePressEvent(QMouseEvent* event) {
  const QPoint client = ClientPoint(event->position().toPoint());
  // The pointer got here by moves the grid saw; a press at a new place is preceded by one.
  if (client != lastMove_) {
    lastMove_ = client;
    // Sent with no buttons, since the pointer arrived before the press; the event's own button
    // state would already include the pressed one.
    grid_.MouseMove(0, ShiftCode(event->modifiers()), client.x(), client.y());
  }
  pressedHere_ = true;
  afterDoubleClick_ = false;
  grid_.MouseDown(ButtonCode(event->button()), ShiftCode(event->modifiers()), client.x(), client.y());
  event->accept();
}

void QuelGridWidget::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint client = ClientPoint(event->position().toPoint());
  grid_.MouseUp(ButtonCode(event->button()), ShiftCode(event->modifiers()), client.x(), client.y());
  // A click is a press and a release over the grid; a double-click's last release is none.
  const bool click = pressedHere_ && !afterDoubleClick_ && rect().contains(event->position().toPoint());
  pressedHere_ = false;
  afterDoubleClick_ = false;
  if (click) grid_.Click();
  event->accept();
}

// Qt sends this in place of the second press, so mousePressEvent does not run for it. A
// double-click thus gives MouseDown, MouseUp, Click, DblClick and MouseUp; afterDoubleClick_ holds
// back a second Click.
void QuelGridWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  afterDoubleClick_ = true;
  pressedHere_ = true;
  grid_.DblClick(ButtonCode(event->button()));
  event->accept();
}

void QuelGridWidget::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  // Forgets the last place, so a press after the pointer comes back is again preceded by a move,
  // even at the same spot.
  lastMove_ = QPoint(-1, -1);
  grid_.MouseLeft();
}

void QuelGridWidget::keyPressEvent(QKeyEvent* event) {
  std::int16_t code = KeyCode(event->key());
  const std::int16_t shift = ShiftCode(event->modifiers());
  if (code != 0) grid_.KeyDown(code, shift);
  // The character comes from the event's text and not from the code, so keys without a code are
  // typed too.
  std::int16_t ascii = KeyAscii(*event);
  if (ascii != 0) grid_.KeyPress(ascii);
  event->accept();
}

void QuelGridWidget::keyReleaseEvent(QKeyEvent* event) {
  std::int16_t code = KeyCode(event->key());
  // A held key makes Qt send a release for each repeat. Only the real one counts, so many KeyDown
  // calls can be followed by a single KeyUp.
  if (code != 0 && !event->isAutoRepeat()) grid_.KeyUp(code, ShiftCode(event->modifiers()));
  event->accept();
}

// Maps the inner widgets to their editor as well: a viewport to its text box, the line box to the
// combo. The frame has no kind, which is why eventFilter tests for it separately.
std::optional<GridEditorKind> QuelGridWidget::EditorKindOf(QObject* watched) const {
  if (watched == line_) return GridEditorKind::SingleLine;
  if (watched == multi_ || watched == multi_->viewport()) return GridEditorKind::MultiLine;
  if (watched == multiRight_ || watched == multiRight_->viewport()) return GridEditorKind::MultiLineRight;
  if (watched == combo_ || watched == combo_->lineEdit()) return GridEditorKind::Combo;
  return std::nullopt;
}

// True means the event is used up and the editor never sees it; false lets the editor handle it as
// usual.
bool QuelGridWidget::EditorEvent(GridEditorKind kind, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      // The grid decides on the caret as it stands before the key.
      ReportSelection(kind);
      std::int16_t code = KeyCode(key->key());
      if (code != 0) {
        grid_.EditorKeyDown(kind, code, ShiftCode(key->modifiers()));
        // The engine can set the code to 0 to stop the key, and then no character follows either.
        // The same goes for the character below: 0 keeps it out of the box.
        if (code == 0) return true;
      }
      std::int16_t ascii = KeyAscii(*key);
      if (ascii != 0) {
        grid_.EditorKeyPress(kind, ascii);
        if (ascii == 0) return true;
      }
      return false;
    }
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      std::int16_t code = KeyCode(key->key());
      if (code == 0 || key->isAutoRepeat()) return false;
      grid_.EditorKeyUp(kind, code, ShiftCode(key->modifiers()));
      return code == 0;
    }
    case QEvent::MouseButtonDblClick:
      // Returns false even after telling the engine, so the box still does its own double-click
      // selection.
      if (kind != GridEditorKind::Combo) grid_.EditorDblClick();
      return false;
    default: return false;
  }
}

namespace {

// Effects add up: 3 allows copy and move, 0 gives an empty set, which RunDrag takes as nothing to
// do.
Qt::DropActions Actions(std::int32_t effects) {
  Qt::DropActions actions;
  if (effects & 1) actions |= Qt::CopyAction;
  if (effects & 2) actions |= Qt::MoveAction;
  return actions;
}

// The way back from Qt for a single action; an ignored drop or a link gives 0.
std::int32_t Effect(Qt::DropAction action) {
  switch (action) {
    case Qt::CopyAction: return 1;
    case Qt::MoveAction: return 2;
    default: return 0;
  }
}

}  // namespace

std::int32_t QuelGridWidget::RunDrag(const std::string& text, std::int32_t allowedEffects) {
  auto* drag = new QDrag(this);
  auto* payload = new QMimeData;
  payload->setText(QString::fromStdString(text));
  drag->setMimeData(payload);
  const Qt::DropActions actions = Actions(allowedEffects);
  if (!actions) return 0;
  // exec returns only when the drag has ended, so the result is what the target did. Copy is the
  // default action when allowed: effects 3 start as a copy, 2 as a move.
  return Effect(drag->exec(actions, (actions & Qt::CopyAction) ? Qt::CopyAction : Qt::MoveAction));
}

void QuelGridWidget::dragEnterEvent(QDragEnterEvent* event) {
  if (grid_.OLEDropMode() != 0 && event->mimeData()->hasText()) {
    // Qt sends the later moves and the drop only if the drag was accepted on entry.
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void QuelGridWidget::dragMoveEvent(QDragMoveEvent* event) {
  if (grid_.OLEDropMode() == 0 || !event->mimeData()->hasText()) {
    event->ignore();
    return;
  }
  const QPoint client = ClientPoint(event->position().toPoint());
  // During a drag Qt sends drag moves instead of mouse moves, so the engine learns of the
  // pointer's place from here.
  grid_.MouseMove(ButtonsCode(event->buttons()), ShiftCode(event->modifiers()), client.x(), client.y());
  event->acceptProposedAction();
}

void QuelGridWidget::dropEvent(QDropEvent* event) {
  if (grid_.OLEDropMode() == 0 || !event->mimeData()->hasText()) {
    event->ignore();
    return;
  }
  const QPoint client = ClientPoint(event->position().toPoint());
  // A variable, because the engine may change the effect; what it holds after the call decides the
  // answer to the source.
  std::int32_t effect = Effect(event->dropAction());
  const bool stored = grid_.DragDropped(event->mimeData()->text().toStdString(), effect, ButtonsCode(event->buttons()),
                                        ShiftCode(event->modifiers()), client.x(), client.y());
  // Nothing stored here: a move must not empty the source.
  if (!stored && effect == 2) effect = 1;
  // This is what the source gets as the drag's result. It is followed by accept() because
  // acceptProposedAction() would put the proposed action back in its place.
  event->setDropAction(effect == 2 ? Qt::MoveAction : effect == 1 ? Qt::CopyAction : Qt::IgnoreAction);
  event->accept();
}

// Entry and move events are either left to the box or, with drops turned off, refused and kept
// from it. The drop itself goes to the engine.
bool QuelGridWidget::EditorDrop(QWidget* editor, QEvent* event) {
  if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
    // The editors take drops as the grid does.
    if (grid_.OLEDropMode() != 0) return false;
    event->ignore();
    return true;
  }
  auto* drop = static_cast<QDropEvent*>(event);
  // The position is relative to the watched widget, so it is first mapped to the grid widget and
  // then freed of the border.
  const QPoint client = ClientPoint(editor->mapTo(this, drop->position().toPoint()));
  std::int32_t effect = Effect(drop->dropAction());
  grid_.EditorDragDropped(drop->mimeData()->text().toStdString(), effect, ButtonsCode(drop->buttons()),
                          ShiftCode(drop->modifiers()), client.x(), client.y());
  drop->setDropAction(effect == 2 ? Qt::MoveAction : Qt::CopyAction);
  drop->accept();
  // Keeps the drop from the box, which would otherwise insert the text itself.
  return true;
}

// The cast holds only because eventFilter passes nothing but mouse presses, moves and releases.
// The visible ghost is the only sign that a drag is going on; there is no separate flag.
bool QuelGridWidget::SplitBarEvent(QEvent* event) {
  const auto* mouse = static_cast<QMouseEvent*>(event);
  // The pointer is given relative to the bar, which stays put while only the ghost moves: bar at
  // 100 and pointer at 30 give 130. With a 2 pixel border the engine is then told 128.
  const auto ghostLeft = [&] { return splitBar_->x() + mouse->position().toPoint().x(); };
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (mouse->button() != Qt::LeftButton) return false;
      splitGhost_->setGeometry(ghostLeft(), FrameWidth(), 2, grid_.Layout().GridHeight());
      splitGhost_->show();
      splitGhost_->raise();
      return true;
    case QEvent::MouseMove:
      if (!splitGhost_->isVisible()) return false;
      splitGhost_->move(ghostLeft(), splitGhost_->y());
      return true;
    case QEvent::MouseButtonRelease:
      // Letting go of another button does not end the drag.
      if (mouse->button() != Qt::LeftButton || !splitGhost_->isVisible()) return false;
      // Hiding the ghost ends the drag before the engine acts on the new place.
      splitGhost_->hide();
      grid_.SplitBarDropped(ghostLeft() - FrameWidth());
      return true;
    default: return false;
  }
}

// The order of the tests counts: the split bar first, then pointer moves, then drops, and what is
// left goes to EditorEvent by the editor's kind.
bool QuelGridWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == splitBar_) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease) {
      return SplitBarEvent(event);
    }
    return QWidget::eventFilter(watched, event);
  }
  // Over an editor or its frame the grid goes on tracking the pointer.
  if (event->type() == QEvent::MouseMove && (watched == frame_ || EditorKindOf(watched))) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint inGrid = static_cast<QWidget*>(watched)->mapTo(this, mouse->position().toPoint());
    FeedMove(*mouse, ClientPoint(inGrid));
    // The editor still gets the move, so selecting text with the mouse goes on working.
    return false;
  }
  const QEvent::Type type = event->type();
  if ((type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) && EditorKindOf(watched) &&
      watched != combo_ && watched != combo_->lineEdit()) {
    // The combo and its line box are left out above, so drops on them keep Qt's own handling.
    return EditorDrop(static_cast<QWidget*>(watched), event);
  }
  if (const std::optional<GridEditorKind> kind = EditorKindOf(watched)) {
    // A key the combo's line box leaves goes on to the combo: it counts where it was typed.
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    // One key press can pass through two watched widgets; only the one with the focus reports it,
    // so the engine does not get it twice.
    if (key && watched != QApplication::focusWidget()) return QWidget::eventFilter(watched, event);
    if (EditorEvent(*kind, event)) return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace quel
