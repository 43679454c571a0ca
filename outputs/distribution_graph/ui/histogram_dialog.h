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

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "outputs/distribution_graph/histogram_window.h"

class QAction;
class QMenu;
class QPushButton;
class QTabBar;
class QTabWidget;
class QTableWidget;

namespace quel {

struct CRiskStatFormatState;
struct PlotEvent;
class CPageSetup;
class ClipboardPort;
class CTaskCollectionDlg;
class HistogramLowerPanel;
class HistogramPaneArea;
class PlotWidget;
class Profile;
class ResourcePickerPage;
class TaskPickerPage;

inline constexpr const char* kHistogramWindowName = "DistrGraphDlg";

// Menu command ids of the window.
namespace histogram_cmd {
inline constexpr int kPrint = 57607;
inline constexpr int kPrintPreview = 57609;
inline constexpr int kPageSetup = 57605;
inline constexpr int kExportGraphData = 33329;
inline constexpr int kExportRiskData = 33207;
inline constexpr int kClose = 57602;
inline constexpr int kCopyGraph = 33198;
inline constexpr int kCopyGraphAndStatistics = 35856;
inline constexpr int kCopyGraphToFile = 33160;
inline constexpr int kCopyGraphAndStatisticsToFile = 35857;
inline constexpr int kCopyStatisticsText = 33274;
inline constexpr int kCopyPercentiles = 35985;
inline constexpr int kViewRemaining = 33602;
inline constexpr int kViewTotal = 33603;
inline constexpr int kFormatGraph = 33156;
inline constexpr int kFormatAxes = 33594;
inline constexpr int kFormatLayout = 33326;
inline constexpr int kStatisticsFont = 35862;
inline constexpr int kHighlighters = 33250;
inline constexpr int kResetFormatting = 35964;
inline constexpr int kAdvancedGraphSettings = 35861;
inline constexpr int kShowAnalyzer = 33617;
inline constexpr int kAddToAnalyzer = 33606;
// The View menu's result commands by tab: Finish dates ... IRR, then the
// resources page.
inline constexpr std::array<int, 8> kViewTabCommands = {33596, 33595, 33252, 33597, 33598, 33600, 33601, 33599};
}  // namespace histogram_cmd

// What the window asks of the program around it.
struct HistogramDialogServices {
  // Asks for a file to save: the document type, the proposed name and the
  // title; an empty path when cancelled. Without it the file commands are
  // greyed.
  std::function<std::string(int documentType, const std::string& name, const std::string& title)> savePrompt;
  // The clipboard; the desktop's when null.
  ClipboardPort* clipboard = nullptr;
  // The "Format Statistics Grid" dialog: false when cancelled. The shared
  // dialog when not given.
  std::function<bool(CRiskStatFormatState& state, QWidget* parent)> formatStatistics;
  // The format dialogs: the graph dialog on its page (0 Graph, 1 Axes) and
  // the layout dialog, each true on OK. The window's own when not given.
  std::function<bool(CHistogramDlg& model, int page, QWidget* parent)> formatGraph;
  std::function<bool(CHistogramDlg& model, QWidget* parent)> formatLayout;
  // Print, Print Preview and Page Setup of the graph with its statistics;
  // each greyed without it.
  std::function<void(CHistogramDlg& model, QWidget* window)> print;
  std::function<void(CHistogramDlg& model, QWidget* window)> printPreview;
  std::function<void(CHistogramDlg& model, QWidget* window)> pageSetup;
  // The page (0.1 mm) of the default printer for the page setup; false,
  // after telling the user, when there is none. Without it an A4 page of
  // the setup's orientation.
  std::function<bool(const CPageSetup& setup, int& widthTenthsMm, int& heightTenthsMm)> printerPage;
  // Help > "&Distribution Graph..."; greyed without it.
  std::function<void()> showHelp;
  // Opens a help topic of the window's dialogs (the Highlighters dialog's).
  std::function<void(const std::string& topic)> showHelpTopic;
};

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
  // "E&xport Risk Data..." of the File menu, greyed until given.
  void SetRiskDataExport(std::function<void(QWidget*)> exportRiskData);
  // The services of the menu commands; the items follow what is given.
  void SetServices(HistogramDialogServices services);
  // The menu item of a command id; null for none.
  QAction* Action(int command) const;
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
  // Runs a command of the menus, the context menu or a double click; false
  // when the window has no such command or it is greyed.
  bool RunCommand(unsigned int command);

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
  // OK and File > Close: the settings go to the plan.
  void SaveAndClose();
  void OnPlotEvent(PlotEvent& event);
  void BuildContextMenu();
  // Menus and commands (histogram_dialog_commands.cpp).
  void BuildMenus();
  QAction* AddCommand(QMenu* menu, int command, const QString& text, std::function<void()> run);
  void UpdateCommands();
  void UpdateViewMenu();
  ClipboardPort& Clipboard();
  void ExportGraphData();
  void CopyGraphPictureToClipboard(bool withStatistics);
  void CopyGraphPictureToFile(bool withStatistics);
  bool PictureBody(CanvasRect& body);
  void FormatGraph(int page);
  void FormatLayout();
  void StatisticsFont();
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
  std::function<void(QWidget*)> exportRiskData_;
  HistogramDialogServices services_;
  std::map<int, QAction*> actions_;
};

}  // namespace quel
