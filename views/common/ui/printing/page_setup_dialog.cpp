/*
 * Builds the page setup dialog and writes what the user enters straight into the CPageSetup it was
 * given. Radio buttons and the paper box write when clicked; number and date fields write when
 * they lose the focus, which eventFilter notices and passes to the Leave methods. The Refresh
 * methods go the other way and show the page setup's values in the controls. The header and footer
 * tabs hold their contents until StoreToBlock, which Save and done call. The dialog ends with a
 * print flow code that tells the caller which button was used.
 */
#include "views/common/ui/printing/page_setup_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/print/page_setup.h"
#include "document/print/print_dialog_rules.h"
#include "document/print/print_flow.h"
#include "document/string_ids.h"
#include "platform/ui/qt_chart_canvas.h"
#include "views/common/ui/printing/page_setup_header.h"
#include "views/common/ui/printing/quel_print_dialog.h"

namespace quel {

namespace {

constexpr int kMaxScalePercent = 1000;
constexpr int kMaxBorderWidth = 99;
// The Gantt chart repeats at most this many columns on every page.
constexpr int kMaxFixedColumns = 20;
constexpr int kMiniatureWidth = 320;
constexpr int kMiniatureHeight = 240;

// The miniature of the printout, painted by the dialog.
class MiniatureView final : public QWidget {
 public:
  explicit MiniatureView(CPageSetupDlg& dialog, QWidget* parent) : QWidget(parent), dialog_(dialog) {
    setMinimumSize(kMiniatureWidth, kMiniatureHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    dialog_.PaintMiniature(painter, rect());
  }

 private:
  CPageSetupDlg& dialog_;
};

void Tell(IPrompt& prompt, unsigned int text) {
  PromptRequest request;
  request.text = LoadResString(text);
  request.caption = LoadResString(kStrProductName);
  request.icon = PromptIcon::Warning;
  prompt.Ask(request);
}

void ShowNumber(QLineEdit* edit, int value) { edit->setText(QString::number(value)); }

}  // namespace

CPageSetupDlg::CPageSetupDlg(CPageSetup& setup, IPrintDialogHost& host, IPrompt& prompt, QWidget* parent)
    : QDialog(parent), setup_(setup), host_(host), prompt_(prompt) {
  setWindowTitle(QString::fromStdString(PageSetupDialogCaption(setup_)));
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  tabs_->addTab(MakePageTab(), QStringLiteral("Page"));
  tabs_->addTab(MakeMarginsTab(), QStringLiteral("Margins"));
  // Both tabs are the same class, each working on its own block of the page setup.
  headerPage_ = new CPageSetupHeader(setup_.header, setup_.pageSetupKind, host_, prompt_, this);
  footerPage_ = new CPageSetupHeader(setup_.footer, setup_.pageSetupKind, host_, prompt_, this);
  tabs_->addTab(headerPage_, QStringLiteral("Header"));
  tabs_->addTab(footerPage_, QStringLiteral("Footer"));
  // The options tab by the page setup's class: Gantt chart, resource graph,
  // resource sheet.
  const char* optionsTab = dynamic_cast<CPageSetupBarchart*>(&setup_) != nullptr   ? "Gantt Chart Options"
                           : dynamic_cast<CPageSetupResGraph*>(&setup_) != nullptr ? "Resource Graph Options"
                           : dynamic_cast<CPageSetupResSheet*>(&setup_) != nullptr ? "Resource Sheet Options"
                                                                                   : nullptr;
  // The static_cast holds because the three classes tested above are time range setups. For other
  // setups MakeTimeRangeTab never runs, so methods that use ranged_ or fixedColumns_ test them for
  // null first.
  if (optionsTab != nullptr)
    tabs_->addTab(MakeTimeRangeTab(static_cast<CPageSetupTimeRange&>(setup_)), QString::fromLatin1(optionsTab));
  layout->addWidget(tabs_);

  auto* buttons = new QHBoxLayout;
  printer_ = new QPushButton(QStringLiteral("Pr&inter..."), this);
  print_ = new QPushButton(QStringLiteral("&Print..."), this);
  preview_ = new QPushButton(QStringLiteral("Previe&w..."), this);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  buttons->addWidget(printer_);
  buttons->addWidget(print_);
  buttons->addWidget(preview_);
  load_ = new QPushButton(QStringLiteral("&Load..."), this);
  save_ = new QPushButton(QStringLiteral("&Save..."), this);
  buttons->addWidget(load_);
  buttons->addWidget(save_);
  buttons->addStretch(1);
  help_ = new QPushButton(QStringLiteral("&Help"), this);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addWidget(help_);
  layout->addLayout(buttons);
  // Enter in a field does not end the dialog: a typed value first reaches
  // the page setup when its field loses the focus.
  for (QPushButton* button : {printer_, print_, preview_, load_, save_, ok_, cancel_, help_})
    button->setAutoDefault(false);
  connect(help_, &QPushButton::clicked, this, [this] { host_.ShowHelp("dlgf_PageSetup.html"); });
  connect(load_, &QPushButton::clicked, this, [this] {
    // A load that fails or is cancelled leaves the controls as they are.
    if (!host_.LoadPageSetup(this, setup_)) return;
    // Every tab shows the loaded values; a paper this printer lacks falls
    // back to its default.
    scaling_[std::clamp(setup_.scalingMode, 0, 2)]->setChecked(true);
    // setChecked emits no idClicked, so showing a loaded value does not run the handler that
    // writes to the page setup. The clamp keeps a stored mode outside 0 to 2 from indexing past
    // the buttons.
    borders_[std::clamp(setup_.borderMode, 0, 2)]->setChecked(true);
    if (ranged_ != nullptr) timeRanges_[std::clamp(ranged_->timeRange, 0, 2)]->setChecked(true);
    FillPaperBox();
    RefreshPage();
    RefreshMargins();
    RefreshTimeRange();
    headerPage_->FillFromBlock();
    footerPage_->FillFromBlock();
  });
  connect(save_, &QPushButton::clicked, this, [this] {
    // The header and footer tabs write to their blocks only when told to, so without these calls
    // the saved setup would miss their latest contents.
    headerPage_->StoreToBlock();
    footerPage_->StoreToBlock();
    host_.SavePageSetup(this, setup_);
  });
  connect(ok_, &QPushButton::clicked, this, [this] {
    // A refused column count keeps the dialog open, with the field selected for correction.
    if (ValidateFixedColumns()) done(kPrintFlowOk);
  });
  // Cancel skips the column check, so a wrong number cannot hold the user in the dialog. Values
  // from fields already left are in setup_ by now; the result code alone tells the caller about
  // the cancelling.
  connect(cancel_, &QPushButton::clicked, this, [this] { done(kPrintFlowCancel); });
  connect(print_, &QPushButton::clicked, this, [this] {
    if (ValidateFixedColumns()) done(kPrintFlowPrintDialog);
  });
  connect(preview_, &QPushButton::clicked, this, [this] {
    if (ValidateFixedColumns()) done(kPrintFlowPreview);
  });
  connect(printer_, &QPushButton::clicked, this, [this] {
    host_.SelectPrinter(this);
    // The paper list belongs to the printer, so it is read again before the box is filled.
    // FillPaperBox may replace the stored paper, which is why the page is refreshed after it.
    ReadPapers();
    FillPaperBox();
    RefreshPage();
    RefreshMargins();
  });

  // The tabs must exist by now, since these calls fill their controls. Papers are read before the
  // paper box is filled from them, and filling it can already show the user a warning.
  ReadPapers();
  FillPaperBox();
  RefreshPage();
  RefreshMargins();
  RefreshTimeRange();
}

QWidget* CPageSetupDlg::MakeTimeRangeTab(CPageSetupTimeRange& ranged) {
  // Set before anything else, as the click handler below and RefreshTimeRange work through it.
  ranged_ = &ranged;
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  // Null for the two resource setups, which then get no column field; ValidateFixedColumns accepts
  // those at once.
  barchart_ = dynamic_cast<CPageSetupBarchart*>(&ranged);
  if (barchart_ != nullptr) {
    auto* options = new QGroupBox(QStringLiteral("Options"), page);
    auto* row = new QHBoxLayout(options);
    fixedColumns_ = new QLineEdit(options);
    auto* first = new QLabel(QStringLiteral("Print first"), options);
    first->setBuddy(fixedColumns_);
    row->addWidget(first);
    row->addWidget(fixedColumns_);
    row->addWidget(new QLabel(QStringLiteral("columns on all pages"), options));
    row->addStretch(1);
    layout->addWidget(options);
    fixedColumns_->installEventFilter(this);
  }
  auto* box = new QGroupBox(QStringLiteral("Time Range"), page);
  auto* grid = new QGridLayout(box);
  const char* labels[] = {"&Entire Duration of Plan", "For &Duration of Filtered Tasks", "D&ates From"};
  auto* group = new QButtonGroup(this);
  for (int range = 0; range < 3; ++range) {
    timeRanges_[range] = new QRadioButton(QString::fromLatin1(labels[range]), box);
    // The button's id is the timeRange value it stands for, so the order of the labels must follow
    // those values.
    group->addButton(timeRanges_[range], range);
    grid->addWidget(timeRanges_[range], range, 0);
  }
  rangeEdits_[0] = new QLineEdit(box);
  rangeEdits_[1] = new QLineEdit(box);
  // Row 2 is the row of the third radio button, so the two dates read on from its label.
  grid->addWidget(rangeEdits_[0], 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("To"), box), 2, 2);
  grid->addWidget(rangeEdits_[1], 2, 3);
  layout->addWidget(box);
  layout->addStretch(1);
  for (QLineEdit* edit : rangeEdits_) edit->installEventFilter(this);
  timeRanges_[std::clamp(ranged.timeRange, 0, 2)]->setChecked(true);
  connect(group, &QButtonGroup::idClicked, this, [this](int id) {
    // A fixed column count out of range keeps the range as it was.
    if (!ValidateFixedColumns()) {
      timeRanges_[std::clamp(ranged_->timeRange, 0, 2)]->setChecked(true);
      return;
    }
    // Reached only once the column count is valid; the range is then stored, and the date fields
    // are switched on or off.
    ranged_->timeRange = id;
    RefreshTimeRange();
  });
  return page;
}

// Shows the stored column count and dates. Both date fields stay filled whichever range is chosen,
// but can be edited only for a date range.
void CPageSetupDlg::RefreshTimeRange() {
  if (ranged_ == nullptr) return;
  if (fixedColumns_ != nullptr) fixedColumns_->setText(QString::number(barchart_->fixedColumns));
  const bool dates = ranged_->timeRange == CPageSetupTimeRange::kDateRange;
  const int stored[2] = {ranged_->rangeStart, ranged_->rangeFinish};
  for (int index = 0; index < 2; ++index) {
    rangeEdits_[index]->setEnabled(dates);
    std::string text;
    // A stored 0 means no date and leaves the field empty, as does a setup without a document to
    // format it.
    if (stored[index] != 0 && ranged_->document != nullptr) text = ranged_->document->FormatDate(stored[index], false);
    rangeEdits_[index]->setText(QString::fromStdString(text));
  }
}

void CPageSetupDlg::LeaveFixedColumnsEdit() {
  if (fixedColumns_ == nullptr) return;
  // Text that does not read as a number gives 0, and the field is rewritten to show what was
  // stored. The upper limit is not applied here but in ValidateFixedColumns.
  barchart_->fixedColumns = fixedColumns_->text().trimmed().toInt();
  fixedColumns_->setText(QString::number(barchart_->fixedColumns));
}

// Checks the text in the field and, when it is wrong, tells the user and leads back to it. OK,
// Print, Preview and a change of time range go ahead only on true.
bool CPageSetupDlg::ValidateFixedColumns() {
  if (fixedColumns_ == nullptr) return true;
  bool read = false;
  const int value = fixedColumns_->text().trimmed().toInt(&read);
  // Both ends are allowed: 0 and 20 pass, 21 and -1 do not. Empty text or a number too large for
  // an int leaves `read` false and is refused too.
  if (read && value >= 0 && value <= kMaxFixedColumns) return true;
  PromptRequest request;
  request.text = Format(LoadResString(kStrIntegerRange), 0, kMaxFixedColumns);
  request.caption = LoadResString(kStrProductName);
  request.icon = PromptIcon::Warning;
  prompt_.Ask(request);
  // The field sits in the Options group box and that in the tab's page, so two steps up give the
  // widget the tabs know; another layer between them would break this. The tab is shown first,
  // because a field on a hidden tab cannot take the focus.
  tabs_->setCurrentWidget(fixedColumns_->parentWidget()->parentWidget());
  fixedColumns_->setFocus(Qt::OtherFocusReason);
  fixedColumns_->selectAll();
  return false;
}

void CPageSetupDlg::LeaveRangeEdit(int index) {
  // Dates are read and written in the document's format, so without a document the field changes
  // nothing.
  if (ranged_ == nullptr || ranged_->document == nullptr) return;
  int date = 0;
  // A date that does not read keeps the typed text and the old date.
  if (!ranged_->document->ParseDate(rangeEdits_[index]->text().toStdString(), date)) return;
  (index == 0 ? ranged_->rangeStart : ranged_->rangeFinish) = date;
  // Rewrites both fields from the stored dates, so an accepted date appears in the document's own
  // form.
  RefreshTimeRange();
}

QWidget* CPageSetupDlg::MakePageTab() {
  auto* page = new QWidget(this);
  auto* layout = new QHBoxLayout(page);
  auto* controls = new QVBoxLayout;

  auto* orientation = new QGroupBox(QStringLiteral("Orientation"), page);
  auto* orientationLayout = new QHBoxLayout(orientation);
  portrait_ = new QRadioButton(QStringLiteral("Portrait"), orientation);
  landscape_ = new QRadioButton(QStringLiteral("Landscape"), orientation);
  orientationLayout->addWidget(portrait_);
  orientationLayout->addWidget(landscape_);
  controls->addWidget(orientation);

  auto* paperBox = new QGroupBox(QStringLiteral("Paper"), page);
  auto* paperLayout = new QHBoxLayout(paperBox);
  paperLayout->addWidget(new QLabel(QStringLiteral("Size:"), paperBox));
  paper_ = new QComboBox(paperBox);
  paperLayout->addWidget(paper_, 1);
  controls->addWidget(paperBox);

  auto* scaling = new QGroupBox(QStringLiteral("Scaling"), page);
  auto* scalingLayout = new QGridLayout(scaling);
  const char* radios[] = {"Fit to", "Fit to", "Scale to"};
  const char* units[] = {"pages wide", "pages tall", "% normal size"};
  auto* group = new QButtonGroup(this);
  for (int mode = 0; mode < 3; ++mode) {
    scaling_[mode] = new QRadioButton(QString::fromLatin1(radios[mode]), scaling);
    scalingEdits_[mode] = new QLineEdit(scaling);
    // Nine digits always fit an int, so a long number cannot overflow in toInt and come back as 0.
    scalingEdits_[mode]->setMaxLength(9);
    scalingEdits_[mode]->installEventFilter(this);
    // The id is the scalingMode value and also the index of the edit beside the button.
    group->addButton(scaling_[mode], mode);
    scalingLayout->addWidget(scaling_[mode], mode, 0);
    scalingLayout->addWidget(scalingEdits_[mode], mode, 1);
    scalingLayout->addWidget(new QLabel(QString::fromLatin1(units[mode]), scaling), mode, 2);
  }
  const int mode = std::clamp(setup_.scalingMode, 0, 2);
  scaling_[mode]->setChecked(true);
  controls->addWidget(scaling);
  controls->addStretch(1);
  layout->addLayout(controls);
  miniature_ = new MiniatureView(*this, page);
  layout->addWidget(miniature_, 1);

  connect(portrait_, &QRadioButton::clicked, this, [this] {
    setup_.orientation = CPageSetup::kPortrait;
    RefreshPage();
  });
  connect(landscape_, &QRadioButton::clicked, this, [this] {
    setup_.orientation = CPageSetup::kLandscape;
    RefreshPage();
  });
  // `activated` comes only from the user's choice. FillPaperBox clears the box and sets its index
  // without running this handler, so filling it does not overwrite the stored paper.
  connect(paper_, &QComboBox::activated, this, [this](int index) {
    // The item's data is the paper code FillPaperBox stored with the name; the position in the
    // list means nothing to the page setup.
    setup_.paperSize = paper_->itemData(index).toInt();
    RefreshPage();
  });
  connect(group, &QButtonGroup::idClicked, this, [this](int id) {
    setup_.scalingMode = id;
    RefreshPage();
  });
  return page;
}

QWidget* CPageSetupDlg::MakeMarginsTab() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  auto* margins = new QGroupBox(QStringLiteral("Margins"), page);
  auto* grid = new QGridLayout(margins);
  const char* labels[] = {"Left", "Right", "Top", "Bottom"};
  // Together with the columns this lays the fields out as on a page: Left at 1,0 and Right at 1,2,
  // with Top at 0,1 above and Bottom at 2,1 below.
  const int rows[] = {1, 1, 0, 2};
  const int columns[] = {0, 2, 1, 1};
  for (int index = 0; index < 4; ++index) {
    auto* cell = new QHBoxLayout;
    cell->addWidget(new QLabel(QString::fromLatin1(labels[index]), margins));
    marginEdits_[index] = new QLineEdit(margins);
    cell->addWidget(marginEdits_[index]);
    cell->addWidget(new QLabel(QStringLiteral("mm"), margins));
    grid->addLayout(cell, rows[index], columns[index]);
  }
  layout->addWidget(margins);

