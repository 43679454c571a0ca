/*
 * Edits one page block (header or footer) as a grid of text, picture and legend cells, working on
 * model_ as a copy of the block's cells. Selecting a cell loads it into the editor widgets, and
 * its contents go back into the model when the selection changes, the editor loses focus or a
 * button changes the grid. The cells reach the block only through StoreToBlock, whereas the pages
 * to show on and the height are written to it at once. Row and column sizes are weights that are
 * scaled to the grid's window. editedRow_ and editedColumn_ name the cell the editor belongs to,
 * with -1 for none, and rebuilding_ silences the grid's signals while code changes it.
 */
#include "views/common/ui/printing/page_setup_header.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "document/print/page_setup.h"
#include "document/string_ids.h"
#include "platform/richtext/our_rich_edit_ctrl.h"
#include "platform/richtext/rich_text_rtf.h"
#include "platform/ui/colour_picker.h"
#include "platform/ui/qt_colour.h"
#include "platform/ui/richtext/rich_text_editor.h"
#include "platform/ui/utility_dialogs.h"
#include "platform/ui/widgets/dialog_helpers.h"
#include "views/common/ui/custom_legend_dialog.h"
#include "views/common/ui/printing/quel_print_dialog.h"

namespace quel {

namespace {

constexpr int kMaxBlockMillimetres = 500;
constexpr int kPreviewSize = 120;
constexpr int kEditorFontPoints = 8;
// The smallest row or column size in pixels that FitGridSizes sets, so a very small weight still
// leaves a cell that can be clicked.
constexpr int kMinCellSize = 8;
// The least room in pixels that FitGridSizes divides up, which keeps the sizes sensible while the
// grid's window has next to no size.
constexpr int kMinGridRoom = 24;

QString ResText(unsigned int id) { return QString::fromStdString(LoadResString(id)); }

// The text a grid cell shows for its kind: none for text.
QString KindText(std::int32_t kind) {
  if (kind == CHeaderFooterCell::kPicture) return ResText(kStrHeaderCellPicture);
  if (kind == CHeaderFooterCell::kLegend) return ResText(kStrHeaderCellLegend);
  return {};
}

// Each edge of a cell is a black line when its own flag or the flag of the
// neighbour across that edge is set, else a grid line. A merged block takes
// the flags of its top-left cell.
class CellFrameDelegate final : public QStyledItemDelegate {
 public:
  // The delegate keeps a reference to the model, so borders changed there show at the next repaint
  // without being copied into the table items.
  CellFrameDelegate(const HeaderGridModel& model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    const int row = index.row();
    const int column = index.column();
    // The table can hold cells the model does not have; these get the standard painting and no
    // frame.
    if (row >= model_.Rows() || column >= model_.Columns()) return;
    const GridRange block = model_.BlockOf(row, column);
    const HeaderGridCell& cell = model_.Cell(block.firstRow, block.firstColumn);
    // The edge order is left, right, top, bottom, the same as the border check boxes. A neighbour
    // is asked for its opposite edge: the left edge of a cell also looks at flag 1 (right) of the
    // cell to its left, the top edge at flag 3 (bottom) of the cell above.
    const bool edges[4] = {
        cell.borders[0] || Flag(block.firstRow, block.firstColumn - 1, 1),
        cell.borders[1] || Flag(block.firstRow, block.lastColumn + 1, 0),
        cell.borders[2] || Flag(block.firstRow - 1, block.firstColumn, 3),
        cell.borders[3] || Flag(block.lastRow + 1, block.firstColumn, 2),
    };
    // A QRect spans one pixel less than its width from its corner points, and the further pixel
    // taken off here keeps the right and bottom lines inside the cell.
    const QRect r = option.rect.adjusted(0, 0, -1, -1);
    const QLine lines[4] = {{r.topLeft(), r.bottomLeft()},
                            {r.topRight(), r.bottomRight()},
                            {r.topLeft(), r.topRight()},
                            {r.bottomLeft(), r.bottomRight()}};
    painter->save();
    for (int edge = 0; edge < 4; ++edge) {
      // The table's own grid is switched off, so the grey lines have to be drawn here as well.
      // Black edges are two pixels wide and grey ones a single pixel.
      painter->setPen(QPen(edges[edge] ? QColor(Qt::black) : QColor(192, 192, 192), edges[edge] ? 2 : 1));
      painter->drawLine(lines[edge]);
    }
    painter->restore();
  }

 private:
  // Gives false outside the grid, so cells on the rim can ask for neighbours that do not exist.
  // Inside a merged block the answer comes from its top-left cell, whichever of its cells was
  // asked for.
  bool Flag(int row, int column, int edge) const {
    if (row < 0 || column < 0 || row >= model_.Rows() || column >= model_.Columns()) return false;
    const GridRange block = model_.BlockOf(row, column);
    return model_.Cell(block.firstRow, block.firstColumn).borders[edge];
  }

