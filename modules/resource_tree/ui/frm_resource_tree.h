#pragma once
// "Resource Tree": the tree of how the plan's resources are built, and
// Close.
#include <QDialog>

class QPushButton;
class QTreeWidget;

namespace quel::restree {

class ResourceTreeForm;

class frmResourceTree final : public QDialog {
 public:
  explicit frmResourceTree(const ResourceTreeForm& form, QWidget* parent = nullptr);
  QTreeWidget* Tree() const { return tree_; }
  QPushButton* CloseButton() const { return cmdClose_; }

 private:
  QTreeWidget* tree_;
  QPushButton* cmdClose_;
};

void ShowResourceTree(const ResourceTreeForm& form, QWidget* parent);

}  // namespace quel::restree
