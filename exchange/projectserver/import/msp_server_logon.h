#pragma once
// The Project Server logon ("Log on to Microsoft Project Server", dialog
// 2451): the server address, user name and password kept in the profile
// section "MSPS", the password only when "&Remember password" is set (in the
// program's scrambled form of stored passwords), and "Use &Windows user
// account", which logs on with the user's own account.
#include <string>
#include <string_view>

#include "core/app/choice_prompt.h"

namespace quel {

class ApplicationContext;
class Profile;

inline constexpr int kMspServerLogonDialogId = 2451;
inline constexpr std::string_view kMspServerSection = "MSPS";
// The user name and password that ask the broker for the Windows account.
inline constexpr std::string_view kMspWindowsAccount = " ";

// The request's edits and check boxes, in this order.
enum MspLogonEdit { kMspLogonUrl = 0, kMspLogonUser, kMspLogonPassword };
enum MspLogonCheck { kMspLogonRemember = 0, kMspLogonUseWindows };

struct MspServerLogon {
  std::string url = "http://";
  std::string user;
  std::string password;
  bool remember = false;
  bool useWindows = false;
};

// The stored logon; a stored password that fails its check reads as empty.
MspServerLogon ReadMspServerLogon(const Profile* profile);
// Stores the five values; without "remember" the stored password is emptied.
void WriteMspServerLogon(Profile& profile, const MspServerLogon& logon);

// The dialog's request: with the Windows account the user name, password
// and remember controls are disabled.
ChoicePromptRequest MspServerLogonRequest(const MspServerLogon& logon);
MspServerLogon MspServerLogonFromAnswer(const ChoicePromptAnswer& answer, const MspServerLogon& opened);

// Asks for the logon: false on Cancel. Outside edit mode a stored Windows
// logon is taken at once without asking (user and password one blank each,
// nothing stored). OK stores the values; with the Windows account checked
// the broker is given the blanks.
bool RunMspServerLogon(ApplicationContext& context, bool editMode, MspServerLogon& logon);

}  // namespace quel
