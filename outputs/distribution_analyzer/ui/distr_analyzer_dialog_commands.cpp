// The analyzer window's menus and the commands behind them: the data
// import, copies, the format dialogs, annotations, distribution properties,
// the chart's mouse events and the no-data question.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTableWidget>
#include <QTimer>

#include "core/app/clipboard_port.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "outputs/common/ui/graph_picture_files.h"
#include "outputs/common/ui/highlighters_dialog.h"
#include "outputs/distribution_analyzer/analyzer_import.h"
#include "outputs/distribution_analyzer/ui/analyzer_columns_dialog.h"
#include "outputs/distribution_analyzer/ui/analyzer_dialogs.h"
#include "outputs/distribution_analyzer/ui/distr_analyzer_dialog.h"
#include "outputs/string_ids.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/plot/plot_interaction.h"
#include "platform/plot/plot_snapshot.h"
#include "platform/ui/plot/plot_look_dialog.h"
#include "platform/ui/plot/plot_widget.h"
#include "platform/ui/qt_clipboard.h"
#include "platform/ui/widgets/progress_dialog.h"

namespace quel {

// Called once from the constructor. Whether a service is present is tested here, so a command's
// enabled state is fixed when the window is built.
void DistrAnalyzerDialog::BuildMenus() {
  // An empty function gives a greyed action, so a command without its service stays visible. Every
  // action is also listed in commands_, in the order added, which decides what Command finds.
  const auto add = [this](QMenu* menu, const QString& text, std::function<void()> run) {
    QAction* action = menu->addAction(text);
    if (run)
      connect(action, &QAction::triggered, this, std::move(run));
    else
      action->setEnabled(false);
    commands_.push_back(action);
    return action;
  };
  fileMenu_ = new QMenu(QStringLiteral("File"), this);
  // The service is tested before it is wrapped: a std::function made from a lambda is never empty,
  // so wrapping an absent service directly would leave the command enabled.
  add(fileMenu_, QStringLiteral("Import Data..."),
      services_.importData ? std::function<void()>([this] { OnImportData(); }) : std::function<void()>());
  fileMenu_->addSeparator();
  add(fileMenu_, QStringLiteral("&Open..."), [this] { OnOpen(); });
  add(fileMenu_, QStringLiteral("&Save"), [this] { OnSave(); });
  add(fileMenu_, QStringLiteral("Save &As..."), [this] { OnSaveAs(); });
  fileMenu_->addSeparator();
  add(fileMenu_, QStringLiteral("Clear Report"), [this] { OnClearReport(); });
  fileMenu_->addSeparator();
  // Binds this window as the argument of a service that takes one, and hands an empty function on
  // as empty so that the command is greyed. The service is captured by copy, because the action
  // keeps the result long after this reference is gone.
  const auto onWindow = [this](const std::function<void(QWidget*)>& run) {
    return run ? std::function<void()>([this, run] { run(this); }) : std::function<void()>();
  };
  add(fileMenu_, QStringLiteral("&Print"), onWindow(services_.print));
  add(fileMenu_, QStringLiteral("Print Pre&view..."), onWindow(services_.printPreview));
  add(fileMenu_, QStringLiteral("Page Setup..."), onWindow(services_.pageSetup));
  fileMenu_->addSeparator();
  // Close takes the same way as the OK button: it saves and closes without the question that
  // closeEvent asks.
  add(fileMenu_, QStringLiteral("&Close"), [this] { OnOk(); });

  editMenu_ = new QMenu(QStringLiteral("&Edit"), this);
  add(editMenu_, QStringLiteral("Copy Percentiles"), [this] { OnCopyPercentiles(); });
  add(editMenu_, QStringLiteral("Copy Table Data"), [this] { OnCopyTableData(); });
  add(editMenu_, QStringLiteral("&Copy Graph"), [this] { OnCopyGraph(); });
  add(editMenu_, QStringLiteral("Copy Graph to &File..."),
      services_.promptPicture ? std::function<void()>([this] { OnCopyGraphToFile(); }) : std::function<void()>());
  editMenu_->addSeparator();
  add(editMenu_, QStringLiteral("Remove Distribution"), [this] { OnRemoveDistribution(); });

  formatMenu_ = new QMenu(QStringLiteral("F&ormat"), this);
  add(formatMenu_, QStringLiteral("Graph..."), [this] { OnFormatGraph(); });
  add(formatMenu_, QStringLiteral("&Columns..."), [this] { OnFormatColumns(); });
  add(formatMenu_, QStringLiteral("Highlighters..."), [this] { OnFormatHighlighters(); });
  add(formatMenu_, QStringLiteral("Add Annotation..."), [this] { OnAddAnnotation(); });
  add(formatMenu_, QStringLiteral("Distribution Properties..."), [this] { OnDistributionProperties(false); });
  formatMenu_->addSeparator();
  add(formatMenu_, QStringLiteral("Reset to default formatting"), [this] { OnResetFormatting(); });
  add(formatMenu_, QStringLiteral("Advanced Graph Settings..."), [this] { OnAdvancedGraphSettings(); });

  helpMenu_ = new QMenu(QStringLiteral("&Help"), this);
  add(helpMenu_, QStringLiteral("&Distribution Analyzer..."), services_.help);

  // The popup menus repeat commands of the menu bar. The true here selects the right-clicked
  // distribution, where the Format menu's command passes false and opens on the first one.
  add(rowMenu_, QStringLiteral("Distribution Properties..."), [this] { OnDistributionProperties(true); });
  add(rowMenu_, QStringLiteral("Remove Distribution"), [this] { OnRemoveDistribution(); });
  add(rowMenu_, QStringLiteral("Format Columns..."), [this] { OnFormatColumns(); });
  add(tableMenu_, QStringLiteral("Format Columns..."), [this] { OnFormatColumns(); });
  add(tableMenu_, QStringLiteral("Copy Table Data"), [this] { OnCopyTableData(); });
  add(chartMenu_, QStringLiteral("Copy Graph"), [this] { OnCopyGraph(); });
  add(chartMenu_, QStringLiteral("Format Graph..."), [this] { OnFormatGraph(); });
  add(chartMenu_, QStringLiteral("Format Highlighters..."), [this] { OnFormatHighlighters(); });
  add(chartMenu_, QStringLiteral("Add Annotation..."), [this] { OnAddAnnotation(); });
  add(chartMenu_, QStringLiteral("Advanced Graph Settings..."), [this] { OnAdvancedGraphSettings(); });
  add(annotationMenu_, QStringLiteral("Edit Annotation..."), [this] { OnEditAnnotation(); });
  add(annotationMenu_, QStringLiteral("Remove Annotation"), [this] { OnRemoveAnnotation(); });
}

// Compares the whole text, ampersands included, and returns the first match in the order of
// BuildMenus. "&Copy Graph" therefore finds the Edit menu's action and "Copy Graph" the chart
// menu's, while "Copy Table Data", present twice, finds the Edit menu's.
QAction* DistrAnalyzerDialog::Command(const QString& text) const {
  for (QAction* action : commands_)
    if (action->text() == text) return action;
  return nullptr;
}

// The dialogs opened through here live on the caller's stack, so their results can still be read
// after this returns.
bool DistrAnalyzerDialog::Run(QDialog& dialog) {
  return services_.runDialog ? services_.runDialog(dialog) : dialog.exec() == QDialog::Accepted;
}

ClipboardPort& DistrAnalyzerDialog::Clipboard() {
  return services_.clipboard != nullptr ? *services_.clipboard : ApplicationClipboard();
}

void DistrAnalyzerDialog::OnCopyPercentiles() { CopyTextToClipboard(Clipboard(), model_.PercentilesText()); }

void DistrAnalyzerDialog::OnCopyTableData() { CopyTextToClipboard(Clipboard(), model_.TableDataText()); }

namespace {

// The paint function holds the plot by reference and draws when it is called, so the source must
// not be used after the plot is gone. Width and height are copied, so the picture keeps the size
// given here.
GraphPictureSource AnalyzerPicture(PlotModel& plot, int width, int height) {
  GraphPictureSource source;
  source.width = width;
  source.height = height;
  source.title = plot.Title();
  source.paint = [&plot, width, height](ChartCanvas& canvas) {
    PaintPlotSnapshot(canvas, plot, CanvasRect{0, 0, width, height}, true);
  };
  return source;
}

}  // namespace

// The picture gets the size the plot has on screen at this moment, so a larger window gives a
// larger picture.
void DistrAnalyzerDialog::OnCopyGraph() {
  CopyGraphPicture(Clipboard(), AnalyzerPicture(model_.Plot(), plot_->width(), plot_->height()));
}

// An empty path means the prompt was cancelled and nothing is written. The warning shows the text
// that SaveGraphPicture puts into error.
void DistrAnalyzerDialog::OnCopyGraphToFile() {
  if (!services_.promptPicture) return;
  const std::filesystem::path path = services_.promptPicture();
  if (path.empty()) return;
  std::string error;
  if (!SaveGraphPicture(path.string(), AnalyzerPicture(model_.Plot(), plot_->width(), plot_->height()), error))
    QMessageBox::warning(this, windowTitle(), QString::fromStdString(error));
}

// The dialog works on the model's settings by reference, so nothing is copied back here. The chart
// must be rebuilt from them before ShowChart puts it on screen.
void DistrAnalyzerDialog::OnFormatGraph() {
  AnalyzerFormatGraphDialog dialog(model_.Settings(), this);
  if (!Run(dialog)) return;
  model_.RebuildChart();
  ShowChart();
}

void DistrAnalyzerDialog::OnFormatColumns() {
  // Lets the columns dialog open the highlighters dialog on a collection of its own choosing, with
  // itself as parent. Going through Run means that runDialog, when given, handles this nested
  // dialog as well.
  const auto editHighlighters = [this](CHighlighterCollection& working, int tab, QWidget* parent) {
    HistHighlightersDialog dialog(working, tab, parent, services_.chooseColour);
    if (services_.helpTopic) dialog.SetHelp(services_.helpTopic);
    return Run(dialog);
  };
  AnalyzerColumnsDialog dialog(model_.Columns(), model_.Highlighters(), model_.ActiveTab(), editHighlighters, this);
  if (!Run(dialog)) return;
  // The order matters: FillGrid brings the model's grid up to date with the columns and
  // highlighters, and ShowChart then copies that grid into the table. Without it the table would
  // be filled with the old cells.
  model_.FillGrid();
  model_.RedrawHighlighters();
  ShowChart();
}

// Edits the model's own highlighters directly, on the active tab. The grid is filled again as well
// as the chart, because it shows highlighters in its headers and its last row.
void DistrAnalyzerDialog::OnFormatHighlighters() {
  HistHighlightersDialog dialog(model_.Highlighters(), model_.ActiveTab(), this, services_.chooseColour);
  if (services_.helpTopic) dialog.SetHelp(services_.helpTopic);
  if (!Run(dialog)) return;
  model_.FillGrid();
  model_.RedrawHighlighters();
  ShowChart();
}

void DistrAnalyzerDialog::OnResetFormatting() {
  model_.ResetFormatting();
  ShowChart();
}

// The look belongs to the plot and does not touch the grid or the model's chart data, so a repaint
// of the plot is enough.
void DistrAnalyzerDialog::OnAdvancedGraphSettings() {
  if (!EditPlotLook(this, model_.Plot().Look())) return;
  plot_->Refresh();
}

void DistrAnalyzerDialog::OnAddAnnotation() {
  AnalyzerAnnotationDialog dialog({}, this);
  if (!Run(dialog)) return;
  model_.AddAnnotation(dialog.Text());
  plot_->Refresh();
}

// clickedAnnotation_ is the index of an object in the chart, not of a record in the model's
// annotation list, so it has to be translated first. A negative record means there is no text to
// edit.
void DistrAnalyzerDialog::OnEditAnnotation() {
  const int record = clickedAnnotation_ < 0 ? -1 : model_.AnnotationOfChartObject(static_cast<std::size_t>(clickedAnnotation_));
  if (record < 0) return;
  AnalyzerAnnotationDialog dialog(model_.Annotations()[static_cast<std::size_t>(record)].text, this);
  if (!Run(dialog)) return;
  model_.EditAnnotation(static_cast<std::size_t>(record), dialog.Text());
  plot_->Refresh();
}

// An object with a record is removed through the model. One without a record exists only in the
// plot's own list and is erased there, after a bounds check because the stored index may be out of
// date.
void DistrAnalyzerDialog::OnRemoveAnnotation() {
  if (clickedAnnotation_ < 0) return;
  const std::size_t shown = static_cast<std::size_t>(clickedAnnotation_);
  const int record = model_.AnnotationOfChartObject(shown);
  if (record >= 0)
    model_.RemoveAnnotation(static_cast<std::size_t>(record));
  else if (shown < model_.Plot().Annotations().size())
    model_.Plot().Annotations().erase(model_.Plot().Annotations().begin() + static_cast<std::ptrdiff_t>(shown));
  // Later objects may have moved down by one, so the old index could now name a different
  // annotation. With -1, the edit and remove commands do nothing until the next right click on an
  // annotation.
  clickedAnnotation_ = -1;
  plot_->Refresh();
}

// Opening on index 0 needs at least one entry. clickedEntry_ keeps its value when distributions
// are removed, so it is checked against the present count: with 2 entries left, a stored 2 is
// refused.
void DistrAnalyzerDialog::OnDistributionProperties(bool fromGrid) {
  if (model_.Entries().empty()) return;
  if (fromGrid && (clickedEntry_ < 0 || static_cast<std::size_t>(clickedEntry_) >= model_.Entries().size())) return;
  AnalyzerDistributionPropertiesDialog dialog(model_, fromGrid ? static_cast<std::size_t>(clickedEntry_) : 0,
                                              services_.chooseColour, this);
  if (!Run(dialog)) return;
  // The dialog's OK has already written names, colours and line styles into the model, so only the
  // chart has to be built again from them.
  model_.RebuildChart();
  ShowChart();
}

// Unlike the graph format dialog, this one receives just the value of the switch, so the choice
// has to be written back into the settings before the chart is rebuilt.
void DistrAnalyzerDialog::OnReportOptions() {
  AnalyzerOptionsDialog dialog(model_.Settings().histogramAsTrace, this);
  if (!Run(dialog)) return;
  model_.Settings().histogramAsTrace = dialog.Trace();
  model_.RebuildChart();
  ShowChart();
}

// Tests the condition again, since data may have arrived while the timer ran. Cancel closes the
// whole window, No leaves it open without data, and Yes goes on to the import.
void DistrAnalyzerDialog::OnNoDataTimer() {
  if (!model_.WantsNoDataPrompt()) return;
  PromptRequest request;
  request.text = LoadResString(kStrAnalyzerNoData);
  request.buttons = PromptButtons::YesNoCancel;
  request.icon = PromptIcon::Question;
  const PromptResult answer = prompt_.Ask(request).result;
  if (answer == PromptResult::Cancel) {
    reject();
    return;
  }
  // Cleared before the import starts, so the question counts as answered even if the user then
  // cancels the import.
  model_.ClearNoDataPrompt();
  if (answer == PromptResult::Yes) OnImportData();
}

// The service decides whether the callback runs at all. When the user cancels the import dialog it
// is not called, and the model and the window stay as they were.
void DistrAnalyzerDialog::OnImportData() {
  if (!services_.importData) return;
  setFocus();
  services_.importData(this, [this](const AnalyzerImportChoice& choice) {
    // Qt keeps override cursors on a stack, so this call needs exactly one matching restore, made
    // as soon as the import returns.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CProgressDlg progress(this);
    progress.show();
    model_.ImportData(choice, &progress);
    QApplication::restoreOverrideCursor();
    // Tabs, grid and chart are all shown again, as imported distributions can affect each of them.
    ShowModel();
  });
}

// Handles two kinds of event from the plot, a button released on an axis and a request for a
// context menu, and leaves the others untouched.
void DistrAnalyzerDialog::OnPlotEvent(PlotEvent& event) {
  switch (event.kind) {
    case PlotEventKind::mouseUp: {
      if (event.hit.kind != PlotHitKind::axis) return;
      const auto& axes = plot_->Interaction().Layout().axes;
      // The same index is used for the layout's axes here and for the model below, so it is
      // checked against the current layout before either use.
      if (event.hit.index >= axes.size()) return;
      // Turns the height of the click into a value on that axis. The model also gets whether the
      // left button was used, and its answer decides whether grid and plot are shown again.
      const double value = axes[event.hit.index].mapping.ToValue(event.pixel.y);
      if (model_.OnChartAxisClick(event.hit.index, event.button == PlotButton::left, value)) ShowChart();
      return;
    }
    case PlotEventKind::contextMenu:
      event.handled = true;
      // An annotation gets its own menu only when the model has a record for it; other objects and
      // the rest of the chart get the general chart menu.
      if (event.hit.kind == PlotHitKind::annotation && model_.AnnotationOfChartObject(event.hit.index) >= 0) {
        // Stored before the menu opens, because popup returns at once and the chosen command runs
        // later, when this event no longer exists.
        clickedAnnotation_ = static_cast<int>(event.hit.index);
        annotationMenu_->popup(plot_->mapToGlobal(QPoint(event.pixel.x, event.pixel.y)));
        return;
      }
      chartMenu_->popup(plot_->mapToGlobal(QPoint(event.pixel.x, event.pixel.y)));
      return;
    default:
      return;
  }
}

}  // namespace quel
