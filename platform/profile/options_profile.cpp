/*
 * Fills the context's options from the profile and writes most of them back. Loading is not a pure
 * read: a folder setting found empty is chosen from the initialisation file or a computed default
 * and stored at once. On/off options travel as the texts "TRUE" and "FALSE". Saving carries on
 * after a failed write and reports at the end whether all of them succeeded.
 */
#include "platform/profile/options_profile.h"

#include <algorithm>
#include <filesystem>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text.h"
#include "platform/files/private_folder.h"
#include "platform/profile/profile.h"
#include "platform/files/user_folders.h"

namespace quel {

namespace {

constexpr std::string_view kOptions = "Options";
constexpr std::string_view kNewUserDefaults = "NewUserDefaults";
constexpr std::string_view kUndoSection = "Undo";
constexpr std::string_view kUndoBufferKey = "Buffer Size";
constexpr std::string_view kTempFolderName = "Quellarion";
constexpr int kMaxMinimiseStretch = 2;
constexpr int kRiskFilePosUnset = -1;

std::string TextBoolean(bool on) { return on ? "TRUE" : "FALSE"; }

// Reads keys of the "Options" section, each with its own default. It keeps references, so the
// context and the profile must outlive it.
class OptionsReader {
 public:
  OptionsReader(const ApplicationContext& context, Profile& profile) : context_(context), profile_(profile) {}

  int Int(std::string_view key, int defaultValue) const { return profile_.GetProfileInt(kOptions, key, defaultValue); }
  std::string Text(std::string_view key, std::string_view defaultValue) const {
    return profile_.GetProfileString(kOptions, key, defaultValue);
  }
  bool Boolean(std::string_view key, bool defaultValue) const {
    // The default goes through the same text test as a stored value. A stored text other than
    // "TRUE" in any case, such as "1", reads as off even where the default is on.
    return TextBooleanIsOn(Text(key, TextBoolean(defaultValue)));
  }
  // A first run takes the initialisation file's value or the computed
  // default and writes it back as it is.
  std::string Folder(std::string_view key, std::string_view iniKey, const std::string& computed) const {
    std::string folder = Text(key, "");
    // A key stored with empty text is treated like a missing one, so emptying a folder setting
    // brings its default back at the next load.
    if (folder.empty()) {
      folder = context_.GetIniString(kNewUserDefaults, iniKey, computed);
      profile_.WriteProfileString(kOptions, key, folder);
    }
    // Only the returned folder is stripped: "/plans/" stays so in the profile while the program
    // works with "/plans".
    return StripTrailingSeparators(std::move(folder));
  }

