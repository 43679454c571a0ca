#pragma once
// The password logic of a plan: the prompt a reader shows before it loads a
// password-protected plan (CPasswordDlg), the confirmation of a new or
// changed password (CPasswordVerify) and the password field of the General
// page of the Plan Information dialog (FileInfoPasswordField). The dialogs
// reach the user through the application's text prompt; their logic is here
// so that it runs and is tested without a window.
//
// A plan password is an access convention between users of the program, not
// protection: the plan file keeps it only scrambled, and the plan's content
// can be read without it.
#include <string>

#include "core/app/text_prompt.h"

namespace quel {

class ApplicationContext;

// Dialog templates of the two password dialogs.
inline constexpr int kPasswordDialogId = 2008;
inline constexpr int kPasswordVerifyDialogId = 2015;
// The result of the password prompt's "Open Read Only" button.
inline constexpr int kPasswordOpenReadOnly = 3;
// Wrong passwords accepted before OK closes the prompt as cancelled.
inline constexpr int kPasswordAttempts = 3;
// The longest password the General page takes, in UTF-16 units.
inline constexpr int kPlanPasswordMaxUnits = 35;

// "Password": asks for the password of a plan being opened.
class CPasswordDlg {
 public:
  explicit CPasswordDlg(ApplicationContext& context) : context_(context) {}

  // Set by the caller before DoModal.
  std::string m_strPassword;        // the expected password
  std::string m_strSecondPassword;  // also accepted; empty: the expected one
  bool m_bOfferReadOnly = false;    // show "Open Read Only"
  std::string m_strInformation;     // shown below the edit; may be empty

  // kTextPromptOk when an accepted password was typed, kPasswordOpenReadOnly
  // for "Open Read Only", kTextPromptCancel when cancelled or after three
  // wrong passwords (also with no user present).
  int DoModal();

  // Opening the dialog: no wrong attempts yet.
  void OnInitDialog() { wrongAttempts_ = 0; }
  // OK with the typed text: kTextPromptOk when it is an accepted password
  // (compared exactly), kTextPromptCancel when three wrong passwords were
  // typed before, else 0 after showing "Incorrect password." (the dialog
  // stays open with the text selected).
  int OnOK(const std::string& typed);
  int GetWrongAttempts() const { return wrongAttempts_; }

 private:
  ApplicationContext& context_;
  int wrongAttempts_ = 0;
};

// "Password Verification": the user types a new or changed password again.
class CPasswordVerify {
 public:
  explicit CPasswordVerify(ApplicationContext& context) : context_(context) {}

  std::string m_strPassword;  // the password to confirm

  // kTextPromptOk when the password was typed again exactly; otherwise
  // "Please re-type the password." and the dialog stays. Cancel shows "The
  // password has not been changed." and gives kTextPromptCancel.
  int DoModal();

 private:
  ApplicationContext& context_;
};

// The password edit and the "Allow others to read only" check box of the
// General page of the Plan Information dialog.
class FileInfoPasswordField {
 public:
  // The page opens with the plan's password and read-only permission; the
  // check box is enabled only while the page has a password and the plan may
  // be saved (a plan opened read-only enables it once the password is typed).
  FileInfoPasswordField(ApplicationContext& context, std::string planPassword, bool readOnlyPermission,
                        bool savePermitted);

  // The user typed: the edit holds at most 35 UTF-16 units.
  void OnEditChange(const std::string& text);
  // The edit loses the focus. Nothing happens unless the text was edited
  // and the focus goes elsewhere than the dialog's Cancel button. On a plan
  // opened read-only (savePermitted clear) the plan's password enables
  // saving ("Password verified..."), anything else puts the page's password
  // back. Otherwise a changed text is confirmed (CPasswordVerify): confirmed
  // it becomes the page's password, else the page's password comes back;
  // then the check box follows whether the page has a password.
  void OnKillFocus(const std::string& planPassword, bool& savePermitted, bool focusToCancel);

  const std::string& GetEditText() const { return editText_; }
  // What the edit shows: one '*' per UTF-16 unit.
  std::string GetMaskedText() const;
  // The password OK of the dialog takes.
  const std::string& GetPagePassword() const { return pagePassword_; }
  bool IsEdited() const { return edited_; }
  bool IsReadOnlyEnabled() const { return readOnlyEnabled_; }
  bool IsReadOnlyChecked() const { return readOnlyChecked_; }
  void SetReadOnlyChecked(bool checked) { readOnlyChecked_ = checked; }

 private:
  ApplicationContext& context_;
  std::string pagePassword_;
  std::string editText_;
  bool edited_ = false;
  bool readOnlyEnabled_ = false;
  bool readOnlyChecked_ = false;
};

// Shows a password message (6451-6454) in a box with an OK button.
void ShowPasswordMessage(ApplicationContext& context, unsigned int stringNumber);

}  // namespace quel
