#include "companions/quelgrid/ui/sample/virtual_sample.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <string>

#include "companions/quelgrid/quel_grid.h"
#include "companions/quelgrid/ui/quel_grid_widget.h"

namespace quel {

std::string VirtualSample::RecordText(std::int32_t record, std::int16_t col) {
  if (col == 0) return std::to_string(record + 1);
  if (col == 1) return "Task " + std::to_string(record + 1);
  return std::to_string((static_cast<std::int64_t>(record) * 31 + col * 17) % 1000);
}

VirtualSample::VirtualSample(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  bar->addWidget(new QLabel("Go to record:", this));
  record_ = new QSpinBox(this);
  record_->setRange(1, kRecords);
  bar->addWidget(record_);
  go_ = new QPushButton("Go", this);
  bar->addWidget(go_);
  where_ = new QLabel(this);
  bar->addWidget(where_, 1);
  layout->addLayout(bar);
  view_ = new QuelGridWidget(this);
  layout->addWidget(view_, 1);

  QuelGrid& grid = view_->Grid();
  connect(view_, &QuelGridWidget::PopulateGrid, this,
          [this](int offset, int startRow, int endRow) {
            Fill(offset, static_cast<std::int16_t>(startRow), static_cast<std::int16_t>(endRow));
          });
  grid.SetRedraw(false);
  grid.SetCols(kColumns);
  grid.SetFixedRows(1);
  grid.SetColWidth(0, 70);
  grid.SetColWidth(1, 100);
  grid.SetText(-1, 0, "Record");
  grid.SetText(-1, 1, "Name");
  for (std::int16_t c = 2; c < kColumns; ++c) grid.SetText(-1, c, "Value " + std::to_string(c - 1));
  grid.SetVirtualMax(kRecords);
  grid.SetRedraw(true);
  grid.SetVirtualPageSize(kPageRows);
  const auto showPlace = [this] {
    const QuelGrid& g = view_->Grid();
    where_->setText(QString("Records %1 to %2 held of %3")
                        .arg(g.VirtualOffset() + 1)
                        .arg(g.VirtualOffset() + g.Rows())
                        .arg(g.VirtualMax()));
  };
  connect(view_, &QuelGridWidget::Scroll, this, showPlace);
  connect(go_, &QPushButton::clicked, this, [this, showPlace] {
    QuelGrid& g = view_->Grid();
    if (g.CurrentCol() == kGridNone) g.SetCurrentCol(0);
    g.SetCurrentRow(record_->value() - 1);
    view_->setFocus();
    showPlace();
  });
  showPlace();
}

void VirtualSample::Fill(std::int32_t offset, std::int16_t startRow, std::int16_t endRow) {
  QuelGrid& grid = view_->Grid();
  for (std::int16_t r = startRow; r <= endRow; ++r) {
    const std::int32_t record = offset + (r - startRow);
    for (std::int16_t c = 0; c < kColumns; ++c) grid.SetText(r, c, RecordText(record, c));
  }
  rowsFilled_ += endRow - startRow + 1;
}

}  // namespace quel
