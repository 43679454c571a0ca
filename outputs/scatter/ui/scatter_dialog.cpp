/*
 * Puts a Qt window around a scatter plot model: menu commands, buttons and drags of the
 * highlighter lines are passed to the model, and the view is then read back from it. ShowAll is
 * the common last step, redrawing the plot, telling the model the size of the data area and
 * refilling the statistics table. Menu actions are registered by command id, and the context menus
 * reuse them through that id, so the menu bar has to be built first. After construction,
 * Initialise must run before the window is shown, because it prepares the model and sets the lock
 * and view controls from it.
 */
#include "outputs/scatter/ui/scatter_dialog.h"

#include "outputs/scatter/ui/scatter_data_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include "core/resource_strings.h"
#include <algorithm>

#include "platform/plot/plot_hit_test.h"
#include "platform/plot/plot_layout.h"
#include "platform/ui/plot/plot_look_dialog.h"
#include "platform/ui/plot/plot_widget.h"
#include "platform/ui/widgets/window_settings.h"
#include "outputs/common/ui/risk_stat_format_dialog.h"
#include "outputs/common/ui/risk_stat_table.h"
#include "outputs/scatter/scatter_settings.h"
#include "outputs/scatter/scatter_window.h"
#include "outputs/string_ids.h"

namespace quel {

// Keeps a reference to the model and a plain pointer to the profile, so both must outlive the
// window. The services are copied.
ScatterDialog::ScatterDialog(CScatterPlotDlg& model, Profile* profile, QWidget* parent, ScatterDialogServices services)
    : QDialog(parent), model_(model), profile_(profile), services_(services) {
  setWindowTitle(QString::fromStdString(LoadResString(kStrScatterPlotCaption)));
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  // The grip hides itself while the window is maximised.
  setSizeGripEnabled(true);

  plot_ = new PlotWidget(model_.Plot(), this);
  plot_->setMinimumSize(200, 150);
  // Without tracking, Qt delivers mouse moves to the widget only while a button is held down.
  plot_->setMouseTracking(true);
  // Routes the plot's tooltip requests through eventFilter, which answers them from the model.
  plot_->installEventFilter(this);
  plot_->Interaction().SetListener([this](PlotEvent& event) { OnPlotEvent(event); });
  stats_ = MakeRiskStatTable(this);
  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->addWidget(plot_);
  splitter_->addWidget(stats_);
  splitter_->setHandleWidth(ScatterLayout::kGap);
  splitter_->setStretchFactor(0, 7);
  splitter_->setStretchFactor(1, 3);
  // Together with the zero minimum width below, this lets the user drag the statistics completely
  // shut.
  splitter_->setChildrenCollapsible(true);
  stats_->setMinimumWidth(0);
  connect(splitter_, &QSplitter::splitterMoved, this, [this] { SplitterMoved(); });

  // Must precede the two BuildPopup calls: they look up each command's action at once, and an id
  // not yet registered would leave a popup item that does nothing.
  BuildMenus();
  namespace c = scatter_cmd;
  chartMenu_ = BuildPopup({{c::kScatterPlotData, "&Scatter Plot Data..."},
                           {c::kCopyGraph, "&Copy Graph"},
                           {c::kCopyGraphAndStatistics, "Copy &Graph and Statisitics"},
                           {c::kAdvancedGraphSettings, "&Advanced Graph Settings..."}});
  statisticsMenu_ = BuildPopup({{c::kStatisticsFont, "Format Statistics Font..."},
                                {c::kCopyStatisticsText, "C&opy Statistics Text"},
                                {c::kCopyGraphAndStatistics, "Copy &Graph and Statisitics"}});
  stats_->setContextMenuPolicy(Qt::CustomContextMenu);
  // An item view reports this position in viewport coordinates, so the viewport, not the table,
  // has to map it to the screen.
  connect(stats_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { statisticsMenu_->popup(stats_->viewport()->mapToGlobal(at)); });

  // The two line percentages and the buttons that place the lines.
  auto* lines = new QGroupBox(QStringLiteral("Highlighters"), this);
  // Kept so that UpdateLockControls can disable the whole group at once; disabling a parent widget
  // disables its children.
  lineControls_ = lines;
  xPercent_ = new QLineEdit(QStringLiteral("50"), lines);
  yPercent_ = new QLineEdit(QStringLiteral("50"), lines);
  setTo_ = new QPushButton(QStringLiteral("Set to:"), lines);
  setToDeterministic_ = new QPushButton(QStringLiteral("Set to Deterministic"), lines);
  auto* lineRow = new QHBoxLayout(lines);
  lineRow->addWidget(setTo_);
  lineRow->addWidget(new QLabel(QStringLiteral("X %:"), lines));
  lineRow->addWidget(xPercent_);
  lineRow->addWidget(new QLabel(QStringLiteral("Y %:"), lines));
  lineRow->addWidget(yPercent_);
  lineRow->addWidget(setToDeterministic_);
  connect(setTo_, &QPushButton::clicked, this, [this] { OnSetTo(); });
  connect(setToDeterministic_, &QPushButton::clicked, this, [this] {
    model_.OnSetToDeterministic();
    ShowAll();
  });

  lock_ = new QCheckBox(QStringLiteral("Lock lower left quadrant to:"), this);
  lockValue_ = new QLineEdit(this);
  lockValue_->setMaximumWidth(60);
  // The model is told first and the controls are then read back from it, so the box shows the
  // state the model holds. UpdateLockControls blocks the box's signals, so this handler is not
  // entered again.
  connect(lock_, &QCheckBox::toggled, this, [this](bool on) {
    model_.OnLockQuadrant(on);
    UpdateLockControls();
    ShowAll();
  });
  // textEdited reports typing but not setText, so refreshing the field from code does not come
  // back here. The field is not rewritten at this point, since that could replace a half-typed "3"
  // before the user reaches "35".
  connect(lockValue_, &QLineEdit::textEdited, this, [this](const QString& text) {
    model_.OnLockValueChange(text.toStdString());
    ShowAll();
  });
  // A refused entry shows the stored lock again.
  connect(lockValue_, &QLineEdit::editingFinished, this,
          [this] { lockValue_->setText(QString::fromStdString(model_.LockValueText())); });

  useAsDefault_ = new QCheckBox(QStringLiteral("Use as default for new projects"), this);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    model_.SaveAndClose(useAsDefault_->isChecked(), isMaximized());
    accept();
  });
  // The model can refuse to close; the window then stays open with its state unchanged by
  // reject().
  connect(buttons, &QDialogButtonBox::rejected, this, [this] {
    if (model_.OnClose(useAsDefault_->isChecked(), isMaximized())) reject();
  });

  auto* lockRow = new QHBoxLayout;
  lockRow->addWidget(lines, 1);
  lockRow->addWidget(lock_);
  lockRow->addWidget(lockValue_);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(useAsDefault_);
  bottom->addStretch(1);
  bottom->addWidget(buttons);
  auto* main = new QVBoxLayout(this);
  // BuildMenus keeps no pointer to the bar, but made it a child of this dialog, so it is found by
  // type.
  main->setMenuBar(findChild<QMenuBar*>());
  main->addWidget(splitter_, 1);
  main->addLayout(lockRow);
  main->addLayout(bottom);
}

