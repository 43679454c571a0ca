#pragma once
// The questions of an import that the login, project and settings dialogs
// will ask, put for now as plain typed prompt requests: a database and a
// login name, a password, the projects' ObjectIds, and the import's
// general choices. Without a user each takes its opening state when OK
// would accept it, otherwise Cancel.
#include <optional>
#include <string>
#include <vector>

#include "exchange/enterprise/bridge/bridge_client.h"
#include "exchange/enterprise/settings/import_mappings.h"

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

struct ImportChoices {
  int planningUnit = 0;
  double hoursPerDay = 8.0;
  bool importWbs = true;
  bool prefixTaskIds = false;
  bool durationsInDays = true;
};
// The stored choices, shown unless "ShowVantryImportDlg" is off; several
// projects always prefix task IDs. None on Cancel.
std::optional<ImportChoices> AskImportChoices(ApplicationContext& context, const GeneralImportChoices& stored,
                                              int projectCount);

}  // namespace quel::enterprise
