/*
 * Drives the password prompt, the retype prompt and the password field of the file information
 * page with scripted answers instead of a user. A test queues the replies first, then runs the
 * dialog or field, and finally reads back the prompts and messages that were recorded. The
 * recordings add up over a test, so later checks look at the last entry or compare with a count
 * taken beforehand. The field tests also pass a save permission by reference, which the focus-loss
 * handler can turn on.
 */
#include "document/files/plan_passwords.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "tests/support/scripted_text_prompt.h"

namespace quel {

namespace {

constexpr const char* kIncorrect = "Incorrect password.";
constexpr const char* kRetype = "Please re-type the password.";
constexpr const char* kNotChanged = "The password has not been changed.";
constexpr const char* kVerified = "Password verified.\nPlan can now be saved.";

class PlanPasswords : public ::testing::Test {
 protected:
  // The fixture keeps its own pointer to the prompt it hands to the context, so a test can queue
  // answers and read recordings while dialogs built on that context use them.
  PlanPasswords() : prompt(std::make_shared<ScriptedTextPrompt>()) { context.SetPrompt(prompt); }

  CPasswordDlg Prompt(std::string expected, std::string second = {}, bool offerReadOnly = false) {
    CPasswordDlg dialog(context);
    dialog.m_strPassword = std::move(expected);
    dialog.m_strSecondPassword = std::move(second);
    dialog.m_bOfferReadOnly = offerReadOnly;
    return dialog;
  }

