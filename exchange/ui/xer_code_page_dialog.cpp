#include "exchange/ui/xer_code_page_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/ui/widgets/dialog_helpers.h"

namespace quel {

CVantryImportOptionsDlg::CVantryImportOptionsDlg(const ChoicePromptRequest& request, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QString::fromStdString(request.caption));
  auto* layout = new QVBoxLayout(this);
  codePages_ = new QComboBox(this);
  if (!request.groups.empty()) {
    // The request lists the entries sorted already; the list keeps its order
    // so that positions answer for the entries' code-page numbers.
    const ChoiceGroup& group = request.groups.front();
    auto* label = new QLabel(QString::fromStdString(group.label), this);
    label->setBuddy(codePages_);
    layout->addWidget(label);
    for (const std::string& option : group.options) codePages_->addItem(QString::fromStdString(option));
    codePages_->setCurrentIndex(group.selected);
  }
  layout->addWidget(codePages_);
  AddOkCancelButtons(*this, *layout);
}

ChoicePromptAnswer CVantryImportOptionsDlg::Answer() const {
  ChoicePromptAnswer answer{kChoicePromptOk, {}, {}, {}};
  if (codePages_->currentIndex() >= 0) answer.selections.push_back(codePages_->currentIndex());
  return answer;
}

}  // namespace quel
