/*
 * Shows a chart with controls for its mode and for how many risks it covers. The form holds both:
 * a control changes the form first, and then Redraw brings the number field and the plot up to
 * date from it. The window keeps only a reference to the form, so the form must outlive it.
 */
#include "modules/risk_factors/ui/driving_risks_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "modules/risk_factors/module_windows.h"
#include "platform/ui/plot/plot_widget.h"

namespace quel::riskfactors {

frmTornado::frmTornado(DrivingRisksForm& chart, QWidget* parent) : QDialog(parent), chart_(chart) {
  setWindowTitle(QStringLiteral("Driving Risks"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  // 10740 x 10110 twips.
  resize(716, 674);
  plotDur_ = new PlotWidget(chart_.Plot(), this);
  txtTopRisks_ = new QLineEdit(this);
  // The number changes only through the arrows; the field just shows what the form holds.
  txtTopRisks_->setReadOnly(true);
  txtTopRisks_->setFixedWidth(41);
  spinUp_ = new QPushButton(QStringLiteral("\u25B2"), this);
  spinDown_ = new QPushButton(QStringLiteral("\u25BC"), this);
  for (QPushButton* arrow : {spinUp_, spinDown_}) arrow->setFixedSize(17, 12);
  optionDuration_ = new QRadioButton(QStringLiteral("Duration"), this);
  optionCost_ = new QRadioButton(QStringLiteral("Cost"), this);
  // Checked before the handlers are connected, so building the window does not call SetCostMode.
  optionDuration_->setChecked(true);
  cmdCopyToClip_ = new QPushButton(QStringLiteral("Copy Data to clipboard"), this);
  cmdHelp_ = new QPushButton(QStringLiteral("Help"), this);
  cmdOK_ = new QPushButton(QStringLiteral("Close"), this);

  auto* arrows = new QVBoxLayout;
  arrows->setSpacing(0);
  arrows->addWidget(spinUp_);
  arrows->addWidget(spinDown_);
  auto* modes = new QVBoxLayout;
  modes->setSpacing(0);
  modes->addWidget(optionDuration_);
  modes->addWidget(optionCost_);
  auto* controls = new QHBoxLayout;
  controls->addWidget(new QLabel(QStringLiteral("Show Top"), this));
  controls->addWidget(txtTopRisks_);
  controls->addLayout(arrows);
  controls->addWidget(new QLabel(QStringLiteral("Risks"), this));
  controls->addLayout(modes);
  controls->addStretch();
  controls->addWidget(cmdCopyToClip_);
  controls->addWidget(cmdHelp_);
  controls->addWidget(cmdOK_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(plotDur_, 1);
  layout->addLayout(controls);

  // Switching modes toggles both buttons, one off and one on. Acting only on the one switched on
  // gives one mode change and one redraw per switch.
  connect(optionDuration_, &QRadioButton::toggled, this, [this](bool on) {
    if (!on) return;
    chart_.SetCostMode(false);
    Redraw();
  });
  connect(optionCost_, &QRadioButton::toggled, this, [this](bool on) {
    if (!on) return;
    chart_.SetCostMode(true);
    Redraw();
  });
  connect(spinUp_, &QPushButton::clicked, this, [this] {
    // The chart is drawn again only when the form answers true.
    if (chart_.SpinUp()) Redraw();
  });
  connect(spinDown_, &QPushButton::clicked, this, [this] {
    if (chart_.SpinDown()) Redraw();
  });
  connect(cmdCopyToClip_, &QPushButton::clicked, this, [this] {
    const std::string text = chart_.CopyText();
    // With no text to copy, the clipboard keeps what it held.
    if (!text.empty()) QApplication::clipboard()->setText(QString::fromStdString(text));
  });
  connect(cmdHelp_, &QPushButton::clicked, this, [this] { chart_.Help(); });
  connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
  Redraw();
}

// Also run at the end of construction, so the field has its number before the window is shown.
void frmTornado::Redraw() {
  txtTopRisks_->setText(QString::number(chart_.ShowTop()));
  plotDur_->Refresh();
}

}  // namespace quel::riskfactors