  ApplicationContext context;
  std::shared_ptr<ScriptedTextPrompt> prompt;
};

TEST_F(PlanPasswords, ThreeWrongPasswordsThenOkCloseAsCancelled) {
  for (const char* typed : {"one", "two", "three"}) prompt->ScriptText(kTextPromptOk, typed);
  // Even the right password is not looked at any more.
  prompt->ScriptText(kTextPromptOk, "secret");
  CPasswordDlg dialog = Prompt("secret");
  EXPECT_EQ(dialog.DoModal(), kTextPromptCancel);
  EXPECT_EQ(dialog.GetWrongAttempts(), 3);
  // The third wrong one still says so.
  EXPECT_EQ(prompt->MessageTexts(), (std::vector<std::string>{kIncorrect, kIncorrect, kIncorrect}));
  // Four prompts but three messages: the fourth prompt does open and use up its scripted answer,
  // yet closes without comparing it.
  ASSERT_EQ(prompt->TextRequests().size(), 4u);
  EXPECT_TRUE(prompt->ScriptsUsedUp());
  // The prompt reopens with the wrong text, masked.
  EXPECT_EQ(prompt->TextRequests()[1].initialText, "one");
  EXPECT_TRUE(prompt->TextRequests()[1].masked);
  EXPECT_EQ(prompt->TextRequests()[0].dialogId, kPasswordDialogId);
  EXPECT_EQ(prompt->TextRequests()[0].label, "Please enter your password:");
}

TEST_F(PlanPasswords, EitherAcceptedPasswordOpensAndCaseMatters) {
  struct Case {
    const char* second;
    const char* typed;
    // kTextPromptOk for a match; 0 for a refusal, which keeps the prompt open for another try.
    int expected;
  };
  const std::vector<Case> cases = {
      {"", "secret", kTextPromptOk},          {"other", "other", kTextPromptOk},
      {"other", "secret", kTextPromptOk},     {"", "Secret", 0},
      {"", "", 0},                            {"other", "OTHER", 0},
      {"", "secret ", 0},
  };
  for (const Case& c : cases) {
    // A new dialog for each case, since four cases are refusals and a shared one would cancel
    // after the third.
    CPasswordDlg dialog = Prompt("secret", c.second);
    EXPECT_EQ(dialog.OnOK(c.typed), c.expected) << c.second << " / " << c.typed;
  }
}

TEST_F(PlanPasswords, OkAfterThreeWrongAttemptsIsCancelWithoutAMessage) {
  CPasswordDlg dialog = Prompt("secret");
  dialog.OnInitDialog();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(dialog.OnOK("x"), 0);
  // Taken after the three refusals, so the comparison below shows that the fourth OK adds no
  // message.
  const std::size_t shown = prompt->Messages().size();
  EXPECT_EQ(dialog.OnOK("secret"), kTextPromptCancel);
  EXPECT_EQ(prompt->Messages().size(), shown);
  // Initialising the same dialog again starts a new count of wrong attempts, so the right password
  // is accepted once more.
  dialog.OnInitDialog();
  EXPECT_EQ(dialog.OnOK("secret"), kTextPromptOk);
}

TEST_F(PlanPasswords, OpenReadOnlyOnlyWhenOffered) {
  prompt->ScriptText(kPasswordOpenReadOnly);
  EXPECT_EQ(Prompt("secret", "", true).DoModal(), kPasswordOpenReadOnly);
  EXPECT_EQ(prompt->TextRequests().back().extraButtonText, "Open Read Only");
  EXPECT_EQ(prompt->TextRequests().back().extraButtonResult, kPasswordOpenReadOnly);

  // Not offered: no such button, and such an answer counts as cancel.
  prompt->ScriptText(kPasswordOpenReadOnly);
  EXPECT_EQ(Prompt("secret").DoModal(), kTextPromptCancel);
  EXPECT_TRUE(prompt->TextRequests().back().extraButtonText.empty());

  prompt->ScriptText(kTextPromptCancel);
  EXPECT_EQ(Prompt("secret", "", true).DoModal(), kTextPromptCancel);
  EXPECT_TRUE(prompt->Messages().empty());
}

TEST_F(PlanPasswords, WithNoUserPresentThePromptIsCancelled) {
  // A separate context, because the fixture's own already has a scripted prompt.
  ApplicationContext headless;
  CPasswordDlg dialog(headless);
  dialog.m_strPassword = "secret";
  EXPECT_EQ(dialog.DoModal(), kTextPromptCancel);
  // The unanswered prompt is kept as the last error, its title and label joined by a colon.
  EXPECT_EQ(headless.m_strLastError, "Password: Please enter your password:");
}

TEST_F(PlanPasswords, VerificationWantsTheSameTextAgain) {
  prompt->ScriptText(kTextPromptOk, "new pass");
  prompt->ScriptText(kTextPromptOk, "new Pass");
  prompt->ScriptText(kTextPromptOk, "new password");
  CPasswordVerify verify(context);
  verify.m_strPassword = "new password";
  EXPECT_EQ(verify.DoModal(), kTextPromptOk);
  EXPECT_EQ(prompt->MessageTexts(), (std::vector<std::string>{kRetype, kRetype}));
  EXPECT_EQ(prompt->TextRequests()[0].dialogId, kPasswordVerifyDialogId);
  // The third prompt starts with the second wrong text, so a slip can be corrected rather than
  // typed anew.
  EXPECT_EQ(prompt->TextRequests()[2].initialText, "new Pass");

  prompt->ScriptText(kTextPromptCancel);
  EXPECT_EQ(verify.DoModal(), kTextPromptCancel);
  EXPECT_EQ(prompt->MessageTexts().back(), kNotChanged);
}

TEST_F(PlanPasswords, ClearingThePasswordDisablesAndUnchecksReadOnly) {
  // The arguments are the plan's password, the state of the read-only box and whether saving is
  // permitted. The box is enabled only with both a password and the permission.
  FileInfoPasswordField field(context, "secret", true, true);
  EXPECT_TRUE(field.IsReadOnlyEnabled());
  EXPECT_TRUE(field.IsReadOnlyChecked());
  EXPECT_EQ(field.GetMaskedText(), "******");
  field.OnEditChange("");
  prompt->ScriptText(kTextPromptOk, "");
  bool savePermitted = true;
  field.OnKillFocus("secret", savePermitted, false);
  EXPECT_EQ(field.GetPagePassword(), "");
  EXPECT_FALSE(field.IsReadOnlyEnabled());
  EXPECT_FALSE(field.IsReadOnlyChecked());
  EXPECT_TRUE(savePermitted);
}

TEST_F(PlanPasswords, ANewPasswordIsTakenOnlyWhenConfirmed) {
  bool savePermitted = true;
  FileInfoPasswordField field(context, "", false, true);
  EXPECT_FALSE(field.IsReadOnlyEnabled());
  field.OnEditChange("fresh");
  prompt->ScriptText(kTextPromptCancel);
  field.OnKillFocus("", savePermitted, false);
  EXPECT_EQ(field.GetPagePassword(), "");
  // Cancelling the retype also puts the edit text back to the page's password.
  EXPECT_EQ(field.GetEditText(), "");
  EXPECT_EQ(prompt->MessageTexts(), (std::vector<std::string>{kNotChanged}));

  field.OnEditChange("fresh");
  prompt->ScriptText(kTextPromptOk, "fresh");
  field.OnKillFocus("", savePermitted, false);
  EXPECT_EQ(field.GetPagePassword(), "fresh");
  EXPECT_TRUE(field.IsReadOnlyEnabled());
  // A new password makes the read-only box available but does not tick it.
  EXPECT_FALSE(field.IsReadOnlyChecked());

  // Leaving for the dialog's Cancel button asks nothing; nor does an
  // unedited field.
  const std::size_t asked = prompt->TextRequests().size();
  field.OnEditChange("other");
  field.OnKillFocus("", savePermitted, true);
  FileInfoPasswordField untouched(context, "a", false, true);
  untouched.OnKillFocus("a", savePermitted, false);
  EXPECT_EQ(prompt->TextRequests().size(), asked);
}

TEST_F(PlanPasswords, OnAPlanOpenedReadOnlyOnlyThePlansPasswordEnablesSaving) {
  bool savePermitted = false;
  FileInfoPasswordField field(context, "secret", true, savePermitted);
  EXPECT_FALSE(field.IsReadOnlyEnabled());
  field.OnEditChange("guess");
  field.OnKillFocus("secret", savePermitted, false);
  // Silently put back.
  EXPECT_EQ(field.GetEditText(), "secret");
  EXPECT_FALSE(savePermitted);
  EXPECT_TRUE(prompt->Log().empty());

  // The field already shows this text after being put back, yet entering it again still counts as
  // an edit and is checked.
  field.OnEditChange("secret");
  field.OnKillFocus("secret", savePermitted, false);
  EXPECT_TRUE(savePermitted);
  EXPECT_TRUE(field.IsReadOnlyEnabled());
  EXPECT_EQ(prompt->MessageTexts(), (std::vector<std::string>{kVerified}));
  // The typed text is compared with the plan's password directly, so no retype is asked for.
  EXPECT_TRUE(prompt->TextRequests().empty());
}

TEST_F(PlanPasswords, ThePageTakesAtMost35Characters) {
  FileInfoPasswordField field(context, "", false, true);
  field.OnEditChange(std::string(40, 'x'));
  EXPECT_EQ(field.GetEditText(), std::string(35, 'x'));
  // Counted in UTF-16 units: each of these takes two.
  const std::string key = "\xF0\x9F\x94\x91";
  std::string keys;
  for (int i = 0; i < 20; ++i) keys += key;
  field.OnEditChange(keys);
  // The 20 characters make 40 units. The limit of 35 would cut the 18th in half, so 17 whole ones
  // remain, and the mask shows one sign per unit: 34.
  EXPECT_EQ(field.GetMaskedText().size(), 34u);
}

}  // namespace

}  // namespace quel
