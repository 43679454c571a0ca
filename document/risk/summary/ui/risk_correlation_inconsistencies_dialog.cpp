#include "document/risk/summary/ui/risk_correlation_inconsistencies_dialog.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace quel {

CRiskCorrelationInconsistenciesDlg::CRiskCorrelationInconsistenciesDlg(const std::string& listText,
                                                                       const std::string& changeText, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Inconsistent Correlations"));
  setObjectName(QStringLiteral("3103"));
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(new QLabel(
      QStringLiteral("The correlation coefficients for the following group of risk distributions are inconsistent:"), this));
  list_ = new QPlainTextEdit(this);
  list_->setObjectName(QStringLiteral("2521"));
  list_->setReadOnly(true);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  list_->setPlainText(QString::fromStdString(listText).remove(QLatin1Char('\r')));
  outer->addWidget(list_);
  change_ = new QLabel(QString::fromStdString(changeText), this);
  change_->setObjectName(QStringLiteral("2520"));
  change_->setWordWrap(true);
  outer->addWidget(change_);
  auto* buttons = new QHBoxLayout;
  thisTime_ = new QPushButton(QStringLiteral("Adjust coefficients this time only"), this);
  thisTime_->setObjectName(QStringLiteral("3"));
  thisTime_->setDefault(true);
  permanently_ = new QPushButton(QStringLiteral("Adjust coefficients permanently"), this);
  permanently_->setObjectName(QStringLiteral("4"));
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("2"));
  buttons->addWidget(thisTime_);
  buttons->addWidget(permanently_);
  buttons->addWidget(cancel);
  outer->addLayout(buttons);
  resize(520, 320);
  connect(thisTime_, &QPushButton::clicked, this, [this] {
    choice_ = 0;
    accept();
  });
  connect(permanently_, &QPushButton::clicked, this, [this] {
    choice_ = 1;
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

ChoicePromptAnswer AskInconsistentCorrelations(const ChoicePromptRequest& request, QWidget* parent) {
  const std::string change = request.groups.empty() ? std::string() : request.groups.front().label;
  CRiskCorrelationInconsistenciesDlg dialog(request.text, change, parent);
  ChoicePromptAnswer answer;
  answer.result = dialog.exec() == QDialog::Accepted ? kChoicePromptOk : kChoicePromptCancel;
  answer.selections.push_back(dialog.Choice());
  return answer;
}

}  // namespace quel
