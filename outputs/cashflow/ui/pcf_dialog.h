#pragma once
// The "Probabilistic Cash Flow" window in Qt: the percentile box with
// "Process", the resource/filter tree, the series tree, "Display Period",
// the chart pane above the per-period table, "Use as default for new
// projects" and OK and Cancel. It shows the engine model and tells it what
// the user did; the model's questions reach the user through the plan's
// prompt. Its place is kept in the profile under "PCFDlg".
#include <QDialog>

#include <functional>
#include <string>

class QAction;
class QCheckBox;
class QComboBox;
class QMenu;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableWidget;
class QTreeView;

namespace quel {

class CPCFDlg;
class ClipboardPort;
struct GraphPictureSource;
class PlotWidget;
struct PlotEvent;
class Profile;

inline constexpr const char* kPcfWindowName = "PCFDlg";

// What the window asks of the program around it; a command without its
// service is greyed.
struct PcfDialogServices {
  // Opens the plan's analysis settings; true after OK.
  std::function<bool(QWidget* parent)> settings;
  // File > Print, Print Preview... and Page Setup... of the window's page.
  std::function<void(CPCFDlg& model, QWidget* window)> print;
  std::function<void(CPCFDlg& model, QWidget* window)> preview;
  std::function<void(CPCFDlg& model, QWidget* window)> pageSetup;
  // The Save As prompt of a document type: the chosen path, empty when
  // cancelled (none: "Copy picture to file..." is greyed).
  std::function<std::string(int documentType, const std::string& name, const std::string& title)> savePrompt;
  // The clipboard; the desktop's when null.
  ClipboardPort* clipboard = nullptr;
};

class PcfDialog final : public QDialog {
 public:
  using Services = PcfDialogServices;

  PcfDialog(CPCFDlg& model, Profile* profile, QWidget* parent = nullptr, Services services = {});

  // Initialises the model and runs the window; false when it was not shown
  // (the model chose to close, or its first recalculation failed).
  static bool DoModal(CPCFDlg& model, Profile* profile, QWidget* parent, Services services = {});

  QLineEdit* PercentileBox() const { return percentiles_; }
  QPushButton* ProcessButton() const { return process_; }
  QTreeView* ResourceFilterTree() const { return resourceTree_; }
  QTreeView* SeriesTree() const { return seriesTree_; }
  QComboBox* DisplayPeriodList() const { return displayPeriod_; }
  QTableWidget* Table() const { return table_; }
  PlotWidget* Chart() const { return chart_; }
  // The menu bar's commands and the chart's right-click menu.
  QAction* AxisRangeAction() const { return axisRange_; }
  QAction* FormatGraphAction() const { return formatGraph_; }
  QAction* DifferenceAction() const { return difference_; }
  QAction* LookAction() const { return look_; }
  QAction* PrintAction() const { return print_; }
  QAction* PreviewAction() const { return preview_; }
  QAction* PageSetupAction() const { return pageSetup_; }
  QMenu* ChartMenu() const { return chartMenu_; }
  QAction* CopyPictureAction() const { return copyPicture_; }
  QAction* CopyPictureToFileAction() const { return copyPictureToFile_; }
  QAction* CopyDataAction() const { return copyData_; }
  QAction* DiscountAction() const { return discount_; }
  QAction* EarnedValueAction() const { return earnedValue_; }

  // Edit: the chart as a picture on the clipboard or in a file, the
  // summary and the table as text on the clipboard.
  void OnCopyPicture();
  void OnCopyPictureToFile();
  void OnCopyData();
  // Format "Discount Settings..." and View "Earned Value Metrics...".
  void OnDiscountSettings();
  void OnEarnedValueMetrics();

  // The option commands (Format menu).
  void OnAxisRange();
  void OnFormatGraph();
  void OnDifferenceSettings();
  void OnAdvancedGraphSettings();
  // Edit "Settings...": the analysis settings, then a new analysis.
  void OnSettings();
  QAction* SettingsAction() const { return settingsAction_; }
  QCheckBox* UseAsDefault() const { return useAsDefault_; }
  QPushButton* OkButton() const { return ok_; }

  // Fills the trees, the period list and the table from the model.
  void ShowModel();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void OnProcess();
  void OnOk();
  void OnSeriesClicked(const QModelIndex& index);
  // A series-tree item's state was set; reaches the model queued, after
  // the click's handling.
  void PostSeriesStateChanged(int item);
  void OnResourceFilterClicked(const QModelIndex& index);
  void OnDisplayPeriodChosen(int index);
  void FillResourceFilterTree();
  void FillSeriesTree();
  void ShowSeriesStates();
  void FillDisplayPeriods();
  void FillTable();
  // The chart after the model rebuilt or changed it.
  void RefreshChart();
  // Everything but the windows it owns, while a new analysis runs.
  void SetContentsEnabled(bool enabled);
  void OnChartEvent(PlotEvent& event);
  // Whole table rows selected: a band over their periods.
  void OnTableSelectionChanged();
  ClipboardPort& Clipboard();
  GraphPictureSource ChartPicture() const;

  CPCFDlg& model_;
  Profile* profile_;
  QLineEdit* percentiles_ = nullptr;
  QPushButton* process_ = nullptr;
  QTreeView* resourceTree_ = nullptr;
  QStandardItemModel* resourceItems_ = nullptr;
  QTreeView* seriesTree_ = nullptr;
  QStandardItemModel* seriesItems_ = nullptr;
  QComboBox* displayPeriod_ = nullptr;
  QTableWidget* table_ = nullptr;
  PlotWidget* chart_ = nullptr;
  QAction* axisRange_ = nullptr;
  QAction* formatGraph_ = nullptr;
  QAction* difference_ = nullptr;
  QAction* look_ = nullptr;
  QMenu* chartMenu_ = nullptr;
  QAction* settingsAction_ = nullptr;
  QAction* print_ = nullptr;
  QAction* preview_ = nullptr;
  QAction* pageSetup_ = nullptr;
  QAction* copyPicture_ = nullptr;
  QAction* copyPictureToFile_ = nullptr;
  QAction* copyData_ = nullptr;
  QAction* discount_ = nullptr;
  QAction* earnedValue_ = nullptr;
  Services services_;
  QCheckBox* useAsDefault_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  bool filling_ = false;
};

}  // namespace quel
