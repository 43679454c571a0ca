/*
 * Moves risks between an available and a selected list, with a RiskCorrelSelection holding the
 * real state. Add and Remove pass the highlighted row numbers to it, then rebuild both lists from
 * its answer and highlight the moved risks in their new place. Row numbers are the only link
 * between widgets and state, so each list must keep the order of the lines it was filled from.
 */
#include "document/risk/summary/ui/risk_correl_dialog.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "document/brenmo_doc.h"
#include "document/risk/summary/ui/risk_kind_icons.h"
#include "platform/outside_program.h"
#include "platform/ui/widgets/widget_teardown.h"

namespace quel {

namespace {

QListWidget* MakeRiskList(QWidget* parent, const char* id) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QString::fromUtf8(id));
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  return list;
}

// Row i shows lines[i]. Rows to highlight that lie outside the list are skipped.
void FillRiskList(QListWidget& list, const std::vector<RiskCorrelLine>& lines, const std::vector<int>& selected) {
  list.clear();
  for (const RiskCorrelLine& line : lines)
    new QListWidgetItem(RiskKindIcon(line.kind), QString::fromStdString(line.text), &list);
  for (const int row : selected)
    if (QListWidgetItem* item = list.item(row)) item->setSelected(true);
  // NoUpdate moves the current row without touching the highlight. For {1, 3} both rows stay
  // selected and row 1 becomes current; a plain setCurrentRow would leave only row 1 selected.
  if (!selected.empty()) list.setCurrentRow(selected.front(), QItemSelectionModel::NoUpdate);
}

// Walks the list from the top, so the rows come out in ascending order whatever order the user
// clicked them in.
std::vector<int> SelectedRows(const QListWidget& list) {
  std::vector<int> rows;
  for (int row = 0; row < list.count(); ++row)
    if (list.item(row)->isSelected()) rows.push_back(row);
  return rows;
}

}  // namespace

CRiskCorrelDlg::CRiskCorrelDlg(CBrenmoDoc& plan, CRisk& current, const std::vector<CRisk*>& offered, QWidget* parent)
    : QDialog(parent), selection_(current, offered) {
  setWindowTitle(QStringLiteral("Select Distributions"));
  setObjectName(QStringLiteral("2225"));
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(new QLabel(QStringLiteral("Select the Distributions that the Distribution below is correlated to:"), this));
  current_ = MakeRiskList(this, "128");
  // Height for a single line of text, as this list only ever shows the current risk.
  current_->setFixedHeight(current_->fontMetrics().height() + 12);
  outer->addWidget(current_);
  auto* columns = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("Available Distributions:"), this));
  available_ = MakeRiskList(this, "2523");
  left->addWidget(available_);
  auto* middle = new QVBoxLayout;
  middle->addStretch();
  add_ = new QPushButton(QStringLiteral("&Add >>"), this);
  add_->setObjectName(QStringLiteral("754"));
  remove_ = new QPushButton(QStringLiteral("<< &Remove"), this);
  remove_->setObjectName(QStringLiteral("279"));
  middle->addWidget(add_);
  middle->addWidget(remove_);
  middle->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(new QLabel(QStringLiteral("Selected Distributions:"), this));
  selected_ = MakeRiskList(this, "2522");
  right->addWidget(selected_);
  columns->addLayout(left);
  columns->addLayout(middle);
  columns->addLayout(right);
  outer->addLayout(columns);
  auto* buttons = new QHBoxLayout;
  auto* help = new QPushButton(QStringLiteral("&Help"), this);
  help->setObjectName(QStringLiteral("9"));
  buttons->addWidget(help);
  buttons->addStretch();
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  outer->addLayout(buttons);
  resize(560, 380);

  FillRiskList(*current_, {selection_.Current()}, {});
  current_->setEnabled(false);
  // Highlights the first selected risk, if there is one, so Remove has something to act on at
  // once.
  Reload({}, selection_.Selected().empty() ? std::vector<int>{} : std::vector<int>{0});

  connect(add_, &QPushButton::clicked, this, [this] { Add(); });
  connect(remove_, &QPushButton::clicked, this, [this] { Remove(); });
  // The clicked item is not passed on: a double-click moves whichever rows are highlighted, just
  // as the button does.
  connect(available_, &QListWidget::itemDoubleClicked, this, [this] { Add(); });
  connect(selected_, &QListWidget::itemDoubleClicked, this, [this] { Remove(); });
  connect(help, &QPushButton::clicked, this, [&plan] { ShowHelpTopic(plan.Context(), "dlgr_correlate.html"); });
  connect(ok, &QPushButton::clicked, this, &CRiskCorrelDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &CRiskCorrelDlg::reject);
}

void CRiskCorrelDlg::Reload(const std::vector<int>& selectInAvailable, const std::vector<int>& selectInSelected) {
  FillRiskList(*available_, selection_.Available(), selectInAvailable);
  FillRiskList(*selected_, selection_.Selected(), selectInSelected);
}

// With nothing highlighted it returns early, since a reload would only drop the state of the other
// list. The move runs before Reload is entered, so both lists are read after it; the rows it
// returns are positions in the selected list.
void CRiskCorrelDlg::Add() {
  const std::vector<int> rows = SelectedRows(*available_);
  if (rows.empty()) return;
  Reload({}, selection_.Add(rows));
}

// Mirror of Add: takes rows of the selected list and gets back positions in the available one.
void CRiskCorrelDlg::Remove() {
  const std::vector<int> rows = SelectedRows(*selected_);
  if (rows.empty()) return;
  Reload(selection_.Remove(rows), {});
}

// Done while selection_ and the list pointers still exist, because the base class deletes the
// child widgets only after the members are gone.
CRiskCorrelDlg::~CRiskCorrelDlg() { DetachChildrenFromOwner(*this); }

// Apply comes first, so the risks are up to date when the caller's exec returns. Cancel goes
// through reject and never gets here.
void CRiskCorrelDlg::accept() {
  selection_.Apply();
  QDialog::accept();
}

}  // namespace quel
