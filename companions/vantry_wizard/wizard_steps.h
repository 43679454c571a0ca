#pragma once
// The connection wizard's thirteen pages without a window: what each page
// shows, which page Next leads to, what Next checks and stores in the
// settings record, Back through the history, and Finish.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "companions/vantry_wizard/connection_settings.h"

namespace quel::vantrywizard {

enum WizardPage : int {
  kIntroductionPage,
  kVersionPage,
  kVersion3MethodPage,
  kVersion4MethodPage,
  kVersion5MethodPage,
  kApiModePage,
  kApiLocalPage,
  kApiRemotePage,
  kOdbcPage,
  kDptaPage,
  kJobsmithPage,
  kDefaultsPage,
  kFinishedPage,
  kPageCount
};

enum class VantryVersion { kNone, kVersion3, kVersion4, kVersion5, kVersion6, kJobsmith };

// The controls of the pages, as the window shows them.
struct WizardControls {
  VantryVersion version = VantryVersion::kVersion6;
  bool v3Api = false;      // page 2: false "ODBC SDK"
  bool v4Api = false;      // page 3: false DPTA
  bool autoSyncV4 = true;
  bool v5Api = false;      // page 4: false native
  bool autoSyncV5 = true;
  bool remote = false;     // page 5
  std::string apiLocal, jreLocal;                  // page 6
  std::string apiRemote, jreRemote, server, rmiPort, httpPort;  // page 7
  std::string transport = "Standard";
  bool httpPortEnabled = false;
  std::string odbc, odbcAdditional;                // page 8
  std::string dptaLocation, dptaJre;               // page 9
  std::string jobsmithLocation, jobsmithJre;       // page 10
  std::string batchSize, timeout;                  // page 11
  bool displayLog = false, allUsers = false;
};

inline const std::vector<std::string> kTransports = {"Standard", "Compression", "Encrypted", "HTTP", "HTTPS"};

class WizardFlow {
 public:
  // `programFolder`: the main program's folder ("Exe_Path").
  WizardFlow(clsRegistry& record, std::filesystem::path programFolder);

  int Page() const { return page_; }
  bool BackEnabled() const { return page_ != kIntroductionPage; }
  bool NextEnabled() const { return page_ != kFinishedPage; }
  bool FinishEnabled() const { return page_ == kFinishedPage; }

  // Checks the page; none when Next went on, else the message to show.
  std::optional<std::string> Next();
  void Back();
  // A transport chosen on the remote page: stored at once, the HTTP(S)
  // port box enabled for "HTTP" and "HTTPS".
  void ChooseTransport(const std::string& transport);
  // Writes the initialisation-file copy and, when that worked, the profile;
  // the message to show when something failed.
  std::optional<std::string> SaveConnection(const std::filesystem::path& iniFile);

  WizardControls controls;
  clsRegistry& Record() { return record_; }

 private:
  int NextPageOf(int page) const;
  void LoadStepValues(int page);
  std::optional<std::string> ValidateStep(int page);
  std::optional<std::string> StoreLocations(const std::string& location, const std::string& jre,
                                            std::string_view bootstrap);

  clsRegistry& record_;
  std::filesystem::path programFolder_;
  int page_ = kIntroductionPage;
  std::vector<int> history_;
};

// The location checks of the pages; none when passed, else the message.
std::optional<std::string> CheckApiFolder(const std::string& folder, std::string_view bootstrapFile, bool remote);
std::optional<std::string> CheckJreFolder(const std::string& folder);
std::optional<std::string> CheckOdbcSources(const std::string& sdk, const std::string& additional);

// A file chosen by the Delta Prospector or Jobsmith browse: its folder (the
// path without the bootstrap name and its separator).
std::string LocationOfChosenFile(const std::string& chosen, std::string_view bootstrapFile);
// The runtime an installation carries in "_jvm"; empty when it has none.
std::string JreBesideLocation(const std::string& location);
// Where the browse buttons start: /opt, else the home folder.
std::filesystem::path ProgramFilesFolder();

}  // namespace quel::vantrywizard
