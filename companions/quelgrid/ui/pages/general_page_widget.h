/*
 * Declares the general settings page: widgets in arrays indexed by the model's enumerators, and
 * the model behind them. The owner loads a grid, follows Edited and carries out SaveRequested
 * itself. The pointers are set once in the constructor and their widgets are destroyed with the
 * page.
 */
#pragma once
// The "General" page: its fields over the page model.
#include <QWidget>

#include "companions/quelgrid/pages/general_page.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace quel {

class GeneralPageWidget final : public QWidget {
  Q_OBJECT

 public:
  GeneralPageWidget(IPrompt* prompt, QWidget* parent = nullptr);

  GeneralPageModel& Model() { return model_; }
  void Load(const QuelGrid& grid);
  QLineEdit* Field(GeneralPageModel::Number field) const { return numbers_[field]; }
  QComboBox* List(GeneralPageModel::List field) const { return lists_[field]; }
  QCheckBox* CaptionBox() const { return caption_; }
  QPushButton* SaveButton() const { return save_; }
  // False gives the button for the default text alignment, true the one for fixed cells.
  QPushButton* AlignButton(bool fixed) const { return align_[fixed ? 1 : 0]; }

 signals:
  void Edited();
  // Only a request: the page neither saves nor applies anything when it emits this.
  void SaveRequested();

 private:
  void Show();

  GeneralPageModel model_;
  QLineEdit* numbers_[GeneralPageModel::kNumberCount] = {};
  QComboBox* lists_[GeneralPageModel::kListCount] = {};
  QPushButton* align_[2] = {};
  QCheckBox* caption_ = nullptr;
  QPushButton* save_ = nullptr;
};

}  // namespace quel