  const HeaderGridModel& model_;
};

// The picture of the current picture cell, stretched over a grey button.
class PicturePreview final : public QWidget {
 public:
  // The widget refers to the caller's bytes and does not copy them. They must outlive it, and
  // after a change to them an update() is enough to show the new picture.
  PicturePreview(const std::string& bytes, QWidget* parent) : QWidget(parent), bytes_(bytes) {
    setMinimumSize(kPreviewSize, kPreviewSize);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(r, QColor(192, 192, 192));
    painter.setPen(Qt::black);
    painter.drawRect(r);
    QImage image;
    // Empty bytes or bytes that Qt cannot decode leave the plain grey button. The picture is
    // decoded at each paint and stretched to the rectangle without keeping its proportions.
    if (!bytes_.empty() &&
        image.loadFromData(reinterpret_cast<const uchar*>(bytes_.data()), static_cast<int>(bytes_.size())))
      painter.drawImage(r, image);
  }

 private:
  const std::string& bytes_;
};

// The editor's selection as the rich text model counts it (code points).
void SelectionInModel(const RichTextEditor& editor, COurRichEditCtrl& control) {
  const QTextCursor cursor = editor.textCursor();
  const QString plain = editor.toPlainText();
  const auto toModel = [&plain](int position) {
    return static_cast<int>(plain.left(position).toUcs4().size());
  };
  control.Text() = editor.GetRichText();
  control.SetSel(toModel(cursor.selectionStart()), toModel(cursor.selectionEnd()));
}

// A toggle as the cells' editor does it: a selection that mixes the effect
// gets it, a uniform one has it inverted.
void ToggleEffectOf(RichTextEditor& editor, std::uint32_t effect) {
  COurRichEditCtrl control;
  SelectionInModel(editor, control);
  std::uint32_t mask = 0;
  const RichCharFormat format = control.GetSelectionCharFormat(&mask);
  const bool on = (mask & effect) == 0 || !format.Has(effect);
  // Only the property of the toggled effect is set, so merging leaves font, size, colour and the
  // other effects of the selection alone.
  QTextCharFormat change;
  if (effect == kRichBold) change.setFontWeight(on ? QFont::Bold : QFont::Normal);
  if (effect == kRichItalic) change.setFontItalic(on);
  if (effect == kRichUnderline) change.setFontUnderline(on);
  editor.mergeCurrentCharFormat(change);
}

}  // namespace

// Keeps references to the block, host and prompt, which must outlive the widget. The widgets are
// built and connected first, and FillFromBlock then fills them, since it touches nearly all of
// them.
CPageSetupHeader::CPageSetupHeader(CHeaderFooter& block, std::int32_t pageSetupKind, IPrintDialogHost& host,
                                   IPrompt& prompt, QWidget* parent)
    : QWidget(parent), block_(block), kind_(pageSetupKind), host_(host), prompt_(prompt) {
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("Show on"), this));
  showOn_ = new QComboBox(this);
  top->addWidget(showOn_);
  top->addWidget(new QLabel(QStringLiteral("Height (mm)"), this));
  heightSpin_ = new QSpinBox(this);
  heightSpin_->setRange(0, kMaxBlockMillimetres);
  // The spin box's line edit is not publicly accessible in Qt, so it is looked up as a child.
  height_ = heightSpin_->findChild<QLineEdit*>();
  top->addWidget(heightSpin_);
  top->addStretch(1);
  left->addLayout(top);

  grid_ = new QTableWidget(this);
  grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // CellFrameDelegate draws both the black borders and the grey grid lines; the table's own grid
  // would add a second set.
  grid_->setShowGrid(false);
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->horizontalHeader()->setMinimumSectionSize(4);
  grid_->verticalHeader()->setMinimumSectionSize(4);
  // A view does not take ownership of its delegate, so the grid is passed as the parent that
  // deletes it.
  grid_->setItemDelegate(new CellFrameDelegate(model_, grid_));
  left->addWidget(grid_, 1);

  auto* shape = new QGridLayout;
  addRow_ = new QPushButton(QStringLiteral("Add Row"), this);
  deleteRow_ = new QPushButton(QStringLiteral("Delete Row"), this);
  addColumn_ = new QPushButton(QStringLiteral("Add Column"), this);
  deleteColumn_ = new QPushButton(QStringLiteral("Delete Column"), this);
  merge_ = new QPushButton(QStringLiteral("Merge"), this);
  demerge_ = new QPushButton(QStringLiteral("De-merge"), this);
  shape->addWidget(addRow_, 0, 0);
  shape->addWidget(deleteRow_, 0, 1);
  shape->addWidget(addColumn_, 0, 2);
  shape->addWidget(deleteColumn_, 0, 3);
  shape->addWidget(merge_, 1, 0);
  shape->addWidget(demerge_, 1, 1);
  shape->addWidget(new QLabel(QStringLiteral("Contents"), this), 1, 2);
  contents_ = new QComboBox(this);
  shape->addWidget(contents_, 1, 3);
  left->addLayout(shape);

  auto* lines = new QGroupBox(QStringLiteral("Border Lines"), this);
  auto* linesLayout = new QHBoxLayout(lines);
  const char* edges[] = {"Left", "Right", "Top", "Bottom"};
  for (int edge = 0; edge < 4; ++edge) {
    borders_[edge] = new QCheckBox(QString::fromLatin1(edges[edge]), lines);
    linesLayout->addWidget(borders_[edge]);
    // clicked comes from the user and not from setChecked, so showing another cell's borders in
    // OnSelectionChanged does not write them back to the selection.
    connect(borders_[edge], &QCheckBox::clicked, this, [this] { SetBordersOfSelection(); });
  }
  left->addWidget(lines);
  layout->addLayout(left, 3);

  groups_ = new QStackedWidget(this);
  // The order of these pages must match the entries of the contents box and the kinds array in
  // ApplyContents, because one index serves all three.
  groups_->addWidget(MakeTextGroup());
  groups_->addWidget(MakePictureGroup());
  groups_->addWidget(MakeLegendGroup());
  layout->addWidget(groups_, 2);
  // Push buttons in a dialog are auto-default, so Enter could press one of them. This has to run
  // after the groups are made, so that their buttons are found too.
  for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);

  // The entry's index is the stored value, which ties it to the order in which FillFromBlock adds
  // the entries: 0 no pages, 1 first page, 2 last page, 3 all pages.
  connect(showOn_, &QComboBox::activated, this, [this](int index) { block_.showOn = index; });
  connect(heightSpin_, &QSpinBox::valueChanged, this, [this] { LeaveHeight(); });
  connect(heightSpin_, &QSpinBox::editingFinished, this, [this] { LeaveHeight(); });
  connect(contents_, &QComboBox::activated, this, [this](int index) { ApplyContents(index); });
  connect(grid_, &QTableWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(); });
  // A size the user drags makes every size of that direction the one shown,
  // so the weights stay in one unit.
  connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
    // Resizes made by RebuildGrid and FitGridSizes are skipped; otherwise merely showing the grid
    // would replace the weights with pixel sizes.
    if (rebuilding_) return;
    for (int column = 0; column < model_.Columns(); ++column)
      model_.columnWidths[static_cast<std::size_t>(column)] = grid_->columnWidth(column);
  });
  connect(grid_->verticalHeader(), &QHeaderView::sectionResized, this, [this] {
    if (rebuilding_) return;
    for (int row = 0; row < model_.Rows(); ++row) model_.rowHeights[static_cast<std::size_t>(row)] = grid_->rowHeight(row);
  });
  // A scroll area's resize events go to its viewport, and the viewport's size is what the sizes
  // are fitted to.
  grid_->viewport()->installEventFilter(this);
  connect(addRow_, &QPushButton::clicked, this, [this] {
    // The editor is stored before the model changes shape, because RebuildGrid detaches the editor
    // from its cell and loads cell (0, 0) in its place. The other shape buttons follow the same
    // order.
    StoreCellEditor();
    model_.AddRow();
    RebuildGrid();
  });
  connect(addColumn_, &QPushButton::clicked, this, [this] {
    StoreCellEditor();
    model_.AddColumn();
    RebuildGrid();
  });
  connect(deleteRow_, &QPushButton::clicked, this, [this] {
    StoreCellEditor();
    // When the model refuses to delete, nothing has changed, so the grid and its selection stay as
    // they are.
    if (model_.DeleteRow()) RebuildGrid();
  });
  connect(deleteColumn_, &QPushButton::clicked, this, [this] {
    StoreCellEditor();
    if (model_.DeleteColumn()) RebuildGrid();
  });
  connect(merge_, &QPushButton::clicked, this, [this] {
    // With several cells selected this stores nothing: OnSelectionChanged already put the text
    // back when the selection grew beyond the edited cell.
    StoreCellEditor();
    const GridRange range = Selection();
    if (model_.Merge(range)) RebuildGrid();
  });
  connect(demerge_, &QPushButton::clicked, this, [this] {
    StoreCellEditor();
    model_.Demerge(Selection());
    RebuildGrid();
  });

  FillFromBlock();
}

