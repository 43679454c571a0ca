/*
 * Drives the wizard's steps without any user interface. The caller fills controls and calls Next,
 * which checks the current page, writes its values into record_, picks the following page from the
 * choices made and loads that page's controls from the record. Back retraces the pages visited
 * through history_. SaveConnection, called at the end, is what hands the collected record over for
 * writing.
 */
#include "companions/vantry_wizard/wizard_steps.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "core/text.h"

namespace quel::vantrywizard {
namespace {

constexpr const char* kLocationProblem = "There is a problem with the API or Delta Prospector / Timeline Assessor location selected:";
constexpr const char* kNoPath = "No path was entered.";

// The trimmed copy must stay alive during the parse, as from_chars works on pointers into it. The
// output is written on success alone, so a caller's starting value survives bad input.
bool IsNumeric(std::string_view text, double* value = nullptr) {
  const std::string trimmed = Trim(text);
  double number = 0.0;
  const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), number);
  // The parse has to use up the whole text: "900" passes, while "900s" stops at the "s" and is
  // refused.
  if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size()) return false;
  if (value != nullptr) *value = number;
  return true;
}

// Drops the fraction, so "2.9" gives 2. Empty or unreadable text gives -1, which matches none of
// the saved method or mode numbers.
int NumberOf(std::string_view text) {
  double value = 0.0;
  return IsNumeric(text, &value) ? static_cast<int>(value) : -1;
}

bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

}  // namespace

// Gives the message to show, or nothing when the folder passes. The library is looked for under
// "clientlib" for a remote connection and under "lib" for a local one; its string begins with the
// slash, so it is appended to the folder as it stands.
std::optional<std::string> CheckApiFolder(const std::string& folder, std::string_view bootstrapFile, bool remote) {
  const std::string library = remote ? "/clientlib/" + std::string(kClientLibrary) : "/lib/" + std::string(kServerLibrary);
  const std::string start = std::string(kLocationProblem) + "\r\n\r\n";
  if (folder.empty()) return start + kNoPath;
  const auto missing = [&](const std::string& file) {
    return start + "No '" + file + "' file was found.  This file is required for this connection type.";
  };
  if (!Exists(folder + library)) return missing(library);
  // The remote page passes no bootstrap name, and the library alone is then enough.
  if (bootstrapFile.empty()) return std::nullopt;
  if (!Exists(folder + "/" + std::string(bootstrapFile))) return missing(std::string(bootstrapFile));
  return std::nullopt;
}

std::optional<std::string> CheckJreFolder(const std::string& folder) {
  // No Java runtime is loaded here: an empty box passes, a filled one must
  // name a folder.
  if (folder.empty()) return std::nullopt;
  std::error_code error;
  // A plain file is refused here too, and so is a path whose type cannot be read.
  if (!std::filesystem::is_directory(folder, error)) return std::string("There is a problem with the JRE location selected.");
  return std::nullopt;
}

std::optional<std::string> CheckOdbcSources(const std::string& sdk, const std::string& additional) {
  if (sdk.empty()) return std::string("There is a problem with the ODBC location\r\n\r\n") + kNoPath;
  if (additional.empty()) return std::string("There is a problem with the ODBC location");
  return std::nullopt;
}

std::string LocationOfChosenFile(const std::string& chosen, std::string_view bootstrapFile) {
  // The extra one is the slash before the name. For a bootstrap name of 8 characters,
  // "/opt/x/boot.cfg" has 15, loses 9 and leaves "/opt/x". A text no longer than the cut gives an
  // empty location.
  const std::size_t cut = bootstrapFile.size() + 1;
  return chosen.size() > cut ? chosen.substr(0, chosen.size() - cut) : std::string();
}

std::string JreBesideLocation(const std::string& location) {
  return Exists(location + "/_jvm") ? location + "/_jvm" : std::string();
}

std::filesystem::path ProgramFilesFolder() {
  if (Exists("/opt")) return "/opt";
  const char* home = std::getenv("HOME");
  return home != nullptr ? std::filesystem::path(home) : std::filesystem::path("/");
}

WizardFlow::WizardFlow(clsRegistry& record, std::filesystem::path programFolder)
    : record_(record), programFolder_(std::move(programFolder)) {}

