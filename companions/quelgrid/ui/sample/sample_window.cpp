/*
 * Puts the four sample pages in a tab widget under a shared find bar and adds the menus. Find and
 * the property pages ask CurrentGrid for the grid on the visible tab at the moment they are used,
 * so neither keeps a pointer to a grid. Clicks on headings go to SortOnHeading, which lets
 * LooksNumeric choose between a numeric and a plain sort. Search hits arrive through a signal
 * while the search is running, and Find listens just for that time.
 */
#include "companions/quelgrid/ui/sample/sample_window.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "companions/quelgrid/quel_grid.h"
#include "companions/quelgrid/ui/pages/quel_grid_property_pages.h"
#include "companions/quelgrid/ui/quel_grid_about.h"
#include "companions/quelgrid/ui/quel_grid_widget.h"
#include "companions/quelgrid/ui/sample/edit_sample.h"
#include "companions/quelgrid/ui/sample/sample_grids.h"
#include "companions/quelgrid/ui/sample/virtual_sample.h"

namespace quel {

namespace {

constexpr std::int32_t kSortNumeric = 1;

// Whether a column's first scrolling cells all read as numbers.
bool LooksNumeric(const QuelGrid& grid, std::int16_t col) {
  // Twenty rows at most are sampled, so the check costs the same for 40 rows as for 2000.
  const std::int16_t rows = std::min<std::int16_t>(grid.Rows(), 20);
  bool any = false;
  for (std::int16_t r = 0; r < rows; ++r) {
    const std::string text = grid.Text(r, col);
    if (text.empty()) continue;
    // One foreign character settles it: "31%" makes the whole column non-numeric. Empty cells are
    // skipped, and a sample with nothing but empty cells counts as text because `any` stays false.
    if (text.find_first_not_of("0123456789.-") != std::string::npos) return false;
    any = true;
  }
  return any;
}

}  // namespace

SampleWindow::SampleWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle("QuelGrid sample");
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  auto* findBar = new QHBoxLayout;
  findBar->addWidget(new QLabel("Find:", central));
  find_ = new QLineEdit(central);
  find_->setPlaceholderText("text, * for any rest: ab*, *ab, *ab*");
  findBar->addWidget(find_, 1);
  findButton_ = new QPushButton("Find", central);
  findBar->addWidget(findButton_);
  findStatus_ = new QLabel(central);
  findBar->addWidget(findStatus_);
  layout->addLayout(findBar);
  pages_ = new QTabWidget(central);
  layout->addWidget(pages_, 1);
  setCentralWidget(central);

  editing_ = new EditSample(pages_);
  pages_->addTab(editing_, "Editing");
  looks_ = new QuelGridWidget(pages_);
  pages_->addTab(looks_, "Looks");
  longList_ = new QuelGridWidget(pages_);
  pages_->addTab(longList_, "Long list");
  virtual_ = new VirtualSample(pages_);
  pages_->addTab(virtual_, "Virtual");
  FillLooksGrid(looks_->Grid(), looks_->MakePicture(SampleBackground()), looks_->MakePicture(SampleMarker()));
  FillLongGrid(longList_->Grid());
  // The editing and virtual pages are left out, so a heading click there does not reach
  // SortOnHeading.
  for (QuelGridWidget* view : {looks_, longList_}) {
    connect(view, &QuelGridWidget::CellClick, this, [this, view](int row, int col) { SortOnHeading(*view, row, col); });
  }
  connect(findButton_, &QPushButton::clicked, this, &SampleWindow::Find);
  connect(find_, &QLineEdit::returnPressed, this, &SampleWindow::Find);

  QMenu* tools = menuBar()->addMenu("&Tools");
  properties_ = tools->addAction("Grid &Properties...");
  connect(properties_, &QAction::triggered, this, [this] { ShowQuelGridPropertyPages(&CurrentGrid(), this); });
  QMenu* help = menuBar()->addMenu("&Help");
  about_ = help->addAction("&About QuelGrid");
  connect(about_, &QAction::triggered, this, [this] { ShowQuelGridAbout(this); });
}

// The final cast holds because the two remaining tabs are QuelGridWidgets themselves. A new tab of
// another type needs its own branch before it.
QuelGridWidget& SampleWindow::CurrentGrid() const {
  QWidget* page = pages_->currentWidget();
  if (page == editing_) return editing_->GridView();
  if (page == virtual_) return virtual_->GridView();
  return *static_cast<QuelGridWidget*>(page);
}

// Makes the clicked column the first sort key. Clicking the same heading again skips the
// preparation below, so setting the position reverses the direction.
void SampleWindow::SortOnHeading(QuelGridWidget& view, int row, int col) {
  QuelGrid& grid = view.Grid();
  // The headings are the fixed row just above the scrolling ones.
  if (row != -1 || col < 0) return;
  const auto column = static_cast<std::int16_t>(col);
  if (grid.SortOrder(column) != 1) {
    // A new column sorts ascending first (setting a position flips the direction).
    if (grid.SortCriteria(column) == 1) grid.SetSortCriteria(column, 2);
  }
  grid.SetSortOrder(column, 1);
  grid.SetSortType(column, LooksNumeric(grid, column) ? kSortNumeric : 0);
  grid.Sort();
}

void SampleWindow::Find() {
  QuelGridWidget& view = CurrentGrid();
  QuelGrid& grid = view.Grid();
  const std::int16_t col = grid.CurrentCol() >= 0 ? grid.CurrentCol() : 0;
  std::int16_t first = -1;
  // The lambda holds a reference to the local `first`, so the connection must not outlive this
  // call. Keeping the first position reported takes the `first < 0` test, as later hits would
  // otherwise overwrite it.
  const QMetaObject::Connection hits =
      connect(&view, &QuelGridWidget::SearchResult, this, [&first](int, std::int16_t* pos) {
        if (first < 0) first = *pos;
      });
  std::int16_t found = 0;
  try {
    found = grid.SearchRow(0, col, find_->text().toStdString(), 1, "*");
  } catch (const std::exception&) {
    // The exception is caught here so that the disconnect below still runs; -1 then selects the
    // hint instead of a count.
    found = -1;
  }
  disconnect(hits);
  if (found < 0) {
    findStatus_->setText("Type more than the wildcard");
    return;
  }
  findStatus_->setText(QString("%1 found").arg(found));
  // With no hits the label reads "0 found" and the current cell stays put.
  if (first < 0) return;
  grid.SetCurrentCol(col);
  // On a paged grid a hit is counted from the start of the loaded page, so the offset is added:
  // hit 7 with an offset of 500 selects row 507.
  grid.SetCurrentRow(first + (grid.VirtualPageSize() > 0 ? grid.VirtualOffset() : 0));
  view.setFocus();
}

}  // namespace quel
