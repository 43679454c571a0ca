/*
 * Turns the grid's signals into lines of text in a bounded list. Watch connects each signal to a
 * small lambda that formats its arguments and passes the line to Add, which folds runs of pointer
 * moves, drops the oldest lines and scrolls to the newest. moves_ is the state behind the folding:
 * the length of the run that the last line stands for, or 0 when that line is another event.
 */
#include "companions/quelgrid/ui/sample/event_pane.h"

#include "companions/quelgrid/ui/quel_grid_widget.h"

namespace quel {

namespace {

// Enough to follow a few clicks and keys back.
constexpr int kKeptLines = 300;

QString CellText(const char* name, int row, int col) { return QString("%1 %2, %3").arg(name).arg(row).arg(col); }

}  // namespace

GridEventPane::GridEventPane(QWidget* parent) : QListWidget(parent) {
  setObjectName("gridEvents");
  setUniformItemSizes(true);
}

// Three moves in a row give one item: the first adds "MouseMove" and sets moves_ to 1, the second
// rewrites it as "MouseMove x2", the third as "MouseMove x3". Without the folding, moving the
// pointer would soon push the other events out of the list.
void GridEventPane::Add(const QString& line) {
  const bool move = line.startsWith("MouseMove");
  if (move && moves_ > 0 && count() > 0) {
    ++moves_;
    item(count() - 1)->setText(QString("MouseMove x%1").arg(moves_));
    return;
  }
  // Any other event resets the run to 0, so the next move starts a line of its own instead of
  // overwriting that event.
  moves_ = move ? 1 : 0;
  addItem(line);
  while (count() > kKeptLines) delete takeItem(0);
  scrollToBottom();
}

// A folded run comes back as a single string such as "MouseMove x5", so the number of strings can
// be lower than the number of events.
QStringList GridEventPane::Lines() const {
  QStringList lines;
  for (int i = 0; i < count(); ++i) lines << item(i)->text();
  return lines;
}

void GridEventPane::Watch(QuelGridWidget& view) {
  // The returned lambda outlives this call, so it keeps `this` and the name pointer by value. The
  // name must therefore be a string literal or something else that lasts as long as the
  // connection.
  const auto cell = [this](const char* name) {
    return [this, name](int row, int col) { Add(CellText(name, row, col)); };
  };
  const auto mouse = [this](const char* name) {
    return [this, name](int button, int shift, int x, int y) {
      Add(QString("%1 button %2 shift %3 at %4, %5").arg(name).arg(button).arg(shift).arg(x).arg(y));
    };
  };
  connect(&view, &QuelGridWidget::MouseDown, this, mouse("MouseDown"));
  // The coordinates are dropped because moves are merged into one counted line.
  connect(&view, &QuelGridWidget::MouseMove, this, [this](int, int, int, int) { Add("MouseMove"); });
  connect(&view, &QuelGridWidget::MouseUp, this, mouse("MouseUp"));
  connect(&view, &QuelGridWidget::Click, this, [this] { Add("Click"); });
  connect(&view, &QuelGridWidget::DblClick, this, [this] { Add("DblClick"); });
  connect(&view, &QuelGridWidget::CellOver, this, cell("CellOver"));
  connect(&view, &QuelGridWidget::CellOut, this, cell("CellOut"));
  connect(&view, &QuelGridWidget::CellDown, this, cell("CellDown"));
  connect(&view, &QuelGridWidget::CellUp, this, cell("CellUp"));
  connect(&view, &QuelGridWidget::CellClick, this, cell("CellClick"));
  connect(&view, &QuelGridWidget::CellDblClick, this, cell("CellDblClick"));
  // Arguments passed as pointers let a handler answer the grid. The pane does not write through
  // them, so listening leaves the outcome alone.
  connect(&view, &QuelGridWidget::CellChange, this,
          [this](int row, int col, bool*) { Add(CellText("CellChange", row, col)); });
  connect(&view, &QuelGridWidget::ValidateRow, this, [this] { Add("ValidateRow"); });
  connect(&view, &QuelGridWidget::BeforeEdit, this, cell("BeforeEdit"));
  connect(&view, &QuelGridWidget::AfterEdit, this, cell("AfterEdit"));
  connect(&view, &QuelGridWidget::TextChange, this, cell("TextChange"));
  // The pointer is read during the signal, before the emitter goes on, and only the formatted text
  // is kept. A queued connection would read it too late.
  connect(&view, &QuelGridWidget::KeyDown, this,
          [this](std::int16_t* code, int shift) { Add(QString("KeyDown %1 shift %2").arg(*code).arg(shift)); });
  connect(&view, &QuelGridWidget::KeyPress, this, [this](std::int16_t* ascii) { Add(QString("KeyPress %1").arg(*ascii)); });
  connect(&view, &QuelGridWidget::KeyUp, this,
          [this](std::int16_t* code, int shift) { Add(QString("KeyUp %1 shift %2").arg(*code).arg(shift)); });
  connect(&view, &QuelGridWidget::ResizeCol, this,
          [this](int col, std::int16_t* width) { Add(QString("ResizeCol %1 to %2").arg(col).arg(*width)); });
  connect(&view, &QuelGridWidget::ResizeRow, this,
          [this](int row, std::int16_t* height) { Add(QString("ResizeRow %1 to %2").arg(row).arg(*height)); });
  connect(&view, &QuelGridWidget::SplitCols, this, [this](int cols) { Add(QString("SplitCols %1").arg(cols)); });
  connect(&view, &QuelGridWidget::Scroll, this, [this] { Add("Scroll"); });
  connect(&view, &QuelGridWidget::OLEStartDrag, this, [this](QString* text, int*) { Add("OLEStartDrag " + *text); });
  connect(&view, &QuelGridWidget::OLEDragDrop, this,
          [this](QString* text, int*, int, int, int x, int y) { Add(QString("OLEDragDrop %1 at %2, %3").arg(*text).arg(x).arg(y)); });
  connect(&view, &QuelGridWidget::OLECompleteDrag, this, [this](int* effect) { Add(QString("OLECompleteDrag %1").arg(*effect)); });
}

}  // namespace quel