ScatterDialog::~ScatterDialog() = default;

void ScatterDialog::BuildMenus() {
  auto* menus = new QMenuBar(this);
  // Creates the action, files it under its command id and connects it. Action(id) returns null
  // until this has run for that id, so the shortcut and enabling calls further down must come
  // after it.
  const auto add = [this](QMenu* menu, int command, const QString& text, auto run) {
    QAction* action = menu->addAction(text);
    actions_[command] = action;
    connect(action, &QAction::triggered, this, run);
  };
  QMenu* file = menus->addMenu(QStringLiteral("&File"));
  const std::pair<int, const char*> printing[] = {{scatter_cmd::kPrint, "&Print\tCtrl+P"},
                                                  {scatter_cmd::kPrintPreview, "Print Pre&view..."},
                                                  {scatter_cmd::kPageSetup, "Page Setup..."}};
  for (const auto& [command, text] : printing) {
    // The init-capture copies the id: a structured binding cannot be captured directly in C++17,
    // and the loop variable is gone by the time the action fires.
    add(file, command, QString::fromLatin1(text), [this, command = command] {
      const auto& run = command == scatter_cmd::kPrint          ? services_.print
                        : command == scatter_cmd::kPrintPreview ? services_.printPreview
                                                                : services_.pageSetup;
      // Calling an empty std::function throws, so the test stays even though the action is also
      // greyed.
      if (run) run(model_, this);
    });
  }
  Action(scatter_cmd::kPrint)->setShortcut(QKeySequence::Print);
  Action(scatter_cmd::kPrint)->setEnabled(static_cast<bool>(services_.print));
  Action(scatter_cmd::kPrintPreview)->setEnabled(static_cast<bool>(services_.printPreview));
  Action(scatter_cmd::kPageSetup)->setEnabled(static_cast<bool>(services_.pageSetup));
  file->addSeparator();
  // Goes through closeEvent, so the model is asked before the window closes.
  add(file, scatter_cmd::kClose, QStringLiteral("Close"), [this] { close(); });
  QMenu* edit = menus->addMenu(QStringLiteral("&Edit"));
  add(edit, scatter_cmd::kScatterPlotData, QStringLiteral("Scatter Plot &Data..."), [this] { ScatterPlotData(); });
  edit->addSeparator();
  add(edit, scatter_cmd::kCopyGraph, QStringLiteral("&Copy Graph"), [this] { CopyGraph(false); });
  add(edit, scatter_cmd::kCopyGraphAndStatistics, QStringLiteral("Copy Graph and Statisitics"),
      [this] { CopyGraph(true); });
  add(edit, scatter_cmd::kCopyGraphToFile, QStringLiteral("Copy Graph to &File..."), [this] { CopyGraphToFile(false); });
  add(edit, scatter_cmd::kCopyGraphAndStatisticsToFile, QStringLiteral("Copy Graph and Statistics to File..."),
      [this] { CopyGraphToFile(true); });
  Action(scatter_cmd::kCopyGraphToFile)->setEnabled(static_cast<bool>(services_.savePrompt));
  Action(scatter_cmd::kCopyGraphAndStatisticsToFile)->setEnabled(static_cast<bool>(services_.savePrompt));
  add(edit, scatter_cmd::kCopyGraphData, QStringLiteral("Copy Graph Data"),
      [this] { model_.CopyGraphData(Clipboard()); });
  add(edit, scatter_cmd::kCopyStatisticsText, QStringLiteral("C&opy Statistics Text"),
      [this] { model_.CopyStatisticsText(Clipboard()); });

  QMenu* view = menus->addMenu(QStringLiteral("&View"));
  for (const bool totals : {false, true}) {
    add(view, totals ? scatter_cmd::kViewTotal : scatter_cmd::kViewRemaining,
        totals ? QStringLiteral("T&otal (Remaining + Actual)") : QStringLiteral("Re&maining"), [this, totals] {
          // Qt has already toggled the clicked action by now. Choosing the mode that is already
          // shown would therefore uncheck it; UpdateViewMenu sets both marks again from the model.
          model_.OnViewTotals(totals);
          UpdateViewMenu();
          ShowAll();
        });
    Action(totals ? scatter_cmd::kViewTotal : scatter_cmd::kViewRemaining)->setCheckable(true);
  }

  QMenu* format = menus->addMenu(QStringLiteral("F&ormat"));
  add(format, scatter_cmd::kStatisticsFont, QStringLiteral("Statistics Font..."), [this] { StatisticsFont(); });
  add(format, scatter_cmd::kResetFormatting, QStringLiteral("Reset to default formatting"), [this] {
    model_.OnResetFormatting();
    UpdateLockControls();
    ShowAll();
  });
  add(format, scatter_cmd::kAdvancedGraphSettings, QStringLiteral("Advanced Graph Settings..."),
      [this] { AdvancedGraphSettings(); });

  QMenu* help = menus->addMenu(QStringLiteral("&Help"));
  add(help, scatter_cmd::kHelp, QStringLiteral("&Scatter Plot..."), [this] {
    if (services_.showHelp) services_.showHelp();
  });
  Action(scatter_cmd::kHelp)->setEnabled(static_cast<bool>(services_.showHelp));
}

