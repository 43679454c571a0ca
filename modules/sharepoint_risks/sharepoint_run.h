#pragma once
// One import of the Project Server risk list into the active plan's older
// register text: login, the database lookup, the list request, the register
// written once when every step went through, and the run's log.
#include <filesystem>
#include <functional>
#include <string>

#include "modules/sharepoint_risks/login_settings.h"
#include "modules/sharepoint_risks/server_lookup.h"
#include "platform/http/http_options.h"

namespace quel {
class Dispatch;
class IClock;
}  // namespace quel

namespace quel::sharepoint {

inline constexpr const char* kSharepointTitle = "SharepointRisks";

struct SharepointRunPlaces {
  SettingsPlaces settings;
  // Empty: the log's folder under the user's data folder.
  std::filesystem::path logFolder;
  HttpOptions http;
  // Empty: the record sources.
  ServerOpener openServer;
};

// Runs `Load` against the program's Application; every failure ends in a
// message box through the module host.
void LoadRisksFromProjectServer(Dispatch& application, const IClock& clock, const SharepointRunPlaces& places);

// "An Error occurred in %x:..." with the procedure, the message and the
// error's description, source and number.
std::string MakeReportText(const std::string& procedure, const std::string& message, const std::string& description,
                           const std::string& source, long number);

// The list's address with the scheme of the server's address: https when
// the Project Server is reached over https.
std::string ListAddressWithServerScheme(const std::string& listAddress, const std::string& serverUrl);

}  // namespace quel::sharepoint