// Reads the controls and changes nothing. Version 3 with the API in remote mode goes through pages
// 1, 2, 5, 7, 11 and 12, while version 5 with the native connection goes from 4 straight to 11.
int WizardFlow::NextPageOf(int page) const {
  switch (page) {
    case kIntroductionPage:
      return kVersionPage;
    case kVersionPage:
      switch (controls.version) {
        case VantryVersion::kVersion3: return kVersion3MethodPage;
        case VantryVersion::kVersion4: return kVersion4MethodPage;
        case VantryVersion::kJobsmith: return kJobsmithPage;
        // Versions 5 and 6 share this page. An unset version would land here too, but ValidateStep
        // refuses it first.
        default: return kVersion5MethodPage;
      }
    case kVersion3MethodPage: return controls.v3Api ? kApiModePage : kOdbcPage;
    case kVersion4MethodPage: return controls.v4Api ? kApiModePage : kDptaPage;
    case kVersion5MethodPage: return controls.v5Api ? kApiModePage : kDefaultsPage;
    case kApiModePage: return controls.remote ? kApiRemotePage : kApiLocalPage;
    case kDefaultsPage: return kFinishedPage;
    default: return kDefaultsPage;
  }
}

std::optional<std::string> WizardFlow::Next() {
  // A refusal returns before the page or the history changes. The order below matters as well: the
  // old page is remembered before page_ moves on, and the values are loaded for the new one.
  if (std::optional<std::string> refused = ValidateStep(page_)) return refused;
  history_.push_back(page_);
  page_ = NextPageOf(page_);
  LoadStepValues(page_);
  return std::nullopt;
}

void WizardFlow::Back() {
  if (history_.empty()) return;
  // What was typed on the page is still in place: it is not loaded again.
  page_ = history_.back();
  history_.pop_back();
}

void WizardFlow::ChooseTransport(const std::string& transport) {
  for (std::size_t i = 0; i < kTransports.size(); ++i) {
    if (transport != kTransports[i]) continue;
    controls.transport = transport;
    // The record counts modes from 1 and the table from 0: index 3 is saved as "4" and is the
    // first mode that needs the HTTP port. Text matching no entry leaves everything as it was.
    record_.g_JavaAPIMode = std::to_string(i + 1);
    controls.httpPortEnabled = i >= 3;
  }
}

