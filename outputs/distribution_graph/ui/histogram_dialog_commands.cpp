// The distribution graph window's menu bar and the commands that reach
// outside it: the graph data file, the pictures on the clipboard and in
// files, the text copies, the view, format and tool commands.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QLayout>

#include "document/print/page_setup.h"
#include "platform/ui/plot/plot_look_dialog.h"
#include "platform/ui/plot/plot_widget.h"
#include "platform/ui/qt_clipboard.h"
#include "outputs/common/graph_picture.h"
#include "outputs/common/risk_stat_format.h"
#include "outputs/common/ui/graph_picture_files.h"
#include "outputs/common/ui/risk_stat_format_dialog.h"
#include "outputs/distribution_graph/ui/histogram_dialog.h"
#include "outputs/distribution_graph/ui/histogram_lower_panel.h"

#include "outputs/common/distribution_graph_settings.h"
#include "outputs/common/ui/highlighters_dialog.h"
#include "outputs/distribution_graph/ui/histogram_format_dialog.h"

namespace quel {
namespace {

// Document types of the save prompt: comma-separated values, chart pictures.
constexpr int kHistogramCsvDocumentType = 12;
constexpr int kHistogramPictureDocumentType = 25;
// A4 in 0.1 mm.
constexpr int kHistogramA4ShortSide = 2100;
constexpr int kHistogramA4LongSide = 2970;

}  // namespace

// Looks up with find rather than operator[], so asking for an unknown id gives null and adds no
// empty entry to the map.
QAction* HistogramDialog::Action(int command) const {
  const auto found = actions_.find(command);
  return found == actions_.end() ? nullptr : found->second;
}

// Adds the item to the menu and registers it under its id, which is how Action, UpdateCommands and
// UpdateViewMenu reach it later. An id must be used once: a second item with the same id would
// take over the map entry, and the first would stay in its menu but could no longer be greyed or
// checked. An empty `run` is allowed and does nothing.
QAction* HistogramDialog::AddCommand(QMenu* menu, int command, const QString& text, std::function<void()> run) {
  QAction* action = menu->addAction(text);
  actions_[command] = action;
  connect(action, &QAction::triggered, this, [run = std::move(run)] {
    if (run) run();
  });
  return action;
}

// The handlers read services_, exportRiskData_ and the analyzer members when the item is
// triggered, not when the menu is built. Services handed over later therefore work without
// building the menus again; only UpdateCommands has to run to change the greying.
void HistogramDialog::BuildMenus() {
  namespace c = histogram_cmd;
  auto* bar = new QMenuBar(this);
  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  AddCommand(file, c::kPrint, QStringLiteral("&Print\tCtrl+P"), [this] {
    if (services_.print) services_.print(model_, this);
  })->setShortcut(QKeySequence::Print);
  AddCommand(file, c::kPrintPreview, QStringLiteral("Print Pre&view..."), [this] {
    if (services_.printPreview) services_.printPreview(model_, this);
  });
  AddCommand(file, c::kPageSetup, QStringLiteral("Page Setup..."), [this] {
    if (services_.pageSetup) services_.pageSetup(model_, this);
  });
  file->addSeparator();
  AddCommand(file, c::kExportGraphData, QStringLiteral("&Export Graph Data..."), [this] { ExportGraphData(); });
  AddCommand(file, c::kExportRiskData, QStringLiteral("E&xport Risk Data..."), [this] {
    if (exportRiskData_) exportRiskData_(this);
  });
  file->addSeparator();
  AddCommand(file, c::kClose, QStringLiteral("Close"), [this] { SaveAndClose(); });

  QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
  AddCommand(edit, c::kCopyGraph, QStringLiteral("&Copy Graph"), [this] { CopyGraphPictureToClipboard(false); });
  AddCommand(edit, c::kCopyGraphAndStatistics, QStringLiteral("Copy Graph and Statisitics"),
             [this] { CopyGraphPictureToClipboard(true); });
  AddCommand(edit, c::kCopyGraphToFile, QStringLiteral("Copy Graph to &File..."),
             [this] { CopyGraphPictureToFile(false); });
  AddCommand(edit, c::kCopyGraphAndStatisticsToFile, QStringLiteral("Copy Graph and Statistics to File..."),
             [this] { CopyGraphPictureToFile(true); });
  AddCommand(edit, c::kCopyStatisticsText, QStringLiteral("C&opy Statistics Text"),
             [this] { CopyTextToClipboard(Clipboard(), model_.StatisticsRows().GetText()); });
  AddCommand(edit, c::kCopyPercentiles, QStringLiteral("Copy Graph Percentiles"),
             [this] { CopyTextToClipboard(Clipboard(), model_.PercentilesText()); });

  QMenu* view = bar->addMenu(QStringLiteral("&View"));
  static constexpr const char* kTabTexts[8] = {"&Finish dates", "&Start dates", "&Durations", "Floa&t",
                                               "&Costs",        "&NPV",         "&IRR",       "&Resource"};
  // `tab` is the model's result tab number and indexes both kTabTexts and kViewTabCommands, so the
  // two arrays must keep the same order. Tab 2, for example, is "&Durations" with command 33252.
  for (int tab = 0; tab < 8; ++tab) {
    // The menu lists Resource before NPV and IRR.
    QAction* action = AddCommand(view, c::kViewTabCommands[static_cast<std::size_t>(tab)],
                                 QString::fromLatin1(kTabTexts[tab]), [this, tab] {
                                   // A click on a checkable item flips its own check mark before
                                   // this runs. UpdateViewMenu then sets the marks from the model
                                   // again, so choosing the tab already shown does not leave it
                                   // unchecked.
                                   model_.OnViewTab(tab);
                                   UpdateViewMenu();
                                 });
    action->setCheckable(true);
  }
  // Finish, Start, Durations, Float, Costs, Resource, NPV, IRR.
  const QList<QAction*> items = view->actions();
  // At this point items[5] is NPV, items[6] IRR and items[7] Resource. Inserting an action the
  // menu already holds moves it, so Resource ends up before NPV while its tab number stays 7.
  view->insertAction(items[5], items[7]);
  view->addSeparator();
  // Runs with false first, which puts Remaining above Total in the menu.
  for (const bool totals : {false, true})
    AddCommand(view, totals ? c::kViewTotal : c::kViewRemaining,
               totals ? QStringLiteral("T&otal (Remaining + Actual)") : QStringLiteral("Re&maining"),
               [this, totals] {
                 model_.OnViewTotals(totals);
                 UpdateViewMenu();
               })
        ->setCheckable(true);

  QMenu* format = bar->addMenu(QStringLiteral("F&ormat"));
  AddCommand(format, c::kFormatGraph, QStringLiteral("&Graph..."), [this] { FormatGraph(0); });
  AddCommand(format, c::kFormatAxes, QStringLiteral("&Axes..."), [this] { FormatGraph(1); });
  AddCommand(format, c::kFormatLayout, QStringLiteral("&Layout..."), [this] { FormatLayout(); });
  AddCommand(format, c::kStatisticsFont, QStringLiteral("Statistics Font..."), [this] { StatisticsFont(); });
  AddCommand(format, c::kHighlighters, QStringLiteral("&Highlighters..."), [this] {
    // The dialog gets the highlighters of the result type now shown. After OK the model is told
    // first and the lower panel is filled afterwards, so that its check list shows the edited
    // highlighters. Cancel skips both.
    HistHighlightersDialog dialog(model_.Settings().Highlighters(), model_.GetResultType(), this);
    if (services_.showHelpTopic) dialog.SetHelp(services_.showHelpTopic);
    if (dialog.exec() != QDialog::Accepted) return;
    model_.OnHighlightersEdited();
    lowerPanel_->Show();
  });
  format->addSeparator();
  AddCommand(format, c::kResetFormatting, QStringLiteral("Reset to default formatting"), [this] {
    model_.OnResetFormatting();
    // The check marks are read from the model again after the reset.
    UpdateViewMenu();
  });
  AddCommand(format, c::kAdvancedGraphSettings, QStringLiteral("Advanced Graph Settings..."), [this] {
    if (EditPlotLook(this, model_.Plot().Look())) model_.OnPlotLookChanged();
  });

  QMenu* tools = bar->addMenu(QStringLiteral("&Tools"));
  AddCommand(tools, c::kShowAnalyzer, QStringLiteral("&Show Distribution Analyzer..."), [this] {
    if (showAnalyzerWindow_) showAnalyzerWindow_(this);
  });
  AddCommand(tools, c::kAddToAnalyzer, QStringLiteral("&Add to Distribution Analyzer\tF10"), [this] {
    if (!analyzerDataFile_.empty()) model_.OnAddToAnalyzer(analyzerDataFile_);
  });

  QMenu* help = bar->addMenu(QStringLiteral("&Help"));
  // This id is written as a number here and in UpdateCommands, which greys the item by it, so the
  // two must be changed together.
  AddCommand(help, 35885, QStringLiteral("&Distribution Graph..."), [this] {
    if (services_.showHelp) services_.showHelp();
  });
  // The window's layout must already be set when BuildMenus is called, since layout() is
  // dereferenced here.
  layout()->setMenuBar(bar);
  UpdateCommands();
}

// Greys each command that depends on something the program hands over, and then refreshes the View
// menu's marks. Commands not named here, such as Close and the text copies, keep the enabled state
// they were created with.
void HistogramDialog::UpdateCommands() {
  namespace c = histogram_cmd;
  // Allows a call before BuildMenus has made any items; BuildMenus calls this again at its end.
  if (actions_.empty()) return;
  // The save prompt alone decides three commands: the graph data export and both picture files.
  const bool files = static_cast<bool>(services_.savePrompt);
  const auto enable = [this](int command, bool on) {
    if (QAction* action = Action(command)) action->setEnabled(on);
  };
  enable(c::kPrint, static_cast<bool>(services_.print));
  enable(c::kPrintPreview, static_cast<bool>(services_.printPreview));
  enable(c::kPageSetup, static_cast<bool>(services_.pageSetup));
  enable(c::kExportGraphData, files);
  enable(c::kExportRiskData, static_cast<bool>(exportRiskData_));
  enable(c::kCopyGraphToFile, files);
  enable(c::kCopyGraphAndStatisticsToFile, files);
  enable(c::kShowAnalyzer, static_cast<bool>(showAnalyzerWindow_));
  enable(c::kAddToAnalyzer, !analyzerDataFile_.empty());
  enable(35885, static_cast<bool>(services_.showHelp));
  UpdateViewMenu();
}

// Sets the marks from the model's state. setChecked does not emit triggered, so no command runs
// from here. With SelectedPlotTab() at 4 the Costs item (33598) is checked and the other seven are
// cleared; a value outside 0 to 7 clears all eight.
void HistogramDialog::UpdateViewMenu() {
  namespace c = histogram_cmd;
  const int selected = model_.SelectedPlotTab();
  for (int tab = 0; tab < 8; ++tab)
    if (QAction* action = Action(c::kViewTabCommands[static_cast<std::size_t>(tab)])) action->setChecked(tab == selected);
  // Remaining and Total carry opposite marks, so one of the two is checked at any time.
  const bool totals = model_.ShowsTotals();
  if (QAction* action = Action(c::kViewRemaining)) {
    action->setCheckable(true);
    action->setChecked(!totals);
  }
  if (QAction* action = Action(c::kViewTotal)) {
    action->setCheckable(true);
    action->setChecked(totals);
  }
}

// Chosen at each call, so a clipboard given later through the services is used from the next copy
// on.
ClipboardPort& HistogramDialog::Clipboard() {
  return services_.clipboard != nullptr ? *services_.clipboard : ApplicationClipboard();
}

// An empty path means the user cancelled and ends the command without a message. A warning appears
// only when the model reports that the export failed.
void HistogramDialog::ExportGraphData() {
  if (!services_.savePrompt) return;
  const std::string path = services_.savePrompt(kHistogramCsvDocumentType, "GraphData", "Export Task Risk Data");
  if (path.empty()) return;
  std::string error;
  if (!model_.ExportGraphData(path, error)) QMessageBox::warning(this, windowTitle(), QString::fromStdString(error));
}

// Works out the page area for a picture with statistics. False means there is no usable area, and
// the callers then stop without a message of their own.
bool HistogramDialog::PictureBody(CanvasRect& body) {
  const CPageSetup& setup = model_.PageSetup();
  const bool portrait = setup.orientation == CPageSetup::kPortrait;
  // Starts from A4 in the setup's orientation: 2100 by 2970 for portrait, 2970 by 2100 otherwise.
  // These values stand when no printerPage service is given.
  int width = portrait ? kHistogramA4ShortSide : kHistogramA4LongSide;
  int height = portrait ? kHistogramA4LongSide : kHistogramA4ShortSide;
  // The service receives width and height by reference and may replace the A4 values; its refusal
  // ends the picture.
  if (services_.printerPage && !services_.printerPage(setup, width, height)) return false;
  body = GraphPictureBodyOf(setup, width, height);
  return !body.IsEmpty();
}

void HistogramDialog::CopyGraphPictureToClipboard(bool withStatistics) {
  CanvasRect body;
  // Only a picture with statistics needs the page area. Without statistics the body is passed on
  // as constructed, and neither the page setup nor the printer is asked.
  if (withStatistics && !PictureBody(body)) return;
  // The picture is made for the plot widget's present size, so resizing the window changes the
  // size handed over.
  CopyGraphPicture(Clipboard(), GraphWindowPicture(model_, withStatistics, plot_->width(), plot_->height(), body,
                                                   "Distribution Graph"));
}

void HistogramDialog::CopyGraphPictureToFile(bool withStatistics) {
  if (!services_.savePrompt) return;
  CanvasRect body;
  // The page is settled before the user is asked for a file, so a missing printer ends the command
  // before a name has been chosen.
  if (withStatistics && !PictureBody(body)) return;
  const std::string path =
      services_.savePrompt(kHistogramPictureDocumentType, withStatistics ? "GraphAndStatatics" : "", "");
  if (path.empty()) return;
  // The chosen file's extension decides the picture's type.
  std::string error;
  if (!SaveGraphPicture(path,
                        GraphWindowPicture(model_, withStatistics, plot_->width(), plot_->height(), body,
                                           "Distribution Graph"),
                        error))
    QMessageBox::warning(this, windowTitle(), QString::fromStdString(error));
}

// The service's dialog takes the place of the window's own when given. Either way the model is
// told only after OK.
void HistogramDialog::FormatGraph(int page) {
  const bool ok = services_.formatGraph ? services_.formatGraph(model_, page, this)
                                        : RunHistFormatDialog(model_, page, this);
  if (ok) model_.OnFormatGraphDone();
}

void HistogramDialog::FormatLayout() {
  const bool ok = services_.formatLayout ? services_.formatLayout(model_, this) : RunHistFormatLayoutDialog(model_, this);
  if (ok) model_.OnFormatLayoutDone();
}

void HistogramDialog::StatisticsFont() {
  // Edits a local copy, so cancelling leaves the model's statistics format as it was.
  CRiskStatFormatState state = model_.StatisticsFormat();
  const bool ok = services_.formatStatistics ? services_.formatStatistics(state, this)
                                             : RunRiskStatFormatDialog(state, this);
  if (ok) model_.SetStatisticsFormat(state);
}

}  // namespace quel
