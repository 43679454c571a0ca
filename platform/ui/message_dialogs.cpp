/*
 * Builds the widgets of each dialog in its constructor and runs it in DoModal, which returns a
 * PromptResult as a number instead of Qt's own dialog code. CDontTellMeAgainDlg and CGoOrComplete
 * ask the profile first, may answer without showing anything, and save the choice after a showing.
 * CSingleEntry and CNotLatestVersion instead exchange their data with the caller through public
 * members, which must be filled before DoModal. The widgets are children of their dialog and are
 * deleted with it.
 */
#include "platform/ui/message_dialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/application_context.h"
#include "platform/dont_tell_me.h"

namespace quel {

namespace {

// A mode other than these two, 1 included, keeps the OK and Cancel pair.
constexpr int kModeOneButton = 0;
constexpr int kModeYesNo = 4;
// The choice is looked up and saved under this text; changing it would cut the dialog off from
// choices already stored.
const char* const kGoOrCompleteKey = "GoOrCancel";

QLabel* WarningPicture(QWidget* parent, QStyle::StandardPixmap icon) {
  auto* picture = new QLabel(parent);
  picture->setPixmap(parent->style()->standardIcon(icon).pixmap(32, 32));
  // Keeps the picture level with the first line when a long message wraps.
  picture->setAlignment(Qt::AlignTop);
  return picture;
}

QPushButton* AddButton(QHBoxLayout* row, QWidget* parent, const QString& text, const char* name) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  row->addWidget(button);
  return button;
}

// The "don't tell me" check box, below the dialog's message.
QCheckBox* AddCheckBox(QWidget* dialog, QVBoxLayout* layout, const QString& text) {
  auto* box = new QCheckBox(text, dialog);
  box->setObjectName("1372");
  layout->addWidget(box);
  return box;
}

// Both signals are connected for either set of buttons; a box with OK alone has no button that
// emits rejected. The dialog then ends with Qt's Accepted (1) or Rejected (0), which each DoModal
// turns into its own result.
void AddButtonBox(QDialog* dialog, QVBoxLayout* layout, QDialogButtonBox::StandardButtons standard) {
  auto* buttons = new QDialogButtonBox(standard, dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  layout->addWidget(buttons);
}

}  // namespace

// ---- CDontTellMeAgainDlg ----------------------------------------------------

CDontTellMeAgainDlg::CDontTellMeAgainDlg(ApplicationContext& context, const QString& caption, const QString& message,
                                         const QString& profileKey, int buttonMode, QWidget* parent)
    : QDialog(parent), context_(context), profileKey_(profileKey.toStdString()) {
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(WarningPicture(this, QStyle::SP_MessageBoxWarning));
  auto* text = new QLabel(message, this);
  text->setObjectName("525");
  text->setWordWrap(true);
  // The stretch gives spare width to the message and none to the picture.
  top->addWidget(text, 1);
  layout->addLayout(top);
  checkBox_ = AddCheckBox(this, layout, QStringLiteral("Don't tell me about this again"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  left_ = AddButton(buttons, this, QStringLiteral("OK"), "1");
  right_ = AddButton(buttons, this, QStringLiteral("Cancel"), "2");
  layout->addLayout(buttons);

  // These are the answers of the plain OK and Cancel pair; the modes below replace them together
  // with the button texts, so that text and result stay matched.
  int leftResult = static_cast<int>(PromptResult::Ok);
  rightResult_ = static_cast<int>(PromptResult::Cancel);
  if (buttonMode == kModeOneButton) {
    // The right button is the one kept, so the close box, which acts as the right button, also
    // answers OK.
    left_->hide();
    right_->setText(QStringLiteral("&OK"));
    rightResult_ = static_cast<int>(PromptResult::Ok);
  } else if (buttonMode == kModeYesNo) {
    left_->setText(QStringLiteral("&Yes"));
    right_->setText(QStringLiteral("&No"));
    leftResult = static_cast<int>(PromptResult::Yes);
    rightResult_ = static_cast<int>(PromptResult::No);
  }
  // The left result is needed by this click alone and is copied into the lambda; the right one is
  // a member because reject() uses it too.
  connect(left_, &QPushButton::clicked, this, [this, leftResult] { done(leftResult); });
  connect(right_, &QPushButton::clicked, this, [this] { done(rightResult_); });
}

// Qt sends Escape and the close box here. The base version would end with 0; this one gives the
// right button's answer, so in the Yes/No mode Escape returns 7.
void CDontTellMeAgainDlg::reject() { done(rightResult_); }

PromptAnswer CDontTellMeAgainDlg::ShowAndAnswer() {
  const int result = exec();
  // The tick is reported whichever way the dialog was closed, Cancel and the close box included.
  return PromptAnswer{static_cast<PromptResult>(result), checkBox_->isChecked()};
}

int CDontTellMeAgainDlg::DoModal() {
  PromptResult hidden = PromptResult::Cancel;
  // A suppressed message returns before exec and saves nothing. `hidden` is used only when the
  // lookup succeeds, so its starting value is not an answer.
  if (FindSuppressedAnswer(context_.GetProfile(), profileKey_, hidden)) return static_cast<int>(hidden);
  const PromptAnswer answer = ShowAndAnswer();
  // The whole answer is handed over, ticked or not; what gets stored is decided in
  // SaveDontTellMeChoice.
  SaveDontTellMeChoice(context_.GetProfile(), profileKey_, answer);
  return static_cast<int>(answer.result);
}

// ---- CYesYesAllNoCancel -------------------------------------------------------

CYesYesAllNoCancel::CYesYesAllNoCancel(const QString& message, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Quellarion Professional"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(WarningPicture(this, QStyle::SP_MessageBoxQuestion));
  auto* text = new QLabel(message, this);
  text->setObjectName("125");
  text->setWordWrap(true);
  // Lets the user select the message with the mouse and copy it.
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  top->addWidget(text, 1);
  layout->addLayout(top);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  yes_ = AddButton(buttons, this, QStringLiteral("&Yes"), "1580");
  yesToAll_ = AddButton(buttons, this, QStringLiteral("Yes to &All"), "1581");
  no_ = AddButton(buttons, this, QStringLiteral("&No"), "1583");
  cancel_ = AddButton(buttons, this, QStringLiteral("&Cancel"), "2");
  layout->addLayout(buttons);
  // Each click ends the dialog with its own PromptResult; the lambda copies `result`, since the
  // loop variable is gone by the time a button is pressed.
  for (auto [button, result] : {std::pair{yes_, PromptResult::Yes}, std::pair{yesToAll_, PromptResult::YesToAll},
                                std::pair{no_, PromptResult::No}, std::pair{cancel_, PromptResult::Cancel}})
    connect(button, &QPushButton::clicked, this, [this, result] { done(static_cast<int>(result)); });
}

int CYesYesAllNoCancel::DoModal() {
  // This class keeps the base reject(), so closing without a button gives 0, a code that none of
  // the four buttons uses.
  const int result = exec();
  // The close box and Escape reject the dialog: Cancel.
  return result == QDialog::Rejected ? static_cast<int>(PromptResult::Cancel) : result;
}

QPushButton* CYesYesAllNoCancel::Button(PromptResult result) const {
  switch (result) {
    case PromptResult::Yes: return yes_;
    case PromptResult::YesToAll: return yesToAll_;
    case PromptResult::No: return no_;
    // Cancel and any value without a button of its own end here, so the result is not null.
    default: return cancel_;
  }
}

// ---- CGoOrComplete ------------------------------------------------------------

CGoOrComplete::CGoOrComplete(ApplicationContext& context, QWidget* parent) : QDialog(parent), context_(context) {
  setWindowTitle(QStringLiteral("Go or Complete?"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(WarningPicture(this, QStyle::SP_MessageBoxInformation));
  auto* texts = new QVBoxLayout;
  texts->addWidget(new QLabel(QStringLiteral("GO or COMPLETE ?\n\nGO\nRedraws the project after each calculation. "
                                             "This is useful to see what is going on but will increase the time "
                                             "taken to analyze the project."),
                              this));
  texts->addWidget(
      new QLabel(QStringLiteral("COMPLETE\nPerforms the risk analysis without re-drawing the screen"), this));
  // The two explanations share one column beside the picture and take the spare width.
  top->addLayout(texts, 1);
  layout->addLayout(top);
  checkBox_ = AddCheckBox(this, layout, QStringLiteral("Do not tell me about this again"));
  AddButtonBox(this, layout, QDialogButtonBox::Ok);
}

int CGoOrComplete::DoModal() {
  PromptResult hidden = PromptResult::Ok;
  // When suppressed, the answer comes from the key's rule; when shown, it is Ok in every case, so
  // exec's result is not looked at.
  if (FindSuppressedAnswer(context_.GetProfile(), kGoOrCompleteKey, hidden)) return static_cast<int>(hidden);
  exec();
  // The one button and the close box both keep the box's state.
  SaveDontTellMeChoice(context_.GetProfile(), kGoOrCompleteKey, PromptAnswer{PromptResult::Ok, checkBox_->isChecked()});
  return static_cast<int>(PromptResult::Ok);
}

// ---- CSingleEntry -------------------------------------------------------------

CSingleEntry::CSingleEntry(QWidget* parent) : QDialog(parent) {
  // Caption, prompt and value are left empty here, because the caller sets the members only after
  // construction.
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(WarningPicture(this, QStyle::SP_MessageBoxQuestion));
  auto* fields = new QVBoxLayout;
  prompt_ = new QLabel(this);
  prompt_->setObjectName("525");
  edit_ = new QLineEdit(this);
  edit_->setObjectName("369");
  fields->addWidget(prompt_);
  fields->addWidget(edit_);
  top->addLayout(fields, 1);
  layout->addLayout(top);
  AddButtonBox(this, layout, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
}

int CSingleEntry::DoModal() {
  // Copied in on each run, so one dialog object can be used again with new members, and text left
  // over from a cancelled run is overwritten.
  setWindowTitle(m_strCaption);
  prompt_->setText(m_strPrompt);
  edit_->setText(m_strValue);
  // Cancel leaves m_strValue as it was: with "A" set and "B" typed, it still holds "A".
  if (exec() != QDialog::Accepted) return static_cast<int>(PromptResult::Cancel);
  // The text is taken as typed, with no check, so OK on an empty field gives an empty value.
  m_strValue = edit_->text();
  return static_cast<int>(PromptResult::Ok);
}

// ---- CNotLatestVersion --------------------------------------------------------

CNotLatestVersion::CNotLatestVersion(QWidget* parent) : QDialog(parent) {
  // The title is fixed, while the message is filled in by DoModal from m_strMessage.
  setWindowTitle(QStringLiteral("Quellarion Warning"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(WarningPicture(this, QStyle::SP_MessageBoxWarning));
  message_ = new QLabel(this);
  message_->setObjectName("525");
  message_->setAlignment(Qt::AlignCenter);
  message_->setWordWrap(true);
  top->addWidget(message_, 1);
  layout->addLayout(top);
  checkBox_ = AddCheckBox(this, layout, QStringLiteral("Do not display this message again"));
  AddButtonBox(this, layout, QDialogButtonBox::Ok);
}

int CNotLatestVersion::DoModal() {
  message_->setText(m_strMessage);
  // Any non-zero value ticks the box, but the value read back is 0 or 1: 5 going in comes out as 1
  // if the user changes nothing.
  checkBox_->setChecked(m_bDontShow != 0);
  exec();
  // Read however the dialog was closed, so a tick followed by Escape still counts. Nothing is
  // saved to the profile here; keeping the choice is left to the caller.
  m_bDontShow = checkBox_->isChecked() ? 1 : 0;
  return static_cast<int>(PromptResult::Ok);
}

}  // namespace quel