  auto* borders = new QGroupBox(QStringLiteral("Borders around"), page);
  auto* bordersLayout = new QHBoxLayout(borders);
  const char* modes[] = {"Every page", "Outer Pages", "None"};
  auto* group = new QButtonGroup(this);
  for (int mode = 0; mode < 3; ++mode) {
    borders_[mode] = new QRadioButton(QString::fromLatin1(modes[mode]), borders);
    group->addButton(borders_[mode], mode);
    bordersLayout->addWidget(borders_[mode]);
  }
  bordersLayout->addWidget(new QLabel(QStringLiteral("Border width"), borders));
  // The border width takes the fifth place among the margin fields, so it shares their length
  // limit and event filter; LeaveMarginEdit tells it apart by index 4.
  marginEdits_[4] = new QLineEdit(borders);
  bordersLayout->addWidget(marginEdits_[4]);
  layout->addWidget(borders);
  layout->addStretch(1);
  for (QLineEdit* edit : marginEdits_) {
    edit->setMaxLength(9);
    edit->installEventFilter(this);
  }
  borders_[std::clamp(setup_.borderMode, 0, 2)]->setChecked(true);
  connect(group, &QButtonGroup::idClicked, this, [this](int id) {
    setup_.borderMode = id;
    RefreshMargins();
  });
  return page;
}

