/*
 * Edits the bar chart's Gantt settings in a tabbed dialog working on a GanttChartFields that the
 * caller owns. Each page builder fills its controls from fields_ and ties dependent controls to
 * their check box. On OK accept() checks the transparency, then StoreControls() copies the
 * controls back, finding the check boxes again by their label text. The two bar styles take
 * another path: EditStyle() writes them to fields_ at once so that the samples can show them.
 * FormatGanttChart() therefore runs the dialog on its own copy of the view's settings and hands
 * that over only on OK.
 */
#include "views/barchart/ui/gantt_chart_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text_format.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "platform/drawing/shape_drawing.h"
#include "platform/outside_program.h"
#include "platform/ui/colour_picker.h"
#include "platform/ui/qt_chart_canvas.h"
#include "views/barchart/styles/gantt_chart_fields.h"
#include "views/barchart/ui/graphical_styles_dialogs.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"
#include "views/string_ids.h"

namespace quel {

namespace {

constexpr int kDowntimeSampleInset = 20;
constexpr int kCurtainSampleInset = 10;
constexpr int kStyleSampleHeight = 24;

QString GanttText(unsigned number) { return QString::fromStdString(LoadResString(number)); }

// Takes the label by value because remove() alters the string it is called on. "Sho&w Baseline
// Bars" becomes "Show Baseline Bars", the form that Check() compares.
QString WithoutMnemonic(QString label) { return label.remove(QLatin1Char('&')); }

// A style drawn over the chart's background colour, inset at both sides.
class StyleSample final : public QWidget {
 public:
  // Style and background are held by reference, so after EditStyle() changes the field a plain
  // update() shows the new look. Both must outlive the widget; here they are members of the
  // dialog's fields_.
  StyleSample(const ShapeStyle& style, const ColourRef& background, int inset, QWidget* parent)
      : QWidget(parent), style_(style), background_(background), inset_(inset) {
    // Leaves at least 20 pixels of bar between the insets: an inset of 20 asks for a width of 60,
    // an inset of 10 for 40.
    setMinimumSize(2 * inset + 20, kStyleSampleHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QtChartCanvas canvas(painter);
    // The pen has the background's colour as well, so the filled rectangle shows no outline. It is
    // drawn first, since it would otherwise cover the bar.
    canvas.SetPen({PenStyle::solid, 1, background_, true, 255});
    canvas.SetBrush(CanvasBrush::Solid(background_));
    canvas.Rectangle({0, 0, width(), height()});
    // The bar runs from the inset to the same distance from the right edge, 2 pixels clear of top
    // and bottom: in a 100 by 24 widget with inset 20, from (20, 2) to (80, 22).
    DrawStyledBar(canvas, nullptr, inset_, 2, width() - inset_, height() - 2, style_, false, false,
                  canvas.DeviceResolution());
  }

 private:
  const ShapeStyle& style_;
  const ColourRef& background_;
  int inset_;
};

// Stacks the buttons in column 1 from `row` downwards and numbers them by their place in `labels`.
// The callers turn these ids into field values and back, so reordering labels changes what is
// stored. The caller must leave as many rows free as there are labels.
QButtonGroup* RadioGroup(const std::vector<QString>& labels, int checked, QGridLayout& grid, int row, QWidget* parent) {
  // Each choice gets its own group because buttons under one parent would otherwise exclude each
  // other, and pages such as downtime and links hold two choices.
  auto* group = new QButtonGroup(parent);
  for (std::size_t n = 0; n < labels.size(); ++n) {
    auto* radio = new QRadioButton(labels[n], parent);
    group->addButton(radio, static_cast<int>(n));
    grid.addWidget(radio, row + static_cast<int>(n), 1);
  }
  // An id without a button gives null here; no button is then checked and checkedId() reports -1.
  if (QAbstractButton* button = group->button(checked)) button->setChecked(true);
  return group;
}

// Turns a group into the widget list that Governs() takes, since a QButtonGroup is no widget and
// cannot be disabled as a whole.
std::vector<QWidget*> ButtonsOf(const QButtonGroup* group) {
  std::vector<QWidget*> widgets;
  for (QAbstractButton* button : group->buttons()) widgets.push_back(button);
  return widgets;
}

}  // namespace

// `fields` is kept by reference and must outlive the dialog. `context` may be null: the help
// button then does nothing, and a refused transparency brings no message.
CBarStyles::CBarStyles(GanttChartFields& fields, std::vector<std::string> calendarNames, ApplicationContext* context,
                       QWidget* parent)
    : QDialog(parent), fields_(fields), calendarNames_(std::move(calendarNames)), context_(context) {
  setWindowTitle(GanttText(kStrGanttChartDialogTitle));
  auto* layout = new QVBoxLayout(this);
  setMinimumWidth(640);
  tabs_ = new QTabWidget(this);
  tabs_->addTab(MakeGeneralPage(), GanttText(kStrGanttTabGeneral));
  tabs_->addTab(MakeTaskDetailsPage(), GanttText(kStrGanttTabTaskDetails));
  tabs_->addTab(MakeBaselinePage(), GanttText(kStrGanttTabBaselineBars));
  tabs_->addTab(MakeDowntimePage(), GanttText(kStrGanttTabDowntime));
  tabs_->addTab(MakeCurtainPage(), GanttText(kStrGanttTabCurtainDowntime));
  tabs_->addTab(MakeLinksPage(), GanttText(kStrGanttTabLinks));
  // This page must stay last: accept() goes to the last tab to show a transparency that is out of
  // range.
  tabs_->addTab(MakeRiskPage(), GanttText(kStrGanttTabRisk));
  layout->addWidget(tabs_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* help = buttons->addButton(QDialogButtonBox::Help);
  connect(buttons, &QDialogButtonBox::accepted, this, &CBarStyles::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CBarStyles::reject);
  connect(help, &QPushButton::clicked, this, [this] {
    if (context_ != nullptr) ShowHelpTopic(*context_, "dlgf_barchartStyles.html");
  });
  layout->addWidget(buttons);
}

// Adds the box to checks_, where StoreControls() looks it up by label. A setting whose box is made
// in another way would be read back as off.
QCheckBox* CBarStyles::MakeCheck(const QString& label, bool on, QWidget* parent) {
  auto* box = new QCheckBox(label, parent);
  box->setChecked(on);
  checks_.push_back(box);
  return box;
}

ColourButton* CBarStyles::MakeColour(unsigned colour, QWidget* parent) {
  auto* button = new ColourButton(parent);
  button->SetColour(static_cast<int>(colour));
  button->setMinimumWidth(50);
  return button;
}

// The entry index is one less than the width it shows: index 0 reads "1" and index 2 reads "3".
// The fields hold the index, not the width.
QComboBox* CBarStyles::MakeWidthCombo(int index, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  for (int width = 1; width <= GanttChartFields::kLinkWidths; ++width)
    combo->addItem(QString::fromStdString(Format("%d", width)));
  combo->setCurrentIndex(index);
  return combo;
}

// Enables the widgets while the box is checked and disables them otherwise. The lambda holds its
// own copy of the list, because the callers' vectors are gone by the time the user clicks.
// Disabled controls keep their values, and StoreControls() still saves them.
void CBarStyles::Governs(QCheckBox* box, std::vector<QWidget*> governed) {
  const auto apply = [box, governed] {
    for (QWidget* widget : governed) widget->setEnabled(box->isChecked());
  };
  // toggled fires only on a change, so the state the box was created with has to be applied once
  // by hand.
  apply();
  connect(box, &QCheckBox::toggled, this, apply);
}

// Gives the first box whose label matches once its & is removed, or null. `label` must come
// without the &, and two boxes must not share a text, or the later one could not be reached.
QCheckBox* CBarStyles::Check(const QString& label) const {
  for (QCheckBox* box : checks_)
    if (WithoutMnemonic(box->text()) == label) return box;
  return nullptr;
}

QWidget* CBarStyles::MakeGeneralPage() {
  // Made without a parent, like the other pages; addTab() in the constructor takes ownership.
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  grid->addWidget(MakeCheck(QStringLiteral("Show &Gantt Chart"), fields_.showGanttChart, page), 0, 0, 1, 2);
  QCheckBox* before = MakeCheck(QStringLiteral("Color Before the Data Date"), fields_.useColourBeforeDataDate, page);
  beforeColour_ = MakeColour(fields_.colourBeforeDataDate, page);
  grid->addWidget(before, 1, 0);
  grid->addWidget(beforeColour_, 1, 1);
  auto* afterLabel = new QLabel(QStringLiteral("C&olor after the Data Date"), page);
  afterColour_ = MakeColour(fields_.colourAfterDataDate, page);
  // A label cannot take the focus, so its shortcut letter moves to the buddy, the colour button.
  afterLabel->setBuddy(afterColour_);
  grid->addWidget(afterLabel, 2, 0);
  grid->addWidget(afterColour_, 2, 1);
  // The empty last row takes up spare height and keeps the controls together at the top. The other
  // pages do the same, so a new row means moving this number down.
  grid->setRowStretch(3, 1);
  return page;
}

QWidget* CBarStyles::MakeTaskDetailsPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  grid->addWidget(MakeCheck(QStringLiteral("Ignore individual task styles"), fields_.ignoreIndividualStyles, page), 0,
                  0, 1, 2);
  grid->addWidget(
      MakeCheck(QStringLiteral("Hide normal bars and only draw custom task bars"), fields_.customBarsOnly, page), 1, 0,
      1, 2);
  grid->addWidget(MakeCheck(QStringLiteral("Sho&w criticality at start of task"), fields_.criticalityAtStart, page),
                  2, 0, 1, 2);
  float_ = new QComboBox(page);
  StringArray floats;
  // The resource holds the choices in one string parted by '#': "A#B#C" would give three entries.
  // An entry's position is the floatDisplay number, so the order in the resource matters; the
  // percent complete list below works the same way.
  SplitTokens(floats, LoadResString(kStrFloatDisplayChoices), U'#');
  for (const std::string& text : floats) float_->addItem(QString::fromStdString(text));
  float_->setCurrentIndex(fields_.floatDisplay);
  grid->addWidget(new QLabel(QStringLiteral("Float"), page), 3, 0);
  grid->addWidget(float_, 3, 1);
  percentComplete_ = new QComboBox(page);
  StringArray percents;
  SplitTokens(percents, LoadResString(kStrPercentCompleteDisplayChoices), U'#');
  for (const std::string& text : percents) percentComplete_->addItem(QString::fromStdString(text));
  percentComplete_->setCurrentIndex(fields_.percentCompleteDisplay);
  grid->addWidget(new QLabel(QStringLiteral("% Complete"), page), 4, 0);
  grid->addWidget(percentComplete_, 4, 1);
  grid->addWidget(
      MakeCheck(QStringLiteral("Highlight &Constraint Dates on Tasks"), fields_.highlightConstraintDates, page), 5, 0,
      1, 2);
  grid->setRowStretch(6, 1);
  return page;
}

QWidget* CBarStyles::MakeBaselinePage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  QCheckBox* show = MakeCheck(QStringLiteral("Sho&w Baseline Bars"), fields_.showBaseline, page);
  grid->addWidget(show, 0, 0, 1, 2);
  // Maps the stored letter to a button id: 'o' is 0, 'u' is 2, and any other letter falls to 1,
  // the shadow bar. StoreControls() goes the other way through kBaselineModes, so the labels, this
  // line and that table must keep one order.
  const int mode = fields_.baselineMode == u'o' ? 0 : fields_.baselineMode == u'u' ? 2 : 1;
  baselineModes_ = RadioGroup({QStringLiteral("&Only"), QStringLiteral("As a &Shadow Bar"), QStringLiteral("&Underneath")},
                              mode, *grid, 1, page);
  // Must follow RadioGroup(), since the list of governed buttons is read from the finished group.
  Governs(show, ButtonsOf(baselineModes_));
  grid->setRowStretch(4, 1);
  return page;
}

QWidget* CBarStyles::MakeDowntimePage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  QCheckBox* show = MakeCheck(QStringLiteral("Show Task &Downtime"), fields_.showDowntime, page);
  grid->addWidget(show, 0, 0, 1, 2);
  auto* drawLabel = new QLabel(QStringLiteral("Draw Downtime:"), page);
  grid->addWidget(drawLabel, 1, 0);
  // The two groups fill rows 1 to 2 and 3 to 4, which is why the style button starts at row 5. The
  // flags map in opposite ways: in front is id 0 here, while exceptions only is id 1 in the next
  // group.
  downtimePlaces_ = RadioGroup({QStringLiteral("&In Front of Task Bars"), QStringLiteral("&Behind Task Bars")},
                               fields_.downtimeInFront ? 0 : 1, *grid, 1, page);
  downtimeExceptions_ = RadioGroup({QStringLiteral("Show &All"), QStringLiteral("Show E&xception Only")},
                                   fields_.downtimeExceptionsOnly ? 1 : 0, *grid, 3, page);
  auto* style = new QPushButton(QStringLiteral("Style..."), page);
  downtimeStyle_ = style;
  // The background is the colour held in fields_, not the one currently picked on the General
  // page, which reaches fields_ only on OK.
  downtimeSample_ = new StyleSample(fields_.downtimeStyle, fields_.colourAfterDataDate, kDowntimeSampleInset, page);
  grid->addWidget(style, 5, 0);
  grid->addWidget(downtimeSample_, 5, 1);
  connect(style, &QPushButton::clicked, this, [this] { EditStyle(false); });
  // Gathers both groups and the loose widgets in one list, so a single check box switches the
  // whole page.
  std::vector<QWidget*> governed = ButtonsOf(downtimePlaces_);
  for (QWidget* widget : ButtonsOf(downtimeExceptions_)) governed.push_back(widget);
  governed.insert(governed.end(), {drawLabel, downtimeStyle_, downtimeSample_});
  Governs(show, governed);
  grid->setRowStretch(6, 1);
  return page;
}