// Overwrites the controls of the page being entered with the record's values, even if something
// else was typed there earlier. Saved values that a page does not recognise leave its choice
// alone.
void WizardFlow::LoadStepValues(int page) {
  const clsRegistry& r = record_;
  // The three method pages share this one field: 0 is the SDK, 1 the API, 2 Delta Prospector /
  // Timeline Assessor and 3 native. Each page accepts 1 and its own number, so a saved 3 does not
  // disturb the choice on the version 4 page.
  const int method = NumberOf(r.g_WizJavaAPIConnectionMethod);
  switch (page) {
    case kVersionPage:
      // The number alone is not enough, because "4" is saved for both Varendel 4.x and Jobsmith;
      // the bootstrap file tells them apart.
      if (r.g_IntegrationBootStrapFile == kIntegrationBootstrapFile) {
        if (r.g_WizVantryVersionNum == "3") controls.version = VantryVersion::kVersion3;
        else if (r.g_WizVantryVersionNum == "4") controls.version = VantryVersion::kVersion4;
        else if (r.g_WizVantryVersionNum == "5") controls.version = VantryVersion::kVersion5;
        else if (r.g_WizVantryVersionNum == "6") controls.version = VantryVersion::kVersion6;
      } else if (r.g_IntegrationBootStrapFile == kJobsmithBootstrapFile && r.g_WizVantryVersionNum == "4") {
        controls.version = VantryVersion::kJobsmith;
      }
      break;
    case kVersion3MethodPage:
      if (method == 0 || method == 1) controls.v3Api = method == 1;
      break;
    case kVersion4MethodPage:
      if (method == 2 || method == 1) controls.v4Api = method == 1;
      // An empty or unreadable setting becomes -1 and so counts as switched on; "0" is what turns
      // it off.
      controls.autoSyncV4 = NumberOf(r.g_AutoSyncUserFields) != 0;
      break;
    case kVersion5MethodPage:
      if (method == 3 || method == 1) controls.v5Api = method == 1;
      controls.autoSyncV5 = NumberOf(r.g_AutoSyncUserFields) != 0;
      break;
    case kApiModePage:
      if (r.g_WizJavaAPIConnectionMode == "LocalAPI") controls.remote = false;
      if (r.g_WizJavaAPIConnectionMode == "RemoteAPI") controls.remote = true;
      break;
    case kApiLocalPage:
      controls.apiLocal = r.g_IntegrationApplicationLocation;
      controls.jreLocal = r.g_IntegrationJRELocation;
      break;
    case kApiRemotePage: {
      controls.apiRemote = r.g_IntegrationApplicationLocation;
      controls.jreRemote = r.g_IntegrationJRELocation;
      controls.server = r.g_WizRemoteServerName;
      controls.httpPort = r.g_JavaHTTPPort;
      controls.rmiPort = r.g_JavaPortNumber;
      // No saved mode means the first transport, while one outside 1 to 5 keeps the current
      // choice. The limit of 4 for the HTTP port must agree with the index 3 in ChooseTransport.
      const int mode = r.g_JavaAPIMode.empty() ? 1 : NumberOf(r.g_JavaAPIMode);
      if (mode >= 1 && mode <= 5) {
        controls.transport = kTransports[static_cast<std::size_t>(mode - 1)];
        controls.httpPortEnabled = mode >= 4;
      }
      break;
    }
    case kOdbcPage:
      controls.odbc = r.g_ODBC_SDK;
      controls.odbcAdditional = r.g_ODBC_Additional;
      break;
    case kDptaPage:
      controls.dptaLocation = r.g_IntegrationApplicationLocation;
      controls.dptaJre = r.g_IntegrationJRELocation;
      break;
    case kJobsmithPage:
      controls.jobsmithLocation = r.g_IntegrationApplicationLocation;
      controls.jobsmithJre = r.g_IntegrationJRELocation;
      break;
    case kDefaultsPage:
      controls.batchSize = r.g_JavaAPIBatchSize;
      controls.timeout = r.g_JavaAPIConnectionTimeout;
      break;
    default:
      break;
  }
}

std::optional<std::string> WizardFlow::StoreLocations(const std::string& location, const std::string& jre,
                                                      std::string_view bootstrap) {
  // Both checks come before the first write, so a refused page leaves the record's old locations
  // and jar list together.
  if (auto refused = CheckApiFolder(location, bootstrap, controls.remote)) return refused;
  if (auto refused = CheckJreFolder(jre)) return refused;
  record_.g_IntegrationApplicationLocation = location;
  record_.g_IntegrationJRELocation = jre;
  record_.g_IntegrationJarFiles = BuildJarList(record_, programFolder_, location, controls.remote);
  return std::nullopt;
}