QWidget* CPageSetupHeader::MakeTextGroup() {
  auto* group = new QGroupBox(this);
  auto* layout = new QVBoxLayout(group);
  auto* fonts = new QHBoxLayout;
  font_ = new QFontComboBox(group);
  size_ = new QComboBox(group);
  FillFontSizeCombo(*size_);
  colour_ = new ColourButton(group);
  fonts->addWidget(font_, 1);
  fonts->addWidget(size_);
  fonts->addWidget(colour_);
  layout->addLayout(fonts);
  auto* styles = new QHBoxLayout;
  bold_ = new QCheckBox(QStringLiteral("Bold"), group);
  italic_ = new QCheckBox(QStringLiteral("Italic"), group);
  underline_ = new QCheckBox(QStringLiteral("Underline"), group);
  styles->addWidget(bold_);
  styles->addWidget(italic_);
  styles->addWidget(underline_);
  const char* alignments[] = {"L", "C", "R"};
  for (int index = 0; index < 3; ++index) {
    align_[index] = new QPushButton(QString::fromLatin1(alignments[index]), group);
    align_[index]->setCheckable(true);
    // Auto-exclusive buttons with the same parent act as one set, so checking one of L, C and R
    // releases the others. The style check boxes do not take part.
    align_[index]->setAutoExclusive(true);
    align_[index]->setMaximumWidth(28);
    styles->addWidget(align_[index]);
  }
  layout->addLayout(styles);
  editor_ = new RichTextEditor(group);
  // The filter sees the editor's FocusOut, on which the text is stored.
  editor_->installEventFilter(this);
  layout->addWidget(editor_, 1);
  addField_ = new QPushButton(QStringLiteral("Add Field..."), group);
  layout->addWidget(addField_, 0, Qt::AlignLeft);

  connect(font_, &QFontComboBox::activated, this, [this] {
    editor_->setFontFamily(font_->currentText());
    editor_->setFocus();
  });
  connect(size_, &QComboBox::activated, this, [this] {
    const int points = size_->currentText().toInt();
    // Text that is not a positive number is ignored, and the selection keeps its size.
    if (points > 0) editor_->setFontPointSize(points);
    editor_->setFocus();
  });
  connect(colour_, &QPushButton::clicked, this, [this] {
    // A cancelled colour choice leaves the button and the text as they were.
    if (!PickColourForControl(this, colour_, textColour_)) return;
    colour_->SetColour(static_cast<int>(textColour_));
    editor_->setTextColor(ToQColor(textColour_));
    editor_->setFocus();
  });
  const std::pair<QCheckBox*, std::uint32_t> toggles[] = {
      {bold_, kRichBold}, {italic_, kRichItalic}, {underline_, kRichUnderline}};
  for (const auto& [box, effect] : toggles)
    connect(box, &QCheckBox::clicked, this, [this, effect] {
      // The click has already flipped the check box, but the toggle goes by the selection. With a
      // mixed selection and the box ticked, the click clears the box while the text becomes bold
      // throughout, so ShowSelectionFormat must set the box again from the editor.
      ToggleEffectOf(*editor_, effect);
      ShowSelectionFormat();
      editor_->setFocus();
    });
  const Qt::Alignment aligned[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  for (int index = 0; index < 3; ++index)
    connect(align_[index], &QPushButton::clicked, this, [this, alignment = aligned[index]] {
      editor_->setAlignment(alignment);
      editor_->setFocus();
    });
  // Both signals are needed, as either the cursor or the selection can change what the format
  // controls should show. Refreshing them does not loop back, since they act on clicked and
  // activated, which setChecked and setCurrentIndex do not emit.
  connect(editor_, &QTextEdit::cursorPositionChanged, this, [this] { ShowSelectionFormat(); });
  connect(editor_, &QTextEdit::selectionChanged, this, [this] { ShowSelectionFormat(); });
  connect(addField_, &QPushButton::clicked, this, [this] {
    CAddFieldDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted || dialog.Token().empty()) return;
    // One undoable edit in the editor.
    editor_->textCursor().insertText(QString::fromStdString(dialog.Token()));
    // The token is inserted from code, and the editor need not have the focus then, so no later
    // FocusOut can be relied on to store it.
    StoreCellEditor();
  });
  return group;
}

