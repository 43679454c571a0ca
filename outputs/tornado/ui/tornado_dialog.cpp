#include "outputs/tornado/ui/tornado_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include "platform/ui/plot/plot_widget.h"
#include "platform/ui/widgets/window_settings.h"
#include "outputs/tornado/tornado_settings.h"

namespace quel {

TornadoDialog::TornadoDialog(CTornadoDlgV8& model, Profile* profile, QWidget* parent)
    : QDialog(parent), model_(model), profile_(profile) {
  setWindowTitle(QStringLiteral("Tornado"));
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);

  auto* menus = new QMenuBar(this);
  QMenu* view = menus->addMenu(QStringLiteral("&View"));
  taskMode_ = view->addAction(QStringLiteral("Task Mode"));
  riskMode_ = view->addAction(QStringLiteral("Risk Mode"));
  taskMode_->setCheckable(true);
  riskMode_->setCheckable(true);
  connect(taskMode_, &QAction::triggered, this, [this] {
    model_.OnTabChanged(model_.Settings().Window().GetInt(CTornadoSettings::kLastSelectedTabInStandardMode));
  });
  connect(riskMode_, &QAction::triggered, this, [this] { model_.OnTabChanged(kTornadoRiskDurationTab); });

  plot_ = new PlotWidget(model_.Plot(), this);
  plot_->setMinimumSize(200, 150);
  tabs_ = new QTabBar(this);
  tabs_->setShape(QTabBar::RoundedSouth);
  for (int tab = 0; tab < kTornadoTabCount; ++tab) tabs_->addTab(QString::fromStdString(CTornadoDlgV8::TabName(tab)));
  for (int tab = kTornadoRiskDurationTab; tab <= kTornadoRiskCostTab; ++tab)
    tabs_->setTabEnabled(tab, model_.IsRiskModeAvailable());

  useAsDefault_ = new QCheckBox(QStringLiteral("Use as default for new projects"), this);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    model_.SaveAndClose(useAsDefault_->isChecked(), isMaximized());
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(useAsDefault_);
  bottom->addStretch(1);
  bottom->addWidget(buttons);

  auto* main = new QVBoxLayout(this);
  main->setMenuBar(menus);
  main->addWidget(plot_, 1);
  main->addWidget(tabs_);
  main->addLayout(bottom);

  connect(tabs_, &QTabBar::currentChanged, this, [this](int tab) {
    model_.OnTabChanged(tab);
    UpdateViewMenu();
  });
  model_.SetHost(this);
}

TornadoDialog::~TornadoDialog() { model_.SetHost(nullptr); }

void TornadoDialog::Initialise() {
  resize(900, 650);
  model_.SetPlotSize(plot_->width(), plot_->height());
  model_.Initialise();
  UpdateViewMenu();
}

int TornadoDialog::DoModal(CTornadoDlgV8& model, Profile* profile, QWidget* parent) {
  if (model.IsFailed()) return QDialog::Rejected;
  TornadoDialog dialog(model, profile, parent);
  dialog.Initialise();
  if (profile != nullptr) RestoreWindowPosition(dialog, *profile, kTornadoWindowName, true);
  return dialog.exec();
}

void TornadoDialog::done(int result) {
  if (profile_ != nullptr) SaveWindowPosition(*this, *profile_, kTornadoWindowName);
  QDialog::done(result);
}

void TornadoDialog::closeEvent(QCloseEvent* event) {
  if (!model_.OnClose(useAsDefault_->isChecked(), isMaximized())) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void TornadoDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  model_.SetPlotSize(plot_->width(), plot_->height());
  plot_->Refresh();
}

void TornadoDialog::ActivateTab(int tab) {
  const QSignalBlocker blocker(tabs_);
  tabs_->setCurrentIndex(tab);
  UpdateViewMenu();
}

void TornadoDialog::GraphChanged() { plot_->Refresh(); }

void TornadoDialog::UpdateViewMenu() {
  const bool riskMode = model_.Settings().Window().GetInt(CTornadoSettings::kTornadoMode) == 1;
  taskMode_->setChecked(!riskMode);
  riskMode_->setChecked(riskMode);
  riskMode_->setEnabled(model_.IsRiskModeAvailable());
}

}  // namespace quel