// Keeps exactly one of the two marks set, without an action group. setChecked does not emit
// triggered, so the menu handlers do not run from here.
void ScatterDialog::UpdateViewMenu() {
  const bool totals = model_.ShowsTotals();
  Action(scatter_cmd::kViewRemaining)->setChecked(!totals);
  Action(scatter_cmd::kViewTotal)->setChecked(totals);
}

// The dialog works on a local state, which reaches the model only through SetStatisticsFormat
// after OK; a cancel drops it.
void ScatterDialog::StatisticsFont() {
  CRiskStatFormatState state = model_.StatisticsFormat();
  const bool ok = services_.formatStatistics ? services_.formatStatistics(state, this)
                                             : RunRiskStatFormatDialog(state, this);
  if (!ok) return;
  model_.SetStatisticsFormat(state);
  ShowAll();
}

// Unlike the statistics format, the look is handed over by reference to the plot's own object, so
// there is nothing to write back, only a redraw after a confirmed edit.
void ScatterDialog::AdvancedGraphSettings() {
  PlotLook& look = model_.Plot().Look();
  if (services_.editLook ? services_.editLook(look, this) : EditPlotLook(this, look)) ShowAll();
}

void ScatterDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  LayOut();
}

void ScatterDialog::LayOut() {
  const ScatterSizeStep step = layout_.OnSize(width(), height());
  if (step.widthLaidOut) {
    // The width shared by plot and grid, without the handle. Taking at least 0 keeps the clamp's
    // bounds in order while the splitter is still tiny. With a splitter of 980, a handle of 10 and
    // a requested grid of 300, both is 970 and the plot gets 670; a requested 1200 is clamped to
    // 970 and the plot gets 0.
    const int both = std::max(0, splitter_->width() - splitter_->handleWidth());
    const int grid = std::clamp(step.gridWidth, 0, both);
    // Keeps splitterMoved from leading into SplitterMoved while the sizes are set by code.
    const QSignalBlocker blocker(splitter_);
    splitter_->setSizes({both - grid, grid});
  }
  ShowAll();
}

