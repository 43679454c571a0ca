#pragma once
// The user's application-wide options, read from the profile once at start
// and changed by the options dialogs. Folder settings are held without
// trailing separators.
#include <filesystem>
#include <string>

namespace quel {

struct ApplicationOptions {
  // Defaults for new plans.
  std::string currency;
  int currencyPlacement = 0;
  int retainedLogic = 0;
  int useActualStartForSS = 0;
  int minimiseHammocks = 0;
  int criticalityMethod = 0;
  int criticalFloat = 0;
  int veryCriticalFloat = 0;
  // Only the low 8 bits count.
  int currencyPrecision = 0;
  // At most 2.
  int minimiseStretch = 1;
  bool autoCalcResources = true;
  int updateOdurFromTargets = 1;

  // The folder settings.
  std::string planPath;
  std::string otherPath;
  std::string templatesPath;
  std::string globalTemplatesPath;
  std::string autoSavePath;
  std::string globalOthersPath;

  int autoSave = 1;
  // Minutes.
  int autoSaveTime = 10;
  // Manual schedule analysis.
  bool analysis = false;
  bool promptNewTask = true;
  bool alignTaskBars = true;
  int alignTaskMode = 0;
  bool allowMouseTaskMove = true;
  bool snapToColumn = false;
  int viewOptionsOverride = 0;
  int cursor = 1;
  // Kilobytes.
  int undoBufferSize = 5000;
  bool autoComplete3Pt = true;
  bool showMilestoneDates = false;
  // 0 beside the plan, 1 in the application data folder.
  int riskFilePos = 0;

  // The documents folder + the product name: the base of the first-run folders.
  std::string userFolder;
  // Where the plan dialogs and the dialogs of views, filters and sorts start.
  std::string currentPlanFolder;
  std::string currentOthersFolder;
  // The user's private temporary folder of the program.
  std::filesystem::path tempFolder;
};

}  // namespace quel
