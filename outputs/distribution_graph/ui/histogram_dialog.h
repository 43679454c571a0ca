#pragma once
// The "Distribution Graph" window in Qt: the tree pane (Tasks and Resources
// tabs at the bottom) on the left; the plot with the statistics rows beside
// it and the seven result tabs at the bottom on the right; the user drags
// the gaps between them, and the shares are kept with the graph's settings.
// The chart's context menu and double clicks run the window's commands.
// It shows the engine model and tells it what the user did; the model's
// questions reach the user through the plan's prompt. Its place is kept in
// the profile under "DistrGraphDlg".
#include <QDialog>

#include <filesystem>
#include <functional>

#include "outputs/distribution_graph/histogram_window.h"

class QMenu;
class QPushButton;
class QTabBar;
class QTabWidget;
class QTableWidget;

namespace quel {

struct PlotEvent;
class CTaskCollectionDlg;
class HistogramLowerPanel;
class HistogramPaneArea;
class PlotWidget;
class Profile;
class ResourcePickerPage;
class TaskPickerPage;

inline constexpr const char* kHistogramWindowName = "DistrGraphDlg";

class HistogramDialog final : public QDialog, private IHistogramHost {
 public:
  // The model must not be failed; the profile may be null.
  HistogramDialog(CHistogramDlg& model, Profile* profile, QWidget* parent = nullptr);
  ~HistogramDialog() override;

  // Draws the first graph and runs the window modally. A model refused at
  // construction, or a first load that fails, returns Rejected without
  // showing anything.
  // `exportRiskData`, when given, is the File menu's "E&xport Risk Data..."
  // (its argument is the window).
  static int DoModal(CHistogramDlg& model, Profile* profile, QWidget* parent,
                     const std::function<void(QWidget*)>& exportRiskData = {},
                     const std::function<void(HistogramDialog&)>& setUp = {});
  // The hand-over to the distribution analyzer: "Add to Distribution
  // Analyzer" (F10) writes the shown distribution into the data file,
  // "Show Distribution Analyzer..." runs `showAnalyzer` with the window.
  void SetAnalyzerHandOver(std::filesystem::path dataFile, std::function<void(QWidget*)> showAnalyzer);
  QPushButton* AddToAnalyzerButton() { return addToAnalyzer_; }
  QPushButton* ShowAnalyzerButton() { return showAnalyzer_; }
  // Gives the window its File menu with the export of the iteration data.
  void SetRiskDataExport(std::function<void(QWidget*)> exportRiskData);
  // The first graph; false when it could not be loaded.
  bool Initialise();

  PlotWidget& Plot() { return *plot_; }
  QTabWidget& TreeTabs() { return *treeTabs_; }
  QTabBar& PlotTabs() { return *plotTabs_; }
  QTableWidget& StatisticsTable() { return *stats_; }
  // The task pane: the plan's task selector ("DistributionGraph", with the
  // entire plan on top), or, for a plan without a document, the results'
  // task list. The other is null.
  CTaskCollectionDlg* TaskSelector() { return selector_; }
  TaskPickerPage& TaskPicker() { return *tasks_; }
  ResourcePickerPage& ResourcePicker() { return *resources_; }
  HistogramLowerPanel& LowerPanel() { return *lowerPanel_; }
  HistogramPaneArea& PaneArea() { return *paneArea_; }
  // The chart's context menu (built once, shown at a right click).
  QMenu& ContextMenu() { return *contextMenu_; }
  // Runs a command of the context menu or a double click; false when the
  // window has no such command yet (its entry is greyed).
  bool RunCommand(unsigned int command);
  static bool CanRunCommand(unsigned int command);

  void done(int result) override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // IHistogramHost.
  void ActivateTreeTab(int tab) override;
  void ActivatePlotTab(int tab) override;
  void ShowPlotTabs(bool shown) override;
  void SelectTaskInPicker(std::string_view taskId) override;
  void FillResourceTree() override;
  void SelectResourceInTree(int resource) override;
  void GraphChanged() override;

  void ShowStatistics();
  void OnPlotEvent(PlotEvent& event);
  void BuildContextMenu();
  void PanesFitted();

  CHistogramDlg& model_;
  Profile* profile_;
  QTabWidget* treeTabs_;
  TaskPickerPage* tasks_ = nullptr;
  CTaskCollectionDlg* selector_ = nullptr;
  ResourcePickerPage* resources_;
  PlotWidget* plot_;
  QTableWidget* stats_;
  QTabBar* plotTabs_;
  HistogramLowerPanel* lowerPanel_;
  HistogramPaneArea* paneArea_;
  QMenu* contextMenu_;
  QPushButton* addToAnalyzer_ = nullptr;
  QPushButton* showAnalyzer_ = nullptr;
  std::filesystem::path analyzerDataFile_;
  std::function<void(QWidget*)> showAnalyzerWindow_;
};

}  // namespace quel
