/*
 * Small helpers that build and update the pages' fields, blocking the change signals when a value
 * is shown by code and not entered by the user.
 */
#include "companions/quelgrid/ui/pages/page_fields.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace quel {

QComboBox* MakePageList(const std::vector<std::string>& texts, QWidget* parent) {
  auto* list = new QComboBox(parent);
  for (const std::string& text : texts) list->addItem(QString::fromStdString(text));
  return list;
}

void ShowPagePosition(QComboBox* list, int position) {
  const QSignalBlocker quiet(list);
  // An index of -1 clears the combo box's selection.
  list->setCurrentIndex(position >= 0 && position < list->count() ? position : -1);
}

void MarkPageField(QLineEdit* field, bool refused) {
  field->setStyleSheet(refused ? "QLineEdit { background: white; color: red; }" : QString());
}

void ShowPageText(QLineEdit* field, const std::string& text) {
  const QString shown = QString::fromStdString(text);
  // Returning early on equal text keeps the cursor and selection where the user has them, since
  // setText would move them.
  if (field->text() == shown) return;
  const QSignalBlocker quiet(field);
  field->setText(shown);
}

}  // namespace quel
