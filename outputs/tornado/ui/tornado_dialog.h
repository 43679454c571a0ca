#pragma once
// The "Tornado" window in Qt: the plot beside the statistics panel (a
// splitter between them), the type tabs under them, the control panel
// (display mode, task kinds, filters), "Bookmark Visible Tasks", "Use as
// default for new projects" and OK and Cancel; the File, Edit, View and
// Format menus. It shows the engine model and tells it what the user did;
// the model's questions reach the user through the plan's prompt. Its
// place is kept in the profile under "TornadoGraphDlg".
#include <QDialog>

#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "outputs/common/risk_stat_format.h"
#include "platform/plot/plot_interaction.h"
#include "outputs/tornado/tornado_settings.h"
#include "outputs/tornado/tornado_window.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTabBar;
class QTableWidget;
class QWidget;

namespace quel {

class CPageSetup;
class ClipboardPort;
class PlotWidget;
class Profile;

inline constexpr const char* kTornadoWindowName = "TornadoGraphDlg";

// Menu command ids of the window.
namespace tornado_cmd {
inline constexpr int kPrint = 57607;
inline constexpr int kPrintPreview = 57609;
inline constexpr int kPageSetup = 57605;
inline constexpr int kExportGraphData = 33329;
inline constexpr int kClose = 57602;
inline constexpr int kTaskSensitivitySettings = 33660;
inline constexpr int kRiskSensitivitySettings = 33661;
inline constexpr int kCopyGraph = 33198;
inline constexpr int kCopyGraphAndStatistics = 35856;
inline constexpr int kCopyGraphToFile = 33322;
inline constexpr int kCopyGraphAndStatisticsToFile = 35857;
inline constexpr int kCopyGraphData = 33330;
inline constexpr int kCopyStatisticsText = 33274;
inline constexpr int kBookmarkVisibleTasks = 33673;
inline constexpr int kTaskMode = 33656;
inline constexpr int kRiskMode = 33686;
inline constexpr int kFormatGraph = 33318;
inline constexpr int kGraphFont = 35866;
inline constexpr int kFormatLayout = 33326;
inline constexpr int kStatisticsFont = 35862;
inline constexpr int kResetFormatting = 35964;
inline constexpr int kAdvancedGraphSettings = 35861;
// The View menu's tab commands, by tab.
inline constexpr std::array<int, kTornadoTabCount> kTabCommands = {33324, 33325, 33327, 33333, 33604, 33672, 33671};
}  // namespace tornado_cmd

// What the window asks of the program around it.
struct TornadoDialogServices {
  // Asks for a file to save: the document type, the proposed name and the
  // title; an empty path when cancelled. Without it the file commands are
  // greyed.
  std::function<std::string(int documentType, const std::string& name, const std::string& title)> savePrompt;
  // Prints the picture of the graph and statistics; without it Print is
  // greyed.
  std::function<void(CTornadoDlgV8& model, QWidget* window)> print;
  // The page in the "Print Preview" dialog, and the print flow from the
  // "Page Setup" dialog; without them their entries are greyed.
  std::function<void(CTornadoDlgV8& model, QWidget* window)> printPreview;
  std::function<void(CTornadoDlgV8& model, QWidget* window)> pageSetup;
  // The font dialog with an automatic font, under the caption: false when
  // cancelled. Without it Graph Font... is greyed.
  std::function<bool(const std::string& caption, LOGFONT& font, bool& automatic, QWidget* parent)> chooseFont;
  // The "Format Statistics Grid" dialog on both font pairs: false when
  // cancelled. The shared dialog when not given.
  std::function<bool(CRiskStatFormatState& state, QWidget* parent)> formatStatistics;
  // The page (0.1 mm) of the default printer set up for the page setup, on
  // which the graph with its statistics is laid out for copies and files;
  // false, after telling the user, when there is no printer (nothing is
  // then copied or saved). Without it an A4 page of the setup's
  // orientation.
  std::function<bool(const CPageSetup& setup, int& widthTenthsMm, int& heightTenthsMm)> printerPage;
  // The clipboard; the desktop's when null.
  ClipboardPort* clipboard = nullptr;
  // The plan's task sensitivity settings and a register plan's risk
  // sensitivity settings edited and stored: true on OK. Without them the
  // items are greyed.
  std::function<bool(QWidget* parent)> taskSensitivitySettings;
  std::function<bool(QWidget* parent)> riskSensitivitySettings;
  // The tornado type the window opens on (CTornadoDlgV8::SetTornadoType);
  // -1 keeps the one last shown.
  int openingType = -1;
};

class TornadoDialog final : public QDialog, private ITornadoHost {
 public:
  // The model must not be failed; the profile may be null.
  TornadoDialog(CTornadoDlgV8& model, Profile* profile, QWidget* parent = nullptr,
                TornadoDialogServices services = {});
  ~TornadoDialog() override;