QWidget* CPageSetupHeader::MakePictureGroup() {
  auto* group = new QGroupBox(this);
  auto* layout = new QVBoxLayout(group);
  // The preview refers to pictureBytes_ itself, so code that changes the bytes just asks for a
  // repaint.
  picturePreview_ = new PicturePreview(pictureBytes_, group);
  layout->addWidget(picturePreview_, 1);
  picture_ = new QPushButton(QStringLiteral("Picture..."), group);
  layout->addWidget(picture_, 0, Qt::AlignLeft);
  connect(picture_, &QPushButton::clicked, this, [this] { ChoosePicture(); });
  return group;
}

QWidget* CPageSetupHeader::MakeLegendGroup() {
  auto* group = new QGroupBox(this);
  auto* layout = new QVBoxLayout(group);
  // The Gantt chart's legend may be a custom one; the other views' legends
  // are always generated.
  const bool custom = kind_ == kPageSetupBarchart;
  autoLegendLabel_ = new QLabel(QStringLiteral("Automatically generate a legend."), group);
  autoLegend_ = new QRadioButton(QStringLiteral("Automatically generate a legend"), group);
  customLegendRadio_ = new QRadioButton(QStringLiteral("Create a custom legend"), group);
  define_ = new QPushButton(QStringLiteral("Define..."), group);
  legendFontButton_ = new QPushButton(QStringLiteral("Legend Font..."), group);
  layout->addWidget(autoLegendLabel_);
  layout->addWidget(autoLegend_);
  layout->addWidget(customLegendRadio_);
  layout->addWidget(define_, 0, Qt::AlignLeft);
  layout->addWidget(legendFontButton_, 0, Qt::AlignLeft);
  layout->addStretch(1);
  // Either the plain label is shown or the two radios with the Define button, never both.
  autoLegendLabel_->setVisible(!custom);
  autoLegend_->setVisible(custom);
  customLegendRadio_->setVisible(custom);
  define_->setVisible(custom);
  // Checked even where the radio is hidden, because ApplyLegendControls takes the legend mode from
  // it for any kind of page setup.
  autoLegend_->setChecked(true);
  connect(autoLegend_, &QRadioButton::clicked, this, [this] { ApplyLegendControls(); });
  connect(customLegendRadio_, &QRadioButton::clicked, this, [this] { ApplyLegendControls(); });
  connect(legendFontButton_, &QPushButton::clicked, this, [this] { EditLegendFont(); });
  connect(define_, &QPushButton::clicked, this, [this] { DefineLegend(); });
  return group;
}

