#include "document/resources/ui/rate_dates_dialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "document/brenmo_doc.h"
#include "document/resources/rate_dates.h"
#include "platform/outside_program.h"
#include "platform/ui/widgets/grid_widget.h"

namespace quel {

CResRateDates::CResRateDates(CBrenmoDoc& document, QWidget* parent)
    : QDialog(parent), dates_(std::make_unique<CRateDates>(document)) {
  setWindowTitle(tr("Define Escalation Dates"));
  dates_->Initialise();
  auto* layout = new QHBoxLayout(this);
  auto* box = new QGroupBox(tr("Escalation Dates"), this);
  auto* boxLayout = new QVBoxLayout(box);
  grid_ = new GridWidget(dates_->Cells(), box);
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setMinimumSize(180, 220);
  grid_->horizontalHeader()->setStretchLastSection(true);
  boxLayout->addWidget(grid_);
  layout->addWidget(box, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help,
                                       Qt::Vertical, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CResRateDates::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this,
          [&document] { ShowHelpTopic(document.Context(), "c06_resSubResProfiles.html"); });
  grid_->setCurrentIndex(grid_->ItemModel().index(dates_->Cells().RowCount() - 1, 0));
}

CResRateDates::~CResRateDates() = default;

void CResRateDates::accept() {
  dates_->Apply();
  QDialog::accept();
}

CResourceLoad::CResourceLoad(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Load Resources"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(
      tr("Do you want to delete all existing resources and assignments or update existing resources?"), this));
  auto* buttons = new QDialogButtonBox(this);
  deleteAll_ = buttons->addButton(tr("Delete All"), QDialogButtonBox::AcceptRole);
  deleteAll_->setDefault(true);
  updateButton_ = buttons->addButton(tr("Update Resources"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QDialogButtonBox::Cancel);
  layout->addWidget(buttons);
  connect(deleteAll_, &QPushButton::clicked, this, [this] {
    update_ = kResourceLoadDeleteAll;
    QDialog::accept();
  });
  connect(updateButton_, &QPushButton::clicked, this, [this] {
    update_ = kResourceLoadUpdate;
    QDialog::accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void RunRateDatesDialog(CBrenmoDoc& document, QWidget* parent) {
  CResRateDates dialog(document, parent);
  dialog.exec();
}

int AskResourceLoad(QWidget* parent) {
  CResourceLoad dialog(parent);
  if (dialog.exec() != QDialog::Accepted) return -1;
  return dialog.IsDeleteAll() != 0 ? kResourceLoadDeleteAll : kResourceLoadUpdate;
}

}  // namespace quel
