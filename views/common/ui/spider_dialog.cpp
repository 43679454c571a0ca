/*
 * Edits the logic view settings held in `values`, which the caller fills before exec. Loading
 * copies them into the controls, and OK checks both level counts before it copies the controls
 * back. The logic switch is the exception: it writes its state at once, because what is enabled
 * depends on it. Errors and warnings go through the document's prompt service.
 */
#include "views/common/ui/spider_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "document/brenmo_doc.h"
#include "platform/outside_program.h"
#include "platform/ui/colour_picker.h"
#include "platform/ui/widgets/dialog_helpers.h"
#include "views/string_ids.h"

namespace quel {
namespace {

// The spin buttons reach one past the largest count, which OK refuses.
constexpr int kSpinMaximum = kMaxLogicLevels + 1;

// Both counts share this range, so they accept the same input and are checked alike on OK.
QSpinBox* MakeLevelsBox(QWidget* parent) {
  auto* box = new QSpinBox(parent);
  box->setRange(0, kSpinMaximum);
  return box;
}

}  // namespace

CSpiderDlg::CSpiderDlg(CBrenmoDoc& document, QWidget* parent) : QDialog(parent), document_(document) {
  setWindowTitle(QStringLiteral("Logic View Settings"));
  auto* layout = new QVBoxLayout(this);
  logic_ = new QCheckBox(QStringLiteral("&This view is a logic view."), this);
  layout->addWidget(logic_);
  parents_ = new QCheckBox(QStringLiteral("Show parent tasks"), this);
  layout->addWidget(parents_);

  auto* counts = new QGridLayout;
  backward_ = MakeLevelsBox(this);
  forward_ = MakeLevelsBox(this);
  int row = 0;
  for (auto [box, text] : {std::pair{backward_, "backward relationships"}, std::pair{forward_, "forward relationships"}}) {
    counts->addWidget(new QLabel(QStringLiteral("Show"), this), row, 0);
    counts->addWidget(box, row, 1);
    counts->addWidget(new QLabel(QString::fromUtf8(text), this), row, 2);
    ++row;
  }
  layout->addLayout(counts);

  // The order must match values.options, since LoadValues and accept pair boxes and values by
  // index.
  const char* optionTexts[] = {"Align task horizontally (Gantt Chart only)", "Can track logic within itself",
                               "Align task vertically", "Order by Predecessors then Successors"};
  for (std::size_t i = 0; i < options_.size(); ++i) {
    options_[i] = new QCheckBox(QString::fromUtf8(optionTexts[i]), this);
    layout->addWidget(options_[i]);
  }
  auto* colourRow = new QHBoxLayout;
  highlighter_ = new ColourButton(this);
  colourRow->addWidget(highlighter_);
  colourRow->addWidget(new QLabel(QStringLiteral("Highlighter color"), this));
  colourRow->addStretch();
  layout->addLayout(colourRow);
  AddOkCancelHelpButtons(*this, *layout, [this] { ShowHelpTopic(document_.Context(), "c04_logicView.html"); });

  // Updating `values` first matters, because EnableControls decides from `values` and not from the
  // box. A toggle therefore stays in values.logicView even if the dialog is then cancelled.
  connect(logic_, &QCheckBox::toggled, this, [this](bool on) {
    values.logicView = on;
    EnableControls();
  });
}

int CSpiderDlg::exec() {
  LoadValues();
  return QDialog::exec();
}

void CSpiderDlg::LoadValues() {
  logic_->setChecked(values.logicView);
  parents_->setChecked(values.showParents);
  // Clamping affects what is shown; the stored count changes when OK reads the box back.
  backward_->setValue(ClampLogicLevels(values.backwardLevels));
  forward_->setValue(ClampLogicLevels(values.forwardLevels));
  for (std::size_t i = 0; i < options_.size(); ++i) options_[i]->setChecked(values.options[i]);
  highlighter_->SetColour(static_cast<int>(values.highlighter));
  // Needed although the switch has its own handler: setChecked sends no toggled signal when the
  // state stays the same, as when a false value meets an unchecked box.
  EnableControls();
}

void CSpiderDlg::EnableControls() {
  const bool on = LogicControlsEnabled(values);
  for (QWidget* control : {static_cast<QWidget*>(backward_), static_cast<QWidget*>(forward_),
                           static_cast<QWidget*>(highlighter_)})
    control->setEnabled(on);
  for (QCheckBox* option : options_) option->setEnabled(on);
  // Follows a rule of its own, so it is set apart from the controls above.
  parents_->setEnabled(LogicShowParentsEnabled(values));
}

// Focusing and selecting the refused count lets the user type a new one straight away.
bool CSpiderDlg::CheckLevels(QSpinBox& box) {
  const std::optional<std::string> error = LogicLevelsError(box.value());
  if (!error.has_value()) return true;
  PromptRequest request;
  request.text = *error;
  request.caption = LoadResString(kStrApplicationTitle);
  document_.Context().Prompt().Ask(request);
  box.setFocus();
  box.selectAll();
  return false;
}

void CSpiderDlg::accept() {
  // The first refused count ends the check, so at most one message appears per OK. Nothing but the
  // live switch has reached `values` by then, and the dialog stays open.
  if (!CheckLevels(*backward_) || !CheckLevels(*forward_)) return;
  values.logicView = logic_->isChecked();
  values.showParents = parents_->isChecked();
  values.backwardLevels = backward_->value();
  values.forwardLevels = forward_->value();
  for (std::size_t i = 0; i < options_.size(); ++i) values.options[i] = options_[i]->isChecked();
  // A negative colour from the button means none to store, and the previous highlighter is kept.
  if (highlighter_->Colour() >= 0) values.highlighter = static_cast<ColourRef>(highlighter_->Colour());
  // Asked after the copy, so it judges the new settings. It is just a warning: the dialog closes
  // with OK whatever the answer.
  if (IsLonelyLogicView(document_, values)) {
    PromptRequest request;
    request.text = LoadResString(kStrLonelyLogicView);
    request.caption = LoadResString(kStrApplicationTitle);
    request.icon = PromptIcon::Warning;
    document_.Context().Prompt().Ask(request);
  }
  QDialog::accept();
}

}  // namespace quel
