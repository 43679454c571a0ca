/*
 * Edits timescale settings on four tabs: scale and display, fonts and colours, vertical lines, and
 * the data date line. The working copy is fields_: ShowFields spreads it over the controls and
 * ReadFields gathers it again once OK has passed the font size check. The data date kind also
 * writes to it while the dialog is open, since other controls are enabled by it.
 * RunTimescaleDialog wraps the whole round trip and touches the caller's fields on acceptance
 * alone.
 */
#include "views/common/ui/timescale_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "platform/ui/colour_picker.h"
#include "platform/ui/style_list_delegate.h"
#include "views/string_ids.h"

namespace quel {

namespace {

// String numbers of the tab titles, in the order in which the constructor adds the pages.
constexpr unsigned kTabTitles[] = {8451, 8452, 8453, 8454};
// Matches display_ by index: 'a' is week number with dates, 'd' dates only, 'w' week number only.
// Reordering the buttons means reordering these codes.
constexpr char16_t kDisplayCodes[] = {u'a', u'd', u'w'};

QString Text(unsigned number) { return QString::fromStdString(LoadResString(number)); }

ColourButton* MakeColourButton(QWidget* parent, const QString& name) {
  auto* button = new ColourButton(parent);
  button->setObjectName(name);
  return button;
}

}  // namespace

CTimeScale::CTimeScale(bool resourceView, QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Timescale"));
  // Set before anything is shown, because the enabling rules are given the whole of fields_.
  fields_.resourceView = resourceView;
  tabs_ = new QTabWidget(this);
  tabs_->addTab(MakeDisplayPage(), Text(kTabTitles[0]));
  tabs_->addTab(MakeFormatPage(), Text(kTabTitles[1]));
  tabs_->addTab(MakeLinesPage(), Text(kTabTitles[2]));
  tabs_->addTab(MakeDataDatePage(), Text(kTabTitles[3]));
  auto* buttons =
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  helpButton_ = buttons->button(QDialogButtonBox::Help);
  // Stays hidden until SetHelp supplies something to run.
  helpButton_->setVisible(false);
  connect(buttons, &QDialogButtonBox::helpRequested, this, [this] {
    if (help_) help_();
  });
  connect(buttons, &QDialogButtonBox::accepted, this, &CTimeScale::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CTimeScale::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addWidget(buttons);
  // Reaches into controls on each page, so it has to come after all four are built.
  ShowFields();
}

QWidget* CTimeScale::MakeDisplayPage() {
  // Made without a parent; addTab hands the page to the tab widget, which then owns it.
  auto* page = new QWidget;
  auto* layout = new QHBoxLayout(page);
  auto* scale = new QGroupBox(tr("Scale"), page);
  auto* scaleLayout = new QVBoxLayout(scale);
  const QString zoomTexts[] = {tr("&Hours"), tr("&Days"), tr("&Weeks"), tr("&Months"), tr("&Years")};
  for (int level = 0; level < kTimescaleZoomLevels; ++level) {
    zoom_[static_cast<std::size_t>(level)] = new QRadioButton(zoomTexts[level], scale);
    // Names count from 1 like the stored zoom level: index 0, Hours, is "zoom1" and level 1.
    zoom_[static_cast<std::size_t>(level)]->setObjectName(QStringLiteral("zoom%1").arg(level + 1));
    scaleLayout->addWidget(zoom_[static_cast<std::size_t>(level)]);
  }
  auto* display = new QGroupBox(tr("Timescale Displays:"), page);
  auto* displayLayout = new QVBoxLayout(display);
  const QString displayTexts[] = {tr("&Week number with dates"), tr("Da&tes only"), tr("Week number &only")};
  for (std::size_t code = 0; code < display_.size(); ++code) {
    display_[code] = new QRadioButton(displayTexts[code], display);
    display_[code]->setObjectName(QStringLiteral("display%1").arg(code));
    displayLayout->addWidget(display_[code]);
  }
  // Radio buttons exclude one another within the same parent. This extra widget keeps the plan or
  // calendar choice apart from the three display choices; without it, picking one would clear the
  // other.
  auto* weeks = new QWidget(display);
  auto* weeksLayout = new QVBoxLayout(weeks);
  weekNumbers_[0] = new QRadioButton(tr("&Plan week number"), weeks);
  weekNumbers_[1] = new QRadioButton(tr("&Calendar week number"), weeks);
  weeksLayout->addWidget(weekNumbers_[0]);
  weeksLayout->addWidget(weekNumbers_[1]);
  displayLayout->addWidget(weeks);
  layout->addWidget(scale);
  layout->addWidget(display);
  return page;
}

// Fills `controls` for the caller, which gives out object names afterwards. The group has no
// parent until the page's layout takes it in.
QWidget* CTimeScale::MakeFontGroup(const QString& title, FontControls& controls) {
  auto* group = new QGroupBox(title);
  auto* layout = new QGridLayout(group);
  controls.face = new QFontComboBox(group);
  controls.face->setEditable(true);
  controls.size = new QComboBox(group);
  // Editable, so sizes outside the list can be typed; accept therefore has to check the text.
  controls.size->setEditable(true);
  for (const int size : TimescaleFontSizes()) controls.size->addItem(QString::number(size));
  controls.bold = new QCheckBox(tr("Bold"), group);
  controls.italic = new QCheckBox(tr("Italic"), group);
  controls.underline = new QCheckBox(tr("Underline"), group);
  controls.colour = new ColourButton(group);
  layout->addWidget(controls.face, 0, 0, 1, 3);
  layout->addWidget(controls.size, 0, 3);
  layout->addWidget(controls.bold, 1, 0);
  layout->addWidget(controls.italic, 1, 1);
  layout->addWidget(controls.underline, 1, 2);
  layout->addWidget(controls.colour, 1, 3);
  return group;
}

QWidget* CTimeScale::MakeFormatPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* colours = new QGroupBox(tr("Colors"), page);
  auto* colourLayout = new QFormLayout(colours);
  top_ = MakeColourButton(colours, QStringLiteral("top"));
  bottom_ = MakeColourButton(colours, QStringLiteral("bottom"));
  lines_ = MakeColourButton(colours, QStringLiteral("lines"));
  colourLayout->addRow(tr("Top"), top_);
  colourLayout->addRow(tr("Bottom"), bottom_);
  colourLayout->addRow(tr("Lines"), lines_);
  layout->addWidget(colours);
  QWidget* major = MakeFontGroup(tr("Major Font"), major_);
  major_.size->setObjectName(QStringLiteral("majorSize"));
  major_.bold->setObjectName(QStringLiteral("majorBold"));
  QWidget* minor = MakeFontGroup(tr("Minor Font"), minor_);
  minor_.size->setObjectName(QStringLiteral("minorSize"));
  layout->addWidget(major);
  layout->addWidget(minor);
  return page;
}

QComboBox* CTimeScale::MakeLineStyleCombo(QWidget* parent) {
  auto* combo = new QComboBox(parent);
  // The combo is passed as the delegate's parent because setItemDelegate does not take ownership.
  combo->setItemDelegate(new StyleListDelegate(StyleListKind::lineStyles, false, {}, combo));
  // The style number is stored as item data as well as text; showing and reading go by the data,
  // not by the position.
  for (int style = 0; style < kTimescaleLineStyles; ++style) combo->addItem(QString::number(style), style);
  return combo;
}

QWidget* CTimeScale::MakeLinesPage() {
  auto* page = new QWidget;
  auto* group = new QGroupBox(tr("Vertical Lines"), page);
  auto* layout = new QGridLayout(group);
  const QString names[] = {tr("Year"), tr("Month"), tr("Week"), tr("Day"), tr("Sub Unit")};
  // Stops short of the data date line, whose controls MakeDataDatePage puts into the same arrays.
  // ShowFields and ReadFields walk the full arrays, so both pages must have been built.
  for (int line = 0; line < kTimescaleLineDataDate; ++line) {
    const auto at = static_cast<std::size_t>(line);
    lineStyles_[at] = MakeLineStyleCombo(group);
    lineStyles_[at]->setObjectName(QStringLiteral("lineStyle%1").arg(line));
    lineColours_[at] = new ColourButton(group);
    layout->addWidget(new QLabel(names[line], group), line, 0);
    layout->addWidget(lineStyles_[at], line, 1);
    layout->addWidget(lineColours_[at], line, 2);
  }
  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->addWidget(group);
  return page;
}

QWidget* CTimeScale::MakeDataDatePage() {
  auto* page = new QWidget;
  auto* group = new QGroupBox(tr("Data Date Line"), page);
  auto* layout = new QGridLayout(group);
  constexpr auto kAt = static_cast<std::size_t>(kTimescaleLineDataDate);
  lineStyles_[kAt] = MakeLineStyleCombo(group);
  lineColours_[kAt] = new ColourButton(group);
  layout->addWidget(new QLabel(tr("Style"), group), 0, 0);
  layout->addWidget(lineStyles_[kAt], 0, 1);
  layout->addWidget(lineColours_[kAt], 0, 2);
  dataDateKind_ = new QComboBox(group);
  dataDateKind_->setObjectName(QStringLiteral("dataDateKind"));
  StringArray kinds;
  // One string holds all the kinds, parted by '#': "A#B" gives two entries. An entry's position is
  // the number stored as dataDateLineKind, so their order matters.
  SplitTokens(kinds, LoadResString(kStrDataDateKinds), U'#');
  for (const std::string& kind : kinds)
    dataDateKind_->addItem(QString::fromStdString(kind));
  layout->addWidget(new QLabel(tr("Draw Data Date line as:"), group), 1, 0);
  layout->addWidget(dataDateKind_, 1, 1, 1, 2);
  ignoreSummary_ = new QCheckBox(tr("Ignore Summary Tasks"), group);
  ignoreSummary_->setObjectName(QStringLiteral("ignoreSummary"));
  layout->addWidget(ignoreSummary_, 2, 0, 1, 3);
  // Connected after the entries are added, because the first addItem moves the index from -1 to 0
  // and would otherwise overwrite the kind and run UpdateEnabling during the build.
  connect(dataDateKind_, &QComboBox::currentIndexChanged, this, [this](int index) {
    fields_.dataDateLineKind = index;
    UpdateEnabling();
  });
  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->addWidget(group);
  return page;
}

// Passing an empty function takes the help button away again.
void CTimeScale::SetHelp(std::function<void()> help) {
  help_ = std::move(help);
  helpButton_->setVisible(static_cast<bool>(help_));
}

void CTimeScale::SetFields(const TimescaleDialogFields& fields) {
  // Whether this is a resource view was settled by the constructor, so the caller's value for it
  // is dropped.
  const bool resourceView = fields_.resourceView;
  fields_ = fields;
  fields_.resourceView = resourceView;
  ShowFields();
}

void CTimeScale::ShowFont(const TimescaleDialogFont& font, FontControls& controls) {
  // Picks the nearest font the machine has; the stored name is then put back as text, and ReadFont
  // reads that text.
  controls.face->setCurrentFont(QFont(QString::fromStdString(font.face)));
  // A face this machine lacks still stands as it was stored.
  controls.face->setEditText(QString::fromStdString(font.face));
  controls.size->setEditText(QString::number(font.size));
  controls.bold->setChecked(font.bold);
  controls.italic->setChecked(font.italic);
  controls.underline->setChecked(font.underline);
  controls.colour->SetColour(static_cast<int>(font.colour));
}

void CTimeScale::ShowFields() {
  // Qt ignores unchecking the set button of an exclusive group; checking another one clears it.
  // Going from level 1 to 3, the first step does nothing and the third switches. A level that
  // matches no button leaves the selection as it was.
  for (int level = 0; level < kTimescaleZoomLevels; ++level)
    zoom_[static_cast<std::size_t>(level)]->setChecked(fields_.zoomLevel == level + 1);
  for (std::size_t code = 0; code < display_.size(); ++code)
    display_[code]->setChecked(fields_.displayCode == kDisplayCodes[code]);
  // Any kind other than 0 counts as the calendar week number, and ReadFields stores it as 1.
  weekNumbers_[fields_.weekNumberKind != 0 ? 1 : 0]->setChecked(true);
  top_->SetColour(static_cast<int>(fields_.topColour));
  bottom_->SetColour(static_cast<int>(fields_.bottomColour));
  lines_->SetColour(static_cast<int>(fields_.linesColour));
  ShowFont(fields_.majorFont, major_);
  ShowFont(fields_.minorFont, minor_);
  for (std::size_t line = 0; line < lineStyles_.size(); ++line) {
    // A style not in the list gives -1, which leaves the combo without a selection. ReadFields
    // recognises that and keeps the stored style.
    lineStyles_[line]->setCurrentIndex(lineStyles_[line]->findData(fields_.lines[line].style));
    lineColours_[line]->SetColour(static_cast<int>(fields_.lines[line].colour));
  }
  const int kinds = dataDateKind_->count();
  // A kind out of range falls back to the first entry: with three kinds, a stored 7 shows entry 0.
  dataDateKind_->setCurrentIndex(fields_.dataDateLineKind >= 0 && fields_.dataDateLineKind < kinds
                                     ? fields_.dataDateLineKind
                                     : 0);
  ignoreSummary_->setChecked(fields_.ignoreSummaryTasks);
  // Called directly because the combo's handler runs just when its index changes, which it need
  // not do here.
  UpdateEnabling();
}

// Judges by fields_ and not by the controls, so a control that affects enabling must write its
// value there before calling this, as the data date kind does.
void CTimeScale::UpdateEnabling() {
  zoom_[0]->setEnabled(TimescaleHoursEnabled(fields_));
  dataDateKind_->setEnabled(TimescaleDataDateKindEnabled(fields_));
  ignoreSummary_->setEnabled(TimescaleIgnoreSummaryEnabled(fields_));
}

void CTimeScale::ReadFont(const FontControls& controls, TimescaleDialogFont& font) {
  // Taken from the edit text, not from the current font, so a face this machine lacks survives;
  // spaces around it go, and " Arial " becomes "Arial".
  font.face = controls.face->currentText().trimmed().toStdString();
  // Text that does not parse leaves the former size. accept has checked both sizes before this
  // runs.
  font.size = ParseTimescaleFontSize(controls.size->currentText().toStdString()).value_or(font.size);
  font.bold = controls.bold->isChecked();
  font.italic = controls.italic->isChecked();
  font.underline = controls.underline->isChecked();
  font.colour = static_cast<ColourRef>(controls.colour->Colour());
}

// Overwrites fields_ in place, so whatever a control cannot answer, such as a radio group with
// nothing selected, keeps its earlier value.
void CTimeScale::ReadFields() {
  for (int level = 0; level < kTimescaleZoomLevels; ++level)
    if (zoom_[static_cast<std::size_t>(level)]->isChecked()) fields_.zoomLevel = level + 1;
  for (std::size_t code = 0; code < display_.size(); ++code)
    if (display_[code]->isChecked()) fields_.displayCode = kDisplayCodes[code];
  fields_.weekNumberKind = weekNumbers_[1]->isChecked() ? 1 : 0;
  fields_.topColour = static_cast<ColourRef>(top_->Colour());
  fields_.bottomColour = static_cast<ColourRef>(bottom_->Colour());
  fields_.linesColour = static_cast<ColourRef>(lines_->Colour());
  ReadFont(major_, fields_.majorFont);
  ReadFont(minor_, fields_.minorFont);
  for (std::size_t line = 0; line < lineStyles_.size(); ++line) {
    const QVariant style = lineStyles_[line]->currentData();
    // No current entry gives an invalid QVariant, whose toInt would be 0; the test keeps that from
    // replacing an unlisted style.
    if (style.isValid()) fields_.lines[line].style = style.toInt();
    fields_.lines[line].colour = static_cast<ColourRef>(lineColours_[line]->Colour());
  }
  // Asked after the line styles have been read, so the rule sees the values now in the dialog.
  // While the kind is disabled, the combo's index is not taken.
  if (TimescaleDataDateKindEnabled(fields_)) fields_.dataDateLineKind = dataDateKind_->currentIndex();
  fields_.ignoreSummaryTasks = ignoreSummary_->isChecked();
}

void CTimeScale::accept() {
  // Checked before ReadFields, so a refused OK leaves the fonts and other gathered values in
  // fields_ untouched.
  const auto error = CheckTimescaleFontSizes(major_.size->currentText().toStdString(),
                                             minor_.size->currentText().toStdString());
  if (error) {
    // The dialog stays open on the size to mend.
    tabs_->setCurrentIndex(1);
    // The tab is switched first, as a size field on a hidden page could not take the focus
    // visibly. The error names which of the two sizes to go to.
    QComboBox* field = error->field == TimescaleSizeError::majorSize ? major_.size : minor_.size;
    field->setFocus();
    // A sink, when set, receives the message in place of the modal box, so the refusal can be
    // handled without one.
    if (messageSink_)
      messageSink_(error->message);
    else
      QMessageBox::warning(this, windowTitle(), QString::fromStdString(error->message));
    return;
  }
  ReadFields();
  QDialog::accept();
}

// `exec` lets a caller run the dialog its own way, for instance by setting controls and calling
// accept; when it is empty, the dialog runs modally. Its result must be QDialog::Accepted for
// `fields` to be replaced, and any other result returns false with `fields` unchanged.
bool RunTimescaleDialog(bool resourceView, QWidget* parent, TimescaleDialogFields& fields,
                        const TimescaleDialogExec& exec, std::function<void()> help) {
  CTimeScale dialog(resourceView, parent);
  dialog.SetFields(fields);
  // Tested before the move, so without a help function the button stays hidden.
  if (help) dialog.SetHelp(std::move(help));
  const int result = exec ? exec(dialog) : dialog.exec();
  if (result != QDialog::Accepted) return false;
  fields = dialog.Fields();
  return true;
}

}  // namespace quel