QWidget* CBarStyles::MakeCurtainPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  QCheckBox* show = MakeCheck(QStringLiteral("Show this &Calendar:-"), fields_.showCurtain, page);
  curtainCalendars_ = new QComboBox(page);
  // Each entry carries its calendar index as item data, and that number, not the row, is what the
  // field stores and findData() looks up.
  for (std::size_t n = 0; n < calendarNames_.size(); ++n)
    curtainCalendars_->addItem(QString::fromStdString(calendarNames_[n]), static_cast<int>(n));
  // A stored calendar that is not in the list gives -1 and leaves the combo without a selection;
  // StoreControls() then keeps the old number.
  curtainCalendars_->setCurrentIndex(curtainCalendars_->findData(fields_.curtainCalendar));
  grid->addWidget(show, 0, 0);
  grid->addWidget(curtainCalendars_, 0, 1);
  // Three buttons fill rows 1 to 3, and the id is stored unchanged as curtainPosition.
  curtainPositions_ = RadioGroup({QStringLiteral("&Behind Bars and Downtime"), QStringLiteral("Between Bars and Downtime"),
                                  QStringLiteral("&In Front of Bars and Downtime")},
                                 fields_.curtainPosition, *grid, 1, page);
  auto* style = new QPushButton(QStringLiteral("Style..."), page);
  curtainSample_ = new StyleSample(fields_.curtainStyle, fields_.colourAfterDataDate, kCurtainSampleInset, page);
  grid->addWidget(style, 4, 0);
  grid->addWidget(curtainSample_, 4, 1);
  connect(style, &QPushButton::clicked, this, [this] { EditStyle(true); });
  std::vector<QWidget*> governed = ButtonsOf(curtainPositions_);
  governed.insert(governed.end(), {curtainCalendars_, style, curtainSample_});
  Governs(show, governed);
  grid->setRowStretch(5, 1);
  return page;
}