// These four accessors clamp what they are asked for, so an index out of range gives the nearest
// control: mode 7 gives the third button.
QRadioButton* CPageSetupDlg::ScalingRadio(int mode) const { return scaling_[std::clamp(mode, 0, 2)]; }
QLineEdit* CPageSetupDlg::ScalingEdit(int mode) const { return scalingEdits_[std::clamp(mode, 0, 2)]; }
QLineEdit* CPageSetupDlg::MarginEdit(int index) const { return marginEdits_[std::clamp(index, 0, 4)]; }
QRadioButton* CPageSetupDlg::BorderRadio(int mode) const { return borders_[std::clamp(mode, 0, 2)]; }

void CPageSetupDlg::ReadPapers() { papers_ = host_.PrinterPapers(); }

// Fills the box from papers_ and makes sure that the page setup names a paper from that list,
// changing setup_.paperSize when it does not. With an empty list the stored paper is kept, nothing
// is selected and the orientation buttons are greyed.
void CPageSetupDlg::FillPaperBox() {
  paper_->clear();
  for (const PrinterPaper& paper : papers_.papers) paper_->addItem(QString::fromStdString(paper.name), paper.code);
  int index = paper_->findData(setup_.paperSize);
  if (index < 0 && !papers_.papers.empty()) {
    Tell(prompt_, kStrPaperNotSupported);
    // With papers coded 5 and 9, a default of 1 and a stored 3, the lookups of 3 and 1 both fail,
    // and 5, the first paper, is stored.
    setup_.paperSize = papers_.defaultPaper;
    index = paper_->findData(setup_.paperSize);
    if (index < 0) {
      // A default the printer does not list itself: its first paper.
      index = 0;
      setup_.paperSize = papers_.papers.front().code;
    }
  }
  paper_->setCurrentIndex(index);
  const bool known = index >= 0;
  portrait_->setEnabled(known);
  landscape_->setEnabled(known);
  // An auto-exclusive button that is checked cannot be unchecked by itself. The rule is lifted
  // while the states are set, so that both buttons can be off when no paper is known.
  portrait_->setAutoExclusive(false);
  landscape_->setAutoExclusive(false);
  portrait_->setChecked(known && setup_.orientation != CPageSetup::kLandscape);
  landscape_->setChecked(known && setup_.orientation == CPageSetup::kLandscape);
  portrait_->setAutoExclusive(true);
  landscape_->setAutoExclusive(true);
}

