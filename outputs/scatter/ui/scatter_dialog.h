#pragma once
// The "Scatter Plot" window in Qt: the plot beside the statistics (a
// splitter between them), the line percentages with "Set to:" and "Set to
// Deterministic", the quadrant lock, "Use as default for new projects" and
// OK and Cancel; the File and Edit menus. It shows the engine model and
// tells it what the user did. Its place is kept in the profile under
// "ScatterPlotDlg".
#include <QDialog>

#include <functional>
#include <initializer_list>
#include <utility>
#include <map>
#include <string>

#include "platform/plot/plot_interaction.h"
#include "platform/ui/qt_text_measurer.h"
#include "outputs/scatter/scatter_layout.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QTableWidget;

namespace quel {

class CScatterPlotDlg;
struct CRiskStatFormatState;
struct PlotLook;
class ITaskEditPlan;
class ClipboardPort;
class PlotWidget;
class Profile;

inline constexpr const char* kScatterWindowName = "ScatterPlotDlg";

namespace scatter_cmd {
inline constexpr int kClose = 57602;
inline constexpr int kPrint = 57607;
inline constexpr int kPrintPreview = 57609;
inline constexpr int kPageSetup = 57605;
inline constexpr int kScatterPlotData = 33331;
inline constexpr int kCopyGraphData = 33330;
inline constexpr int kCopyGraph = 33198;
inline constexpr int kCopyGraphAndStatistics = 35856;
inline constexpr int kCopyGraphToFile = 33322;
inline constexpr int kCopyGraphAndStatisticsToFile = 35857;
inline constexpr int kCopyStatisticsText = 33274;
inline constexpr int kViewRemaining = 33602;
inline constexpr int kViewTotal = 33603;
inline constexpr int kStatisticsFont = 35862;
inline constexpr int kResetFormatting = 35964;
inline constexpr int kAdvancedGraphSettings = 35861;
inline constexpr int kHelp = 35888;
}  // namespace scatter_cmd

// What the window asks of the program around it.
struct ScatterDialogServices {
  // The task fields' plan of "Scatter Plot Data..."; without it the fields'
  // browse buttons do nothing.
  ITaskEditPlan* taskPlan = nullptr;
  // Asks for a file to save: the document type, the proposed name and the
  // title; an empty path when cancelled. Without it the file commands are
  // greyed.
  std::function<std::string(int documentType, const std::string& name, const std::string& title)> savePrompt;
  // The clipboard; the desktop's when null.
  ClipboardPort* clipboard = nullptr;
  // The "Format Statistics Grid" dialog: false when cancelled. The shared
  // dialog when not given.
  std::function<bool(CRiskStatFormatState& state, QWidget* parent)> formatStatistics;
  // The plot's own settings editor: false when cancelled. The plot look
  // dialog when not given.
  std::function<bool(PlotLook& look, QWidget* parent)> editLook;
  // Help > "&Scatter Plot..."; greyed without it.
  std::function<void()> showHelp;
  // Print, Print Preview and Page Setup of the window's page (the graph
  // with its statistics); each greyed when not given.
  std::function<void(CScatterPlotDlg& model, QWidget* window)> print;
  std::function<void(CScatterPlotDlg& model, QWidget* window)> printPreview;
  std::function<void(CScatterPlotDlg& model, QWidget* window)> pageSetup;
};

class ScatterDialog final : public QDialog {
 public:
  // The model must not be failed; the profile may be null.
  ScatterDialog(CScatterPlotDlg& model, Profile* profile, QWidget* parent = nullptr,
                ScatterDialogServices services = {});
  ~ScatterDialog() override;

  // Draws the first plot and runs the window modally; a model refused at
  // construction returns Rejected without showing anything.
  static int DoModal(CScatterPlotDlg& model, Profile* profile, QWidget* parent, ScatterDialogServices services = {});
  void Initialise();

  PlotWidget& Plot() { return *plot_; }
  QTableWidget& Statistics() { return *stats_; }
  QSplitter& Splitter() { return *splitter_; }
  QLineEdit& XPercent() { return *xPercent_; }
  QLineEdit& YPercent() { return *yPercent_; }
  QPushButton& SetToButton() { return *setTo_; }
  QPushButton& SetToDeterministicButton() { return *setToDeterministic_; }
  QCheckBox& LockBox() { return *lock_; }
  QLineEdit& LockValue() { return *lockValue_; }
  QCheckBox& UseAsDefault() { return *useAsDefault_; }
  QAction* Action(int command) const;
  // The context menus of the plot and of the statistics.
  QMenu& ChartMenu() { return *chartMenu_; }
  QMenu& StatisticsMenu() { return *statisticsMenu_; }

  void done(int result) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  // A context menu whose items run the menu commands of the ids.
  QMenu* BuildPopup(std::initializer_list<std::pair<int, const char*>> items);
  void OnPlotEvent(PlotEvent& event);
  void OnSetTo();
  void ScatterPlotData();
  // The lock box, its edit and the line controls as the lock says.
  void UpdateLockControls();
  void ShowAll();
  // The check mark on Remaining or Total, as the plan's flag says.
  void UpdateViewMenu();
  // The plot and the grid as the layout rules place them.
  void LayOut();
  void SplitterMoved();
  void StatisticsFont();
  void AdvancedGraphSettings();
  ClipboardPort& Clipboard();
  // Commands (scatter_dialog_commands.cpp).
  void CopyGraph(bool withStatistics);
  void CopyGraphToFile(bool withStatistics);

  CScatterPlotDlg& model_;
  Profile* profile_;
  ScatterDialogServices services_;
  QtTextMeasurer measurer_;
  std::map<int, QAction*> actions_;
  PlotWidget* plot_ = nullptr;
  QTableWidget* stats_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QLineEdit* xPercent_ = nullptr;
  QLineEdit* yPercent_ = nullptr;
  QPushButton* setTo_ = nullptr;
  QPushButton* setToDeterministic_ = nullptr;
  QCheckBox* lock_ = nullptr;
  QLineEdit* lockValue_ = nullptr;
  QCheckBox* useAsDefault_ = nullptr;
  QWidget* lineControls_ = nullptr;
  QMenu* chartMenu_ = nullptr;
  QMenu* statisticsMenu_ = nullptr;
  ScatterLayout layout_;
  bool layingOut_ = false;
};

}  // namespace quel
