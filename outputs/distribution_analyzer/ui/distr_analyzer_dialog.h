#pragma once
// The "Distribution Analyzer" window in Qt: the chart above the grid (the
// splitter between them keeps its share in the window's properties), the
// type tabs below, "Remember data between sessions", OK and Cancel, and
// the File and Edit menus. It shows the engine model and tells it what the
// user did. Its place is kept in the profile under "DistrAnalyzerDlg".
#include <QDialog>

#include <filesystem>
#include <functional>

#include "core/colour_ref.h"
#include "outputs/distribution_analyzer/distr_analyzer_dlg.h"

class QAction;
class QCheckBox;
class QMenu;
class QSplitter;
class QTabBar;
class QTableWidget;
class QTimer;

namespace quel {

class ClipboardPort;
class IPrompt;
class PlotWidget;
struct AnalyzerImportChoice;
struct PlotEvent;
class Profile;

inline constexpr const char* kDistrAnalyzerWindowName = "DistrAnalyzerDlg";

struct DistrAnalyzerServices {
  // The file prompts of the ".disx" type; an empty path when cancelled.
  std::function<std::filesystem::path()> promptOpen;
  std::function<std::filesystem::path()> promptSave;
  // The picture file prompt of Copy Graph to File; empty when cancelled.
  std::function<std::filesystem::path()> promptPicture;
  // The clipboard; the desktop's when null.
  ClipboardPort* clipboard = nullptr;
  // Runs a sub-dialog modally: true on OK. exec() when empty.
  std::function<bool(QDialog& dialog)> runDialog;
  // The colour chooser of the sub-dialogs (false when cancelled); the
  // colour dialog when empty.
  std::function<bool(QWidget* parent, ColourRef& colour)> chooseColour;
  // The help topic of the window; Help is greyed without it.
  std::function<void()> help;
  // Opens a help topic of the window's dialogs (the Highlighters dialog's).
  std::function<void(const std::string& topic)> helpTopic;
  // Printing the chart (RenderForPrint) on the active plan's analyzer page
  // setup, its preview and the page setup; each greyed when not given
  // (no active plan).
  std::function<void(QWidget* window)> print;
  std::function<void(QWidget* window)> printPreview;
  std::function<void(QWidget* window)> pageSetup;
  // "Import Data...": runs the report data import dialog over the window
  // and, on OK, hands its choice to `import` while the plans it names are
  // still held. Greyed when not given.
  std::function<void(QWidget* window, const std::function<void(const AnalyzerImportChoice&)>& import)> importData;
};

class DistrAnalyzerDialog final : public QDialog {
 public:
  // The profile may be null; the prompt asks the close question and shows
  // what failed.
  DistrAnalyzerDialog(CDistrAnalyzerDlg& model, IPrompt& prompt, Profile* profile, DistrAnalyzerServices services,
                      QWidget* parent = nullptr);

  static int DoModal(CDistrAnalyzerDlg& model, IPrompt& prompt, Profile* profile, DistrAnalyzerServices services,
                     QWidget* parent);

  PlotWidget& Plot() { return *plot_; }
  QTableWidget& Grid() { return *grid_; }
  QTabBar& Tabs() { return *tabs_; }
  QCheckBox& RememberBox() { return *remember_; }
  QSplitter& Splitter() { return *splitter_; }
  QMenu& RowMenu() { return *rowMenu_; }
  QMenu& TableMenu() { return *tableMenu_; }
  QMenu& ChartMenu() { return *chartMenu_; }
  QMenu& AnnotationMenu() { return *annotationMenu_; }
  // The window's command of that text in its menus; null when none.
  QAction* Command(const QString& text) const;

  // The menu commands.
  void OnImportData();
  void OnOpen();
  void OnSave();
  void OnSaveAs();
  void OnClearReport();
  // The distribution of the grid's current row.
  void OnRemoveDistribution();
  void OnOk();
  void OnCopyPercentiles();
  void OnCopyTableData();
  void OnCopyGraph();
  void OnCopyGraphToFile();
  void OnFormatGraph();
  void OnFormatColumns();
  void OnFormatHighlighters();
  void OnResetFormatting();
  void OnAdvancedGraphSettings();
  void OnAddAnnotation();
  void OnEditAnnotation();
  void OnRemoveAnnotation();
  // The properties dialog on the first distribution, or on that of the
  // grid row last right-clicked.
  void OnDistributionProperties(bool fromGrid);
  void OnReportOptions();
  // The no-data question, asked once the window shows without data while
  // a plan is active.
  void OnNoDataTimer();
  void OnPlotEvent(PlotEvent& event);

  void done(int result) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The tabs, grid and chart again after the model changed.
  void ShowModel();
  void ShowTabs();
  void ShowGrid();
  void ShowFailure(unsigned int text, const std::filesystem::path& path);
  void ApplySplitterShare();
  void BuildMenus();
  bool Run(QDialog& dialog);
  // The chart and grid again after a format change.
  void ShowChart();
  ClipboardPort& Clipboard();

  CDistrAnalyzerDlg& model_;
  IPrompt& prompt_;
  Profile* profile_;
  DistrAnalyzerServices services_;
  PlotWidget* plot_;
  QTableWidget* grid_;
  QTabBar* tabs_;
  QCheckBox* remember_;
  QSplitter* splitter_;
  QMenu* fileMenu_ = nullptr;
  QMenu* editMenu_ = nullptr;
  QMenu* formatMenu_ = nullptr;
  QMenu* helpMenu_ = nullptr;
  QMenu* rowMenu_;
  QMenu* tableMenu_;
  QMenu* chartMenu_;
  QMenu* annotationMenu_;
  QTimer* noDataTimer_;
  std::vector<QAction*> commands_;
  int clickedEntry_ = -1;
  int clickedAnnotation_ = -1;
  bool showing_ = false;
};

}  // namespace quel