  // Draws the first graph and runs the window modally; a model refused at
  // construction returns Rejected without showing anything.
  static int DoModal(CTornadoDlgV8& model, Profile* profile, QWidget* parent, TornadoDialogServices services = {});
  void Initialise();

  PlotWidget& Plot() { return *plot_; }
  QTableWidget& Statistics() { return *stats_; }
  QSplitter& Splitter() { return *splitter_; }
  QTabBar& Tabs() { return *tabs_; }
  QAction& TaskModeAction() { return *Action(tornado_cmd::kTaskMode); }
  QAction& RiskModeAction() { return *Action(tornado_cmd::kRiskMode); }
  QCheckBox& UseAsDefault() { return *useAsDefault_; }
  QRadioButton& TasksRadio() { return *tasksRadio_; }
  QRadioButton& RisksRadio() { return *risksRadio_; }
  QCheckBox& KindBox(int box) { return *kindBoxes_[static_cast<std::size_t>(box)]; }
  QCheckBox& ShowTop() { return *showTop_; }
  QLineEdit& NumTasks() { return *numTasks_; }
  QCheckBox& Threshold() { return *threshold_; }
  QLineEdit& ValTasks() { return *valTasks_; }
  QCheckBox& IgnoreNegatives() { return *ignoreNegatives_; }
  QPushButton& BookmarkButton() { return *bookmark_; }
  // The context menus of the chart and of the statistics panel.
  QMenu& ChartMenu() { return *chartMenu_; }
  QMenu& StatisticsMenu() { return *statisticsMenu_; }
  // The menu item of a command id; null for none.
  QAction* Action(int command) const;

  void done(int result) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // ITornadoHost.
  void ActivateTab(int tab) override;
  void GraphChanged() override;

  void BuildMenus();
  // A context menu of the commands, each running its menu item while that
  // is enabled; its own texts.
  QMenu* BuildPopup(std::initializer_list<std::pair<int, const char*>> items);
  QWidget* BuildControlPanel();
  QAction* AddCommand(QMenu* menu, int command, const QString& text, std::function<void()> run);
  void UpdateViewMenu();
  void UpdateControls();
  void ShowStatistics();
  void SplitterMoved();
  // The splitter gives the statistics their share, none while they are
  // hidden.
  void PlaceStatistics();
  void OnPlotEvent(PlotEvent& event);
  // One step of the held scroll button, then the next after its wait.
  void ScrollTick();

  // Commands (tornado_dialog_commands.cpp).
  ClipboardPort& Clipboard();
  void ExportGraphData();
  void CopyGraph(bool withStatistics);
  void CopyGraphToFile(bool withStatistics);
  // The body of the graph-with-statistics picture on the tornado's page
  // setup; false without a printer.
  bool PictureBody(CanvasRect& body);
  void ChooseGraphFont();
  void FormatStatistics();

  CTornadoDlgV8& model_;
  Profile* profile_;
  TornadoDialogServices services_;
  std::map<int, QAction*> actions_;
  PlotWidget* plot_ = nullptr;
  QTableWidget* stats_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QTabBar* tabs_ = nullptr;
  QWidget* panel_ = nullptr;
  QMenu* chartMenu_ = nullptr;
  QMenu* statisticsMenu_ = nullptr;
  QRadioButton* tasksRadio_ = nullptr;
  QRadioButton* risksRadio_ = nullptr;
  std::array<QCheckBox*, 8> kindBoxes_{};
  QCheckBox* showTop_ = nullptr;
  QLineEdit* numTasks_ = nullptr;
  QCheckBox* threshold_ = nullptr;
  QLineEdit* valTasks_ = nullptr;
  QCheckBox* ignoreNegatives_ = nullptr;
  QPushButton* bookmark_ = nullptr;
  QCheckBox* useAsDefault_ = nullptr;
  bool updating_ = false;
};

}  // namespace quel