// Every other control on this page depends on "Show links", including three check boxes. Switching
// links off greys those without clearing them, so their settings return when links are shown
// again.
QWidget* CBarStyles::MakeLinksPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  QCheckBox* show = MakeCheck(QStringLiteral("Show links"), fields_.showLinks, page);
  grid->addWidget(show, 0, 0, 1, 3);
  linkPlaces_ = RadioGroup({QStringLiteral("over tasks"), QStringLiteral("behind tasks")},
                           fields_.linksBehindTasks ? 1 : 0, *grid, 1, page);
  auto* normalLabel = new QLabel(QStringLiteral("Normal Color"), page);
  linkColour_ = MakeColour(fields_.linkColour, page);
  linkWidth_ = MakeWidthCombo(fields_.linkWidthIndex, page);
  auto* drivingLabel = new QLabel(QStringLiteral("Driving Color"), page);
  drivingColour_ = MakeColour(fields_.drivingLinkColour, page);
  drivingWidth_ = MakeWidthCombo(fields_.drivingLinkWidthIndex, page);
  auto* widthLabel = new QLabel(QStringLiteral("Width"), page);
  auto* drivingWidthLabel = new QLabel(QStringLiteral("Width"), page);
  grid->addWidget(normalLabel, 3, 0);
  grid->addWidget(linkColour_, 3, 1);
  grid->addWidget(widthLabel, 3, 2);
  grid->addWidget(linkWidth_, 3, 3);
  grid->addWidget(drivingLabel, 4, 0);
  grid->addWidget(drivingColour_, 4, 1);
  grid->addWidget(drivingWidthLabel, 4, 2);
  grid->addWidget(drivingWidth_, 4, 3);
  QCheckBox* driving = MakeCheck(QStringLiteral("Show driving links only"), fields_.drivingLinksOnly, page);
  QCheckBox* curved = MakeCheck(QStringLiteral("Draw curved links"), fields_.curvedLinks, page);
  QCheckBox* children = MakeCheck(QStringLiteral("Show links from children under rolled up summary tasks"),
                                  fields_.childLinksUnderRollup, page);
  grid->addWidget(driving, 5, 0, 1, 4);
  grid->addWidget(curved, 6, 0, 1, 4);
  grid->addWidget(children, 7, 0, 1, 4);
  auto* offPageLabel = new QLabel(QStringLiteral("Off-page links:"), page);
  grid->addWidget(offPageLabel, 8, 0);
  // Uses rows 8 and 9, with its label beside the first button. The id is the stored value: 0 shows
  // off-page links, 1 hides them.
  offPage_ = RadioGroup({QStringLiteral("show"), QStringLiteral("hide")}, fields_.offPageLinks, *grid, 8, page);
  std::vector<QWidget*> governed = ButtonsOf(linkPlaces_);
  for (QWidget* widget : ButtonsOf(offPage_)) governed.push_back(widget);
  governed.insert(governed.end(), {normalLabel, linkColour_, widthLabel, linkWidth_, drivingLabel, drivingColour_,
                                   drivingWidthLabel, drivingWidth_, driving, curved, children, offPageLabel});
  Governs(show, governed);
  grid->setRowStretch(10, 1);
  return page;
}

