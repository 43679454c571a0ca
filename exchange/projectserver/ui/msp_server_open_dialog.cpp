#include "exchange/projectserver/ui/msp_server_open_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "exchange/projectserver/import/msp_server_open.h"
#include "platform/outside_program.h"
#include "platform/ui/pictures/program_pictures.h"

namespace quel {
namespace {

QStringList OpenDialogColumns(const std::string& line) { return QString::fromStdString(line).split(QLatin1Char('\t')); }

}  // namespace

CMspServerOpenDlg::CMspServerOpenDlg(const ChoicePromptRequest& request, QWidget* parent, ApplicationContext* context)
    : QDialog(parent) {
  setWindowTitle(QString::fromStdString(request.caption));
  auto* layout = new QVBoxLayout(this);
  projects_ = new QTreeWidget(this);
  projects_->setRootIsDecorated(false);
  projects_->setSelectionMode(QAbstractItemView::SingleSelection);
  if (!request.groups.empty()) {
    const ChoiceGroup& rows = request.groups[0];
    projects_->setHeaderLabels(OpenDialogColumns(rows.label));
    const QIcon picture = ProgramPicture(QStringLiteral("Pictures"), QStringLiteral("project_server_project"));
    for (const std::string& row : rows.options) {
      auto* item = new QTreeWidgetItem(OpenDialogColumns(row));
      item->setIcon(0, picture);
      projects_->addTopLevelItem(item);
    }
  }
  const int widths[] = {171, 82, 83, 92, 98};
  for (int c = 0; c < 5; ++c) projects_->setColumnWidth(c, widths[c]);
  layout->addWidget(projects_);
  readOnly_ = new QRadioButton(this);
  checkOut_ = new QRadioButton(this);
  if (request.groups.size() > 1 && request.groups[1].options.size() == 2) {
    const ChoiceGroup& access = request.groups[1];
    readOnly_->setText(QString::fromStdString(access.options[0]));
    checkOut_->setText(QString::fromStdString(access.options[1]));
    (access.selected == kMspAccessReadOnly ? readOnly_ : checkOut_)->setChecked(true);
  }
  layout->addWidget(readOnly_);
  layout->addWidget(checkOut_);
  auto* buttons = new QHBoxLayout;
  auto* open = new QPushButton(QStringLiteral("&Open"), this);
  open->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  auto* fromFile = new QPushButton(QStringLiteral("Open from &File..."), this);
  auto* help = new QPushButton(QStringLiteral("&Help"), this);
  help->setEnabled(context != nullptr);
  buttons->addWidget(fromFile);
  buttons->addStretch();
  buttons->addWidget(open);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  if (context != nullptr)
    connect(help, &QPushButton::clicked, this, [context] { ShowHelpTopic(*context, "dlgf_OpenMSPServer.html"); });
  layout->addLayout(buttons);
  connect(open, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(fromFile, &QPushButton::clicked, this, [this] { done(kMspServerOpenFromFile); });
  connect(projects_, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
}

void CMspServerOpenDlg::accept() {
  // Without a chosen project "&Open" does nothing.
  if (projects_->currentItem() == nullptr || !projects_->currentItem()->isSelected()) return;
  QDialog::accept();
}

ChoicePromptAnswer CMspServerOpenDlg::Answer() const {
  ChoicePromptAnswer answer;
  answer.result = result() == QDialog::Accepted ? kChoicePromptOk : result();
  if (answer.result == QDialog::Rejected) answer.result = kChoicePromptCancel;
  const int row = projects_->currentItem() != nullptr ? projects_->indexOfTopLevelItem(projects_->currentItem()) : -1;
  answer.selections = {row, readOnly_->isChecked() ? kMspAccessReadOnly : kMspAccessCheckOut};
  return answer;
}

}  // namespace quel
