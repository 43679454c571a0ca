/*
 * Assembles the widgets, fills the grid from fixed sample data and then wires the signals, all
 * from the constructor. BeforeEdit leads to PrepareEdit, which loads the combo list for the column
 * being opened, while the callback given to SetBeforeCustom copies a rating cell into the spin
 * box. Values go back to the grid through the spin box's valueChanged handler. ratingRow_ ties
 * those last two together: it holds the row to write to, and -1 blocks writing.
 */
#include "companions/quelgrid/ui/sample/edit_sample.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <string>

#include "companions/quelgrid/quel_grid.h"
#include "companions/quelgrid/ui/quel_grid_widget.h"
#include "companions/quelgrid/ui/sample/event_pane.h"

namespace quel {

namespace {

// Twice the number of factors below, so rows 7 to 12 get a row number and an id but otherwise
// start empty.
constexpr std::int16_t kSampleRows = 12;

struct SampleFactor {
  const char* name;
  const char* notes;
  const char* cost;
  const char* owner;
  const char* category;
  int rating;
};

constexpr SampleFactor kFactors[] = {
    {"Ground conditions", "Survey pending", "12500", "Site", "Technical", 4},
    {"Steel price", "Two suppliers quoted", "8300.5", "Supply", "Commercial", 3},
    {"Design changes", "", "4000", "Design", "Technical", 2},
    {"Permit delay", "Council meets monthly", "1500", "Site", "Schedule", 5},
    {"Crane availability", "", "2750", "Supply", "Schedule", 3},
    {"Weather", "Winter works", "6000", "Site", "External", 4},
};

const char* const kOwners[] = {"Site", "Design", "Supply", "Client"};
const char* const kCategories[] = {"Commercial", "External", "Schedule", "Technical"};

}  // namespace

EditSample::EditSample(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QHBoxLayout();
  bar->addWidget(new QLabel("Go to cell", this));
  goTo_ = new QLineEdit(this);
  goTo_->setObjectName("goToCell");
  goTo_->setPlaceholderText("row, column");
  goTo_->setMaximumWidth(120);
  bar->addWidget(goTo_);
  edit_ = new QPushButton("Edit", this);
  exit_ = new QPushButton("Exit", this);
  bar->addWidget(edit_);
  bar->addWidget(exit_);
  status_ = new QLabel(this);
  bar->addWidget(status_, 1);
  layout->addLayout(bar);
  auto* side = new QHBoxLayout();
  view_ = new QuelGridWidget(this);
  side->addWidget(view_, 3);
  events_ = new GridEventPane(this);
  side->addWidget(events_, 1);
  layout->addLayout(side, 1);

  rating_ = new QSpinBox();
  rating_->setRange(1, 5);
  view_->SetCustomEditor(rating_);
  FillGrid();
  // Watching starts after FillGrid, so the events list does not open with whatever the filling
  // raises. It also comes before the BeforeEdit connection below: Qt calls slots in connection
  // order, so BeforeEdit is listed before PrepareEdit runs.
  events_->Watch(*view_);

  connect(goTo_, &QLineEdit::returnPressed, this, [this] { GoToCell(); });
  connect(edit_, &QPushButton::clicked, this, [this] { view_->Grid().EnterEdit(); });
  // The click may have moved the focus to the button, so it is handed back to the grid for the
  // keyboard to work there again.
  connect(exit_, &QPushButton::clicked, this, [this] {
    view_->Grid().ExitEdit();
    view_->setFocus(Qt::OtherFocusReason);
  });
  connect(view_, &QuelGridWidget::BeforeEdit, this, [this](int row, int col) {
    PrepareEdit(static_cast<std::int16_t>(row), static_cast<std::int16_t>(col));
  });
  // The rating editor writes its value into the cell at every change, as the grid's own editors do.
  connect(rating_, &QSpinBox::valueChanged, this, [this](int value) {
    QuelGrid& grid = view_->Grid();
    if (ratingRow_ >= 0 && grid.IsEditMode()) grid.SetText(ratingRow_, kRatingCol, std::to_string(value));
  });
  // setValue emits valueChanged at once when the number differs. With ratingRow_ still at the
  // previous row, opening row 4 after row 1 would write row 4's rating into row 1, so the row is
  // set to -1 first and to the new row last.
  view_->SetBeforeCustom([this](std::int16_t row, std::int16_t, std::int16_t&, std::int16_t&, std::int16_t&,
                                std::int16_t&) {
    ratingRow_ = -1;  // no write while the editor takes the cell's value
    const QString text = QString::fromStdString(view_->Grid().Text(row, kRatingCol));
    // Empty or non-numeric text converts to 0, which the spin box's range of 1 to 5 raises to 1.
    // The cell itself keeps its text until the value is next changed.
    rating_->setValue(text.toInt());
    ratingRow_ = row;
  });
}

void EditSample::FillGrid() {
  QuelGrid& grid = view_->Grid();
  grid.SetRedraw(false);
  grid.SetCols(7);
  grid.SetRows(kSampleRows);
  grid.SetFixedCols(1);
  grid.SetFixedRows(1);
  grid.SetColWidth(-1, 32);
  const char* headings[] = {"Risk factor", "Notes", "Cost", "Internal id", "Owner", "Category", "Rating"};
  const std::int16_t widths[] = {140, 170, 90, 60, 90, 100, 60};
  // The count 7 must agree with SetCols and with the lengths of both arrays above; a new column
  // needs a change in all four places.
  for (std::int16_t c = 0; c < 7; ++c) {
    grid.SetText(-1, c, headings[c]);
    grid.SetColWidth(c, widths[c]);
  }
  grid.SetColMode(kFactorCol, 3);
  grid.SetColTextAlign(kFactorCol, 32);  // single line
  grid.SetColMode(kNotesCol, 3);         // several lines
  grid.SetColMode(kCostCol, 3);
  grid.SetColTextAlign(kCostCol, 2 | 32);  // right-aligned
  grid.SetColFormat(kCostCol, "#,##0.00");
  grid.SetColMode(kOwnerCol, 4);
  grid.SetColMode(kCategoryCol, 5);
  grid.SetColMode(kRatingCol, 6);
  grid.SetColTextAlign(kRatingCol, 1 | 32);  // centred
  for (std::int16_t r = 0; r < kSampleRows; ++r) {
    grid.SetText(r, -1, std::to_string(r + 1));
    grid.SetText(r, kHiddenCol, "RF-" + std::to_string(100 + r));
    // Rows 6 to 11 have no factor, and reading kFactors there would run past its end.
    if (static_cast<std::size_t>(r) >= std::size(kFactors)) continue;
    const SampleFactor& factor = kFactors[r];
    grid.SetText(r, kFactorCol, factor.name);
    grid.SetText(r, kNotesCol, factor.notes);
    grid.SetText(r, kCostCol, factor.cost);
    grid.SetText(r, kOwnerCol, factor.owner);
    grid.SetText(r, kCategoryCol, factor.category);
    grid.SetText(r, kRatingCol, std::to_string(factor.rating));
  }
  // Hiding a column does not renumber the others in this code: the owner is still addressed as
  // column 4.
  grid.SetColHide(kHiddenCol, true);
  grid.SetRedraw(true);
  grid.CurrentPos(0, kFactorCol);
}

// Turns typed positions, counted from 1, into grid indexes counted from 0: "3, 2" becomes row 2,
// column 1. Both flags stay false unless there are exactly two parts, so "3" and "3, 2, 1" get the
// same hint as text that is not a number.
void EditSample::GoToCell() {
  const QStringList parts = goTo_->text().split(',');
  bool rowRead = false;
  bool colRead = false;
  const int row = parts.size() == 2 ? parts[0].trimmed().toInt(&rowRead) : 0;
  const int col = parts.size() == 2 ? parts[1].trimmed().toInt(&colRead) : 0;
  if (!rowRead || !colRead) {
    status_->setText("Type a row and a column, for example 3, 2");
    return;
  }
  QuelGrid& grid = view_->Grid();
  // A place outside the grid leaves the current cell where it is.
  grid.SetCurrentRow(row - 1);
  grid.SetCurrentCol(static_cast<std::int16_t>(col - 1));
  // The position is read back from the grid rather than taken from the input, so the label shows
  // where the current cell really is, even after a refused move.
  status_->setText(QString("Current cell: row %1, column %2")
                       .arg(grid.CurrentRow() + 1)
                       .arg(static_cast<int>(grid.CurrentCol()) + 1));
  view_->setFocus(Qt::OtherFocusReason);
}

// Runs on BeforeEdit, before the cell's editor is used. Columns other than the two combo ones
// leave the list as it was.
void EditSample::PrepareEdit(std::int16_t, std::int16_t col) {
  // One list serves every combo cell: each column puts its own entries in it.
  QuelGrid& grid = view_->Grid();
  if (col == kOwnerCol) {
    grid.ComboClear();
    for (const char* owner : kOwners) grid.ComboAddItem(owner);
  } else if (col == kCategoryCol) {
    grid.ComboClear();
    std::int32_t code = 10;
    for (const char* category : kCategories) {
      grid.ComboAddItem(category);
      // The code is attached to the index the grid reports after each addition, not to a counted
      // one. The categories get 10, 20, 30 and 40 in array order.
      grid.SetComboItemData(grid.ComboNewIndex(), code);
      code += 10;
    }
  }
}

}  // namespace quel
