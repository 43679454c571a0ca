#include "outputs/distribution_analyzer/ui/analyzer_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "document/string_ids.h"
#include "outputs/distribution_analyzer/distr_analyzer_dlg.h"
#include "outputs/string_ids.h"
#include "platform/ui/colour_picker.h"

namespace quel {
namespace {

QString ToQ(const std::string& text) { return QString::fromStdString(text); }

QDialogButtonBox* OkCancel(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

std::string WithCrLf(const QString& text) {
  std::string plain = text.toStdString();
  std::string result;
  for (const char c : plain) {
    if (c == '\n') result += '\r';
    if (c != '\r') result += c;
  }
  return result;
}

}  // namespace

AnalyzerAnnotationDialog::AnalyzerAnnotationDialog(const std::string& text, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Annotation"));
  edit_ = new QPlainTextEdit(this);
  QString shown = ToQ(text);
  shown.remove(QLatin1Char('\r'));
  edit_->setPlainText(shown);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Text:"), this));
  layout->addWidget(edit_);
  layout->addWidget(OkCancel(this));
}

std::string AnalyzerAnnotationDialog::Text() const { return WithCrLf(edit_->toPlainText()); }

AnalyzerOptionsDialog::AnalyzerOptionsDialog(bool trace, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Options"));
  auto* group = new QGroupBox(QStringLiteral("Show histogram as:"), this);
  bars_ = new QRadioButton(QStringLiteral("Bars"), group);
  trace_ = new QRadioButton(QStringLiteral("Trace"), group);
  (trace ? trace_ : bars_)->setChecked(true);
  auto* inner = new QVBoxLayout(group);
  inner->addWidget(bars_);
  inner->addWidget(trace_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(OkCancel(this));
}

bool AnalyzerOptionsDialog::Trace() const { return trace_->isChecked(); }

AnalyzerDistributionPropertiesDialog::AnalyzerDistributionPropertiesDialog(CDistrAnalyzerDlg& model, std::size_t first,
                                                                           AnalyzerColourChooser chooser, QWidget* parent)
    : QDialog(parent), model_(model), chooser_(std::move(chooser)) {
  setWindowTitle(QStringLiteral("Distribution Properties"));
  list_ = new QComboBox(this);
  name_ = new QLineEdit(this);
  colour_ = new ColourButton(this);
  style_ = new QComboBox(this);
  StringArray styles;
  SplitTokens(styles, LoadResString(kStrAnalyzerLineStyles), '#');
  for (const std::string& style : styles) style_->addItem(ToQ(style));
  for (const DistributionEntry& entry : model_.Entries()) {
    fields_.push_back({entry.name, entry.type, entry.colour, entry.lineStyle});
    list_->addItem(ToQ(entry.name + " - " + entry.type));
  }
  auto* group = new QGroupBox(QStringLiteral("Properties"), this);
  auto* form = new QFormLayout(group);
  form->addRow(QStringLiteral("Name:"), name_);
  form->addRow(QStringLiteral("Color:"), colour_);
  form->addRow(QStringLiteral("Line Style:"), style_);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QFormLayout;
  top->addRow(QStringLiteral("Distribution:"), list_);
  layout->addLayout(top);
  layout->addWidget(group);
  layout->addWidget(OkCancel(this));
  // The colour button asks through the chooser instead of its own dialog.
  colour_->disconnect();
  connect(colour_, &QPushButton::clicked, this, [this] { ChooseColour(); });
  connect(list_, &QComboBox::currentIndexChanged, this, [this](int entry) {
    Keep();
    Show(entry);
  });
  if (!fields_.empty()) {
    const int start = static_cast<int>(std::min(first, fields_.size() - 1));
    list_->setCurrentIndex(start);
    Show(start);
  }
}

void AnalyzerDistributionPropertiesDialog::Show(int entry) {
  shown_ = entry;
  if (entry < 0 || static_cast<std::size_t>(entry) >= fields_.size()) return;
  const Fields& f = fields_[static_cast<std::size_t>(entry)];
  name_->setText(ToQ(f.name));
  colour_->SetColour(static_cast<int>(f.colour));
  style_->setCurrentIndex(f.lineStyle);
}

void AnalyzerDistributionPropertiesDialog::Keep() {
  if (shown_ < 0 || static_cast<std::size_t>(shown_) >= fields_.size()) return;
  Fields& f = fields_[static_cast<std::size_t>(shown_)];
  f.name = name_->text().toStdString();
  f.colour = static_cast<ColourRef>(colour_->Colour());
  f.lineStyle = std::max(0, style_->currentIndex());
}

void AnalyzerDistributionPropertiesDialog::ChooseColour() {
  ColourRef colour = static_cast<ColourRef>(colour_->Colour());
  const bool chosen = chooser_ ? chooser_(this, colour) : PickColourForControl(this, colour_, colour);
  if (chosen) colour_->SetColour(static_cast<int>(colour));
}

void AnalyzerDistributionPropertiesDialog::accept() {
  Keep();
  for (std::size_t i = 0; i < fields_.size(); ++i)
    model_.SetDisplayFields(i, fields_[i].name, fields_[i].colour, fields_[i].lineStyle);
  QDialog::accept();
}

AnalyzerFormatGraphDialog::AnalyzerFormatGraphDialog(CDistrAnalyzerSettings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings), rows_(AnalyzerBarWidthRows(settings)) {
  setWindowTitle(QStringLiteral("Format Graph"));
  title_ = new QLineEdit(ToQ(settings.title), this);
  curves_ = new QCheckBox(QStringLiteral("Display cumulative frequency"), this);
  curves_->setChecked(settings.showSCurves);
  histograms_ = new QCheckBox(QStringLiteral("Display histogram as"), this);
  histograms_->setChecked(settings.showHistograms);
  bars_ = new QRadioButton(QStringLiteral("Bars"), this);
  trace_ = new QRadioButton(QStringLiteral("Trace"), this);
  (settings.histogramAsTrace ? trace_ : bars_)->setChecked(true);
  const auto enableKinds = [this] {
    bars_->setEnabled(histograms_->isChecked());
    trace_->setEnabled(histograms_->isChecked());
  };
  enableKinds();
  connect(histograms_, &QCheckBox::toggled, this, enableKinds);

  widths_ = new QTableWidget(static_cast<int>(rows_.size()), 2, this);
  widths_->setHorizontalHeaderLabels({ToQ(LoadResString(kStrTypeHeading)), ToQ(LoadResString(kStrAnalyzerBarWidth))});
  widths_->verticalHeader()->hide();
  widths_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    const int row = static_cast<int>(r);
    auto* type = new QTableWidgetItem(ToQ(rows_[r].type));
    type->setFlags(Qt::ItemIsEnabled);
    type->setBackground(palette().window());
    widths_->setItem(row, 0, type);
    if (rows_[r].kind < 0) continue;
    auto* box = new QComboBox(widths_);
    const std::vector<std::string> choices = BuildWidthChoices(rows_[r].kind, rows_[r].text);
    // A stored width that is not offered (a quarter hour) still shows.
    if (std::find(choices.begin(), choices.end(), rows_[r].text) == choices.end() && !rows_[r].text.empty())
      box->addItem(ToQ(rows_[r].text));
    for (const std::string& choice : choices) box->addItem(ToQ(choice));
    box->setCurrentText(ToQ(rows_[r].text));
    if (rows_[r].text.empty()) box->setCurrentIndex(-1);
    box->installEventFilter(this);
    widths_->setCellWidget(row, 1, box);
  }

  auto* general = new QGroupBox(QStringLiteral("General"), this);
  auto* generalForm = new QFormLayout(general);
  generalForm->addRow(QStringLiteral("Title:"), title_);
  auto* cumulative = new QGroupBox(QStringLiteral("Cumulative Frequency Graph"), this);
  (new QVBoxLayout(cumulative))->addWidget(curves_);
  auto* histogram = new QGroupBox(QStringLiteral("Frequency Distribution Histogram"), this);
  auto* histogramLayout = new QVBoxLayout(histogram);
  auto* kinds = new QHBoxLayout;
  kinds->addWidget(histograms_);
  kinds->addWidget(bars_);
  kinds->addWidget(trace_);
  histogramLayout->addLayout(kinds);
  histogramLayout->addWidget(new QLabel(QStringLiteral("Bar Widths:"), histogram));
  histogramLayout->addWidget(widths_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(general);
  layout->addWidget(cumulative);
  layout->addWidget(histogram);
  layout->addWidget(OkCancel(this));
}

QComboBox* AnalyzerFormatGraphDialog::WidthBox(int row) const { return qobject_cast<QComboBox*>(widths_->cellWidget(row, 1)); }

bool AnalyzerFormatGraphDialog::eventFilter(QObject* watched, QEvent* event) {
  // Delete empties the width being chosen.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    if (auto* box = qobject_cast<QComboBox*>(watched)) {
      box->setCurrentIndex(-1);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void AnalyzerFormatGraphDialog::accept() {
  settings_.title = title_->text().toStdString();
  settings_.showSCurves = curves_->isChecked();
  settings_.showHistograms = histograms_->isChecked();
  settings_.histogramAsTrace = trace_->isChecked();
  for (std::size_t r = 0; r < rows_.size(); ++r)
    if (QComboBox* box = WidthBox(static_cast<int>(r))) rows_[r].text = box->currentText().toStdString();
  ApplyBarWidthRows(rows_, settings_);
  QDialog::accept();
}

}  // namespace quel
