/*
 * Shows a risk distribution page as a grid, point buttons, a preview and notes, and sends the
 * user's changes back to the page. Load copies the page's state into the controls and then runs
 * Layout; the page asks for it through onRefresh, or for a repaint alone through onPreview. While
 * Load runs, loading_ keeps the notes from being written back. Cell editors are created by the
 * grid, so they are caught when they receive the focus and hooked to the engine's grid. A derived
 * class supplies the leading controls and must call Load once it has built them.
 */
#include "document/task_edit/ui/risk_distribution_widget.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

#include "document/risk/distribution_preview.h"
#include "platform/ui/qt_chart_canvas.h"
#include "platform/ui/widgets/grid_widget.h"
#include "platform/ui/widgets/widget_teardown.h"
#include "risk/risk.h"

namespace quel {

namespace {

constexpr int kMargin = 5;
constexpr int kGridWidth = 200;
constexpr int kButtonWidth = 75;
constexpr int kPreviewWidth = 220;
// Below this width or the height after it, Layout leaves the controls where they are.
constexpr int kSmallestWidth = 100;
constexpr int kSmallestHeight = 50;
// Name of the dynamic property that marks an editor as already connected.
constexpr const char* kHooked = "quelRiskGridHooked";

}  // namespace

// The getter is kept instead of a pointer, so each paint draws the risk the page has at that
// moment.
DistributionPreviewWidget::DistributionPreviewWidget(std::function<const CRisk*()> risk, QWidget* parent)
    : QWidget(parent), risk_(std::move(risk)) {
  setObjectName(QStringLiteral("1347"));
}

void DistributionPreviewWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  QtChartCanvas canvas(painter);
  // An empty getter and a getter that returns null both lead to the undefined preview.
  if (const CRisk* risk = risk_ ? risk_() : nullptr) DrawDistributionPreview(*risk, canvas, width(), height());
  else DrawUndefinedPreview(canvas, width(), height());
}

// With a name 80 pixels wide, a focus margin of 2, a scroll bar of 17 and a frame of 1, the text
// margin is 2 * (2 + 1) + 1 = 7 and the width 2 * (80 + 7 + 17) + 17 + 2 = 227. A grid that is not
// a QFrame counts no border.
int DistributionGridWidth(const QWidget& grid, const std::string& typeName, int smallest) {
  const int widest = grid.fontMetrics().horizontalAdvance(QString::fromStdString(typeName));
  const QStyle& style = *grid.style();
  // The item view's text margin on either side, and one pixel of grid line.
  const int textMargin = 2 * (style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1) + 1;
  const int scrollBar = style.pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
  const auto* frame = qobject_cast<const QFrame*>(&grid);
  const int border = frame != nullptr ? 2 * frame->frameWidth() : 0;
  return std::max(smallest, 2 * (widest + textMargin + scrollBar) + scrollBar + border);
}

// Undoes the frame and scroll bar that DistributionGridWidth added: a grid 227 wide has 225 inside
// its frame and 208 for the columns, which is 104 each. A grid narrower than the scroll bar gives
// 0.
int DistributionColumnsWidth(const QWidget& grid) {
  return std::max(0, grid.contentsRect().width() - grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid));
}

