/*
 * Runs the dialog that edits the look of the PERT chart. Colours and line styles of the selected
 * rows go into the settings at once, through PickStyleColour and the line style list, while the
 * other controls wait until accept has checked both spacings and calls StoreControls. Cancel
 * therefore does not take back style changes, and the caller has to pass settings it can throw
 * away. ShowSelection brings the style controls and row icons back in line after each change of
 * selection or style.
 */
#include "views/pert/ui/pert_box_borders_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text/tokens.h"
#include "platform/outside_program.h"
#include "platform/ui/colour_picker.h"
#include "views/pert/pert_style_edit.h"
#include "views/pert/ui/pert_box_contents_dialog.h"
#include "views/pert/ui/pert_line_samples.h"
#include "views/string_ids.h"

namespace quel {
namespace {

// Stands in when the selected rows have no colour in common.
constexpr ColourRef kWhite = 0xFFFFFF;
constexpr int kFillStyles = 11;

// Names come in style order, the boxes first and then the rest. The final resize gives exactly one
// name per style, so indexing by style is valid even if the resources hold fewer names; the
// missing ones are blank.
std::vector<std::string> PertStyleNames() {
  StringArray boxes;
  SplitTokens(boxes, LoadResString(kStrPertStyleNamesBoxes), U'#');
  StringArray others;
  SplitTokens(others, LoadResString(kStrPertStyleNamesOthers), U'#');
  std::vector<std::string> names(boxes.begin(), boxes.end());
  names.insert(names.end(), others.begin(), others.end());
  names.resize(kPertStyleCount);
  return names;
}

QCheckBox* Check(const char* label, bool on, QWidget* parent) {
  auto* box = new QCheckBox(QString::fromUtf8(label), parent);
  box->setChecked(on);
  return box;
}

}  // namespace

// The controls are filled from the settings first; the checks and the selection handler are
// connected last, so filling the fields does not set them off.
CPertBoxBorders::CPertBoxBorders(PertSettings& settings, const CTaskFields* fields, ApplicationContext* context,
                                 QWidget* parent)
    : QDialog(parent), settings_(settings), fields_(fields), context_(context) {
  setWindowTitle(QStringLiteral("Precedence Network Styles"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  layout->addLayout(top);

  // The styles and their pen.
  auto* styles = new QGroupBox(QStringLiteral("Box and Link Styles"), this);
  auto* styleGrid = new QGridLayout(styles);
  styleList_ = new QListWidget(styles);
  // Several rows can be selected, and one colour or line style then goes to all of them.
  styleList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  styleList_->setIconSize(QSize(60, 14));
  const std::vector<std::string> names = PertStyleNames();
  // Rows are added in style order, so a row number is also the index into settings_.styles.
  // Sorting or filtering the list would break this.
  for (int row = 0; row < kPertStyleCount; ++row) {
    const PertStyle& style = settings_.styles[static_cast<std::size_t>(row)];
    styleList_->addItem(new QListWidgetItem(PertLineSampleIcon(style.lineStyle, style.colour),
                                            QString::fromStdString(names[static_cast<std::size_t>(row)])));
  }
  styleList_->setMinimumWidth(260);
  styleGrid->addWidget(styleList_, 0, 0, 1, 2);
  styleColour_ = new ColourButton(styles);
  // The button's own dialog would not reach the other selected rows.
  disconnect(styleColour_, &QPushButton::clicked, nullptr, nullptr);
  // Takes the place of the handler just removed and colours every selected row.
  connect(styleColour_, &QPushButton::clicked, this, [this] { PickStyleColour(); });
  auto* colourLabel = new QLabel(QStringLiteral("&Color:"), styles);
  colourLabel->setBuddy(styleColour_);
  styleGrid->addWidget(colourLabel, 1, 0);
  styleGrid->addWidget(styleColour_, 1, 1);
  lineStyle_ = new QComboBox(styles);
  lineStyle_->setIconSize(QSize(80, 14));
  // Each sample carries its line style number as item data, because the position in the list need
  // not equal the number. ShowSelection uses findData for the way back.
  for (int style = kPertLineStyleFirst; style <= kPertLineStyleLast; ++style)
    lineStyle_->addItem(PertLineSampleIcon(style, MakeRgb(128, 128, 128), 80), QString(), style);
  auto* lineLabel = new QLabel(QStringLiteral("&Line Style:"), styles);
  lineLabel->setBuddy(lineStyle_);
  styleGrid->addWidget(lineLabel, 2, 0);
  styleGrid->addWidget(lineStyle_, 2, 1);
  // The activated signal comes only from a choice by the user. ShowSelection can therefore set the
  // index without writing a style back.
  connect(lineStyle_, &QComboBox::activated, this, [this](int index) {
    SetPertLineStyle(settings_, SelectedRows(), lineStyle_->itemData(index).toInt());
    ShowSelection();
  });
  inProgress_ = Check("&Use \"In Progress\" styles", settings_.inProgressStyles, styles);
  strikeOut_ = Check("Strikeout completed tasks", settings_.strikeOutCompleted, styles);
  styleGrid->addWidget(inProgress_, 3, 0, 1, 2);
  styleGrid->addWidget(strikeOut_, 4, 0, 1, 2);
  top->addWidget(styles);

  auto* right = new QVBoxLayout;
  top->addLayout(right);
  auto* box = new QGroupBox(QStringLiteral("Boxes and Links"), this);
  auto* boxGrid = new QGridLayout(box);
  contents_ = new QComboBox(box);
  StringArray kinds;
  SplitTokens(kinds, LoadResString(kStrPertBoxContentsKinds), U'#');
  // The position in this list is stored as the contents kind, so the resource must name the kinds
  // in their numeric order.
  for (const std::string& kind : kinds) contents_->addItem(QString::fromStdString(kind));
  contents_->setCurrentIndex(settings_.contentsKind);
  boxGrid->addWidget(new QLabel(QStringLiteral("Box contains:"), box), 0, 0);
  boxGrid->addWidget(contents_, 0, 1);
  customBox_ = new QPushButton(QStringLiteral("&Define &Custom Box"), box);
  connect(customBox_, &QPushButton::clicked, this, [this] { EditCustomBox(); });
  boxGrid->addWidget(customBox_, 1, 1);
  leadsAndLags_ = Check("&Show leads and lags in links", settings_.showLeadsAndLags, box);
  linksToHidden_ = Check("&Show Links to Non Filtered Task", settings_.showLinksToHidden, box);
  boxGrid->addWidget(leadsAndLags_, 2, 0, 1, 2);
  boxGrid->addWidget(linksToHidden_, 3, 0, 1, 2);
  horizontal_ = new QLineEdit(QString::number(settings_.horizontalSpacing), box);
  vertical_ = new QLineEdit(QString::number(settings_.verticalSpacing), box);
  boxGrid->addWidget(new QLabel(QStringLiteral("Horizontal spacing (%):"), box), 4, 0);
  boxGrid->addWidget(horizontal_, 4, 1);
  boxGrid->addWidget(new QLabel(QStringLiteral("Vertical spacing (%):"), box), 5, 0);
  boxGrid->addWidget(vertical_, 5, 1);
  right->addWidget(box);

  auto* frames = new QGroupBox(QStringLiteral("Summary Frames"), this);
  auto* frameGrid = new QGridLayout(frames);
  frame_ = Check("&Show frame around sub-tasks", settings_.frameAroundSubTasks, frames);
  frameHeader_ = Check("&Show frame header:", settings_.frameHeader, frames);
  // Radio buttons with the same parent exclude each other, so likeThis_ alone tells which is set
  // and this one needs no member.
  auto* likeBar = new QRadioButton(QStringLiteral("like Gantt Chart bar"), frames);
  likeThis_ = new QRadioButton(QStringLiteral("like this:"), frames);
  (settings_.frameHeaderLikeThis ? likeThis_ : likeBar)->setChecked(true);
  frameGrid->addWidget(frame_, 0, 0, 1, 2);
  frameGrid->addWidget(frameHeader_, 1, 0, 1, 2);
  frameGrid->addWidget(likeBar, 2, 0, 1, 2);
  frameGrid->addWidget(likeThis_, 3, 0, 1, 2);
  summaryColour_ = new ColourButton(frames);
  summaryColour_->SetColour(static_cast<int>(settings_.summaryColour));
  auto* summaryLabel = new QLabel(QStringLiteral("&Color:"), frames);
  summaryLabel->setBuddy(summaryColour_);
  frameGrid->addWidget(summaryLabel, 4, 0);
  frameGrid->addWidget(summaryColour_, 4, 1);
  fillStyle_ = new QComboBox(frames);
  fillStyle_->setIconSize(QSize(40, 14));
  for (int fill = 0; fill < kFillStyles; ++fill)
    fillStyle_->addItem(PertFillSampleIcon(fill, settings_.summaryColour), QString(), fill);
  // A stored fill outside the list is brought to the nearest end: 15 shows as 10, -2 as 0. OK then
  // stores the value shown.
  fillStyle_->setCurrentIndex(std::clamp(settings_.summaryFillStyle, 0, kFillStyles - 1));
  auto* fillLabel = new QLabel(QStringLiteral("&Fill Style:"), frames);
  fillLabel->setBuddy(fillStyle_);
  frameGrid->addWidget(fillLabel, 5, 0);
  frameGrid->addWidget(fillStyle_, 5, 1);
  right->addWidget(frames);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  // Kept so that the spacing check can tell when the focus has gone to Cancel.
  cancel_ = buttons->button(QDialogButtonBox::Cancel);
  auto* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &CPertBoxBorders::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CPertBoxBorders::reject);
  connect(help, &QPushButton::clicked, this, [this] {
    if (context_ != nullptr) ShowHelpTopic(*context_, "dlgf_pertStyles.html");
  });
  layout->addWidget(buttons);

  // Leaving the horizontal spacing checks it, unless the user is cancelling;
  // the vertical one is checked as it is typed.
  connect(horizontal_, &QLineEdit::editingFinished, this, [this] {
    if (QApplication::focusWidget() != cancel_) CheckSpacing(horizontal_);
  });
  connect(vertical_, &QLineEdit::textChanged, this, [this] { CheckSpacing(vertical_); });
  connect(styleList_, &QListWidget::itemSelectionChanged, this, [this] { ShowSelection(); });
  // Selects the second style as a start; the direct call after it shows the state even if no
  // selection signal came.
  styleList_->setCurrentRow(1);
  ShowSelection();
}

// Row numbers come back in ascending order, and the vector is empty when nothing is selected.
std::vector<int> CPertBoxBorders::SelectedRows() const {
  std::vector<int> rows;
  for (int row = 0; row < styleList_->count(); ++row)
    if (styleList_->item(row)->isSelected()) rows.push_back(row);
  return rows;
}

// Shows what the selected rows share. With a red and a blue row the button turns white; with
// differing line styles the list shows no choice.
void CPertBoxBorders::ShowSelection() {
  const std::vector<int> rows = SelectedRows();
  const std::optional<ColourRef> colour = CommonPertStyleColour(settings_, rows);
  styleColour_->SetColour(static_cast<int>(colour.value_or(kWhite)));
  const int line = CommonPertLineStyle(settings_, rows);
  // Zero means there is no common line style, and index -1 clears the combo box.
  lineStyle_->setCurrentIndex(line == 0 ? -1 : lineStyle_->findData(line));
  // Edits reach only selected rows, so only their samples need drawing again.
  for (const int row : rows) {
    const PertStyle& style = settings_.styles[static_cast<std::size_t>(row)];
    styleList_->item(row)->setIcon(PertLineSampleIcon(style.lineStyle, style.colour));
  }
}

void CPertBoxBorders::PickStyleColour() {
  const std::vector<int> rows = SelectedRows();
  // The picker opens with the shared colour, or white, and returns the chosen one in the same
  // variable.
  ColourRef colour = CommonPertStyleColour(settings_, rows).value_or(kWhite);
  // A picker that was set from outside replaces the modal dialog; both report false when nothing
  // was chosen, and the styles then stay as they are.
  const bool chosen = pick_ ? pick_(colour) : PickColourForControl(this, styleColour_, colour);
  if (!chosen) return;
  SetPertStyleColour(settings_, rows, colour);
  ShowSelection();
}

bool CPertBoxBorders::CheckSpacing(QLineEdit* edit) {
  // While the message is up this answers true without looking at the text. That result only stops
  // a nested check and says nothing about the value.
  if (checking_ || PertSpacingAccepted(edit->text().toStdString())) return true;
  // The message takes the focus; its return must not check again.
  checking_ = true;
  // Without a context the value is still refused and the focus returned, just with no message.
  if (context_ != nullptr) {
    PromptRequest request;
    request.text = LoadResString(kStrValueTooSmall);
    request.caption = LoadResString(kStrApplicationTitle);
    context_->Prompt().Ask(request);
  }
  // The flag is still set here, so signals caused by moving the focus do not start another check.
  // Selecting the text lets the next key replace the refused value.
  edit->setFocus();
  edit->selectAll();
  checking_ = false;
  return false;
}

void CPertBoxBorders::EditCustomBox() {
  // The custom box dialog writes into its settings while it is open, so it gets a copy and Cancel
  // can drop everything.
  PertSettings copy = settings_;
  bool ok = false;
  if (customRun_) {
    ok = customRun_(copy);
  } else {
    CPertBoxContents dialog(copy, fields_, context_, this);
    ok = dialog.exec() == QDialog::Accepted;
  }
  if (!ok) return;
  // Only the cells and the width are taken back; those are the parts that dialog edits.
  settings_.customCells = copy.customCells;
  settings_.customWidth = copy.customWidth;
}

// Runs only from accept, after both spacings have passed. Nothing is checked again here.
void CPertBoxBorders::StoreControls() {
  settings_.inProgressStyles = inProgress_->isChecked();
  settings_.strikeOutCompleted = strikeOut_->isChecked();
  // A combo box without a choice reports -1, which is stored as kind 0.
  settings_.contentsKind = std::max(0, contents_->currentIndex());
  settings_.showLeadsAndLags = leadsAndLags_->isChecked();
  settings_.showLinksToHidden = linksToHidden_->isChecked();
  // toInt gives 0 for text that is not a whole number.
  settings_.horizontalSpacing = horizontal_->text().toInt();
  settings_.verticalSpacing = vertical_->text().toInt();
  settings_.frameAroundSubTasks = frame_->isChecked();
  settings_.frameHeader = frameHeader_->isChecked();
  settings_.frameHeaderLikeThis = likeThis_->isChecked();
  // A negative value from the button is no colour to store, so the earlier one stays.
  if (summaryColour_->Colour() >= 0) settings_.summaryColour = static_cast<ColourRef>(summaryColour_->Colour());
  settings_.summaryFillStyle = std::max(0, fillStyle_->currentIndex());
}

void CPertBoxBorders::accept() {
  // A spacing the user is still leaving is checked before anything closes.
  if (!CheckSpacing(horizontal_) || !CheckSpacing(vertical_)) return;
  // The settings must be complete before the base class emits accepted and ends the modal run,
  // since the caller may read them right then.
  StoreControls();
  QDialog::accept();
}

}  // namespace quel
