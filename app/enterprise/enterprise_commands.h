#pragma once
// The File menu's Varendel commands of the application: opening enterprise
// projects through the bridge (also from the side bar and from a start or
// companion that hands projects over), the connection wizard and the
// default import mappings.
#include <optional>

#include "exchange/enterprise/import/vantry_import.h"

namespace quel {

class CBrenmoApp;
class CBrenmoDoc;
class CommandTarget;
struct CCommandLineInfoQuel;
struct HandOverRequest;

void RegisterEnterpriseCommands(CBrenmoApp& app, CommandTarget& target);

// The enterprise import command; `handedOver` carries the credentials of a
// start from outside ("Direct" mode).
void OnOpenVantryProject(CBrenmoApp& app, const std::optional<enterprise::HandedOverLogin>& handedOver = std::nullopt);

// The request of a start that names enterprise projects: ids, user,
// database and the password ("-": read from standard input), which travels
// over the user's own socket only.
HandOverRequest VantryHandOverRequest(const CCommandLineInfoQuel& commandLine);
// Imports the projects of such a request without asking for login or
// projects: "Direct" is 1 for the length of the import.
void ImportHandedOverVantryProjects(CBrenmoApp& app, const HandOverRequest& request);

// The plan's "&Update Varendel Project..." (also File > Update for a plan
// from the enterprise database): login, "Varendel Mappings" and the update
// under the "Update Varendel database" window.
void OnUpdateVantryProject(CBrenmoApp& app, CBrenmoDoc& plan);

// Starts the connection wizard of the program folder and waits for it,
// the window's events flowing; a missing wizard is passed over.
void StartConnectionWizard(CBrenmoApp& app);

}  // namespace quel