// Shows the scaling values and greys what does not apply to the kind of page setup, then has the
// miniature painted again. Called after each change to orientation, paper or scaling.
void CPageSetupDlg::RefreshPage() {
  // No kind, or a graph window's one page: nothing to scale.
  const bool anyKind = setup_.pageSetupKind != 0 && !PageSetupPrintsOnePage(setup_.pageSetupKind);
  for (int mode = 0; mode < 3; ++mode) {
    bool radio = anyKind;
    // A resource graph cannot be fitted to a number of pages tall, so that one choice stays grey.
    if (mode == CPageSetup::kFitPagesTall && setup_.pageSetupKind == kPageSetupResGraph) radio = false;
    scaling_[mode]->setEnabled(radio);
    // Only the chosen mode's number can be edited; the others still show their values.
    scalingEdits_[mode]->setEnabled(radio && setup_.scalingMode == mode);
  }
  ShowNumber(scalingEdits_[0], setup_.pagesWide);
  ShowNumber(scalingEdits_[1], setup_.pagesTall);
  ShowNumber(scalingEdits_[2], setup_.scalePercent);
  miniature_->update();
}

void CPageSetupDlg::RefreshMargins() {
  // Borders around the outer pages alone are offered for the Gantt chart's setup only.
  borders_[1]->setEnabled(dynamic_cast<const CPageSetupBarchart*>(&setup_) != nullptr);
  // Mode 2 is None, which has no border to give a width to.
  marginEdits_[4]->setEnabled(setup_.borderMode != 2);
  // The fields are rewritten from the page setup, which also puts back the old number after
  // LeaveMarginEdit has refused a new one.
  ShowNumber(marginEdits_[0], setup_.leftMargin);
  ShowNumber(marginEdits_[1], setup_.rightMargin);
  ShowNumber(marginEdits_[2], setup_.topMargin);
  ShowNumber(marginEdits_[3], setup_.bottomMargin);
  ShowNumber(marginEdits_[4], setup_.borderWidth);
}

