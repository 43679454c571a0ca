/*
 * Declares the page for column settings, with a model that holds the values and widgets that show
 * them. Load must run before the column count can be applied, because that step asks the loaded
 * grid for its default width. The child widgets belong to Qt's parent tree, so the pointers here
 * are never deleted by hand.
 */
#pragma once
// The "Columns" page: the set index with its up-down box, "Cols:", the
// column list and the chosen column's fields over the page model.
#include <QWidget>

#include "companions/quelgrid/pages/columns_page.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QToolButton;
class QPushButton;

namespace quel {

class ColumnsPageWidget final : public QWidget {
  Q_OBJECT

 public:
  ColumnsPageWidget(IPrompt* prompt, QWidget* parent = nullptr);

  ColumnsPageModel& Model() { return model_; }
  void Load(const QuelGrid& grid);
  QLineEdit* IndexBox() const { return index_; }
  QSpinBox* UpDown() const { return upDown_; }
  QLineEdit* ColsBox() const { return cols_; }
  QToolButton* ColsButton() const { return colsButton_; }
  QListWidget* ColumnList() const { return list_; }
  QLineEdit* Field(ColumnsPageModel::TextField field) const { return texts_[field]; }
  QComboBox* List(ColumnsPageModel::ListField field) const { return lists_[field]; }
  QCheckBox* Check(ColumnsPageModel::CheckField field) const { return checks_[field]; }

 signals:
  // Covers the column fields and the typed count. Moving to another set or column changes only
  // what is shown and doesn't emit it.
  void Edited();

 protected:
  // Watches the count button for focus and the index box for the Up and Down keys.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Show();
  void ApplyCount();

  ColumnsPageModel model_;
  // Not owned, and null until the first Load.
  const QuelGrid* grid_ = nullptr;
  QLineEdit* index_ = nullptr;
  QSpinBox* upDown_ = nullptr;
  QLineEdit* cols_ = nullptr;
  QToolButton* colsButton_ = nullptr;
  QListWidget* list_ = nullptr;
  QLineEdit* texts_[ColumnsPageModel::kTextFieldCount] = {};
  QComboBox* lists_[ColumnsPageModel::kListFieldCount] = {};
  QCheckBox* checks_[ColumnsPageModel::kCheckFieldCount] = {};
  // Index 0 is the text alignment button, index 1 the picture alignment button.
  QPushButton* align_[2] = {};
};

}  // namespace quel
