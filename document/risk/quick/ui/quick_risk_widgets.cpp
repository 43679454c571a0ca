/*
 * Builds the controls the quick-risk dialogs have in common and wires their buttons. The scope
 * group and CheckedButtonIndex work as a pair: a button's position in the array is the scope
 * number, both when the choice is shown and when it is read back on OK. RefuseQuickRisk turns a
 * check's message into a yes or no that tells the caller whether to stop.
 */
#include "document/risk/quick/ui/quick_risk_widgets.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "document/document_messages.h"
#include "document/risk/quick/quick_risk_scope.h"
#include "document/risk/quick/ui/quick_risk_spin_edit.h"
#include "platform/outside_program.h"

namespace quel {

QGroupBox* MakeQuickRiskScopeGroup(QWidget* parent, const QuickRiskScopeChoice& choice, QRadioButton* buttons[3]) {
  auto* group = new QGroupBox(QStringLiteral("Apply to:"), parent);
  auto* layout = new QVBoxLayout(group);
  const QString texts[3] = {QStringLiteral("&All tasks in the plan"), QStringLiteral("All &filtered tasks"),
                            QStringLiteral("&Selected tasks only")};
  for (int scope = 0; scope < 3; ++scope) {
    buttons[scope] = new QRadioButton(texts[scope], group);
    layout->addWidget(buttons[scope]);
  }
  buttons[kQuickRiskFilteredTasks]->setEnabled(choice.filteredEnabled);
  buttons[kQuickRiskSelectedTasks]->setEnabled(choice.selectedEnabled);
  // A scope outside 0 to 2, such as -1 or 3, checks the first button instead of indexing past the
  // array.
  buttons[choice.scope >= 0 && choice.scope < 3 ? choice.scope : 0]->setChecked(true);
  return group;
}

int CheckedButtonIndex(QRadioButton* const buttons[3]) {
  for (int scope = 0; scope < 3; ++scope)
    if (buttons[scope]->isChecked()) return scope;
  return 0;
}

QuickRiskSpinEdit* AddQuickRiskPercentRow(QGridLayout& grid, const QString& label, const QString& unit,
                                          int stepMinimum, int stepMaximum, int value) {
  // Rows are appended in call order: after rows 0 and 1 are filled, this is 2.
  const int row = grid.rowCount();
  // Null while the grid has no owner yet; the widgets then get their parent once the grid is added
  // to a dialog's layout.
  QWidget* parent = grid.parentWidget();
  auto* box = new QuickRiskSpinEdit(stepMinimum, stepMaximum, parent);
  box->SetText(QString::number(value));
  auto* caption = new QLabel(label, parent);
  caption->setBuddy(box);
  grid.addWidget(caption, row, 0);
  grid.addWidget(box, row, 1);
  grid.addWidget(new QLabel(unit, parent), row, 2);
  return box;
}

QPushButton* AddQuickRiskDialogEnd(QDialog& dialog, QBoxLayout& layout, const QString& note, ApplicationContext& context,
                                   const char* helpTopic) {
  layout.addWidget(new QLabel(note, &dialog));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
  help->hide();
  // QDialog::accept is virtual, so OK runs the dialog's own override with its checks.
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // The context is captured by reference and the topic as a bare pointer, so both must outlive the
  // dialog; a string literal does.
  QObject::connect(help, &QPushButton::clicked, &dialog, [&context, helpTopic] { ShowHelpTopic(context, helpTopic); });
  layout.addWidget(buttons);
  return help;
}

bool RefuseQuickRisk(ApplicationContext& context, const std::string& message, QWidget* focus) {
  // An empty message means the check passed, and neither the screen nor the focus changes.
  if (message.empty()) return false;
  ShowDocumentMessage(context, message);
  if (focus != nullptr) focus->setFocus();
  return true;
}

}  // namespace quel