// Checks a page and, if it passes, writes its values into the record. An empty result means the
// wizard may go on; otherwise the text says why not.
std::optional<std::string> WizardFlow::ValidateStep(int page) {
  clsRegistry& r = record_;
  // These pages lead to the Defaults page, which loads its boxes from the record afterwards, so
  // its timeout box opens with 900.
  const auto localValues = [&] {
    r.g_JavaServerName.clear();
    r.g_JavaPortNumber = "9099";
    r.g_JavaAPIConnectionTimeout = "900";
  };
  switch (page) {
    case kVersionPage:
      switch (controls.version) {
        case VantryVersion::kNone:
          return std::string("Please select a version.");
        case VantryVersion::kJobsmith:
          // Jobsmith has no method page, so its connection method is set here. Its number is
          // written out because the sum used for the other versions would not give 4.
          r.g_WizVantryVersionNum = "4";
          r.g_IntegrationBootStrapFile = kJobsmithBootstrapFile;
          r.g_ConnectionMethod = "Java4";
          return std::nullopt;
        default:
          // The enumerators start at 1 for version 3, so adding 2 gives the version number: 1
          // becomes "3" and 4 becomes "6".
          r.g_WizVantryVersionNum = std::to_string(static_cast<int>(controls.version) + 2);
          r.g_IntegrationBootStrapFile = kIntegrationBootstrapFile;
          return std::nullopt;
      }
    case kVersion3MethodPage:
      r.g_WizJavaAPIConnectionMethod = controls.v3Api ? "1" : "0";
      r.g_ConnectionMethod = controls.v3Api ? "Java3" : "SDK";
      return std::nullopt;
    case kVersion4MethodPage:
      r.g_WizJavaAPIConnectionMethod = controls.v4Api ? "1" : "2";
      r.g_ConnectionMethod = "Java4";
      r.g_AutoSyncUserFields = controls.autoSyncV4 ? "1" : "0";
      return std::nullopt;
    case kVersion5MethodPage:
      r.g_WizJavaAPIConnectionMethod = controls.v5Api ? "1" : "3";
      r.g_ConnectionMethod = controls.v5Api ? "Java4" : "Native";
      r.g_AutoSyncUserFields = controls.autoSyncV5 ? "1" : "0";
      return std::nullopt;
    case kApiModePage:
      r.g_WizJavaAPIConnectionMode = controls.remote ? "RemoteAPI" : "LocalAPI";
      return std::nullopt;
    case kApiLocalPage:
      if (auto refused = StoreLocations(controls.apiLocal, controls.jreLocal, kIntegrationBootstrapFile)) return refused;
      localValues();
      return std::nullopt;
    case kApiRemotePage: {
      // Collects all empty fields so that one message names them together. With server and RMI
      // port empty, the text ends in "\r\rServer\rRMI-port": an empty line, then one name per
      // line.
      std::string missing;
      if (controls.server.empty()) missing += "\rServer";
      if (controls.rmiPort.empty()) missing += "\rRMI-port";
      if (controls.httpPortEnabled && controls.httpPort.empty()) missing += "\rHTTP(S) Port";
      if (!missing.empty()) return "The following fields need to be filled in:\r" + missing;
      if (!IsNumeric(controls.rmiPort)) return std::string("RMI-Port has to be entered as a number");
      if (auto refused = StoreLocations(controls.apiRemote, controls.jreRemote, {})) return refused;
      r.g_JavaServerName = controls.server;
      // The local pages clear the other server field but not this one, and LoadStepValues reads
      // this one, so the name survives a change to local and back.
      r.g_WizRemoteServerName = controls.server;
      r.g_JavaPortNumber = controls.rmiPort;
      // Needed even if the user never touched the mode box: with no saved mode the page shows the
      // first transport while the record is still empty, and this call writes "1".
      ChooseTransport(controls.transport);
      r.g_JavaHTTPPort = controls.httpPort;
      return std::nullopt;
    }
    case kOdbcPage:
      // Neither source is recorded unless both boxes are filled.
      if (auto refused = CheckOdbcSources(controls.odbc, controls.odbcAdditional)) return refused;
      r.g_ODBC_SDK = controls.odbc;
      r.g_ODBC_Additional = controls.odbcAdditional;
      return std::nullopt;
    case kDptaPage:
      if (auto refused = StoreLocations(controls.dptaLocation, controls.dptaJre, kIntegrationBootstrapFile))
        return refused;
      localValues();
      return std::nullopt;
    case kJobsmithPage:
      if (auto refused = StoreLocations(controls.jobsmithLocation, controls.jobsmithJre, kJobsmithBootstrapFile))
        return refused;
      localValues();
      return std::nullopt;
    case kDefaultsPage: {
      // This page refuses nothing; unusable input is replaced by a default. A timeout of "30.5" is
      // rounded to "31" and "abc" becomes "900", while a numeric batch size is kept as typed apart
      // from trimming.
      double timeout = 0.0;
      r.g_JavaAPIBatchSize = IsNumeric(controls.batchSize) ? Trim(controls.batchSize) : "1024";
      r.g_JavaAPIConnectionTimeout =
          IsNumeric(controls.timeout, &timeout) ? std::to_string(std::lround(timeout)) : "900";
      r.g_DispLogFile = controls.displayLog ? "1" : "0";
      r.g_WizAllUsers = controls.allUsers ? "TRUE" : "FALSE";
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

std::optional<std::string> WizardFlow::SaveConnection(const std::filesystem::path& iniFile) {
  std::string message;
  // The connection profile goes first, and the registry values are not written if it fails.
  if (!WriteConnectionProfile(record_, iniFile, message)) return message;
  if (!record_.WriteRegistryValues()) return std::string("Failed to write settings back to registry.");
  return std::nullopt;
}

}  // namespace quel::vantrywizard
