#include "document/risk/ui/risk_converge_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "core/dates/number_conversion.h"
#include "core/text/tokens.h"
#include "document/document_messages.h"
#include "document/string_ids.h"
#include "platform/outside_program.h"
#include "platform/ui/widgets/dialog_helpers.h"

namespace quel {

namespace {

// The tolerance as typed; NaN when the box does not hold a number.
double ReadTolerance(const QLineEdit& box) {
  std::string text = box.text().trimmed().toStdString();
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  std::size_t used = 0;
  const double value = ParseDoublePrefix(text, &used);
  return used == text.size() && used > 0 ? value : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

CRiskConvergeDlg::CRiskConvergeDlg(ApplicationContext& context, const RiskConvergenceValues& values, QWidget* parent)
    : QDialog(parent), context_(context), values_(values) {
  setWindowTitle(QStringLiteral("Convergence Settings"));
  auto* layout = new QVBoxLayout(this);
  auto* methodRow = new QHBoxLayout;
  method_ = new QComboBox(this);
  StringArray methods;
  LoadStringList(methods, kStrConvergeMethods);
  for (const std::string& method : methods) method_->addItem(QString::fromStdString(method));
  method_->setCurrentIndex(values.method);
  methodRow->addWidget(new QLabel(QStringLiteral("Convergence reached when"), this));
  methodRow->addWidget(method_);
  methodRow->addWidget(new QLabel(QStringLiteral("converge."), this));
  layout->addLayout(methodRow);

  const char* const leads[2] = {"Converged when mean plan finish date changes by less than",
                                "Converged when mean total plan cost changes by less than"};
  for (int i = 0; i < 2; ++i) {
    layout->addWidget(new QLabel(QString::fromLatin1(leads[i]), this));
    auto* row = new QHBoxLayout;
    tolerance_[i] = new QLineEdit(QString::number(values.tolerance[i], 'g', 7), this);
    iterations_[i] = new QSpinBox(this);
    iterations_[i]->setRange(0, std::numeric_limits<int>::max());
    iterations_[i]->setValue(values.iterations[i]);
    row->addWidget(new QLabel(QStringLiteral("+/-"), this));
    row->addWidget(tolerance_[i]);
    row->addWidget(new QLabel(QStringLiteral("% over "), this));
    row->addWidget(iterations_[i]);
    row->addWidget(new QLabel(QStringLiteral("consecutive iterations."), this));
    layout->addLayout(row);
  }
  AddOkCancelHelpButtons(*this, *layout, [this] { ShowHelpTopic(context_, "dlgr_riskConverge.html"); });
}

void CRiskConvergeDlg::accept() {
  RiskConvergenceValues read;
  read.method = method_->currentIndex();
  for (int i = 0; i < 2; ++i) {
    read.tolerance[i] = ReadTolerance(*tolerance_[i]);
    read.iterations[i] = iterations_[i]->value();
  }
  const std::string refusal = CheckRiskConvergenceValues(read);
  if (!refusal.empty()) {
    ShowDocumentMessage(context_, refusal);
    return;
  }
  values_ = read;
  QDialog::accept();
}

}  // namespace quel
