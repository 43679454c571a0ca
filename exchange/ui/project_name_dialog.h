#pragma once
// "Select Project" (CMDBProjName): which project of a database holding
// several to import. What is offered and chosen is ProjectChoiceList's.
#include <QDialog>
#include <string>
#include <vector>

#include "exchange/framework/project_choice_list.h"

class QListWidget;
class QListWidgetItem;

namespace quel {

class CMDBProjName final : public QDialog {
 public:
  explicit CMDBProjName(const std::vector<std::string>& names, QWidget* parent = nullptr);
  QListWidget* Projects() const { return projects_; }
  // The chosen project's 1-based number; 1 until a line was confirmed.
  int GetChosenProject() const { return choice_.GetChosenProject(); }

  void accept() override;

 private:
  void OnDoubleClicked(QListWidgetItem* item);

  ProjectChoiceList choice_;
  QListWidget* projects_ = nullptr;
};

}  // namespace quel
