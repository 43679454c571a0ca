#pragma once
// The smart-open dialog. In its new-plan mode the user picks a plan template
// (the shared ones, then the user's own; with none, the program's default
// "New Plan") or, through Browse, any plan file as the base of a new plan;
// the dialog only chooses and the new-plan command acts on the choice. Open
// is enabled exactly while a template is selected. In its recover mode the
// one tab "Recover" restores autosaved copies itself: the dialog stays open
// while copies remain and closes unseen when there is nothing to recover.
#include <QDialog>
#include <filesystem>
#include <string>
#include <vector>

#include "app/plans/plan_recovery.h"
#include "app/plans/plan_templates.h"

class QListWidget;
class QPushButton;

namespace quel {

class ApplicationContext;
class CSmartOpenRecover;
class IFileDialogSystem;
class PlanOpener;

class CSmartOpen final : public QDialog {
  Q_OBJECT

 public:
  CSmartOpen(ApplicationContext& context, IFileDialogSystem& fileDialogs, QWidget* parent = nullptr);
  // The recover mode over the autosaved copies found.
  CSmartOpen(ApplicationContext& context, IFileDialogSystem& fileDialogs, PlanOpener& opener,
             std::vector<RecoveryEntry> copies, QWidget* parent = nullptr);

  // Shows the dialog modally and returns the choice; Cancelled when the
  // dialog or Browse's file dialog was cancelled.
  SmartOpenChoice Run();

  SmartOpenMode GetMode() const { return mode_; }
  const std::filesystem::path& GetPath() const { return path_; }
  std::string GetFileName() const { return path_.filename().string(); }

  // The Open button's action: the selected template becomes the choice and
  // the dialog ends, or the selected copy is restored and the dialog ends
  // once none is left; false when nothing was chosen or restored.
  bool OpenSelected();
  // Browse...: any plan file chosen in the system's open dialog.
  void Browse();

  QListWidget* TemplateList() const { return list_; }
  // The recover page; null in the new-plan mode.
  CSmartOpenRecover* RecoverPage() const { return recover_; }
  QPushButton* OpenButton() const { return open_; }

 private:
  void SelectionChanged();
  void StoreShowOnStartup();
  void Build(QWidget* page, unsigned int caption, unsigned int tab);

  ApplicationContext& context_;
  IFileDialogSystem& fileDialogs_;
  std::vector<PlanTemplateItem> templates_;
  SmartOpenMode mode_ = SmartOpenMode::NewPlan;
  std::filesystem::path path_;
  // The hidden "Don't show on startup" choice, kept as read.
  bool showOnStartup_ = false;
  QListWidget* list_ = nullptr;
  CSmartOpenRecover* recover_ = nullptr;
  QPushButton* open_ = nullptr;
  QPushButton* browse_ = nullptr;
};

}  // namespace quel
