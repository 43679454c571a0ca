#pragma once
// The add-in's host: a small window over the Microsoft Project stand-in
// (File > New, Open, Save, Save As, Close; the task sheet) that connects
// the add-in at start and shows its tool bar and menu from the command
// bars it keeps.
#include <QMainWindow>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "companions/common/application_settings.h"
#include "companions/msp_addin/addin_host.h"
#include "companions/msp_addin/command_bars.h"
#include "companions/msp_addin/connect_msp.h"
#include "companions/msp_addin/global_template/msp_template_application.h"
#include "exchange/msproject/facade/msp_application.h"
#include "platform/ui/qt_prompt.h"
#include "platform/ui/qt_shell.h"

class QMenu;
class QTableWidget;
class QToolBar;

namespace quel {

class MspHostWindow final : public QMainWindow, public IAddinHost {
 public:
  // `addinFolder` holds the program's "Quellarion.ini"; `prompt` answers
  // the add-in's messages (the window's own when null).
  explicit MspHostWindow(std::filesystem::path addinFolder, IPrompt* prompt = nullptr);
  ~MspHostWindow() override;

  bool OpenProject(const std::filesystem::path& file);
  ConnectMSP& Addin() { return addin_; }
  CommandBars& Bars() { return bars_; }
  // The Qt tool bar showing the add-in's bar; null before connection.
  QToolBar* AddinToolBar() const { return addinToolBar_; }
  QTableWidget* TaskSheet() const { return sheet_; }
  // Microsoft Project's Application as the add-in reaches it: the stand-in
  // with its global template.
  MspTemplateApplication& Application() { return *template_; }
  // Shows the bars of the model again (after a connection).
  void ShowCommandBars();
  // Tools > "Checks before opening...": the checks dialog, and its schedule
  // checker command.
  void ShowOpenChecks();
  void RunScheduleCheck();
  // The "Progress Wizard" command (tool bar, menu, checks dialog).
  void RunWizard();
  // The checks dialog's "Planning Units".
  void RunPlanningUnits();
  // Where reports are opened (the desktop's programs unless set).
  void SetShell(ShellPort* shell) { shell_ = shell ? shell : &ownShell_; }
  // The file a Save As writes when set (tests); otherwise the user picks it.
  void SetSaveAsAnswer(std::filesystem::path file) { saveAsAnswer_ = std::move(file); }

  // IAddinHost.
  bool HasActiveProject() override;
  long TaskCount() override;
  std::string FolderPath() override;
  std::string FullName() override;
  bool ReadOnly() override;
  bool Modified() override { return modified_; }
  void SaveAs() override;
  bool Save() override;
  void RestoreHostWindow() override;
  // Kept in the Project XML file as the element "qra:Keywords" of the
  // namespace "urn:quellarion:msproject-addin".
  std::optional<std::string> ProjectKeywords() override;
  bool SetProjectKeywords(const std::string& keywords) override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildHostMenus();
  void RunAddinCommand(const AddinCommandRow& row);
  void FillTaskSheet();
  void NewProject();
  void OpenProjectAsked();
  void CloseProject();
  void OnTaskNameEdited(int row, int column);
  std::shared_ptr<MspProjectData> Project() const;

  std::filesystem::path addinFolder_;
  QtPrompt ownPrompt_;
  IPrompt& prompt_;
  ApplicationSettings settings_;
  Ref<MspApplication> application_;
  Ref<MspTemplateApplication> template_;
  // The fields of the sheet's columns: the applied table's, else the default sheet's.
  std::vector<std::string> sheetFields_;
  CommandBars bars_;
  ConnectMSP addin_;
  Ref<Dispatch> mainProgram_;
  QMenu* fileMenu_ = nullptr;
  QMenu* toolsMenu_ = nullptr;
  QMenu* windowMenu_ = nullptr;
  QMenu* helpMenu_ = nullptr;
  QToolBar* addinToolBar_ = nullptr;
  QTableWidget* sheet_ = nullptr;
  bool filling_ = false;
  bool modified_ = false;
  bool saved_ = false;
  // The add-in's unattended mode (the checks dialog's last box).
  bool unattended_ = false;
  QtShell ownShell_;
  ShellPort* shell_ = &ownShell_;
  std::filesystem::path saveAsAnswer_;
};

}  // namespace quel
