#include "outputs/distribution_analyzer/ui/analyzer_columns_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/resource_strings.h"
#include "outputs/string_ids.h"

namespace quel {
namespace {

QString ToQ(const std::string& text) { return QString::fromStdString(text); }

constexpr int kIdRole = Qt::UserRole;
constexpr int kColumnRole = Qt::UserRole + 1;

QTreeWidget* ColumnTree(const QString& header, QWidget* parent) {
  auto* tree = new QTreeWidget(parent);
  tree->setHeaderLabel(header);
  tree->setColumnWidth(0, 250);
  tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tree->setRootIsDecorated(true);
  return tree;
}

}  // namespace

AnalyzerColumnsDialog::AnalyzerColumnsDialog(std::vector<DistrAnalyzerColumn>& columns, CHighlighterCollection& highlighters,
                                             int tab, HighlighterEditor editHighlighters, QWidget* parent)
    : QDialog(parent),
      columns_(columns),
      highlighters_(highlighters),
      tab_(tab),
      editHighlighters_(std::move(editHighlighters)),
      editor_(columns, highlighters) {
  setWindowTitle(QStringLiteral("Table Columns"));
  available_ = ColumnTree(ToQ(LoadResString(kStrAnalyzerAvailableColumns)), this);
  selected_ = ColumnTree(ToQ(LoadResString(kStrAnalyzerSelectedColumns)), this);
  selected_->setRootIsDecorated(false);
  auto* add = new QPushButton(QStringLiteral("&>"), this);
  auto* remove = new QPushButton(QStringLiteral("&<"), this);
  auto* up = new QPushButton(QStringLiteral("&Up"), this);
  auto* down = new QPushButton(QStringLiteral("&Down"), this);
  auto* edit = new QPushButton(QStringLiteral("Edit Highlighters..."), this);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* middle = new QVBoxLayout;
  middle->addStretch(1);
  for (QPushButton* b : {add, remove, up, down}) middle->addWidget(b);
  middle->addStretch(1);
  auto* grid = new QGridLayout(this);
  grid->addWidget(available_, 0, 0);
  grid->addLayout(middle, 0, 1);
  grid->addWidget(selected_, 0, 2);
  grid->addWidget(edit, 1, 0);
  grid->addWidget(buttons, 1, 2);
  resize(720, 420);

  connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
  connect(remove, &QPushButton::clicked, this, [this] { OnRemove(); });
  connect(up, &QPushButton::clicked, this, [this] { OnUp(); });
  connect(down, &QPushButton::clicked, this, [this] { OnDown(); });
  connect(edit, &QPushButton::clicked, this, [this] { OnEditHighlighters(); });
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(available_, &QTreeWidget::itemDoubleClicked, this, [this] { OnAdd(); });
  connect(selected_, &QTreeWidget::itemDoubleClicked, this, [this] { OnRemove(); });
  FillAvailable();
  FillSelected(-1);
}

void AnalyzerColumnsDialog::FillAvailable() {
  available_->clear();
  const auto group = [this](unsigned int title, const std::vector<AnalyzerColumnRow>& rows) {
    auto* top = new QTreeWidgetItem(available_, {ToQ(LoadResString(title))});
    for (const AnalyzerColumnRow& row : rows) {
      auto* item = new QTreeWidgetItem(top, {ToQ(row.text)});
      item->setData(0, kIdRole, ToQ(row.highlighterId));
      item->setData(0, kColumnRole, true);
    }
    top->setExpanded(true);
  };
  group(kStrStatistics, editor_.AvailableStatistics());
  group(kStrHighlighters, editor_.AvailableHighlighters());
}

void AnalyzerColumnsDialog::FillSelected(int current) {
  selected_->clear();
  for (const AnalyzerColumnRow& row : editor_.Selected()) {
    auto* item = new QTreeWidgetItem(selected_, {ToQ(row.text)});
    item->setData(0, kIdRole, ToQ(row.highlighterId));
  }
  if (current >= 0 && current < selected_->topLevelItemCount()) {
    selected_->setCurrentItem(selected_->topLevelItem(current));
    selected_->topLevelItem(current)->setSelected(true);
  }
}

std::vector<int> AnalyzerColumnsDialog::SelectedRows() const {
  std::vector<int> rows;
  for (int i = 0; i < selected_->topLevelItemCount(); ++i)
    if (selected_->topLevelItem(i)->isSelected()) rows.push_back(i);
  return rows;
}

void AnalyzerColumnsDialog::OnAdd() {
  std::vector<AnalyzerColumnRow> rows;
  // Only the rows below the groups are columns.
  for (const QTreeWidgetItem* item : available_->selectedItems())
    if (item->data(0, kColumnRole).toBool())
      rows.push_back({item->text(0).toStdString(), item->data(0, kIdRole).toString().toStdString()});
  if (rows.empty()) return;
  QTreeWidgetItem* current = selected_->currentItem();
  FillSelected(editor_.Add(rows, current != nullptr ? selected_->indexOfTopLevelItem(current) : -1));
}

void AnalyzerColumnsDialog::OnRemove() { FillSelected(editor_.Remove(SelectedRows())); }

void AnalyzerColumnsDialog::OnUp() {
  const int moved = editor_.MoveUp(SelectedRows());
  if (moved >= 0) FillSelected(moved);
}

void AnalyzerColumnsDialog::OnDown() {
  const int moved = editor_.MoveDown(SelectedRows());
  if (moved >= 0) FillSelected(moved);
}

void AnalyzerColumnsDialog::OnEditHighlighters() {
  if (!editHighlighters_ || !editHighlighters_(editor_.WorkingHighlighters(), tab_, this)) return;
  editor_.HighlightersEdited();
  FillAvailable();
  FillSelected(-1);
}

void AnalyzerColumnsDialog::accept() {
  editor_.Apply(columns_, highlighters_);
  QDialog::accept();
}

}  // namespace quel
