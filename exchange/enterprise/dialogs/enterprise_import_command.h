#pragma once
// File > Varendel > Open Varendel Project...: settles the connection, waits
// for a bridge that is still ending, and runs the importer of the
// configured interface version with plan windows kept open and automatic
// time analysis held off. A failure that escapes the importer is offered
// with the import's log.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "exchange/enterprise/dialogs/integration_settings.h"
#include "exchange/enterprise/import/bridge_launch.h"
#include "exchange/enterprise/import/vantry_import.h"

namespace quel {
class ApplicationContext;
class IProgressWindow;
}  // namespace quel

namespace quel::enterprise {

struct EnterpriseImportRun {
  ApplicationContext& context;
  IIntegrationHost& integration;
  IImportHost& plans;
  std::function<std::unique_ptr<IProgressWindow>()> makeProgressWindow;
  // The program's private temporary folder (its "Working Files" and "Log Files").
  std::filesystem::path privateTempFolder;
  // Set while the importer runs (plan windows then refuse to close).
  std::function<void(bool running)> setImportRunning;
  std::optional<HandedOverLogin> handedOver;
  BridgePlace bridge = DefaultBridgePlace();
  std::optional<std::filesystem::path> saveAsTarget;
  VantryDialogHooks dialogs{};
};

// The warnings file of every enterprise import.
std::filesystem::path VantryWarningsFile(const std::filesystem::path& privateTempFolder);

// The whole command; 1 when an import ran to its end, the new plan then
// keeping the import's connection in memory for its write-back.
int RunEnterpriseImportCommand(EnterpriseImportRun& run);

}  // namespace quel::enterprise