void CPageSetupDlg::PaintMiniature(QPainter& painter, const QRect& rect) {
  QtChartCanvas canvas(painter);
  // QRect's right and bottom are the last pixels inside, so one is added to pass the outer edge: a
  // view 320 by 240 gives 0, 0, 320, 240.
  PaintPageMiniature(canvas, {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1}, setup_, papers_);
  // Painting counted the pages; the edits show what the page setup holds.
  ShowNumber(scalingEdits_[0], setup_.pagesWide);
  ShowNumber(scalingEdits_[1], setup_.pagesTall);
  ShowNumber(scalingEdits_[2], setup_.scalePercent);
}

// QDialog's reject, which Escape calls, ends here as well as the buttons, so the header and footer
// reach their blocks whatever the result.
void CPageSetupDlg::done(int result) {
  headerPage_->StoreToBlock();
  footerPage_->StoreToBlock();
  QDialog::done(result);
}

bool CPageSetupDlg::eventFilter(QObject* watched, QEvent* event) {
  // When FocusOut arrives, QApplication::focusWidget() already names the widget gaining the focus.
  // The comparisons with cancel_, here and in the Leave methods, depend on that.
  if (event->type() == QEvent::FocusOut) {
    for (int mode = 0; mode < 3; ++mode)
      if (watched == scalingEdits_[mode]) LeaveScalingEdit(mode);
    for (int index = 0; index < 5; ++index)
      if (watched == marginEdits_[index]) LeaveMarginEdit(index);
    for (int index = 0; index < 2; ++index)
      if (watched == rangeEdits_[index] && QApplication::focusWidget() != cancel_) LeaveRangeEdit(index);
    if (watched == fixedColumns_ && fixedColumns_ != nullptr && QApplication::focusWidget() != cancel_)
      LeaveFixedColumnsEdit();
  }
  // The event is passed on, not consumed, since the field itself must still handle the loss of
  // focus.
  return QDialog::eventFilter(watched, event);
}

