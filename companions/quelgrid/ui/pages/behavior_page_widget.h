/*
 * Declares the page that ties the behavior widgets to their model. Callers load a grid, listen for
 * Edited and read the outcome through Model. The accessors index arrays filled by the constructor,
 * so their argument must be a real field and not a count.
 */
#pragma once
// The "Behavior" page: its fields over the page model.
#include <QWidget>

#include "companions/quelgrid/pages/behavior_page.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace quel {

class BehaviorPageWidget final : public QWidget {
  Q_OBJECT

 public:
  BehaviorPageWidget(IPrompt* prompt, QWidget* parent = nullptr);

  BehaviorPageModel& Model() { return model_; }
  void Load(const QuelGrid& grid);
  QLineEdit* Field(BehaviorPageModel::Number field) const { return numbers_[field]; }
  QComboBox* List(BehaviorPageModel::List field) const { return lists_[field]; }
  QCheckBox* Check(BehaviorPageModel::Check field) const { return checks_[field]; }

 signals:
  // Emitted after the model has taken a user's edit and the page shows it; Load doesn't emit it.
  void Edited();

 private:
  void Show();

  BehaviorPageModel model_;
  QLineEdit* numbers_[BehaviorPageModel::kNumberCount] = {};
  QComboBox* lists_[BehaviorPageModel::kListCount] = {};
  QCheckBox* checks_[BehaviorPageModel::kCheckCount] = {};
};

}  // namespace quel