// Loads everything afresh from the block and drops what the editor held. Clearing editedRow_
// before the rebuild matters: OnSelectionChanged would otherwise store the old editor text into a
// cell of the newly filled model.
void CPageSetupHeader::FillFromBlock() {
  legendFont_ = LegendFont{};
  legendCustom_ = 0;
  customLegend_.clear();
  model_.FillFromBlock(block_);
  editedRow_ = -1;
  editedColumn_ = -1;
  {
    const QSignalBlocker blocker(contents_);
    contents_->clear();
    contents_->addItem(ResText(kStrHeaderCellText));
    contents_->addItem(ResText(kStrHeaderCellPicture));
    // The legend entry must stay last, so that leaving it out does not shift the indexes of text
    // and picture.
    if (PageSetupKindOffersLegend(kind_)) contents_->addItem(ResText(kStrHeaderCellLegend));
    contents_->setCurrentIndex(0);
  }
  {
    const QSignalBlocker blocker(showOn_);
    showOn_->clear();
    for (unsigned int text : {kStrBlockOnNoPages, kStrBlockOnFirstPage, kStrBlockOnLastPage, kStrBlockOnAllPages})
      showOn_->addItem(ResText(text));
    // A stored value outside 0-3 is shown as the nearest entry, for instance 7 as all pages. The
    // block itself keeps its value until the user picks an entry.
    showOn_->setCurrentIndex(std::clamp(block_.showOn, 0, 3));
  }
  {
    // setValue emits valueChanged, which would run LeaveHeight and write the rounded and
    // range-limited millimetres back into the block just by showing it.
    const QSignalBlocker blocker(heightSpin_);
    heightSpin_->setValue(BlockHeightInMillimetres(block_.blockHeight));
  }
  font_->setCurrentFont(QFont(QStringLiteral("Arial")));
  ShowEmptyText();
  RebuildGrid();
}

// Sets the font in two places: the empty text gets its default height in twips (twentieths of a
// point, so 8 points are 160), and the editor gets Arial 8 as the format of the next characters
// typed, since an empty text has no characters to carry one.
void CPageSetupHeader::ShowEmptyText() {
  RichCharFormat format;
  format.height = kEditorFontPoints * COurRichEditCtrl::kTwipsPerPoint;
  RichText empty;
  empty.SetDefaultFormat(format);
  editor_->SetRichText(empty);
  QTextCharFormat typing;
  typing.setFontFamilies({QStringLiteral("Arial")});
  typing.setFontPointSize(kEditorFontPoints);
  editor_->setCurrentCharFormat(typing);
}

// Makes the table match the model and ends with cell (0, 0) loaded in the editor. Anything still
// in the editor is lost unless the caller stored it first.
void CPageSetupHeader::RebuildGrid() {
  rebuilding_ = true;
  // Spans from the previous shape go first, as a split or deleted block would otherwise still
  // cover its cells.
  grid_->clearSpans();
  grid_->clearSelection();
  grid_->setRowCount(model_.Rows());
  grid_->setColumnCount(model_.Columns());
  FitGridSizes();
  for (int row = 0; row < model_.Rows(); ++row)
    for (int column = 0; column < model_.Columns(); ++column) {
      // Items that survived the resize are reused; only new cells need one.
      if (grid_->item(row, column) == nullptr) {
        auto* item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        grid_->setItem(row, column, item);
      }
      const GridRange block = model_.BlockOf(row, column);
      // The span is set once, at the block's top-left cell. A block in rows 1-2 and columns 0-2
      // gives a span of 2 rows by 3 columns at (1, 0). Single cells are left out, as they need no
      // span.
      if (block.firstRow == row && block.firstColumn == column && block.CellCount() > 1)
        grid_->setSpan(row, column, block.lastRow - row + 1, block.lastColumn - column + 1);
    }
  RefreshCellTexts();
  // The old position may now be another cell or none at all, so the editor is detached before the
  // signals are let through again.
  editedRow_ = -1;
  editedColumn_ = -1;
  rebuilding_ = false;
  grid_->setCurrentCell(0, 0);
  // Called directly because setCurrentCell gives no selection signal if the selection does not
  // change. If the signal did come, this second run stores the cell unchanged and loads it again.
  OnSelectionChanged();
}

