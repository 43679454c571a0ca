/*
 * Builds a dialog around a plain list, which SetList fills after construction.
 */
#include "companions/report_browser/ui/frm_list_dialog.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace quel::reportbrowser {

Dialog::Dialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      ListView1(new QListWidget(this)),
      OKButton(new QPushButton(QStringLiteral("OK"), this)),
      CancelButton(new QPushButton(QStringLiteral("Cancel"), this)) {
  setWindowTitle(QStringLiteral("Dialog Caption"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ListView1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

// Items are added after those already in the list, and the numbers start at 1 again on each call.
void Dialog::SetList(const std::vector<std::string>& items) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Passing the list as parent both inserts the item and gives the list its ownership.
    auto* item = new QListWidgetItem(QString::fromStdString(items[i]), ListView1);
    // The stored number is the position plus one: the first text carries 1.
    item->setData(Qt::UserRole, static_cast<int>(i + 1));
  }
}

}  // namespace quel::reportbrowser