// Holds three independent blocks (distributions, risk links and the percentage in the task), each
// with a check box that governs just the widgets of its own block.
QWidget* CBarStyles::MakeRiskPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  QCheckBox* distributions = MakeCheck(QStringLiteral("Show Distributions"), fields_.showDistributions, page);
  distributionColour_ = MakeColour(fields_.distributionColour, page);
  transparency_ = new QSpinBox(page);
  // Any number can be typed; OK checks the range.
  transparency_->setRange(-1000, 1000);
  transparency_->setValue(fields_.distributionTransparency);
  auto* percent = new QLabel(QStringLiteral("%"), page);
  auto* colourLabel = new QLabel(QStringLiteral("Color"), page);
  auto* transparencyLabel = new QLabel(QStringLiteral("Transparency"), page);
  grid->addWidget(distributions, 0, 0, 1, 4);
  grid->addWidget(colourLabel, 1, 0);
  grid->addWidget(distributionColour_, 1, 1);
  grid->addWidget(transparencyLabel, 1, 2);
  grid->addWidget(transparency_, 1, 3);
  grid->addWidget(percent, 1, 4);
  // The labels are governed too, so that a whole block greys out together and not just its inputs.
  Governs(distributions, {colourLabel, distributionColour_, transparencyLabel, transparency_, percent});

  QCheckBox* riskLinks = MakeCheck(QStringLiteral("Highlight Risk Links"), fields_.highlightRiskLinks, page);
  branchLinkColour_ = MakeColour(fields_.branchLinkColour, page);
  branchWidth_ = MakeWidthCombo(fields_.branchLinkWidthIndex, page);
  branchLozenge_ = MakeColour(fields_.branchLozengeColour, page);
  branchText_ = MakeColour(fields_.branchTextColour, page);
  auto* linkLabel = new QLabel(QStringLiteral("Link Color"), page);
  auto* widthLabel = new QLabel(QStringLiteral("Width"), page);
  auto* lozengeLabel = new QLabel(QStringLiteral("Lozenge Color"), page);
  auto* textLabel = new QLabel(QStringLiteral("Text"), page);
  grid->addWidget(riskLinks, 2, 0, 1, 4);
  grid->addWidget(linkLabel, 3, 0);
  grid->addWidget(branchLinkColour_, 3, 1);
  grid->addWidget(widthLabel, 3, 2);
  grid->addWidget(branchWidth_, 3, 3);
  grid->addWidget(lozengeLabel, 4, 0);
  grid->addWidget(branchLozenge_, 4, 1);
  grid->addWidget(textLabel, 4, 2);
  grid->addWidget(branchText_, 4, 3);
  Governs(riskLinks, {linkLabel, branchLinkColour_, widthLabel, branchWidth_, lozengeLabel, branchLozenge_, textLabel,
                      branchText_});

  QCheckBox* existence = MakeCheck(QStringLiteral("Show percentage in task"), fields_.showExistencePercent, page);
  existenceLozenge_ = MakeColour(fields_.existenceLozengeColour, page);
  existenceText_ = MakeColour(fields_.existenceTextColour, page);
  auto* existenceLozengeLabel = new QLabel(QStringLiteral("Lozenge Color"), page);
  auto* existenceTextLabel = new QLabel(QStringLiteral("Text"), page);
  grid->addWidget(existence, 5, 0, 1, 4);
  grid->addWidget(existenceLozengeLabel, 6, 0);
  grid->addWidget(existenceLozenge_, 6, 1);
  grid->addWidget(existenceTextLabel, 6, 2);
  grid->addWidget(existenceText_, 6, 3);
  Governs(existence, {existenceLozengeLabel, existenceLozenge_, existenceTextLabel, existenceText_});
  grid->setRowStretch(7, 1);
  return page;
}

