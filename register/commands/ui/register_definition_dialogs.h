#pragma once
// The register's definition dialogs over their engines: "Risk Breakdown
// Structure" (a tree with Insert, Edit, Delete and four moves), "User
// Fields" (the field and code grids with their buttons) and "Risk ID" (the
// id format text).
#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace quel {

class CRiskRegisterRBS;
class CRiskRegisterRiskID;
class CRiskRegisterUserFieldsDlg;
class GridCellModel;
class GridWidget;
struct RbsTreeItem;

class CRiskRegisterRBSDialog final : public QDialog {
  Q_OBJECT

 public:
  CRiskRegisterRBSDialog(CRiskRegisterRBS& editor, QWidget* parent = nullptr);

  QTreeWidget* Tree() const { return tree_; }
  // The button with the caption ("Insert", "^", ...).
  QPushButton* Button(const QString& caption) const;

 public slots:
  void accept() override;

 private:
  // Shows the engine's tree again, its selection selected.
  void Fill();
  void Run(void (CRiskRegisterRBS::*step)());

  CRiskRegisterRBS& editor_;
  QTreeWidget* tree_ = nullptr;
  bool filling_ = false;
};

class CRiskRegisterUserFieldsDialog final : public QDialog {
  Q_OBJECT

 public:
  CRiskRegisterUserFieldsDialog(CRiskRegisterUserFieldsDlg& editor, QWidget* parent = nullptr);
  ~CRiskRegisterUserFieldsDialog() override;

  GridCellModel& FieldCells() { return *fieldCells_; }
  GridCellModel& CodeCells() { return *codeCells_; }
  GridWidget* FieldGrid() const { return fieldGrid_; }
  GridWidget* CodeGrid() const { return codeGrid_; }
  QPushButton* Button(int id) const;

 public slots:
  void accept() override;

 private:
  void FillFields();
  void FillCodes();
  void FieldButton(int (CRiskRegisterUserFieldsDlg::*step)(int));
  void CodeButton(int (CRiskRegisterUserFieldsDlg::*step)(int));

  CRiskRegisterUserFieldsDlg& editor_;
  std::unique_ptr<GridCellModel> fieldCells_;
  std::unique_ptr<GridCellModel> codeCells_;
  GridWidget* fieldGrid_ = nullptr;
  GridWidget* codeGrid_ = nullptr;
};

class CRiskRegisterRiskIDDialog final : public QDialog {
  Q_OBJECT

 public:
  CRiskRegisterRiskIDDialog(CRiskRegisterRiskID& editor, QWidget* parent = nullptr);
  QLineEdit* FormatEdit() const { return edit_; }

 public slots:
  void accept() override;

 private:
  void Parse();

  CRiskRegisterRiskID& editor_;
  QLineEdit* edit_ = nullptr;
};

}  // namespace quel
