#pragma once
// The "Tornado" window in Qt: the plot above the seven type tabs, a View
// menu with the two modes, the "Use as default for new projects" check box
// and OK and Cancel, in a fixed layout. It shows the engine model and tells
// it what the user did; the model's questions reach the user through the
// plan's prompt. Its place is kept in the profile under "TornadoGraphDlg".
#include <QDialog>

#include "outputs/tornado/tornado_window.h"

class QAction;
class QCheckBox;
class QTabBar;

namespace quel {

class PlotWidget;
class Profile;

inline constexpr const char* kTornadoWindowName = "TornadoGraphDlg";

class TornadoDialog final : public QDialog, private ITornadoHost {
 public:
  // The model must not be failed; the profile may be null.
  TornadoDialog(CTornadoDlgV8& model, Profile* profile, QWidget* parent = nullptr);
  ~TornadoDialog() override;

  // Draws the first graph and runs the window modally; a model refused at
  // construction returns Rejected without showing anything.
  static int DoModal(CTornadoDlgV8& model, Profile* profile, QWidget* parent);
  void Initialise();

  PlotWidget& Plot() { return *plot_; }
  QTabBar& Tabs() { return *tabs_; }
  QAction& TaskModeAction() { return *taskMode_; }
  QAction& RiskModeAction() { return *riskMode_; }
  QCheckBox& UseAsDefault() { return *useAsDefault_; }

  void done(int result) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // ITornadoHost.
  void ActivateTab(int tab) override;
  void GraphChanged() override;

  void UpdateViewMenu();

  CTornadoDlgV8& model_;
  Profile* profile_;
  PlotWidget* plot_;
  QTabBar* tabs_;
  QAction* taskMode_;
  QAction* riskMode_;
  QCheckBox* useAsDefault_;
};

}  // namespace quel
