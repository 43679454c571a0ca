/*
 * Puts Qt widgets around the register engine: commands, resizes, tab changes and close requests go
 * to dlg_, and the engine acts on the window through the IRiskRegisterWindow overrides.
 * RunRiskRegisterWindow creates the engine, the window and the command host for each round, calls
 * Start before exec and repeats while the engine asks to reopen. Two flags steer the traffic:
 * showingPage_ marks page changes made by ShowPage, and ended_ records that EndDialog has run, so
 * that closing no longer asks the engine.
 */
#include "register/ui/risk_register_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "platform/commands/command_router.h"
#include "platform/commands/command_target.h"
#include "platform/grid/grid_cell_model.h"
#include "platform/ui/commands/command_binder.h"
#include "platform/ui/widgets/grid_widget.h"
#include "platform/ui/widgets/window_settings.h"
#include "register/commands/ui/register_command_host_qt.h"
#include "register/matrix/ui/risk_matrix_window.h"
#include "register/scoring/ui/risk_scores_dialog.h"
#include "register/quantitative/ui/quantitative_page.h"
#include "register/qualitative/ui/risk_register_qual_page.h"
#include "register/string_ids.h"
#include "register/window/register_menu.h"
#include "register/window/risk_register_dlg.h"
#include "register/wizard/ui/register_wizard.h"

namespace quel {
namespace {

// The client area below the menu bar; its size drives the engine's layout.
class RegisterClientArea final : public QWidget {
 public:
  RegisterClientArea(CRiskRegisterDlg& dlg, QWidget* parent) : QWidget(parent), dlg_(dlg) {}

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    dlg_.OnSize(width(), height());
  }

 private:
  CRiskRegisterDlg& dlg_;
};

QString RegisterText(unsigned int id) { return QString::fromStdString(LoadResString(id)); }

}  // namespace

CRiskRegisterWindow::CRiskRegisterWindow(CRiskRegisterDlg& dlg, Profile* profile, QWidget* parent)
    : QDialog(parent),
      dlg_(dlg),
      profile_(profile),
      windowTarget_(std::make_unique<CommandTarget>()),
      noTarget_(std::make_unique<CommandTarget>()) {
  setWindowTitle("Risk Register");
  setObjectName("RiskRegisterDlg");
  setSizeGripEnabled(true);
  resize(1000, 650);
  // One handler covers 1 to 65535, so a new register command needs no entry here; 0 stays out, as
  // the toolbar uses it for separators.
  windowTarget_->OnCommandRange(1, 65535, [this](int id) { dlg_.OnCommand(id); });
  windowTarget_->OnUpdateRange(1, 65535, [this](CommandState& state) {
    const CommandState own = dlg_.QueryCommandState(state.m_nID);
    state.Enable(own.enabled);
    state.SetCheck(own.checked);
  });
  // The router is given references to both targets. They are declared before it in the class and
  // so are destroyed after it; noTarget_ has no handlers and fills the second place.
  router_ = std::make_unique<CommandRouter>(*windowTarget_, *noTarget_);
  binder_ = std::make_unique<CommandBinder>(*router_, this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  menuBar_ = new QMenuBar(this);
  binder_->BuildMenuBar(*menuBar_, RiskRegisterMenu());
  binder_->InstallAccelerators(*this, RiskRegisterAccelerators());
  layout->setMenuBar(menuBar_);
  // The Custom menu, found again by name when its caption changes.
  for (QAction* popup : menuBar_->actions())
    if (popup->menu() != nullptr && popup->text() == "Custom") popup->menu()->setObjectName("RiskRegisterCustom");
  // Entering the menu bar lists the installation's entries anew.
  for (QAction* popup : menuBar_->actions()) {
    if (popup->menu() == nullptr) continue;
    if (popup->text() == "&Reports") popup->menu()->setObjectName("RiskRegisterReports");
    // Connected for each drop-down, not just Reports, so the entries are brought up to date just
    // before they are seen.
    connect(popup->menu(), &QMenu::aboutToShow, this, [this] { dlg_.OnInitMenu(); });
  }
  client_ = new RegisterClientArea(dlg_, this);
  layout->addWidget(client_);

  toolbar_ = new QToolBar(client_);
  toolbar_->setObjectName("RiskRegisterToolbar");
  for (const ToolbarButton& button : RiskRegisterToolbar().buttons) {
    if (button.id == 0)
      toolbar_->addSeparator();
    else
      toolbar_->addAction(binder_->CreateAction(button.id, button.text, toolbar_));
  }
  // Stays hidden until SetToolbarVisible is called.
  toolbar_->setVisible(false);

  tabs_ = new QTabWidget(client_);
  qualitative_ = new RiskRegisterQualPage(dlg_, tabs_);
  tabs_->addTab(qualitative_, RegisterText(kStrQualitativeTab));
  tabs_->addTab(new QuantitativePage(*dlg_.m_pQuant, tabs_), RegisterText(kStrQuantitativeTab));
  // Connected after both tabs are added: the first addTab makes index 0 current and emits this
  // signal, which would reach the engine as if the user had chosen a tab. Index -1, sent when
  // there is no current tab, is dropped too.
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
    if (!showingPage_ && index >= 0) dlg_.ShowTab(index);
  });
  results_ = new QWidget(client_);
  results_->setObjectName("RiskRegisterResults");
  // This page lies over the tab widget, its sibling, so it paints its own background; otherwise
  // the tabs would show through.
  results_->setAutoFillBackground(true);
  // Control 1867 of its template: 382 x 300 dialog units at 9, 10.
  resultsCells_ = std::make_unique<GridCellModel>();
  resultsGrid_ = new GridWidget(*resultsCells_, results_);
  resultsGrid_->setObjectName("RiskRegisterResultsGrid");
  resultsGrid_->setGeometry(14, 16, 573, 488);
  results_->hide();
  status_ = new QLabel(client_);
  status_->setObjectName("RiskRegisterStatus");
  // Done once the controls exist, because calls from the engine use these pointers without a null
  // check.
  dlg_.SetWindow(this);
  InstallRiskScoringDialog(dlg_, this);
  InstallRiskMatrixWindow(dlg_, this);
  InstallRegisterWizard(dlg_, this);
}

