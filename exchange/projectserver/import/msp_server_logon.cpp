#include "exchange/projectserver/import/msp_server_logon.h"

#include "core/application_context.h"
#include "platform/profile/profile.h"
#include "platform/text/scrambled_text.h"

namespace quel {
namespace {

constexpr const char* kLogonCaption = "Log on to Microsoft Project Server";

void UseWindowsAccount(MspServerLogon& logon) {
  logon.user = std::string(kMspWindowsAccount);
  logon.password = std::string(kMspWindowsAccount);
}

}  // namespace

MspServerLogon ReadMspServerLogon(const Profile* profile) {
  MspServerLogon logon;
  if (profile == nullptr) return logon;
  logon.url = profile->GetProfileString(kMspServerSection, "URL", "http://");
  logon.user = profile->GetProfileString(kMspServerSection, "Name", "");
  logon.remember = profile->GetProfileInt(kMspServerSection, "Remember", 0) != 0;
  logon.useWindows = profile->GetProfileInt(kMspServerSection, "UseWindows", 0) != 0;
  if (logon.remember) {
    std::string plain;
    if (UnscrambleText(profile->GetProfileString(kMspServerSection, "Passwd", ""), plain)) logon.password = plain;
  }
  return logon;
}

void WriteMspServerLogon(Profile& profile, const MspServerLogon& logon) {
  ProfileWriteBatch batch(&profile);
  profile.WriteProfileString(kMspServerSection, "URL", logon.url);
  profile.WriteProfileString(kMspServerSection, "Name", logon.user);
  profile.WriteProfileInt(kMspServerSection, "UseWindows", logon.useWindows ? 1 : 0);
  profile.WriteProfileString(kMspServerSection, "Passwd", logon.remember ? ScrambleText(logon.password) : "");
  profile.WriteProfileInt(kMspServerSection, "Remember", logon.remember ? 1 : 0);
}

ChoicePromptRequest MspServerLogonRequest(const MspServerLogon& logon) {
  ChoicePromptRequest request;
  request.dialogId = kMspServerLogonDialogId;
  request.caption = kLogonCaption;
  const bool own = !logon.useWindows;
  request.edits = {{"Microsoft Project &Server URL:", logon.url, true},
                   {"User &Name:", logon.user, own},
                   {"&Password:", logon.password, own}};
  request.checks = {{"&Remember password", logon.remember, own}, {"Use &Windows user account", logon.useWindows, true}};
  // The dialog checks nothing: OK always accepts what it opened with.
  request.defaultResult = kChoicePromptOk;
  return request;
}

MspServerLogon MspServerLogonFromAnswer(const ChoicePromptAnswer& answer, const MspServerLogon& opened) {
  MspServerLogon logon = opened;
  if (answer.texts.size() > kMspLogonPassword) {
    logon.url = answer.texts[kMspLogonUrl];
    logon.user = answer.texts[kMspLogonUser];
    logon.password = answer.texts[kMspLogonPassword];
  }
  if (answer.checks.size() > kMspLogonUseWindows) {
    logon.remember = answer.checks[kMspLogonRemember];
    logon.useWindows = answer.checks[kMspLogonUseWindows];
  }
  return logon;
}

bool RunMspServerLogon(ApplicationContext& context, bool editMode, MspServerLogon& logon) {
  const MspServerLogon stored = ReadMspServerLogon(context.GetProfile());
  if (stored.useWindows && !editMode) {
    logon = stored;
    UseWindowsAccount(logon);
    return true;
  }
  const ChoicePromptAnswer answer = AskChoiceThroughContext(context, MspServerLogonRequest(stored));
  if (answer.result != kChoicePromptOk) return false;
  logon = MspServerLogonFromAnswer(answer, stored);
  if (Profile* profile = context.GetProfile()) WriteMspServerLogon(*profile, logon);
  // The account box checked at OK logs on with the user's own account, as
  // it does when it was stored.
  if (logon.useWindows) UseWindowsAccount(logon);
  return true;
}

}  // namespace quel
