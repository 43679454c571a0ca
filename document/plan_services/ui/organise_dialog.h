#pragma once
// The "Organize" dialog (CPlanOrganiseDlg) answering the Organize command's
// request: "Organize By" a task user field or the original summary
// structure, and the grid of the fields to organise by.
#include <QDialog>
#include <memory>

#include "core/app/choice_prompt.h"

class QPushButton;
class QRadioButton;

namespace quel {

class COrganGrid;
class GridWidget;

class CPlanOrganiseDlg final : public QDialog {
 public:
  explicit CPlanOrganiseDlg(const ChoicePromptRequest& request, QWidget* parent = nullptr);
  ~CPlanOrganiseDlg() override;

  // "Organize" (the default button): the fields read from the grid.
  void accept() override;
  const ChoicePromptAnswer& Answer() const { return answer_; }

  COrganGrid& Model() { return *model_; }
  GridWidget* Grid() const { return grid_; }
  QRadioButton* UserFieldButton() const { return userField_; }
  QRadioButton* OriginalStructureButton() const { return original_; }
  QPushButton* OrganiseButton() const { return organise_; }

 private:
  std::unique_ptr<COrganGrid> model_;
  GridWidget* grid_ = nullptr;
  QRadioButton* userField_ = nullptr;
  QRadioButton* original_ = nullptr;
  QPushButton* organise_ = nullptr;
  ChoicePromptAnswer answer_;
};

ChoicePromptAnswer AskOrganiseDialog(const ChoicePromptRequest& request, QWidget* parent);

}  // namespace quel
