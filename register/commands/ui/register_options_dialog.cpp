/*
 * Builds the options form from a private copy of the register's options and writes the controls
 * back to that copy when OK is pressed. Most controls are read only in accept(), so Options()
 * matches the whole form only after that; the impact factor is the exception, being parsed into
 * the copy whenever its edit is finished. One colour table drives both the building of the colour
 * buttons and the reading back, which keeps button and option in step. The plan supplies number
 * formatting, number parsing and the profile.
 */
#include "register/commands/ui/register_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <climits>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "platform/profile/profile.h"
#include "platform/ui/colour_picker.h"
#include "register/string_ids.h"

namespace quel {
namespace {

// Pairs a caption with a pointer to the option member it edits, so the same entry serves to read
// the colour in the constructor and to store it in accept().
struct OptionColour {
  const char* label;
  ColourRef RR2Options::*member;
};

// An entry's position is also its slot in colours_, its object name ("Colour0" onwards) and its
// place in the grid. The eight entries fill colours_[8] exactly, so a new colour needs a larger
// array in the header as well.
constexpr OptionColour kOptionColours[] = {
    {"&Threat", &RR2Options::rgbThreat},           {"&Opportunity", &RR2Options::rgbOpportunity},
    {"&Pre-mitigation", &RR2Options::rgbCurrent},  {"Post-&mitigation", &RR2Options::rgbTarget},
    {"&Reduce/Enhance", &RR2Options::rgbMitigate}, {"&Avoid/Exploit", &RR2Options::rgbEliminate},
    {"&Accept/Reject", &RR2Options::rgbAccept},    {"&Transfer/Facilitate", &RR2Options::rgbTransfer},
};

// The parent given here owns the box, so the dialog keeps plain pointers and deletes nothing.
QCheckBox* OptionBox(const char* text, bool checked, const char* name, QWidget* parent) {
  auto* box = new QCheckBox(QString::fromUtf8(text), parent);
  box->setChecked(checked);
  box->setObjectName(name);
  return box;
}

}  // namespace

// Keeps a reference to the plan, which must outlive the dialog, but copies the options, so the
// caller's block is untouched until the caller takes Options().
CRR2OptionsDlg::CRR2OptionsDlg(CBrenmoDoc& plan, const RR2Options& options, QWidget* parent)
    : QDialog(parent), plan_(plan), options_(options) {
  setWindowTitle("Risk Register Options");
  setObjectName("RR2OptionsDlg");
  auto* layout = new QVBoxLayout(this);
  exclude_ = OptionBox("Automatically exclude Risks from the Quantitative register when their score is less than",
                       options_.IncludeRisksWithScore, "Option1965", this);
  excludeScore_ = new QSpinBox(this);
  excludeScore_->setObjectName("Option1966");
  // The range must be set before the value: a QSpinBox starts with 0 to 99 and clamps, so a stored
  // score of 150 would otherwise show as 99.
  excludeScore_->setRange(INT_MIN, INT_MAX);
  excludeScore_->setValue(options_.IncludeRisksWithScoreNum);
  auto* excludeRow = new QHBoxLayout;
  excludeRow->addWidget(exclude_, 1);
  excludeRow->addWidget(excludeScore_);
  layout->addLayout(excludeRow);

  auto* form = new QFormLayout;
  shape_ = new QComboBox(this);
  shape_->setObjectName("Option1967");
  // The names come as one '#'-separated string whose order gives the meaning of DefaultShape: a
  // value of 2 selects the third name. Reordering the string would change what stored options
  // mean.
  const std::string shapes = LoadResString(kStrOptionsShapeNames);
  for (int i = 0; i < 5; ++i) shape_->addItem(QString::fromStdString(GetToken(shapes, i, U'#')));
  shape_->setCurrentIndex(options_.DefaultShape);
  form->addRow("Default impact shape:", shape_);
  factor_ = new QLineEdit(QString::fromStdString(plan_.FormatDecimalTrimmed(options_.MaxVHValue)), this);
  factor_->setObjectName("Option1968");
  connect(factor_, &QLineEdit::editingFinished, this, [this] { ReadFactor(); });
  form->addRow(
      new QLabel("For highest level impacts make the upper bound equal to the highest level impact multiplied by:", this));
  form->addRow(factor_);
  layout->addLayout(form);

  spreadCosts_ = OptionBox("Spread the risk costs across multiple impacts.", options_.SpreadCosts, "Option1969", this);
  spreadDurations_ = OptionBox("Spread the risk duration across multiple impacts.", options_.SpreadDurations,
                               "Option1974", this);
  costsIncludeDuration_ =
      OptionBox("Cost Impacts include duration costs", options_.CostsIncludeDur, "Option1970", this);
  percent_ = OptionBox("Show Impacts as Percentages", options_.ShowImpactsAsPercent, "Option1971", this);
  link_ = OptionBox("Add or remove tasks to both pre and post mitigated ", options_.LinkImpacts, "Option1993", this);
  autoPopulate_ = OptionBox("Assign default impact values based on the PID scoring", options_.AutoPopulateTaskImpacts,
                            "Option1972", this);
  for (QCheckBox* box : {autoPopulate_, spreadCosts_, spreadDurations_, costsIncludeDuration_, percent_, link_})
    layout->addWidget(box);
  // Connected after the box got its initial tick, so the constructor calls UpdateSpreadControls()
  // itself at the end to set the starting state.
  connect(autoPopulate_, &QCheckBox::toggled, this, [this] { UpdateSpreadControls(); });

  auto* colours = new QGroupBox("Colours", this);
  auto* grid = new QGridLayout(colours);
  int index = 0;
  for (const OptionColour& colour : kOptionColours) {
    auto* button = new ColourButton(colours);
    button->SetColour(static_cast<int>(options_.*colour.member));
    button->setObjectName(QString("Colour%1").arg(index));
    auto* label = new QLabel(QString::fromUtf8(colour.label), colours);
    label->setBuddy(button);
    // Two label and button pairs share a row: index 5 gives row 2, with the label in column 2 and
    // the button in column 3.
    grid->addWidget(label, index / 2, (index % 2) * 2);
    grid->addWidget(button, index / 2, (index % 2) * 2 + 1);
    colours_[index++] = button;
  }
  layout->addWidget(colours);

  // Starts unticked each time because it is a request for this one OK and not part of the options.
  useAsDefault_ = OptionBox("Use as default for all new plans", false, "Option1237", this);
  layout->addWidget(useAsDefault_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CRR2OptionsDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CRR2OptionsDlg::reject);
  layout->addWidget(buttons);
  UpdateSpreadControls();
}

// Only enables or disables the two boxes; their ticks stay, and accept() stores them even while
// they are disabled.
void CRR2OptionsDlg::UpdateSpreadControls() {
  const bool on = autoPopulate_->isChecked();
  spreadCosts_->setEnabled(on);
  spreadDurations_->setEnabled(on);
}

// Writes the parsed number back into the field in the plan's format, so the user sees the value
// that will be stored and not the text as typed.
void CRR2OptionsDlg::ReadFactor() {
  options_.MaxVHValue = plan_.ParseNumber(factor_->text().toStdString(), true);
  factor_->setText(QString::fromStdString(plan_.FormatDecimalTrimmed(options_.MaxVHValue)));
}

void CRR2OptionsDlg::accept() {
  // Read again here because accept() can run without the field having reported the end of an edit,
  // for example after its text was set from code.
  ReadFactor();
  options_.IncludeRisksWithScore = exclude_->isChecked();
  options_.IncludeRisksWithScoreNum = excludeScore_->value();
  options_.DefaultShape = shape_->currentIndex();
  options_.SpreadCosts = spreadCosts_->isChecked();
  options_.SpreadDurations = spreadDurations_->isChecked();
  options_.CostsIncludeDur = costsIncludeDuration_->isChecked();
  options_.ShowImpactsAsPercent = percent_->isChecked();
  options_.LinkImpacts = link_->isChecked();
  options_.AutoPopulateTaskImpacts = autoPopulate_->isChecked();
  for (std::size_t i = 0; i < std::size(kOptionColours); ++i)
    options_.*kOptionColours[i].member = static_cast<ColourRef>(colours_[i]->Colour());
  // Comes after all the fields are copied, since the whole options block is written. Without a
  // profile the defaults are skipped and the dialog still closes with OK.
  if (useAsDefault_->isChecked())
    if (Profile* profile = plan_.Context().GetProfile()) WriteRegisterOptionsProfile(options_, *profile);
  QDialog::accept();
}

}  // namespace quel