// Writes to fields_ straight away instead of waiting for OK, because the samples draw from there.
// The reference selects which style is both shown and replaced, and a cancelled style dialog
// leaves it unchanged.
void CBarStyles::EditStyle(bool curtain) {
  ShapeStyle& style = curtain ? fields_.curtainStyle : fields_.downtimeStyle;
  CGraphicalStylesWithPreviewDlg dialog(this);
  dialog.SetStyle(style);
  // styleExec_, when set, stands in for the modal run and decides the result.
  const bool ok = styleExec_ ? styleExec_(dialog) : dialog.exec() == QDialog::Accepted;
  if (ok) style = dialog.GetStyle();
  (curtain ? curtainSample_ : downtimeSample_)->update();
}

// Copies the controls into fields_ without checking them, so accept() calls it after the
// transparency has passed. The downtime and curtain styles are missing here because EditStyle()
// has already stored them.
void CBarStyles::StoreControls() {
  // A label that matches no box reads as false without any notice. When a label changes in a page
  // builder, the text used below must change with it, leaving out the &.
  const auto checked = [this](const char* label) {
    QCheckBox* box = Check(WithoutMnemonic(QString::fromLatin1(label)));
    return box != nullptr && box->isChecked();
  };
  // A button reporting a negative colour has no colour to give, so the field keeps its present
  // one.
  const auto colourOf = [](const ColourButton* button, ColourRef fallback) {
    return button->Colour() >= 0 ? static_cast<ColourRef>(button->Colour()) : fallback;
  };
  fields_.showGanttChart = checked("Show Gantt Chart");
  fields_.useColourBeforeDataDate = checked("Color Before the Data Date");
  fields_.colourBeforeDataDate = colourOf(beforeColour_, fields_.colourBeforeDataDate);
  fields_.colourAfterDataDate = colourOf(afterColour_, fields_.colourAfterDataDate);
  fields_.ignoreIndividualStyles = checked("Ignore individual task styles");
  fields_.customBarsOnly = checked("Hide normal bars and only draw custom task bars");
  fields_.criticalityAtStart = checked("Show criticality at start of task");
  fields_.floatDisplay = float_->currentIndex();
  fields_.percentCompleteDisplay = percentComplete_->currentIndex();
  fields_.highlightConstraintDates = checked("Highlight Constraint Dates on Tasks");
  fields_.showBaseline = checked("Show Baseline Bars");
  constexpr char16_t kBaselineModes[] = {u'o', u's', u'u'};
  // checkedId() is -1 when no button is checked; the test keeps that from indexing the table. Id 2
  // stores u'u', which MakeBaselinePage() turns back into id 2.
  if (const int mode = baselineModes_->checkedId(); mode >= 0) fields_.baselineMode = kBaselineModes[mode];
  fields_.showDowntime = checked("Show Task Downtime");
  fields_.downtimeInFront = downtimePlaces_->checkedId() == 0;
  fields_.downtimeExceptionsOnly = downtimeExceptions_->checkedId() == 1;
  fields_.showCurtain = checked("Show this Calendar:-");
  // With no calendar selected there is no item data to read, and the stored calendar stays.
  if (curtainCalendars_->currentIndex() >= 0) fields_.curtainCalendar = curtainCalendars_->currentData().toInt();
  fields_.curtainPosition = curtainPositions_->checkedId();
  fields_.showLinks = checked("Show links");
  fields_.linksBehindTasks = linkPlaces_->checkedId() == 1;
  fields_.linkColour = colourOf(linkColour_, fields_.linkColour);
  // Stores the entry index, so a shown width of 3 is saved as 2. The driving and branch widths are
  // saved the same way.
  fields_.linkWidthIndex = linkWidth_->currentIndex();
  fields_.drivingLinkColour = colourOf(drivingColour_, fields_.drivingLinkColour);
  fields_.drivingLinkWidthIndex = drivingWidth_->currentIndex();
  fields_.drivingLinksOnly = checked("Show driving links only");
  fields_.curvedLinks = checked("Draw curved links");
  fields_.childLinksUnderRollup = checked("Show links from children under rolled up summary tasks");
  fields_.offPageLinks = offPage_->checkedId() == 1 ? 1 : 0;
  fields_.showDistributions = checked("Show Distributions");
  fields_.distributionColour = colourOf(distributionColour_, fields_.distributionColour);
  fields_.distributionTransparency = transparency_->value();
  fields_.highlightRiskLinks = checked("Highlight Risk Links");
  fields_.branchLinkColour = colourOf(branchLinkColour_, fields_.branchLinkColour);
  fields_.branchLinkWidthIndex = branchWidth_->currentIndex();
  fields_.branchLozengeColour = colourOf(branchLozenge_, fields_.branchLozengeColour);
  fields_.branchTextColour = colourOf(branchText_, fields_.branchTextColour);
  fields_.showExistencePercent = checked("Show percentage in task");
  fields_.existenceLozengeColour = colourOf(existenceLozenge_, fields_.existenceLozengeColour);
  fields_.existenceTextColour = colourOf(existenceText_, fields_.existenceTextColour);
}

