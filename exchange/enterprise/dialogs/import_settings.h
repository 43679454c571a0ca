#pragma once
// "Varendel Import Settings": how enterprise data become plan data. The
// engine object keeps the dialog's state (its pages, the database box, the
// mapping texts and integers, the selections) and does what its start, OK,
// Cancel, the database box and "Synchronize Varendel Data" do; the Qt
// dialog shows it. Two modes:
// - settings mode (Edit Default Import Mappings): lists the databases,
//   makes its own bridge and logs on to synchronise, and stores the
//   defaults of the chosen database;
// - import mode: the importer's connected bridge and projects; skipped when
//   "ShowVantryImportDlg" is 0, synchronises by itself, stores defaults only
//   when "Use as default for new projects" is ticked. The importer reads
//   the choice afterwards.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/enterprise/bridge/bridge_client.h"
#include "exchange/enterprise/dialogs/import_mapping_pages.h"
#include "exchange/enterprise/dialogs/import_settings_choice.h"
#include "exchange/enterprise/settings/import_mappings.h"

namespace quel {
class ApplicationContext;
class Profile;
}  // namespace quel

namespace quel::enterprise {

class VantryLoginModel;

struct ImportSettingsSetup {
  ApplicationContext& context;
  int mode = 0;  // CVantryImportUDFMappings::kSettingsMode or kImportMode
  std::string url;
  // Import mode: the projects being imported and the importer's bridge,
  // already connected.
  std::optional<std::vector<int>> projects;
  BridgeClient* bridge = nullptr;
  std::filesystem::path programFolder;
  // New answer files for the bridge, by prefix.
  std::function<std::filesystem::path(std::string_view prefix)> workingFile;
  // Settings mode: shows "Logon to Varendel"; true for OK. Without it the
  // synchronisation cannot log on and ends.
  std::function<bool(VantryLoginModel&)> login;
  // Settings mode: makes the bridge (none when it cannot be had); empty:
  // the program's bridge.
  std::function<std::optional<BridgeClient>()> createBridge;
};

class CVantryImportUDFMappings {
 public:
  static constexpr int kSettingsMode = 0;
  static constexpr int kImportMode = 1;

  explicit CVantryImportUDFMappings(ImportSettingsSetup setup);
  ~CVantryImportUDFMappings();
  CVantryImportUDFMappings(const CVantryImportUDFMappings&) = delete;
  CVantryImportUDFMappings& operator=(const CVantryImportUDFMappings&) = delete;

  // The dialog's start; false when it ends by itself at once (IDOK).
  bool Start();
  // OK: true when the dialog closes (IDOK); false when it stays open (the
  // cause shown).
  bool Confirm();
  // Cancel: the mapping texts "QLNothing", the cost choices -1, no
  // workspace; nothing written.
  void Cancel();
  // "Synchronize Varendel Data", and the start of import mode.
  void SynchronizeEnterpriseFields();
  // Settings mode: the database box's selection changed.
  void OnDatabaseChanged(int index);

  // The pages and the dialog's own controls, as the Qt dialog shows them.
  GeneralImportPage general;
  TasksImportPage tasks;
  ProbabilisticImportPage probabilistic;
  CostsImportPage costs;
  ChoiceListPage codeTypes;
  ChoiceListPage userFields;
  MappingBox databases;        // sorted; the key is the database id
  bool databaseShown = true;   // the box, its label and the synchronise button
  bool showDialogBox = false;  // 1573
  std::string showDialogText;

  int Mode() const { return setup_.mode; }
  ApplicationContext& Context() const { return setup_.context; }
  const std::filesystem::path& ProgramFolder() const { return setup_.programFolder; }
  const std::string& DatabaseName() const { return database_; }
  bool Failed() const { return failed_; }
  ImportSettingsChoice Choice() const;

  // The mapping box of a mapping value ("DurMin", "LabCostML", ...); none
  // for the values no box shows.
  MappingBox* BoxOf(std::string_view valueName);

 private:
  Profile& TheProfile() const;
  void SetDatabase(std::string name);
  bool LoadDatabaseList(const std::string& name);
  void FillMappingPages();
  void FillCodeTypeLists();
  void FillUserFieldLists();
  void SaveCodeTypeSelection(bool write);
  void SaveUserFieldSelection(bool write);
  void ShowBridgeError(const std::string& text, const BridgeError& error);
  // The title of the entry a mapping key names: the third token of its
  // stored value; empty when absent.
  std::string GetFieldEntryTitle(std::string_view key) const;
  int ProjectCount() const { return setup_.projects ? static_cast<int>(setup_.projects->size()) : 0; }

  ImportSettingsSetup setup_;
  std::optional<BridgeClient> ownBridge_;
  BridgeClient* bridge_ = nullptr;
  // Settings mode: its own bridge's calls ask whether to wait on once they
  // outlast the installation's patience (an import's bridge asks already).
  std::optional<BridgeClient::PendingCallScope> ownBridgeWatch_;
  bool remote_ = false;
  std::string database_;
  MappingValues values_;
  int days_ = 1;
  int prefix_ = 0;
  bool importWbs_ = true;
  int planningUnit_ = 0;
  double hoursPerDay_ = 8.0;
  std::string workspace_;
  bool failed_ = false;
  std::map<std::string, std::string> selectedCodeTypes_;
  std::map<std::string, std::string> selectedUserFields_;
  std::map<std::string, std::string> codeTypeScopes_;
  std::vector<int> ancestorEps_;
};

}  // namespace quel::enterprise
