#pragma once
// The Qt window of the risk register: its menu bar and optional toolbar,
// the tabs "Qualitative" and "Quantitative", the results page and the
// status line, shown over the register's engine (CRiskRegisterDlg). Every
// way out (Return to plan, the close box, Escape, Enter) goes through the
// engine, which decides whether the window ends.
#include <QDialog>
#include <memory>

#include "register/window/register_window_host.h"

class QLabel;
class QMenuBar;
class QTabWidget;
class QToolBar;

namespace quel {

class CBrenmoDoc;
class CommandBinder;
class CommandRouter;
class CommandTarget;
class CRiskRegisterDlg;
class GridCellModel;
class GridWidget;
class Profile;
struct RegisterAppServices;
class RiskRegisterQualPage;

class CRiskRegisterWindow final : public QDialog, public IRiskRegisterWindow {
  Q_OBJECT

 public:
  CRiskRegisterWindow(CRiskRegisterDlg& dlg, Profile* profile, QWidget* parent = nullptr);
  ~CRiskRegisterWindow() override;

  // Starts the engine's window; false when it ended at once.
  bool Start();
  QTabWidget* Tabs() const { return tabs_; }
  QToolBar* Toolbar() const { return toolbar_; }
  QLabel* StatusLine() const { return status_; }
  QWidget* ResultsPage() const { return results_; }
  // The results page's one grid, which the register leaves empty.
  GridWidget* ResultsGrid() const { return resultsGrid_; }
  QWidget* Client() const { return client_; }
  QMenuBar* Menus() const { return menuBar_; }
  RiskRegisterQualPage* QualitativePage() const { return qualitative_; }
  bool Ended() const { return ended_; }

  // IRiskRegisterWindow.
  void ShowPage(int page) override;
  void SetResultsPageAvailable(bool available) override;
  void SetStatusLine(const std::string& text) override;
  void RefreshCommandStates() override;
  void SetToolbarVisible(bool visible) override;
  void SetCustomMenu(bool remove, const std::string& caption) override;
  void SetCustomMenuItems(const std::vector<RegisterMenuEntry>& reports,
                          const std::vector<RegisterMenuEntry>* modules) override;
  void PlaceControls(const RegisterRect& tabs, const RegisterRect& statusLine) override;
  bool IsMaximised() const override;
  void StoreWindowPosition(const std::string& name) override;
  void RestoreWindowPosition(const std::string& name) override;
  void EndDialog(int result) override;

 public slots:
  // Escape and Enter: the close-box sequence, never a silent end.
  void reject() override;
  void accept() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Enter that no control took.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  CRiskRegisterDlg& dlg_;
  Profile* profile_;
  std::unique_ptr<CommandTarget> windowTarget_;
  std::unique_ptr<CommandTarget> noTarget_;
  std::unique_ptr<CommandRouter> router_;
  std::unique_ptr<CommandBinder> binder_;
  QMenuBar* menuBar_ = nullptr;
  QWidget* client_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QWidget* results_ = nullptr;
  std::unique_ptr<GridCellModel> resultsCells_;
  GridWidget* resultsGrid_ = nullptr;
  RiskRegisterQualPage* qualitative_ = nullptr;
  QLabel* status_ = nullptr;
  bool showingPage_ = false;
  bool ended_ = false;
};

// Runs the register window over the plan until it closes; build mode
// builds the impacted risk plans (through the runner) and closes. A command
// that ended the window to show the plan's register anew opens it again.
void RunRiskRegisterWindow(CBrenmoDoc& plan, bool buildMode, QWidget* parent,
                           const RegisterAppServices* services = nullptr, IRiskPlanBuildRunner* buildRunner = nullptr);

}  // namespace quel