void CPageSetupHeader::FitGridSizes() {
  // The sizes are weights: the grid shows them filling its window.
  const bool wasRebuilding = rebuilding_;
  // The previous flag is put back at the end: inside RebuildGrid it must stay set, while after a
  // window resize it must be cleared again.
  rebuilding_ = true;
  // Weights below 1 count as 1. Weights 1 and 3 in 200 pixels give 1 * 200 / 4 = 50 and 150.
  // Weights 1 and 99 give 2 and 198, and the 2 is raised to 8, so the sizes can add up to a little
  // more than the room.
  const auto fit = [](const std::vector<int>& weights, int room, auto setSize) {
    long long total = 0;
    for (const int weight : weights) total += std::max(weight, 1);
    if (total <= 0) return;
    for (std::size_t index = 0; index < weights.size(); ++index)
      setSize(static_cast<int>(index),
              static_cast<int>(std::max<long long>(std::max(weights[index], 1) * room / total, kMinCellSize)));
  };
  // One pixel less than the window is shared out, which keeps evenly fitting sizes from filling it
  // to the very edge.
  const QSize room = grid_->viewport()->size();
  fit(model_.columnWidths, std::max(room.width() - 1, kMinGridRoom),
      [this](int column, int size) { grid_->setColumnWidth(column, size); });
  fit(model_.rowHeights, std::max(room.height() - 1, kMinGridRoom),
      [this](int row, int size) { grid_->setRowHeight(row, size); });
  rebuilding_ = wasRebuilding;
}

void CPageSetupHeader::RefreshCellTexts() {
  for (int row = 0; row < model_.Rows(); ++row)
    for (int column = 0; column < model_.Columns(); ++column)
      if (QTableWidgetItem* item = grid_->item(row, column)) item->setText(KindText(model_.Cell(row, column).kind));
  grid_->viewport()->update();
}

// Gives the selected range, or the current cell if nothing is selected, widened so that it never
// cuts through a merged block. Merging, borders and cell kinds all work on this range.
GridRange CPageSetupHeader::Selection() const {
  const QList<QTableWidgetSelectionRange> ranges = grid_->selectedRanges();
  GridRange range{0, 0, 0, 0};
  if (ranges.isEmpty()) {
    const int row = std::max(grid_->currentRow(), 0);
    const int column = std::max(grid_->currentColumn(), 0);
    range = {row, column, row, column};
  } else {
    const QTableWidgetSelectionRange& first = ranges.front();
    range = {first.topRow(), first.leftColumn(), first.bottomRow(), first.rightColumn()};
  }
  // In a model without rows or columns the last index becomes -1, the loops below do not run and
  // the range is empty. OneCellSelected checks for that case before it asks for a block.
  range.lastRow = std::min(range.lastRow, model_.Rows() - 1);
  range.lastColumn = std::min(range.lastColumn, model_.Columns() - 1);
  // Grow the range over every merged block it touches.
  for (bool grown = true; grown;) {
    // Passes repeat until one changes nothing, since growing over one block can touch another,
    // even above or left of the cells already visited. With cells (0, 1) and (1, 1) merged,
    // selecting (1, 0) to (1, 1) grows to rows 0-1. The range only widens and stays in the grid,
    // so the loop ends.
    grown = false;
    for (int row = range.firstRow; row <= range.lastRow; ++row)
      for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
        const GridRange block = model_.BlockOf(row, column);
        const GridRange wider{std::min(range.firstRow, block.firstRow), std::min(range.firstColumn, block.firstColumn),
                              std::max(range.lastRow, block.lastRow), std::max(range.lastColumn, block.lastColumn)};
        // The wider range contains the current one, so an equal cell count means that the two are
        // the same.
        if (wider.CellCount() != range.CellCount()) {
          range = wider;
          grown = true;
        }
      }
  }
  return range;
}

// A merged block counts as one cell. Selection has already widened to whole blocks, so comparing
// with the block at its top-left corner is enough.
bool CPageSetupHeader::OneCellSelected() const {
  if (model_.Rows() == 0 || model_.Columns() == 0) return false;
  const GridRange range = Selection();
  const GridRange block = model_.BlockOf(range.firstRow, range.firstColumn);
  return block.firstRow == range.firstRow && block.firstColumn == range.firstColumn &&
         block.lastRow == range.lastRow && block.lastColumn == range.lastColumn;
}

int CPageSetupHeader::ShownGroup() const { return groups_->currentIndex(); }

void CPageSetupHeader::OnSelectionChanged() {
  if (rebuilding_) return;
  // The editor goes back into the cell it was loaded from first.
  if (editedRow_ >= 0 && editedRow_ < model_.Rows() && editedColumn_ < model_.Columns()) {
    // The position is copied and stored into directly. StoreCellEditor would not do here, because
    // it asks whether one cell is selected and the selection is already the new one.
    const int row = editedRow_;
    const int column = editedColumn_;
    StoreCellEditorInto(row, column);
  }
  const GridRange range = Selection();
  merge_->setEnabled(model_.CanMerge(range));
  demerge_->setEnabled(model_.CanDemerge(range));
  if (!OneCellSelected()) {
    // With several cells selected the editor belongs to none of them, so later stores do nothing
    // until a single cell is selected again.
    editedRow_ = -1;
    editedColumn_ = -1;
    return;
  }
  const HeaderGridCell& cell = model_.Cell(range.firstRow, range.firstColumn);
  for (int edge = 0; edge < 4; ++edge) borders_[edge]->setChecked(cell.borders[edge]);
  LoadCellEditor(range.firstRow, range.firstColumn);
}