// Passes the user's drag through the layout rules and corrects the panes if the rules give other
// widths. With panes of 600 and 370 and a handle of 10, the call receives 0, 980 and a bar
// position of 600.
void ScatterDialog::SplitterMoved() {
  const QList<int> sizes = splitter_->sizes();
  if (sizes.size() < 2) return;
  const int bar = sizes[0];
  const ScatterSplit split = layout_.OnSplitterReleased(0, sizes[0] + splitter_->handleWidth() + sizes[1], bar);
  if (split.plotWidth != sizes[0] || split.gridWidth != sizes[1]) {
    const QSignalBlocker blocker(splitter_);
    splitter_->setSizes({split.plotWidth, split.gridWidth});
  }
  ShowAll();
}

// Each item forwards to the menu bar's action for the same id, found once while building. The
// popup items are not greyed themselves; the enabled test at click time keeps a greyed command
// from running.
QMenu* ScatterDialog::BuildPopup(std::initializer_list<std::pair<int, const char*>> items) {
  auto* menu = new QMenu(this);
  for (const auto& [command, text] : items) {
    QAction* item = menu->addAction(QString::fromUtf8(text));
    QAction* target = Action(command);
    connect(item, &QAction::triggered, this, [target] {
      if (target != nullptr && target->isEnabled()) target->trigger();
    });
  }
  return menu;
}

QAction* ScatterDialog::Action(int command) const {
  const auto found = actions_.find(command);
  return found == actions_.end() ? nullptr : found->second;
}

// The order matters: the controls and the layout read the model, so the model is initialised
// before them. LayOut is called directly because Qt holds back the resize event of a hidden widget
// until it is shown.
void ScatterDialog::Initialise() {
  resize(1000, 700);
  model_.Initialise();
  UpdateLockControls();
  UpdateViewMenu();
  LayOut();
}

int ScatterDialog::DoModal(CScatterPlotDlg& model, Profile* profile, QWidget* parent, ScatterDialogServices services) {
  // Tested before the window exists, since the constructor already hands the model's plot to the
  // plot widget.
  if (model.IsFailed()) return QDialog::Rejected;
  ScatterDialog dialog(model, profile, parent, services);
  dialog.Initialise();
  // Comes after Initialise, whose resize to 1000 by 700 would otherwise be applied over the
  // restored place.
  if (profile != nullptr) RestoreWindowPosition(dialog, *profile, kScatterWindowName, true);
  return dialog.exec();
}