void CPageSetupDlg::LeaveScalingEdit(int mode) {
  // Leaving for Cancel drops what was typed without a word.
  if (QApplication::focusWidget() == cancel_) return;
  QLineEdit* edit = scalingEdits_[mode];
  // Text that is no number reads as 0, so it gets the same warning as a number below one, and the
  // page setup keeps its old value.
  const int value = edit->text().trimmed().toInt();
  if (value <= 0) {
    Tell(prompt_, kStrValueBelowOne);
    // The edit finishes losing the focus (dropping its selection) before
    // it gets the focus back with its text selected.
    QTimer::singleShot(0, edit, [edit] {
      edit->setFocus(Qt::OtherFocusReason);
      edit->selectAll();
    });
    return;
  }
  if (mode == CPageSetup::kFitPagesWide) setup_.pagesWide = CPageSetup::ClampFitPages(value);
  if (mode == CPageSetup::kFitPagesTall) setup_.pagesTall = CPageSetup::ClampFitPages(value);
  // A larger percentage is cut down without a message: 2500 is stored as 1000, and RefreshPage
  // then shows that in the field.
  if (mode == CPageSetup::kScalePercent) setup_.scalePercent = std::min(value, kMaxScalePercent);
  RefreshPage();
}

// Takes over a margin or, at index 4, the border width. A margin is tested together with the other
// three, since it is their sum that must leave room on the paper.
void CPageSetupDlg::LeaveMarginEdit(int index) {
  if (QApplication::focusWidget() == cancel_) return;
  QLineEdit* edit = marginEdits_[index];
  const int value = edit->text().trimmed().toInt();
  if (index == 4) {
    // Brought into range without a message: 150 becomes 99 and -3 becomes 0.
    setup_.borderWidth = std::clamp(value, 0, kMaxBorderWidth);
    RefreshMargins();
    return;
  }
  // The new value is tried in a copy, so a refused margin never reaches the page setup.
  int margins[4] = {setup_.leftMargin, setup_.rightMargin, setup_.topMargin, setup_.bottomMargin};
  margins[index] = value;
  // Without the paper's size only a negative margin is plainly wrong.
  const PrinterPaper* paper = papers_.Find(setup_.paperSize);
  const bool portrait = setup_.orientation == CPageSetup::kPortrait;
  // The paper's size is stored upright, so landscape swaps the sides: a paper 210 wide and 297
  // high is checked as 297 by 210.
  const int width = paper == nullptr ? INT_MAX : portrait ? paper->width : paper->height;
  const int height = paper == nullptr ? INT_MAX : portrait ? paper->height : paper->width;
  {
    if (!CPageSetup::MarginsLeaveBody(width, height, margins[0], margins[1], margins[2], margins[3])) {
      Tell(prompt_, kStrMarginsLeaveNoBody);
      // Puts the stored margins back in the fields, so the refused number disappears.
      RefreshMargins();
      return;
    }
  }
  setup_.leftMargin = margins[0];
  setup_.rightMargin = margins[1];
  setup_.topMargin = margins[2];
  setup_.bottomMargin = margins[3];
  RefreshMargins();
  // RefreshMargins only fills the fields; the miniature needs its own call to show the new
  // margins.
  miniature_->update();
}

}  // namespace quel
