/*
 * Shows the waterfall plot beside its display options. The options and ShowRisk change the
 * engine's plot model first and then call Refresh on the plot widget, which was built on that same
 * model. The page also lends the register a copy handler for as long as it exists.
 */
#include "register/history/ui/risk_waterfall_widget.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "platform/ui/plot/plot_widget.h"
#include "platform/ui/qt_clipboard.h"
#include "register/window/risk_register_dlg.h"

namespace quel {

RiskWaterfallWidget::RiskWaterfallWidget(CRiskRegisterDlg& reg, QWidget* parent)
    : QWidget(parent), reg_(reg), engine_(reg) {
  // The handler captures this, so the register must outlive the page, and the destructor must take
  // the handler back.
  reg_.m_copyWaterfallChart = [this] {
    QtClipboard clipboard;
    CopyChart(clipboard);
  };
  setObjectName(QStringLiteral("WaterfallChart"));
  plot_ = new PlotWidget(engine_.Plot(), this);
  plot_->setObjectName(QStringLiteral("WaterfallPlot"));
  auto* options = new QGroupBox(QStringLiteral("Display Options"), this);
  auto* optionsLayout = new QVBoxLayout(options);
  // In WaterfallSeries order, since the loop uses the series number as the index.
  const char* const names[] = {"Baseline", "Actual", "Earned", "History"};
  for (int series = kWaterfallBaseline; series <= kWaterfallHistory; ++series) {
    auto* box = new QCheckBox(QString::fromUtf8(names[series]), options);
    box->setObjectName(QString::fromUtf8(names[series]));
    // Checked before the signal is connected, so building the page does not run the handler.
    box->setChecked(true);
    connect(box, &QCheckBox::toggled, this, [this, series](bool on) {
      engine_.ShowSeries(series, on);
      plot_->Refresh();
    });
    series_[static_cast<std::size_t>(series)] = box;
    optionsLayout->addWidget(box);
  }
  // Radio buttons under one parent exclude one another by default; the two groups keep the choice
  // of scale apart from the choice of risks.
  auto* scale = new QButtonGroup(this);
  auto* linear = new QRadioButton(QStringLiteral("Linear"), options);
  linear->setObjectName(QStringLiteral("Linear"));
  auto* log10 = new QRadioButton(QStringLiteral("Log10"), options);
  log10->setObjectName(QStringLiteral("Log10"));
  scale->addButton(linear);
  scale->addButton(log10);
  linear->setChecked(true);
  // Listening to Log10 is enough: picking Linear switches it off, and the handler then gets false.
  connect(log10, &QRadioButton::toggled, this, [this](bool on) {
    engine_.SetLogScale(on);
    plot_->Refresh();
  });
  // Which risks to chart: hidden, as no mode charts all risks together;
  // either choice clears the chart.
  auto* which = new QButtonGroup(this);
  for (const auto& [text, name] : {std::pair{"All Risks", "AllRisks"}, std::pair{"Selected Risk", "SelectedRisk"}}) {
    auto* button = new QRadioButton(QString::fromUtf8(text), options);
    button->setObjectName(QString::fromUtf8(name));
    button->hide();
    which->addButton(button);
    optionsLayout->addWidget(button);
    // Unlike toggled, clicked is not sent by setChecked, so setting the default choice below does
    // not run this.
    connect(button, &QRadioButton::clicked, this, [this] { ShowRisk(nullptr); });
  }
  // The last button added is Selected Risk.
  which->buttons().constLast()->setChecked(true);
  optionsLayout->addSpacing(10);
  optionsLayout->addWidget(linear);
  optionsLayout->addWidget(log10);
  auto* side = new QVBoxLayout;
  side->addWidget(options);
  side->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(plot_, 1);
  layout->addLayout(side);
}

RiskWaterfallWidget::~RiskWaterfallWidget() { reg_.m_copyWaterfallChart = nullptr; }

void RiskWaterfallWidget::CopyChart(ClipboardPort& clipboard) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Takes the widget as it looks now, so a hidden series is missing from the picture too. When the
  // encoding fails, the clipboard keeps what it had.
  if (!plot_->grab().toImage().save(&buffer, "PNG")) return;
  clipboard.SetPicture(std::vector<unsigned char>(bytes.begin(), bytes.end()), {});
}

void RiskWaterfallWidget::ShowRisk(CQualitativeRisk* risk) {
  engine_.ShowRisk(risk);
  plot_->Refresh();
}

}  // namespace quel