// accept() and reject() both end here, so the position is saved for OK and Cancel alike, while the
// window is still open. A null profile skips the saving.
void ScatterDialog::done(int result) {
  if (profile_ != nullptr) SaveWindowPosition(*this, *profile_, kScatterWindowName);
  QDialog::done(result);
}

void ScatterDialog::closeEvent(QCloseEvent* event) {
  // A refusal must ignore the event, otherwise Qt would go on and close the window. When the model
  // agrees, the base class rejects the visible dialog, which leads to done().
  if (!model_.OnClose(useAsDefault_->isChecked(), isMaximized())) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

bool ScatterDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == plot_ && event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const PlotHit hit =
        HitTestPlot(model_.Plot(), plot_->Interaction().Layout(), measurer_, {help->pos().x(), help->pos().y()});
    // Only point hits with index 0 get a hint. The comparison with the model's count keeps the
    // point number valid for the two text calls below.
    if (hit.kind == PlotHitKind::point && hit.index == 0 && hit.point < model_.PointCount()) {
      const std::string own = model_.PointValueText(hit.point);
      QToolTip::showText(help->globalPos(), QString::fromStdString(model_.PointHint(hit.point, own)), plot_);
    } else {
      QToolTip::hideText();
    }
    // Consumes the request even when no hint was shown, so the plot widget does not handle it as
    // well.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void ScatterDialog::OnPlotEvent(PlotEvent& event) {
  if (event.kind == PlotEventKind::contextMenu) {
    // The window's own menu replaces the plot's.
    event.handled = true;
    chartMenu_->popup(plot_->mapToGlobal(QPoint(event.pixel.x, event.pixel.y)));
    return;
  }
  // From here on only the highlighter lines matter; hits on other parts of the plot are left to
  // the plot itself.
  if (event.hit.kind != PlotHitKind::limit) return;
  switch (event.kind) {
    case PlotEventKind::mouseDown:
      model_.OnHighlighterMouseDown(event.hit.index);
      break;
    case PlotEventKind::limitMoved:
      model_.OnHighlighterMoved(event.hit.index);
      // During a drag only the plot is repainted; the statistics are refilled once, by ShowAll on
      // release.
      plot_->update();
      break;
    case PlotEventKind::limitReleased:
      model_.OnHighlighterMouseUp(event.hit.index);
      ShowAll();
      break;
    default:
      break;
  }
}

void ScatterDialog::OnSetTo() {
  // The model reads both texts and answers false for an entry it refuses; the view is then not
  // redrawn.
  if (!model_.OnSetTo(xPercent_->text().toStdString(), yPercent_->text().toStdString())) {
    QMessageBox::warning(this, windowTitle(), QString::fromStdString(LoadResString(kStrPercentRange)));
    return;
  }
  ShowAll();
}

void ScatterDialog::ScatterPlotData() {
  // The one reader, taken from the X side, serves the value lists of both axes in the dialog.
  CScatterPlotSettingsDlg dialog(model_.DataChoice(), model_.XReader(), services_.taskPlan, this);
  if (dialog.exec() != QDialog::Accepted) return;
  model_.OnScatterPlotData(dialog.Choice());
  UpdateLockControls();
  ShowAll();
}

void ScatterDialog::UpdateLockControls() {
  // Without the blockers, setChecked would emit toggled and send the model's own state back to it
  // as a user action.
  const QSignalBlocker blockBox(lock_);
  const QSignalBlocker blockEdit(lockValue_);
  const bool locked = model_.IsLocked();
  lock_->setChecked(locked);
  lockValue_->setText(QString::fromStdString(model_.LockValueText()));
  lockValue_->setEnabled(locked);
  // The lock value and the line controls are enabled in opposition: a locked quadrant leaves the
  // percentage field usable and greys the Highlighters group, and unlocking reverses that.
  lineControls_->setEnabled(!locked);
}

void ScatterDialog::ShowAll() {
  // Refreshed before the layout is read, so the size given to the model belongs to the plot as now
  // drawn. The statistics are fetched last, after the model has that size.
  plot_->Refresh();
  const CanvasRect& area = plot_->Interaction().Layout().data;
  model_.SetDataAreaSize(area.Width(), area.Height());
  ShowRiskStatRows(*stats_, model_.StatisticsGrid());
}

}  // namespace quel