// Called each time an editor gets the focus, so the property check prevents double connections.
// The connections end with the editor or the receiver, whichever goes first; the grid is captured
// by reference and must live as long as they do.
void HookDistributionEditor(QWidget* editor, CRiskDistributionGrid& grid, QObject* receiver) {
  if (editor->property(kHooked).toBool()) return;
  editor->setProperty(kHooked, true);
  if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    // The character that opened the editor is already in it.
    const GridCellPos focus = grid.Cells().FocusCell();
    // Text equal to the cell's, or none, means that nothing was typed yet. An 8 typed over a cell
    // reading 5 is sent on here, because it was entered before the connection below existed.
    if (!line->text().isEmpty() && line->text().toStdString() != grid.Cells().GetItemText(focus.row, focus.column))
      grid.EditorTextChanged(line->text().toStdString());
    QObject::connect(line, &QLineEdit::textEdited, receiver,
            [&grid](const QString& text) { grid.EditorTextChanged(text.toStdString()); });
    return;
  }
  auto* combo = qobject_cast<QComboBox*>(editor);
  // The focus may land on a child of the combo box instead of the box itself.
  if (combo == nullptr && editor->parentWidget() != nullptr) combo = qobject_cast<QComboBox*>(editor->parentWidget());
  // textActivated comes only from a choice by the user, so filling or presetting the list does not
  // change the risk's type.
  if (combo != nullptr)
    QObject::connect(combo, &QComboBox::textActivated, receiver,
            [&grid](const QString& name) { grid.TypeSelected(name.toStdString()); });
}

// Builds and connects the controls but does not call Load, since LoadLead and LayoutLead belong to
// the derived class, which is not constructed yet.
RiskDistributionWidget::RiskDistributionWidget(CTaskBoxRiskDistributionPage& page, QWidget* parent)
    : QWidget(parent), page_(page) {
  grid_ = new GridWidget(page_.Grid().Cells(), this);
  grid_->setObjectName(QStringLiteral("2028"));
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  frame_ = new QFrame(this);
  frame_->setObjectName(QStringLiteral("1295"));
  static_cast<QFrame*>(frame_)->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  preview_ = new DistributionPreviewWidget([this]() -> const CRisk* { return page_.GetRisk(); }, frame_);
  const auto button = [this](const char* text, const char* id) {
    auto* made = new QPushButton(QString::fromUtf8(text), this);
    made->setObjectName(QString::fromUtf8(id));
    return made;
  };
  insert_ = button("&Insert", "2029");
  delete_ = button("&Delete", "2030");
  save_ = button("&Save...", "1868");
  load_ = button("&Load..", "2031");
  notesLabel_ = new QLabel(QStringLiteral("Notes:"), this);
  notesLabel_->setObjectName(QStringLiteral("2165"));
  notes_ = new QPlainTextEdit(this);
  notes_->setObjectName(QStringLiteral("2164"));

  // The page holds one callback of each kind, so it can serve only one such widget at a time.
  page_.onRefresh = [this] { Load(); };
  page_.onPreview = [this] { preview_->update(); };
  grid_->SetFocusCellHook([this](int row, int column) {
    // A negative row or column means that no cell has the focus.
    if (row < 0 || column < 0) return;
    page_.Grid().FocusCell(row, column);
    grid_->ItemModel().CellChanged(row, column);
  });
  // The in-place editor is made by the grid: its text changes reach the
  // risk as they are typed.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* /*old*/, QWidget* now) {
    // The signal covers the whole application, so only widgets inside the grid's viewport are
    // taken as cell editors.
    if (now != nullptr && grid_->viewport()->isAncestorOf(now)) HookDistributionEditor(now, page_.Grid(), this);
  });
  connect(notes_, &QPlainTextEdit::textChanged, this, [this] {
    if (!loading_) page_.SetNotes(notes_->toPlainText().toStdString());
  });
  connect(insert_, &QPushButton::clicked, this, [this] { page_.InsertPoint(); });
  connect(delete_, &QPushButton::clicked, this, [this] { page_.DeletePoint(); });
  connect(save_, &QPushButton::clicked, this, [this] {
    // An unset file chooser counts as cancelled, and a cancelled save does nothing.
    const std::string path = choosePointFile ? choosePointFile(true) : std::string();
    if (!path.empty()) page_.SavePoints(path);
  });
  connect(load_, &QPushButton::clicked, this, [this] {
    const std::string path = choosePointFile ? choosePointFile(false) : std::string();
    if (!path.empty()) page_.LoadPoints(path);
    else page_.UpdatePage();
  });
}

// The callbacks capture this widget and the page can outlive it, so they are cleared before
// anything is torn down.
RiskDistributionWidget::~RiskDistributionWidget() {
  page_.onRefresh = nullptr;
  page_.onPreview = nullptr;
  DetachChildrenFromOwner(*this);
}