// The range is checked before anything is stored, so a refused OK leaves the control values out of
// fields_. Returning without QDialog::accept() keeps the dialog open. Both limits are allowed: 0
// passes and -1 is refused.
void CBarStyles::accept() {
  const int transparency = transparency_->value();
  if (transparency < 0 || transparency > GanttChartFields::kMaximumTransparency) {
    if (context_ != nullptr) {
      PromptRequest request;
      request.text = Format(LoadResString(kStrIntegerRange), 0, GanttChartFields::kMaximumTransparency);
      request.caption = LoadResString(kStrApplicationTitle);
      context_->Prompt().Ask(request);
    }
    // Brings up the Risk page, the last tab, before moving the focus, since the spin box cannot be
    // seen while another tab is in front.
    tabs_->setCurrentIndex(tabs_->count() - 1);
    transparency_->setFocus();
    return;
  }
  StoreControls();
  QDialog::accept();
}

// The dialog edits the local `fields`, so on Cancel even the styles already written by EditStyle()
// are dropped with it. Without a document the calendar list is empty and the dialog gets no
// context. A replacement `exec` must call accept() on the dialog for the control values to reach
// `fields`.
bool FormatGanttChart(CViewBarchart& view, QWidget* parent, const std::function<bool(CBarStyles&)>& exec) {
  CBrenmoDoc* plan = view.GetDocument();
  GanttChartFields fields = GanttChartFields::FromSettings(view.Settings());
  CBarStyles dialog(fields, plan != nullptr ? plan->GetCalendarNames() : std::vector<std::string>(),
                    plan != nullptr ? &plan->Context() : nullptr, parent);
  const bool ok = exec ? exec(dialog) : dialog.exec() == QDialog::Accepted;
  if (ok) view.TakeGanttChartFields(fields);
  // Runs after Cancel as well as OK, provided the view has a host. On OK the view has taken the
  // new fields by then, so the redraw is asked for with them in place.
  if (IViewHost* host = view.GetHost()) host->Invalidate(true);
  return ok;
}

}  // namespace quel
