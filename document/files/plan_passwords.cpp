/*
 * Asks for plan passwords in loops that end only with a final result, and decides when a password
 * typed on the page counts. Both dialogs put the last rejected text into the next prompt. The page
 * field keeps the edit's text apart from the page's password: typing changes only the former, and
 * losing the focus settles which of the two replaces the other.
 */
#include "document/files/plan_passwords.h"

#include <utility>

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text.h"
#include "document/string_ids.h"

namespace quel {

namespace {

// The texts of the two dialog templates, handed to the text prompt.
constexpr const char* kPasswordCaption = "Password";
constexpr const char* kPasswordLabel = "Please enter your password:";
constexpr const char* kOpenReadOnlyButton = "Open Read Only";
constexpr const char* kVerifyCaption = "Password Verification";
constexpr const char* kVerifyLabel =
    "You have added a new password or changed the original password.\n\n Please verify these changes by typing in "
    "the new password again.";

}  // namespace

void ShowPasswordMessage(ApplicationContext& context, unsigned int stringNumber) {
  PromptRequest request;
  request.text = LoadResString(stringNumber);
  request.caption = LoadResString(kStrApplicationTitle);
  request.buttons = PromptButtons::Ok;
  request.icon = PromptIcon::Warning;
  request.defaultResult = PromptResult::Ok;
  context.Prompt().Ask(request);
}

int CPasswordDlg::OnOK(const std::string& typed) {
  // Tested before the text is compared: three wrong entries raise the count to 1, 2 and 3 and each
  // return 0, so the fourth OK cancels even if its text is right.
  if (wrongAttempts_ >= kPasswordAttempts) return kTextPromptCancel;
  // An unset second password falls back to the expected one; compared as it is, it would let an
  // empty entry through.
  const std::string& second = m_strSecondPassword.empty() ? m_strPassword : m_strSecondPassword;
  if (typed == m_strPassword || typed == second) return kTextPromptOk;
  ShowPasswordMessage(context_, kStrIncorrectPassword);
  ++wrongAttempts_;
  return 0;
}

int CPasswordDlg::DoModal() {
  OnInitDialog();
  TextPromptRequest request;
  request.dialogId = kPasswordDialogId;
  request.caption = kPasswordCaption;
  request.label = kPasswordLabel;
  request.information = m_strInformation;
  request.masked = true;
  if (m_bOfferReadOnly) {
    request.extraButtonText = kOpenReadOnlyButton;
    request.extraButtonResult = kPasswordOpenReadOnly;
  }
  // Any result that is neither OK nor an offered read-only choice leaves the loop as a cancel, so
  // this default cannot make it ask again.
  request.defaultResult = kTextPromptCancel;
  for (;;) {
    const TextPromptAnswer answer = AskTextThroughContext(context_, request);
    if (answer.result == kPasswordOpenReadOnly && m_bOfferReadOnly) return kPasswordOpenReadOnly;
    if (answer.result != kTextPromptOk) return kTextPromptCancel;
    const int result = OnOK(answer.text);
    if (result != 0) return result;
    // The wrong text stays in the edit, selected.
    request.initialText = answer.text;
  }
}

int CPasswordVerify::DoModal() {
  TextPromptRequest request;
  request.dialogId = kPasswordVerifyDialogId;
  request.caption = kVerifyCaption;
  request.label = kVerifyLabel;
  request.masked = true;
  request.defaultResult = kTextPromptCancel;
  // Unlike the opening prompt, this one counts no attempts; only a match or leaving the prompt
  // ends it.
  for (;;) {
    const TextPromptAnswer answer = AskTextThroughContext(context_, request);
    if (answer.result != kTextPromptOk) {
      ShowPasswordMessage(context_, kStrPasswordNotChanged);
      return kTextPromptCancel;
    }
    if (answer.text == m_strPassword) return kTextPromptOk;
    ShowPasswordMessage(context_, kStrRetypePassword);
    request.initialText = answer.text;
  }
}

// The edit text is copied from pagePassword_, which is declared first and so already set;
// planPassword has been moved from by then.
FileInfoPasswordField::FileInfoPasswordField(ApplicationContext& context, std::string planPassword,
                                             bool readOnlyPermission, bool savePermitted)
    : context_(context), pagePassword_(std::move(planPassword)), editText_(pagePassword_) {
  readOnlyEnabled_ = savePermitted && !pagePassword_.empty();
  readOnlyChecked_ = readOnlyPermission && !pagePassword_.empty();
}

void FileInfoPasswordField::OnEditChange(const std::string& text) {
  editText_ = text;
  if (Utf16Length(editText_) > kPlanPasswordMaxUnits) {
    // With 34 one-unit characters and a two-unit one the text has 36 units; if the cut at 35 keeps
    // the pair whole, the cut at 34 drops it.
    editText_ = Utf16Left(text, kPlanPasswordMaxUnits);
    // A character of two units does not fit in the last one.
    if (Utf16Length(editText_) > kPlanPasswordMaxUnits) editText_ = Utf16Left(text, kPlanPasswordMaxUnits - 1);
  }
  edited_ = true;
}

std::string FileInfoPasswordField::GetMaskedText() const {
  return std::string(static_cast<std::size_t>(Utf16Length(editText_)), '*');
}

void FileInfoPasswordField::OnKillFocus(const std::string& planPassword, bool& savePermitted, bool focusToCancel) {
  if (!edited_ || focusToCancel) return;
  // Cleared before any box opens, so losing the focus again without new typing does nothing.
  edited_ = false;
  if (!savePermitted) {
    if (editText_ == planPassword) {
      ShowPasswordMessage(context_, kStrPasswordVerified);
      // This changes the caller's flag, so the next edit takes the path below and can change the
      // password.
      savePermitted = true;
      readOnlyEnabled_ = true;
    } else {
      editText_ = pagePassword_;
    }
    return;
  }
  if (editText_ == pagePassword_) return;
  CPasswordVerify verify(context_);
  verify.m_strPassword = editText_;
  if (verify.DoModal() == kTextPromptOk)
    pagePassword_ = editText_;
  else
    editText_ = pagePassword_;
  readOnlyEnabled_ = !pagePassword_.empty();
  // A confirmed empty text removes the password and the tick with it; changing to another password
  // keeps the tick.
  if (!readOnlyEnabled_) readOnlyChecked_ = false;
}

}  // namespace quel