 private:
  const ApplicationContext& context_;
  Profile& profile_;
};

std::string UserFolder(std::string_view version) {
  std::string folder = (DocumentsFolder() / LoadResString(kStrApplicationTitle)).string();
  // A version text holding "beta" in any case gets a folder of its own, which keeps its plans,
  // templates and backups apart by default.
  if (MakeLower(version).find("beta") != std::string::npos) folder += " Beta";
  return folder;
}

}  // namespace

bool TextBooleanIsOn(std::string_view text) { return MakeUpper(text) == "TRUE"; }

// Removes a whole run of separators of both kinds: "plans/\" becomes "plans", and a text of
// separators alone becomes empty.
std::string StripTrailingSeparators(std::string folder) {
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

void LoadOptions(ApplicationContext& context, Profile& profile, std::string_view version) {
  ApplicationOptions& o = context.options;
  const OptionsReader read(context, profile);
  // The context's locale must be filled before this call, since its currency symbol is the
  // default.
  o.currency = read.Text("Currency", context.locale.currencySymbol);
  o.currencyPlacement = read.Int("CurrencyPlacement", 0);
  o.retainedLogic = read.Int("RetainedLogic", 0);
  o.useActualStartForSS = read.Int("UseActualStartForSS", 0);
  o.minimiseHammocks = read.Int("MinimiseHammocks", 0);
  o.criticalityMethod = read.Int("CriticalityMethod", 0);
  o.criticalFloat = read.Int("CriticalFloat", 0);
  o.veryCriticalFloat = read.Int("VeryCriticalFloat", 0);
  // Keeps the low eight bits, so the result lies in 0 to 255: a stored 2 stays 2, and 258 becomes
  // 2 as well.
  o.currencyPrecision = read.Int("CurrencyPrecision", 0) & 0xFF;
  // Caps the upper end only: a stored 5 becomes 2.
  o.minimiseStretch = std::min(read.Int("MinimiseStretch", 1), kMaxMinimiseStretch);
  o.autoCalcResources = read.Boolean("AutoCalcResources", true);
  o.updateOdurFromTargets = read.Int("UpdateOdurFromTargets", 1);

  // Must be set before the folders below, whose computed defaults are built on it.
  o.userFolder = UserFolder(version);
  const std::string program = context.m_strProgramFolder.string();
  // The two names differ on purpose of lookup: the profile's key is PlanPath, the initialisation
  // file's is PlansPath. AutoSavePath and BackupsPath pair up the same way.
  o.planPath = read.Folder("PlanPath", "PlansPath", o.userFolder);
  o.otherPath = read.Folder("OtherPath", "OtherPath", o.userFolder + "/Others");
  o.templatesPath = read.Folder("TemplatesPath", "TemplatesPath", o.userFolder + "/Templates");
  o.globalTemplatesPath = read.Folder("GlobalTemplatesPath", "GlobalTemplatesPath", program + "/Templates");
  // A folder that cannot be made only means temporary files fail later.
  o.tempFolder = PerUserFolderPlace(kTempFolderName);
  MakePrivateFolder(o.tempFolder);
  o.autoSavePath = read.Folder("AutoSavePath", "BackupsPath", o.userFolder + "/Backups");
  o.autoSave = read.Int("AutoSave", 1);
  o.autoSaveTime = read.Int("AutoSaveTime", 10);
  o.globalOthersPath = read.Folder("GlobalOthersPath", "GlobalOthersPath", program + "/Others");
  o.analysis = read.Boolean("Analysis", false);
  o.promptNewTask = read.Boolean("PromptNewTask", true);
  o.alignTaskBars = read.Boolean("AlignTaskBars", true);
  o.alignTaskMode = read.Int("AlignTaskMode", 0);
  o.allowMouseTaskMove = read.Boolean("AllowMouseTaskMove", true);
  // Any text but "FALSE" turns snapping on.
  o.snapToColumn = read.Text("SnapToColumn", "FALSE") != "FALSE";
  o.viewOptionsOverride = read.Int("View Options Override", 0);
  o.cursor = read.Int("Cursor", 1);
  o.undoBufferSize = profile.GetProfileInt(kUndoSection, kUndoBufferKey, 5000);
  o.autoComplete3Pt = read.Boolean("AutoComplete3Pt", true);
  o.showMilestoneDates = read.Boolean("ShowMilestoneDates", false);
  o.riskFilePos = read.Int("RiskFilePos", kRiskFilePosUnset);
  // The default of -1 tells a missing key from a stored 0. The 0 is then written at once, so the
  // next load finds the key; a stored -1 is handled as missing too.
  if (o.riskFilePos == kRiskFilePosUnset) {
    o.riskFilePos = 0;
    profile.WriteProfileInt(kOptions, "RiskFilePos", 0);
  }

  // The current folders start from the configured ones, so this has to follow the reads above;
  // loading again resets them.
  o.currentPlanFolder = o.planPath;
  o.currentOthersFolder = o.otherPath;
  context.m_strOtherPath = o.otherPath;
}

bool SaveOptions(const ApplicationContext& context, Profile& profile) {
  const ApplicationOptions& o = context.options;
  bool saved = true;
  const auto text = [&](std::string_view key, const std::string& value) {
    // The write stands left of the &&, so it runs even when an earlier one failed. With `saved`
    // first, one failure would skip all the writes after it.
    saved = profile.WriteProfileString(kOptions, key, value) && saved;
  };
  const auto number = [&](std::string_view key, int value) {
    saved = profile.WriteProfileInt(kOptions, key, value) && saved;
  };
  // Paths go out as the options hold them, so separators stripped while loading disappear from the
  // profile as well.
  text("PlanPath", o.planPath);
  text("OtherPath", o.otherPath);
  text("GlobalOthersPath", o.globalOthersPath);
  text("GlobalTemplatesPath", o.globalTemplatesPath);
  text("TemplatesPath", o.templatesPath);
  text("AutoSavePath", o.autoSavePath);
  number("AutoSave", o.autoSave);
  number("AutoSaveTime", o.autoSaveTime);
  text("Analysis", TextBoolean(o.analysis));
  text("PromptNewTask", TextBoolean(o.promptNewTask));
  text("AlignTaskBars", TextBoolean(o.alignTaskBars));
  number("AlignTaskMode", o.alignTaskMode);
  text("AllowMouseTaskMove", TextBoolean(o.allowMouseTaskMove));
  // Writes one of the two fixed texts, so another text that loading took as on is stored as "TRUE"
  // from here on.
  text("SnapToColumn", TextBoolean(o.snapToColumn));
  number("View Options Override", o.viewOptionsOverride);
  number("Cursor", o.cursor);
  // This key lies in the "Undo" section, which the helpers above do not reach, so the write-first
  // order is repeated by hand.
  saved = profile.WriteProfileInt(kUndoSection, kUndoBufferKey, o.undoBufferSize) && saved;
  number("RiskFilePos", o.riskFilePos);
  text("AutoComplete3Pt", TextBoolean(o.autoComplete3Pt));
  text("ShowMilestoneDates", TextBoolean(o.showMilestoneDates));
  text("AutoCalcResources", TextBoolean(o.autoCalcResources));
  return saved;
}

}  // namespace quel
