/*
 * Turns the first group of a choice request into a box of radio buttons and later turns the
 * checked one back into a selection index. The button IDs are the option indices, so the answer
 * needs no lookup.
 */
#include "exchange/ui/mpx_import_dialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/outside_program.h"
#include "platform/ui/widgets/dialog_helpers.h"

namespace quel {

CMpxImportDlg::CMpxImportDlg(ApplicationContext& context, const ChoicePromptRequest& request, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QString::fromStdString(request.caption));
  auto* layout = new QVBoxLayout(this);
  units_ = new QButtonGroup(this);
  if (!request.groups.empty()) {
    const ChoiceGroup& group = request.groups.front();
    auto* box = new QGroupBox(QString::fromStdString(group.label), this);
    auto* boxLayout = new QVBoxLayout(box);
    for (std::size_t i = 0; i < group.options.size(); ++i) {
      auto* radio = new QRadioButton(QString::fromStdString(group.options[i]), box);
      units_->addButton(radio, static_cast<int>(i));
      radio->setChecked(static_cast<int>(i) == group.selected);
      boxLayout->addWidget(radio);
    }
    layout->addWidget(box);
  }
  AddOkCancelHelpButtons(*this, *layout, [&context] { ShowHelpTopic(context, "dlgf_MPXunits.html"); });
}

ChoicePromptAnswer CMpxImportDlg::Answer() const {
  // checkedId() is -1 while no button is checked, for instance when the request has no group; the
  // answer then falls back to index 0.
  return {kChoicePromptOk, {units_->checkedId() < 0 ? 0 : units_->checkedId()}, {}, {}};
}

}  // namespace quel