// Fills the widgets for the cell's kind, marks the cell as the edited one, and then runs the same
// steps as a choice in the contents box.
void CPageSetupHeader::LoadCellEditor(int row, int column) {
  // While the widgets hold a mixture of the old and the new cell, no cell is marked as edited, so
  // a store in between has no effect.
  editedRow_ = -1;
  const HeaderGridCell& cell = model_.Cell(row, column);
  int index = kTextGroup;
  if (cell.kind == CHeaderFooterCell::kPicture) {
    pictureBytes_.clear();
    // A failed decode may leave part of a picture behind; clearing the bytes makes the preview
    // show its plain grey button.
    if (!DecodeCellPicture(cell.content, pictureBytes_)) pictureBytes_.clear();
    editor_->clear();
    index = kPictureGroup;
  } else if (cell.kind == CHeaderFooterCell::kLegend) {
    editor_->clear();
    legendCustom_ = ReadLegendAutoGenerate(cell.content);
    legendFont_ = ReadLegendFont(cell.content);
    customLegend_ = legendCustom_ == 1 ? ReadCustomLegend(cell.content) : std::vector<CustomLegendEntry>{};
    // Qt does not let the checked radio of an exclusive pair be unchecked directly. Whichever of
    // the two calls passes true does the switch, so both are needed.
    autoLegend_->setChecked(legendCustom_ != 1);
    customLegendRadio_->setChecked(legendCustom_ == 1);
    define_->setEnabled(legendCustom_ == 1);
    index = kLegendGroup;
  } else if (cell.content.empty()) {
    ShowEmptyText();
  } else {
    editor_->SetRTF(cell.content);
  }
  // Set only once the widgets show this cell, and before ApplyContents, whose closing store needs
  // the position.
  editedRow_ = row;
  editedColumn_ = column;
  {
    const QSignalBlocker blocker(contents_);
    // A legend cell where the kind offers no legend matches no entry.
    contents_->setCurrentIndex(index < contents_->count() ? index : -1);
  }
  // This also stores the freshly loaded cell back. For text the comparison in StoreCellEditorInto
  // leaves the content as it is, and for a legend the settings just read are written again.
  ApplyContents(index);
  ShowSelectionFormat();
  picturePreview_->update();
}

// Gives the whole selection the chosen kind and shows the matching group. The closing
// ApplyLegendControls also stores the editor, so a cell just turned into a legend gets its
// settings written at once.
void CPageSetupHeader::ApplyContents(int index) {
  const std::int32_t kinds[] = {CHeaderFooterCell::kText, CHeaderFooterCell::kPicture, CHeaderFooterCell::kLegend};
  // Keeps the index inside the kinds array; -1, a combo box's index for no entry, counts as text.
  index = std::clamp(index, 0, 2);
  model_.SetKind(Selection(), kinds[index]);
  RefreshCellTexts();
  groups_->setCurrentIndex(index);
  if (index == kPictureGroup) picturePreview_->update();
  ApplyLegendControls();
}

// Takes the mode from the radios, so code that changes it must set them before it gets here, as
// LoadCellEditor does.
void CPageSetupHeader::ApplyLegendControls() {
  legendCustom_ = autoLegend_->isChecked() ? 0 : 1;
  define_->setEnabled(legendCustom_ == 1);
  StoreCellEditor();
}

// Does nothing when no cell is being edited or the selection is not exactly one cell or merged
// block, which makes it harmless to call from any handler.
void CPageSetupHeader::StoreCellEditor() {
  if (editedRow_ < 0 || !OneCellSelected()) return;
  StoreCellEditorInto(editedRow_, editedColumn_);
}

// Stores by position whatever the selection is. Picture cells are passed over here, since
// LoadPictureFile writes their content itself.
void CPageSetupHeader::StoreCellEditorInto(int row, int column) {
  HeaderGridCell& cell = model_.Cell(row, column);
  if (cell.kind == CHeaderFooterCell::kText) {
    // An untouched cell keeps its stored text as it came.
    const RichText shown = editor_->GetRichText();
    // The stored RTF is parsed and compared as rich text, because writing it again could change
    // its form without changing its meaning. A cell with empty content and an empty editor stays
    // empty and does not receive the RTF of a blank text.
    if (!(ReadRtf(cell.content) == shown) && !(cell.content.empty() && shown.Empty())) cell.content = WriteRtf(shown);
  } else if (cell.kind == CHeaderFooterCell::kLegend && PageSetupKindOffersLegend(kind_)) {
    WriteLegendAutoGenerate(cell.content, legendCustom_);
    WriteLegendFont(cell.content, legendFont_);
    // The entries are written only in custom mode; with a generated legend they stay in
    // customLegend_ while the cell is being edited.
    if (legendCustom_ == 1) WriteCustomLegend(cell.content, customLegend_);
  }
}

void CPageSetupHeader::StoreToBlock() {
  // The open editor goes into the model first, or the block would miss the last text typed.
  StoreCellEditor();
  model_.StoreToBlock(block_);
}

void CPageSetupHeader::LeaveHeight() {
  const int millimetres = heightSpin_->value();
  block_.blockHeight = BlockHeightFromMillimetres(millimetres);
}

