#pragma once
// "Merge Plans": the plans of a merge script with their file states, Edit
// (the "Plan Merge Setup" of one plan), Delete, Add Plans..., Save and Load
// Script..., the target and the cross-link option. Merge Now accepts with
// the script in Rules().
#include <QDialog>

#include <memory>
#include <utility>
#include <vector>

#include "document/merge/merge_dialog_rules.h"

class QButtonGroup;
class QCheckBox;
class QListWidget;
class QPushButton;

namespace quel {

class IFileDialogSystem;

class CMergeDlg final : public QDialog {
  Q_OBJECT

 public:
  CMergeDlg(ApplicationContext& context, IFileDialogSystem& files, bool planOpen, QWidget* parent);

  MergePlansRules& Rules() { return rules_; }
  QListWidget* List() const { return list_; }
  QPushButton* Button(int id) const;
  QButtonGroup* Target() const { return target_; }
  QCheckBox* CrossLinks() const { return crossLinks_; }
  // Rebuilds the list from the script: each file checked again, the
  // selection kept.
  void RefreshList();

  // Control ids of the buttons.
  static constexpr int kEdit = 1379;
  static constexpr int kDelete = 1015;
  static constexpr int kAddPlans = 310;
  static constexpr int kMergeNow = 1;
  static constexpr int kCancel = 2;
  static constexpr int kSaveScript = 767;
  static constexpr int kLoadScript = 301;
  static constexpr int kHelp = 57670;

 private:
  void Edit();
  void AddPlans();
  void SaveScript();
  void LoadScript();
  void TakeOptions();
  void ShowOptions();

  ApplicationContext& context_;
  IFileDialogSystem& files_;
  MergePlansRules rules_;
  QListWidget* list_ = nullptr;
  QButtonGroup* target_ = nullptr;
  QCheckBox* crossLinks_ = nullptr;
  std::vector<std::pair<int, QPushButton*>> buttons_;
};

// "Plan Merge Setup" over one entry; OK (when its checks pass) writes the
// values back into it, Cancel leaves it as it was.
class CPlanMergeDlg final : public QDialog {
  Q_OBJECT

 public:
  CPlanMergeDlg(ApplicationContext& context, CMergeScriptObject& entry, QWidget* parent);
  void accept() override;

 private:
  void ShowState();

  ApplicationContext& context_;
  CMergeScriptObject& entry_;
  struct Controls;
  std::shared_ptr<Controls> controls_;
};

}  // namespace quel
