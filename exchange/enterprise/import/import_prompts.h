#pragma once
// The questions of an import that the login and project dialogs ask, put
// as plain typed prompt requests where no dialog is shown: a database and a
// login name, a password, and the projects' ObjectIds. Without a user each
// takes its opening state when OK would accept it, otherwise Cancel.
#include <optional>
#include <string>
#include <vector>

#include "exchange/enterprise/bridge/bridge_client.h"

namespace quel {
class ApplicationContext;
}

namespace quel::enterprise {

struct LoginAnswer {
  BridgeClient::Database database;
  std::string user;
  std::string password;
};

// `lastDatabase` and `lastUser` preselect; none on Cancel.
std::optional<LoginAnswer> AskLogin(ApplicationContext& context, const std::vector<BridgeClient::Database>& databases,
                                    const std::string& lastDatabase, const std::string& lastUser);

// The ObjectIds the planner names, starting from the remembered ones; none
// on Cancel or when the text is not a list of ids (said in a message).
std::optional<std::vector<int>> AskProjectIds(ApplicationContext& context, const std::vector<int>& remembered);

}  // namespace quel::enterprise