// Looks the button up by its object name, so 2030 gives the Delete button; an id of none of the
// four gives null.
QPushButton* RiskDistributionWidget::PointButton(int controlId) const {
  for (QPushButton* b : {insert_, delete_, save_, load_})
    if (b->objectName() == QString::number(controlId)) return b;
  return nullptr;
}

QRect RiskDistributionWidget::PreviewFrame() const { return frame_->geometry(); }

// The order matters: loading_ is set before any control changes, LoadLead included, and Layout
// comes last because it depends on which controls are now shown.
void RiskDistributionWidget::Load() {
  loading_ = true;
  LoadLead();
  const DistributionControls& controls = page_.Controls();
  grid_->setVisible(controls.gridShown);
  grid_->setEnabled(page_.IsGridEnabled());
  frame_->setVisible(controls.previewShown);
  for (QPushButton* b : {insert_, delete_, save_, load_}) b->setVisible(controls.pointButtonsShown);
  notesLabel_->setVisible(controls.notesShown);
  notes_->setVisible(controls.notesShown);
  const QString notes = QString::fromStdString(controls.notes);
  // Setting the same text again would send the caret to the start and drop the undo history while
  // the user is typing.
  if (notes_->toPlainText() != notes) notes_->setPlainText(notes);
  grid_->ItemModel().Refresh();
  loading_ = false;
  Layout();
  preview_->update();
}

void RiskDistributionWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Layout();
}

// Places grid, buttons, preview and notes from left to right, and the notes take what is left.
// With a width of 700, a lead ending at x 5 and a grid of 200, the buttons start at 210, the
// preview at 290 and the notes at 515, which leaves them 700 - 515 - 5 = 180.
void RiskDistributionWidget::Layout() {
  if (width() < kSmallestWidth || height() < kSmallestHeight) return;
  const QPoint at = LayoutLead();
  const int top = at.y();
  const int bodyHeight = height() - top - kMargin;
  auto& cells = page_.Grid().Cells();
  // The cell in row 0, column 1 holds the type name that sets the width.
  const int gridWidth = DistributionGridWidth(*grid_, cells.GetItemText(0, 1), kGridWidth);
  grid_->setGeometry(at.x(), top, gridWidth, bodyHeight);
  if (cells.ColumnCount() == 2) {
    // Both columns start equal again, so widths left by an earlier layout do not carry into the
    // expansion.
    cells.SetColumnWidth(0, 30);
    cells.SetColumnWidth(1, 30);
    cells.ExpandColumnsToFit(DistributionColumnsWidth(*grid_));
    for (int column = 0; column < 2; ++column) grid_->setColumnWidth(column, cells.GetColumnWidth(column));
  }
  int left = at.x() + gridWidth + kMargin;
  // isVisibleTo also answers correctly before the page itself is on screen, where isVisible would
  // be false. Without the buttons the preview moves left into their place.
  if (insert_->isVisibleTo(this)) {
    int buttonTop = top;
    for (QPushButton* b : {insert_, delete_, save_, load_}) {
      b->setGeometry(left, buttonTop, kButtonWidth, b->sizeHint().height());
      buttonTop += b->sizeHint().height() + kMargin;
    }
    left += kButtonWidth + kMargin;
  }
  frame_->setGeometry(left, top, kPreviewWidth, bodyHeight);
  preview_->setGeometry(2, 2, kPreviewWidth - 4, bodyHeight - 4);
  left += kPreviewWidth + kMargin;
  const int labelHeight = notesLabel_->sizeHint().height();
  notesLabel_->setGeometry(left, top, notesLabel_->sizeHint().width(), labelHeight);
  // In a narrow page the notes shrink to nothing instead of getting a negative size.
  notes_->setGeometry(left, top + labelHeight, std::max(0, width() - left - kMargin), std::max(0, bodyHeight - labelHeight));
}

}  // namespace quel