void CPageSetupHeader::SetBordersOfSelection() {
  // All four states are passed together, so a click on Top also hands over the current Left, Right
  // and Bottom for the selected range.
  const bool flags[4] = {borders_[0]->isChecked(), borders_[1]->isChecked(), borders_[2]->isChecked(),
                         borders_[3]->isChecked()};
  model_.SetBorders(Selection(), flags);
  // The borders live in the model and not in the table items, so the table does not notice the
  // change by itself.
  grid_->viewport()->update();
}

void CPageSetupHeader::ShowSelectionFormat() {
  const QTextCharFormat format = editor_->currentCharFormat();
  // Weights heavier than Bold also count as bold; one between Normal and Bold does not.
  bold_->setChecked(format.fontWeight() >= QFont::Bold);
  italic_->setChecked(format.fontItalic());
  underline_->setChecked(format.fontUnderline());
  const Qt::Alignment alignment = editor_->alignment();
  // Anything neither centred nor right-aligned, justified text included, is shown as left.
  const int aligned = (alignment & Qt::AlignHCenter) != 0 ? 1 : (alignment & Qt::AlignRight) != 0 ? 2 : 0;
  align_[aligned]->setChecked(true);
  const QStringList families = format.fontFamilies().toStringList();
  if (!families.isEmpty()) {
    const QSignalBlocker blocker(font_);
    font_->setCurrentFont(QFont(families.front()));
  }
  // Text without a size of its own uses the editor font's. The size is rounded to whole points, so
  // 10.5 looks for "11", and if the list has no such entry the box keeps its last one.
  const double points = format.fontPointSize() > 0 ? format.fontPointSize() : editor_->font().pointSizeF();
  if (points > 0) {
    const int index = size_->findText(QString::number(static_cast<int>(points + 0.5)));
    if (index >= 0) size_->setCurrentIndex(index);
  }
  // Text without a colour of its own counts as colour 0. The value is also where the colour picker
  // starts.
  textColour_ = format.hasProperty(QTextFormat::ForegroundBrush) ? FromQColor(format.foreground().color()) : 0;
  colour_->SetColour(static_cast<int>(textColour_));
}

void CPageSetupHeader::ChoosePicture() {
  std::string path;
  if (!host_.ChoosePictureFile(this, path)) return;
  const QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toUpper();
  // The extension is compared in capitals, so "photo.jpg" passes, while any other extension,
  // "jpeg" included, ends the choice without a message.
  if (suffix != QStringLiteral("BMP") && suffix != QStringLiteral("JPG") && suffix != QStringLiteral("DIB")) return;
  LoadPictureFile(path);
}

// Turns the file into BMP bytes, whatever format it was read from, and puts them into the selected
// cell. If reading or converting fails, a warning is shown, false is given, and the cell and the
// preview keep their old picture.
bool CPageSetupHeader::LoadPictureFile(const std::string& path) {
  QImage image;
  // The format comes from the file's contents, whatever its name says.
  QByteArray bmp;
  if (image.load(QString::fromStdString(path))) {
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    // A failed save may have written part of the data; emptying it leads to the same warning as an
    // unreadable file.
    if (!image.save(&buffer, "BMP")) bmp.clear();
  }
  if (bmp.isEmpty()) {
    PromptRequest request;
    request.text = LoadResString(kStrCellPictureUnreadable);
    request.caption = LoadResString(kStrProductName);
    request.icon = PromptIcon::Warning;
    prompt_.Ask(request);
    return false;
  }
  pictureBytes_.assign(bmp.constData(), static_cast<std::size_t>(bmp.size()));
  if (OneCellSelected()) {
    const GridRange range = Selection();
    // Written straight to the cell, because the editor's store does not handle pictures. For a
    // merged block this is its top-left cell.
    model_.Cell(range.firstRow, range.firstColumn).content = EncodeCellPicture(pictureBytes_);
  }
  picturePreview_->update();
  return true;
}

void CPageSetupHeader::EditLegendFont() {
  // When the font dialog is not accepted, nothing is stored.
  if (!host_.EditLegendFont(this, legendFont_)) return;
  StoreCellEditor();
}

void CPageSetupHeader::DefineLegend() {
  CLegendCustom dialog(
      customLegend_, [this](ShapeStyle& style, QWidget* parent) { return host_.EditLegendStyle(parent, style); },
      this);
  dialog.SetHelp([this] { host_.ShowHelp("dlgf_CustomLegend.html"); });
  if (dialog.exec() != QDialog::Accepted) return;
  // The entries are taken over only on OK. The store then writes them into the cell, provided
  // custom mode is still on.
  customLegend_ = dialog.Entries();
  StoreCellEditor();
}

// Watches without consuming: both events go on to the base class, so the editor and the grid still
// handle them.
bool CPageSetupHeader::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor_ && event->type() == QEvent::FocusOut) StoreCellEditor();
  // The viewport already has its new size when this event arrives, so the weights are fitted to
  // the room now available.
  if (watched == grid_->viewport() && event->type() == QEvent::Resize) FitGridSizes();
  return QWidget::eventFilter(watched, event);
}

}  // namespace quel