CRiskRegisterWindow::~CRiskRegisterWindow() {
  // The engine outlives the window, so it must lose its pointer before the widgets go.
  dlg_.SetWindow(nullptr);
  // Before its cells, which the base class would outlive.
  delete resultsGrid_;
}

// Passes the size on by hand, since the engine may need it before a resize event arrives. Either
// engine call can end the window; ended_ then makes the result false, so the caller skips exec and
// does not show the window again.
bool CRiskRegisterWindow::Start() {
  if (!dlg_.OnInitDialog()) return false;
  dlg_.OnSize(client_->width(), client_->height());
  return !ended_;
}

// Any page other than kRegisterResultsPage is used as a tab index, so the page numbers must match
// the order of the addTab calls. The flag is up around setCurrentIndex because currentChanged
// fires inside that call and would send the change back to the engine's ShowTab.
void CRiskRegisterWindow::ShowPage(int page) {
  showingPage_ = true;
  if (page == kRegisterResultsPage) {
    results_->show();
    results_->raise();
  } else {
    results_->hide();
    tabs_->setCurrentIndex(page);
  }
  showingPage_ = false;
  tabs_->setFocus();
}

void CRiskRegisterWindow::SetResultsPageAvailable(bool available) {
  // The results page has no tab: it shows only while it is the page chosen,
  // so that it never covers the other pages.
  if (!available && results_->isVisible()) ShowPage(kRegisterQualitativePage);
}

void CRiskRegisterWindow::SetStatusLine(const std::string& text) { status_->setText(QString::fromStdString(text)); }

void CRiskRegisterWindow::RefreshCommandStates() { binder_->UpdateAll(); }

void CRiskRegisterWindow::SetToolbarVisible(bool visible) {
  // While the engine reports no height above 0, 26 pixels are used.
  toolbar_->setGeometry(0, 0, client_->width(), dlg_.GetToolbarHeight() > 0 ? dlg_.GetToolbarHeight() : 26);
  toolbar_->setVisible(visible);
}

void CRiskRegisterWindow::SetCustomMenu(bool remove, const std::string& caption) {
  for (QAction* popup : menuBar_->actions()) {
    // Matched by object name, since an earlier call may have changed the caption. Once the menu is
    // removed from the bar, later calls find nothing and do nothing.
    if (popup->menu() == nullptr || popup->menu()->objectName() != "RiskRegisterCustom") continue;
    if (remove)
      menuBar_->removeAction(popup);
    else
      popup->setText(QString::fromStdString(caption));
    return;
  }
}

void CRiskRegisterWindow::SetCustomMenuItems(const std::vector<RegisterMenuEntry>& reports,
                                             const std::vector<RegisterMenuEntry>* modules) {
  // The Reports menu keeps its first four items.
  constexpr int kFixedReportItems = 4;
  auto refill = [this](QMenu* menu, int keep, const std::vector<RegisterMenuEntry>& items) {
    if (menu == nullptr) return;
    const QList<QAction*> actions = menu->actions();
    // With six actions and keep at 4, indexes 5 and 4 go. deleteLater keeps an action alive until
    // control is back in the event loop, in case its own signal led here.
    for (int i = static_cast<int>(actions.size()) - 1; i >= keep; --i) {
      menu->removeAction(actions[i]);
      actions[i]->deleteLater();
    }
    for (const RegisterMenuEntry& item : items) menu->addAction(binder_->CreateAction(item.id, item.caption, menu));
    binder_->UpdateMenu(*menu);
  };
  refill(menuBar_->findChild<QMenu*>("RiskRegisterReports"), kFixedReportItems, reports);
  // A null list leaves the Custom menu as it is; an empty list clears it.
  if (modules != nullptr) refill(menuBar_->findChild<QMenu*>("RiskRegisterCustom"), 0, *modules);
}

void CRiskRegisterWindow::PlaceControls(const RegisterRect& tabs, const RegisterRect& statusLine) {
  toolbar_->setGeometry(0, 0, client_->width(), 26);
  tabs_->setGeometry(tabs.left, tabs.top, tabs.width, tabs.height);
  // The results page gets the rectangle of the tabs, so raising it covers them exactly.
  results_->setGeometry(tabs.left, tabs.top, tabs.width, tabs.height);
  status_->setGeometry(statusLine.left, statusLine.top, statusLine.width, statusLine.height);
}

bool CRiskRegisterWindow::IsMaximised() const { return isMaximized(); }

void CRiskRegisterWindow::StoreWindowPosition(const std::string& name) {
  if (profile_ != nullptr) SaveWindowPosition(*this, *profile_, name);
}

void CRiskRegisterWindow::RestoreWindowPosition(const std::string& name) {
  // The quel:: qualifier picks the free function; the member of the same name would hide it and
  // the call would not compile.
  if (profile_ != nullptr) quel::RestoreWindowPosition(*this, *profile_, name, false);
}

void CRiskRegisterWindow::EndDialog(int result) {
  // Set before done, so that a close event from here on is accepted without asking the engine. The
  // base done is used because accept and reject lead back to the engine.
  ended_ = true;
  QDialog::done(result == kRegisterEndOk ? QDialog::Accepted : QDialog::Rejected);
}

void CRiskRegisterWindow::reject() { dlg_.OnClose(); }

void CRiskRegisterWindow::accept() { dlg_.OnClose(); }

void CRiskRegisterWindow::closeEvent(QCloseEvent* event) {
  // An ignored event keeps the window open when the engine refuses to close.
  if (ended_ || dlg_.OnClose())
    event->accept();
  else
    event->ignore();
}

void CRiskRegisterWindow::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && event->modifiers() == Qt::NoModifier) {
    dlg_.OnClose();
    return;
  }
  // Escape is turned into reject by the base class and so reaches the engine as well.
  QDialog::keyPressEvent(event);
}

void RunRiskRegisterWindow(CBrenmoDoc& plan, bool buildMode, QWidget* parent, const RegisterAppServices* services,
                           IRiskPlanBuildRunner* buildRunner) {
  const RegisterAppServices none;
  for (bool reopen = true; reopen;) {
    // The order of these objects matters: the command host is destroyed first, then the window,
    // whose destructor still calls the engine, and the engine last.
    CRiskRegisterDlg dlg(&plan, buildMode);
    dlg.SetBuildRunner(buildRunner);
    CRiskRegisterWindow window(dlg, plan.Context().GetProfile(), parent);
    RegisterCommandHostQt commands(window, dlg, services != nullptr ? *services : none);
    dlg.SetCommandHost(&commands);
    if (window.Start()) window.exec();
    // Read while the engine still exists, and also after a failed Start, so a window that ended
    // during start-up can open again.
    reopen = dlg.m_bReopen;
  }
}

}  // namespace quel
