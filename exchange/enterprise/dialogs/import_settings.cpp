/*
 * Runs the import settings dialog without any Qt code: it loads stored mapping values, fills the
 * pages from them, synchronises enterprise fields over a bridge and writes the result back to the
 * profile. The constructor reads the stored state, Start prepares the pages, and Confirm or Cancel
 * settles the values that Choice then copies out. Between these steps database_ decides which
 * profile sections are read and written, and values_ carries the mapping texts and integers. Pages
 * are refilled from values_ and the other members, while edits flow back into them in Confirm.
 * Bridge errors are caught here, and most also set failed_.
 */
#include "exchange/enterprise/dialogs/import_settings.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/document_messages.h"
#include "exchange/enterprise/dialogs/field_synchronisation.h"
#include "exchange/enterprise/dialogs/vantry_login.h"
#include "exchange/enterprise/import/bridge_busy_question.h"
#include "exchange/enterprise/import/bridge_launch.h"
#include "exchange/string_ids.h"
#include "platform/automation/result_text.h"
#include "platform/dont_tell_me.h"
#include "platform/profile/profile.h"

namespace quel::enterprise {
namespace {

// This table and the three after it are indexed by CostGroup, so their order must follow the enum.
// The names are profile value names and cannot all be built from one prefix: group 0 is "Lab" here
// but "LabourCostType" among the cost types.
constexpr std::array<std::string_view, kCostGroupCount> kCostPrefixes = {"Lab", "NonLab", "Materials", "Exp"};
constexpr std::array<std::string_view, kCostGroupCount> kCostDistributions = {
    "LabDistribution", "NonLabDistribution", "MaterialsDistribution", "ExpDistribution"};
constexpr std::array<std::string_view, kCostGroupCount> kCostTypes = {"LabourCostType", "NonLabourCostType",
                                                                      "MaterialsCostType", "ExpenseCostType"};
constexpr std::array<std::string_view, kCostGroupCount> kRemainingCostFields = {
    "QLRemLabCostField", "QLRemNonLabCostField", "QLRemMaterialsCostField", "QLRemExpCostField"};
// Same order as CostGroupControls::ranges: minimum, most likely, maximum. BoxOf uses the position
// as the index into that array.
constexpr std::array<std::string_view, 3> kRangeSuffixes = {"CostMin", "CostML", "CostMax"};
// The boxes that offer text fields only, each with "<nothing>".
constexpr std::array<std::string_view, 4> kTextFieldBoxes = {"Correlation", "TaskFunc", "CostFunc", "ProbTasks"};
// An ordinary key as far as the boxes are concerned: its title is looked up in the database's
// section like that of a field. Cancel also uses it as the text of every mapping.
constexpr std::string_view kNothing = "QLNothing";
constexpr std::string_view kDontTellProjectCodeTypes = "vantryImportProjSpecACTs";

unsigned long ResultCodeOf(const BridgeError& error) {
  // Going through 32 bits first prevents sign extension where unsigned long has 64 bits:
  // 0x80004005, a negative hresult, stays 0x80004005 and does not become 0xFFFFFFFF80004005.
  return static_cast<unsigned long>(static_cast<std::uint32_t>(error.hresult));
}

// The number the hours text begins with; 0 when it begins with none.
double LeadingNumber(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // from_chars skips no blanks, hence the loop above, and ignores the locale, so the decimal sign
  // is always a point. "7.5 h" gives 7.5, while "7,5" stops at the comma and gives 7.
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() ? value : 0.0;
}

std::string HoursText(double hours) { return Format("%.1f", hours); }

// Lenient like LeadingNumber: "12ab" gives 12, and text that starts with no number or overflows an
// int leaves 0.
int IntegerOf(const std::string& text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The stored value with its last character (the selected flag) replaced.
std::string WithFlag(std::string value, char flag) {
  // back() on an empty string is undefined, so an empty value passes through unchanged.
  if (!value.empty()) value.back() = flag;
  return value;
}

}  // namespace

// bridge_ is taken from setup_, not from the parameter, which has been moved from by then. This
// relies on setup_ being declared before bridge_ in the class, because members are initialised in
// declaration order.
CVantryImportUDFMappings::CVantryImportUDFMappings(ImportSettingsSetup setup)
    : setup_(std::move(setup)), bridge_(setup_.bridge) {
  Profile& profile = TheProfile();
  std::optional<double> stored;
  {
    // The dialog's opening values come from one look at the settings file.
    const ProfileReadBatch reads(&profile);
    // The database name has to be known first: the mapping values and general choices below are
    // read through settings objects built for database_.
    SetDatabase(profile.GetProfileString(kVantrySection, "LastVantryDB", ""));
    values_ = ImportMappingSettings(profile, database_).ReadMappingValues();
    importWbs_ = profile.GetProfileInt(kVantrySection, "ImportWBS", 1) != 0;
    planningUnit_ = profile.GetProfileInt(kVantrySection, "LastPlanningUnit", 0);
    workspace_ = profile.GetProfileString(kVantrySection, "VantryWorkspace", "");
    days_ = profile.GetProfileInt(kVantrySection, "Days", 1);
    prefix_ = profile.GetProfileInt(kVantrySection, "Prefix", 0);
    stored = ImportMappingSettings(profile, database_).ReadGeneralChoices().hoursPerDay;
  }
  // A stored number wins over the bridge, even a stored 0. The bridge is asked only when nothing
  // is stored and the caller supplied one; in settings mode without a bridge none has been made
  // yet.
  double hours = stored.value_or(0.0);
  if (!stored && bridge_ != nullptr) {
    try {
      bridge_->Call(&IVantryJLinkInterface::GetHoursPerDay, &hours);
    } catch (const BridgeError&) {
      hours = 0.0;
    }
  }
  // Zero stands for "not known", whether stored, returned by the bridge or left by a failed call,
  // and becomes 8 hours.
  hoursPerDay_ = hours == 0.0 ? 8.0 : hours;
}

CVantryImportUDFMappings::~CVantryImportUDFMappings() = default;

// The context must have a profile, since the pointer is dereferenced unchecked by the constructor
// and almost every method.
Profile& CVantryImportUDFMappings::TheProfile() const { return *setup_.context.GetProfile(); }

void CVantryImportUDFMappings::SetDatabase(std::string name) { database_ = std::move(name); }

// Links the value names used in the profile to the page controls; filling, Confirm and Cancel all
// go through it. The cost names are composed, so "NonLabCostMax" is group 1, range 2. A bare
// "CostMin" matches no group prefix and gives nullptr, which callers looping over all mapping
// values must test for.
MappingBox* CVantryImportUDFMappings::BoxOf(std::string_view valueName) {
  if (valueName == "DurMin") return &tasks.minimum;
  if (valueName == "DurML") return &tasks.mostLikely;
  if (valueName == "DurMax") return &tasks.maximum;
  if (valueName == "TaskFunc") return &tasks.function;
  if (valueName == "Correlation") return &tasks.correlation;
  if (valueName == "Exists") return &probabilistic.exists;
  if (valueName == "ProbTasks") return &probabilistic.branching;
  if (valueName == "CostFunc") return &costs.function;
  for (int group = 0; group < kCostGroupCount; ++group)
    for (std::size_t range = 0; range < kRangeSuffixes.size(); ++range)
      if (valueName == std::string(kCostPrefixes[static_cast<std::size_t>(group)]) + std::string(kRangeSuffixes[range]))
        return &costs.groups[static_cast<std::size_t>(group)].ranges[range];
  return nullptr;
}

// ---- Start -------------------------------------------------------------------------

bool CVantryImportUDFMappings::Start() {
  Profile& profile = TheProfile();
  const bool shown = profile.GetProfileInt(kVantrySection, "ShowVantryImportDlg", 1) != 0;
  // The skipped dialog leaves the pages unfilled, but values_ and the other members already hold
  // the stored settings from the constructor, so Choice still has them to hand out.
  if (setup_.mode == kImportMode && !shown) return false;

  costs.resourceCosts = values_["ResourceCosts"].number;
  for (std::size_t group = 0; group < kCostTypes.size(); ++group)
    costs.groups[group].costType = values_[std::string(kCostTypes[group])].number;
  tasks.days = days_ == 1;
  if (setup_.projects) {
    // With several projects the prefix is forced on and its control locked. A single project takes
    // the stored choice. An empty list keeps the page's initial state, and without a list this
    // block is passed over.
    if (setup_.projects->size() > 1) {
      tasks.prefix = true;
      tasks.prefixEnabled = false;
    } else if (setup_.projects->size() == 1) {
      tasks.prefix = prefix_ != 0;
      tasks.prefixEnabled = true;
    }
    // Keeps the member that Choice reports in step with the control, also where the prefix was
    // forced.
    prefix_ = tasks.prefix ? 1 : 0;
  }

  // The list comes before the pages are filled because LoadDatabaseList may switch database_ and
  // reads values_ again for it. The wait cursor is taken back before the failure return.
  if (setup_.mode == kSettingsMode) {
    setup_.context.SetWaitCursor(true);
    const bool listed = LoadDatabaseList(database_);
    setup_.context.SetWaitCursor(false);
    if (!listed) return false;
  }
  // Needed before any synchronisation: one that fails returns without refilling, and the test for
  // missing fields below looks at the boxes.
  FillMappingPages();

  if (setup_.mode == kImportMode) {
    databaseShown = false;
    showDialogText = LoadResString(kStrVantryUseAsDefault);
    showDialogBox = false;
    const bool automatic = profile.GetProfileInt(kVantrySection, "AutoSyncUserFields", 1) != 0;
    if (automatic) SynchronizeEnterpriseFields();
    // The minimum duration box receives no constant entries, so it is empty exactly when the
    // database's section lists no activity fields. DurML would not serve for this test, as it
    // always gets its remaining-duration entry.
    if (tasks.minimum.Empty()) {
      if (automatic) {
        // Synchronising has just been tried in this case, so the user is only told. Otherwise the
        // user is asked first, and the message appears only if fields are still missing
        // afterwards.
        ShowDocumentMessage(setup_.context, LoadResString(kStrVantryUserFieldsMissing));
      } else if (ShowDocumentMessage(setup_.context, LoadResString(kStrVantryNoUserFields), PromptButtons::YesNo,
                                     PromptIcon::Question, PromptResult::Yes)
                     .result == PromptResult::Yes) {
        SynchronizeEnterpriseFields();
        if (tasks.minimum.Empty()) ShowDocumentMessage(setup_.context, LoadResString(kStrVantryUserFieldsMissing));
      }
    }
  } else {
    databaseShown = true;
    showDialogText = "Show this dialog when importing a project";
    showDialogBox = shown;
  }
  // Comes last because the enabled states depend on resourceCosts and on the distribution boxes
  // that FillMappingPages sets.
  EnableCostControls(costs);
  EnableDurationRanges(tasks);
  return true;
}

bool CVantryImportUDFMappings::LoadDatabaseList(const std::string& name) {
  Profile& profile = TheProfile();
  // A bridge supplied by the caller is used as it is. Otherwise one is made and kept in
  // ownBridge_, and bridge_ then points into this object, which works because the class cannot be
  // copied.
  if (bridge_ == nullptr) {
    try {
      ownBridge_ = setup_.createBridge ? setup_.createBridge()
                                       : CreateVantryBridge(std::string(kDefaultProfileName), {});
    } catch (const BridgeError&) {
      // A factory that throws and one that returns nothing end in the same message below.
      ownBridge_.reset();
    }
    if (!ownBridge_) {
      failed_ = true;
      ShowDocumentMessage(setup_.context, LoadResString(kStrVantryComponentMissing));
      return false;
    }
    bridge_ = &*ownBridge_;
    // The watch refers to the bridge, so it must go first; being declared after ownBridge_, it is
    // destroyed before it.
    ownBridgeWatch_.emplace(*bridge_, BridgeBusyQuestion(setup_.context));
  }
  const std::string server = profile.GetProfileString(kVantrySection, "JavaServerName", "");
  // The address is built once and kept in setup_.url, where the logon finds it later. A URL given
  // by the caller is left alone, and remote_ then keeps its value. With no server name the URL
  // stays empty and remote_ is false.
  if (setup_.url.empty()) {
    const std::string port = profile.GetProfileString(kVantrySection, "JavaPortNumber", "");
    const int mode = profile.GetProfileInt(kVantrySection, "JavaAPIMode", 1);
    const std::string httpPort = profile.GetProfileString(kVantrySection, "JavaHTTPPort", "");
    remote_ = false;
    if (!server.empty()) {
      try {
        // These two modes also need the HTTP port; the other modes use the plain call. The failure
        // text below repeats the same test so that it names the method really called.
        if (mode == 4 || mode == 5)
          bridge_->Call(&IVantryJLinkInterface::GetRMIHTTPURL, mode, server, IntegerOf(port), IntegerOf(httpPort),
                        &setup_.url);
        else
          bridge_->Call(&IVantryJLinkInterface::GetRMIURL, mode, server, IntegerOf(port), &setup_.url);
        remote_ = true;
      } catch (const BridgeError&) {
        failed_ = true;
        ShowDocumentMessage(setup_.context,
                            mode == 4 || mode == 5
                                ? Format("Method CVantryJLink::GetRMIHTTPURL(%s,%s,%s) Failed", server, port, httpPort)
                                : Format("Method CVantryJLink::GetRMIURL(%s,%s) Failed", server, port),
                            PromptButtons::Ok, PromptIcon::None);
        return false;
      }
    }
  }
  // Declared outside the try so that the current box contents are replaced only after the listing
  // has succeeded.
  std::vector<BridgeClient::Database> listed;
  try {
    listed = bridge_->ListDatabases(setup_.url);
  } catch (const BridgeError& error) {
    failed_ = true;
    ShowDocumentMessage(setup_.context, Format(LoadResString(kStrVantryDatabaseListFailed), server, ResultCodeOf(error),
                                               ResultCodeMeaning(error.hresult), error.source, error.description));
    return false;
  }
  databases.Clear();
  for (const BridgeClient::Database& database : listed) databases.Add(database.name, database.id);
  std::vector<std::string> names;
  for (const MappingItem& item : databases.Items()) names.push_back(item.title);
  // With no database remembered the first one is offered.
  databases.Select(name.empty() ? 0 : FindTitleFromSecond(names, name));
  // What the box shows is the database whose settings are edited.
  if (databases.Selected() >= 0) SetDatabase(databases.Items()[static_cast<std::size_t>(databases.Selected())].title);
  // The values read by the constructor belonged to the remembered database, which may differ from
  // the one now selected.
  values_ = ImportMappingSettings(profile, database_).ReadMappingValues();
  return true;
}

// ---- Filling the pages -------------------------------------------------------------

std::string CVantryImportUDFMappings::GetFieldEntryTitle(std::string_view key) const {
  const std::string section = GlobalFieldsSectionOf(database_);
  if (key.empty() || !TheProfile().GetProfileValue(section, key)) return {};
  // Tokens count from 0. FillMappingPages takes the data type from token 0 of the same entry.
  return EntryToken(TheProfile().GetProfileString(section, key, ""), 2);
}

void CVantryImportUDFMappings::FillMappingPages() {
  Profile& profile = TheProfile();
  // Every box reads the stored field entries: one look at the file for all.
  const ProfileReadBatch reads(&profile);
  // Pairs each value name with its control once, leaving out the values no box shows, so that the
  // loops below need no null test.
  std::vector<std::pair<std::string_view, MappingBox*>> boxes;
  for (const auto& [name, fallback] : MappingValueDefaults())
    if (MappingBox* box = BoxOf(name)) boxes.emplace_back(name, box);
  // This method runs again after a synchronisation and after a database change; without clearing,
  // every entry would appear twice.
  for (auto& [name, box] : boxes) box->Clear();

  UpdateWorkspaceLabel(general, workspace_, setup_.programFolder);
  general.importWbs = importWbs_;
  // A stored number outside 0 to 2 falls back to 0, "Day", which also leaves the hours field
  // enabled.
  general.planningUnit = planningUnit_ >= 0 && planningUnit_ <= 2 ? planningUnit_ : 0;
  general.hoursText = HoursText(hoursPerDay_);
  EnableHoursPerDay(general);

  // Adds an entry that is no enterprise field. The title comes from the database's section and is
  // empty if the entry is absent there, but the key is set in any case. The box name must be one
  // BoxOf knows, as the result is used unchecked.
  const auto addConstant = [&](std::string_view box, std::string_view constant) {
    BoxOf(box)->Add(GetFieldEntryTitle(constant), std::string(constant));
  };
  // Each most-likely cost box gets its own group's remaining cost: group 2 puts
  // "QLRemMaterialsCostField" into "MaterialsCostML".
  for (int group = 0; group < kCostGroupCount; ++group)
    addConstant(std::string(kCostPrefixes[static_cast<std::size_t>(group)]) + "CostML",
                kRemainingCostFields[static_cast<std::size_t>(group)]);
  addConstant("DurML", "QLRemDurField");
  // "Exists" gets the nothing entry too but is not in kTextFieldBoxes, so it goes on to offer
  // fields of every type.
  for (std::string_view box : {"CostFunc", "Correlation", "TaskFunc", "ProbTasks", "Exists"}) addConstant(box, kNothing);

  const std::string section = GlobalFieldsSectionOf(database_);
  for (const std::string& key : profile.ListKeys(section)) {
    // The section holds other entries besides activity fields, such as the constants and the
    // global code types, and these must not be offered as fields.
    if (key.find(kActivityFieldPrefix) == std::string::npos) continue;
    const std::string value = profile.GetProfileString(section, key, "");
    const std::string title = EntryToken(value, 2);
    const bool text = EqualsNoCase(EntryToken(value, 0), "FT_TEXT");
    for (auto& [name, box] : boxes) {
      const bool textOnly =
          std::find(kTextFieldBoxes.begin(), kTextFieldBoxes.end(), name) != kTextFieldBoxes.end();
      // An FT_TEXT field goes into every box; a field of another type skips the four text-only
      // boxes, so it can serve as "DurMin" but not as "Correlation".
      if (!textOnly || text) box->Add(title, key);
    }
  }

  tasks.createDistribution = values_["DurDistribution"].number != 0;
  for (std::size_t group = 0; group < kCostDistributions.size(); ++group)
    costs.groups[group].createDistribution = values_[std::string(kCostDistributions[group])].number != 0;

  // Each box shows the entry its mapping text names; one that no longer
  // exists, or a constant of a database never synchronised, shows nothing.
  for (auto& [name, box] : boxes) {
    const std::string& key = values_[std::string(name)].text;
    // Clearing the selection first means that a key without a match leaves the box with nothing
    // selected.
    box->Select(-1);
    if (GetFieldEntryTitle(key).empty()) continue;
    for (std::size_t i = 0; i < box->Items().size(); ++i)
      if (box->Items()[i].key == key) {
        box->Select(static_cast<int>(i));
        break;
      }
  }
  FillCodeTypeLists();
  FillUserFieldLists();
}

void CVantryImportUDFMappings::FillCodeTypeLists() {
  codeTypes.available.Clear();
  codeTypes.selected.Clear();
  const auto add = [this](const CodeTypeEntry& entry) {
    (entry.selected ? codeTypes.selected : codeTypes.available).Add(entry.name, IntegerOf(entry.objectId));
  };
  ImportMappingSettings settings(TheProfile(), database_);
  for (const CodeTypeEntry& entry : settings.CodeTypeEntries()) add(entry);
  // Entries kept in an owner's own section are offered during an import only, and only those the
  // last successful synchronisation put into codeTypeScopes_. An empty owner marks a global type,
  // which the loop above has already covered.
  if (setup_.mode != kImportMode) return;
  const std::string udf = UdfSectionOf(database_);
  for (const auto& [objectId, owner] : codeTypeScopes_) {
    if (owner.empty()) continue;
    const std::string value =
        TheProfile().GetProfileString(ScopeSectionOf(database_, owner), std::string(kCodeTypePrefix) + objectId, "");
    if (const std::optional<CodeTypeEntry> entry = ParseCodeTypeEntry(value)) add(*entry);
  }
}

void CVantryImportUDFMappings::FillUserFieldLists() {
  userFields.available.Clear();
  userFields.selected.Clear();
  // The object id is stored in the list as a number, and SaveUserFieldSelection builds the profile
  // key from that number again.
  for (const FieldEntry& entry : ImportMappingSettings(TheProfile(), database_).FieldEntries(kActivityFieldPrefix))
    (entry.selected ? userFields.selected : userFields.available).Add(entry.listTitle, IntegerOf(entry.objectId));
}

// ---- Synchronisation and the database box ------------------------------------------

void CVantryImportUDFMappings::ShowBridgeError(const std::string& text, const BridgeError& error) {
  // The caller's text says what was attempted; the code, its meaning and the bridge's own source
  // and description are added to it.
  ShowDocumentMessage(setup_.context, Format(LoadResString(kStrVantryBridgeCallFailed), text, ResultCodeOf(error),
                                             ResultCodeMeaning(error.hresult), error.source, error.description));
  failed_ = true;
}

void CVantryImportUDFMappings::SynchronizeEnterpriseFields() {
  Profile& profile = TheProfile();
  if (bridge_ == nullptr) return;
  const bool settingsMode = setup_.mode == kSettingsMode;
  // Settings mode has to log on first and log off afterwards. In import mode the bridge is already
  // connected, so the block is skipped and the connection stays open for the importer.
  if (settingsMode) {
    VantryLoginModel login(profile, setup_.url);
    if (!login.Start([this](const std::string& at) { return bridge_->ListDatabases(at); })) {
      failed_ = login.ListingFailed();
      ShowDocumentMessage(setup_.context, login.ErrorMessage());
      return;
    }
    // Without a login callback, or when the user cancels, the method ends with pages and database
    // unchanged.
    if (!setup_.login || !setup_.login(login)) return;
    failed_ = login.ListingFailed();
    try {
      bridge_->Connect(login.DatabaseId(), login.UserName(), login.Password(), remote_,
                       profile.GetProfileInt(kVantrySection, "JavaAPIBatchSize", 1024));
    } catch (const BridgeError& error) {
      ShowBridgeError(Format(LoadResString(kStrVantryLoginFailed), setup_.url, login.UserName()), error);
      return;
    }
    // The fields come from the database logged on to, so its settings are
    // the ones shown from now on.
    if (!EqualsNoCase(login.DatabaseName(), database_)) {
      std::vector<std::string> names;
      for (const MappingItem& item : databases.Items()) names.push_back(item.title);
      databases.Select(FindTitleFromSecond(names, login.DatabaseName()));
      SetDatabase(login.DatabaseName());
    }
  }
  // The leading :: is needed: inside the class the bare name finds this member function, which
  // hides the free function of the same name. Settings mode passes no projects.
  const FieldSynchronisationResult result = ::quel::enterprise::SynchronizeEnterpriseFields(
      profile, *bridge_, database_, {settingsMode ? std::vector<int>{} : setup_.projects.value_or(std::vector<int>{}),
                                     setup_.workingFile});
  // Runs before the result is examined, so the session opened above is closed after a failed
  // synchronisation too. An error while closing is ignored because the result is already in hand.
  if (settingsMode) {
    try {
      bridge_->Disconnect();
    } catch (const BridgeError&) {
    }
  }
  // Messages are shown on success and failure alike. On failure the method then stops, keeping the
  // earlier scopes and page contents.
  for (const std::string& message : result.messages) ShowDocumentMessage(setup_.context, message);
  if (result.failed) {
    failed_ = true;
    return;
  }
  // Must precede FillMappingPages, since FillCodeTypeLists reads these scopes, and
  // SaveCodeTypeSelection later picks the section of each code type by them.
  codeTypeScopes_ = result.codeTypeScopes;
  for (int eps : result.ancestorEps)
    if (std::find(ancestorEps_.begin(), ancestorEps_.end(), eps) == ancestorEps_.end()) ancestorEps_.push_back(eps);
  // The mapping texts stay those of the dialog.
  FillMappingPages();
  if (settingsMode)
    ShowDocumentMessage(setup_.context, LoadResString(kStrVantrySynchronizationComplete), PromptButtons::Ok,
                        PromptIcon::Information);
}

void CVantryImportUDFMappings::OnDatabaseChanged(int index) {
  databases.Select(index);
  // With nothing selected the previous database stays in force. Otherwise only database_ changes:
  // values_ is not read again, so the current mapping texts are kept and matched against the
  // fields of the new database.
  if (databases.Selected() < 0) return;
  SetDatabase(databases.Items()[static_cast<std::size_t>(databases.Selected())].title);
  FillMappingPages();
}

// ---- OK and Cancel -----------------------------------------------------------------

bool CVantryImportUDFMappings::Confirm() {
  // Confirm works in three stages: copy the pages into the members, check them, then write. Both
  // checks return before the first write, so a refused OK leaves the profile untouched. The
  // members may have changed by then, but the next OK copies them afresh.
  days_ = tasks.days ? 1 : 0;
  prefix_ = tasks.prefix ? 1 : 0;
  // Values without a box, such as "CostMin", keep the text that was read.
  for (const auto& [name, fallback] : MappingValueDefaults())
    if (MappingBox* box = BoxOf(name)) values_[std::string(name)].text = box->SelectedKey();
  values_["ResourceCosts"].number = costs.resourceCosts;
  for (std::size_t group = 0; group < kCostTypes.size(); ++group) {
    values_[std::string(kCostTypes[group])].number = costs.groups[group].costType;
    values_[std::string(kCostDistributions[group])].number = costs.groups[group].createDistribution ? 1 : 0;
  }

  // Indexed by cost group, so the order must match CostGroup.
  static constexpr std::array<unsigned int, kCostGroupCount> kIncomplete = {
      kStrVantryLabourIncomplete, kStrVantryNonLabourIncomplete, kStrVantryMaterialsIncomplete,
      kStrVantryExpensesIncomplete};
  for (std::size_t group = 0; group < kCostPrefixes.size(); ++group) {
    // A group without a distribution may leave its boxes empty. With one, minimum, most likely and
    // maximum must all have an entry, and the first gap found names its group and keeps the dialog
    // open.
    if (!costs.groups[group].createDistribution) continue;
    for (std::string_view suffix : kRangeSuffixes) {
      if (!values_[std::string(kCostPrefixes[group]) + std::string(suffix)].text.empty()) continue;
      ShowDocumentMessage(setup_.context, LoadResString(kIncomplete[group]));
      return false;
    }
  }

  const double hours = LeadingNumber(general.hoursText);
  // Both limits are allowed: 1 and 24 pass, 0.5 and 24.5 are refused. Text that begins with no
  // number arrives here as 0 and is refused as well.
  if (hours < 1.0 || hours > 24.0) {
    ShowDocumentMessage(setup_.context, LoadResString(kStrHoursRange));
    return false;
  }
  hoursPerDay_ = hours;
  importWbs_ = general.importWbs;
  planningUnit_ = general.planningUnit;
  workspace_ = general.workspacePath.string();
  values_["DurDistribution"].number = tasks.createDistribution ? 1 : 0;

  const bool settingsMode = setup_.mode == kSettingsMode;
  // showDialogBox has a different meaning in each mode. In an import it is the "use as default"
  // tick and decides whether anything is stored; in settings mode OK always stores, and the box is
  // merely one of the settings.
  const bool write = settingsMode || showDialogBox;
  // Without a database there is no section to hold its mappings.
  const bool writeDatabase = write && !(settingsMode && databases.Selected() < 0) && !database_.empty();
  Profile& profile = TheProfile();
  ProfileWriteBatch batch(&profile);
  // Both save calls are made even when nothing may be written, because they also collect the
  // selections that Choice returns.
  SaveCodeTypeSelection(writeDatabase);
  SaveUserFieldSelection(writeDatabase);
  if (writeDatabase) {
    // The carried "CostMin", "CostML", "CostMax" and the other values no
    // box shows go back as they were read.
    MappingValues stored;
    // The names left out here are not handed to WriteMappingValues, although values_ may contain
    // them.
    for (const auto& [name, fallback] : MappingValueDefaults())
      if (name != "DurUseRemaining" && name != "CreateProjConfidence" && name != "DefProjConfidence" &&
          !name.starts_with("JavaVantry"))
        stored[std::string(name)] = values_[std::string(name)];
    ImportMappingSettings(profile, database_).WriteMappingValues(stored);
  }
  if (write) {
    profile.WriteProfileInt(kVantrySection, "ImportWBS", importWbs_ ? 1 : 0);
    profile.WriteProfileInt(kVantrySection, "LastPlanningUnit", planningUnit_);
    ImportMappingSettings(profile, database_).WriteHoursPerDay(hoursPerDay_);
    profile.WriteProfileString(kVantrySection, "VantryWorkspace", workspace_);
    profile.WriteProfileInt(kVantrySection, "Days", days_);
    // With several projects the prefix was forced on by Start; storing that would overwrite the
    // user's own choice for single imports.
    if (ProjectCount() == 1) profile.WriteProfileInt(kVantrySection, "Prefix", prefix_);
  }
  // Limited to settings mode because in an import the same box is the "use as default" tick;
  // storing that would switch the dialog off whenever it was left unticked.
  if (settingsMode) profile.WriteProfileInt(kVantrySection, "ShowVantryImportDlg", showDialogBox ? 1 : 0);
  return true;
}

void CVantryImportUDFMappings::SaveCodeTypeSelection(bool write) {
  Profile& profile = TheProfile();
  selectedCodeTypes_.clear();
  bool scoped = false;
  const auto store = [&](const ListItem& item, bool selected) {
    const std::string objectId = std::to_string(item.number);
    const auto scope = codeTypeScopes_.find(objectId);
    // A type missing from the scopes, or listed with an empty owner, is global and goes to the
    // database's common section; any other goes to its owner's section.
    const bool global = scope == codeTypeScopes_.end() || scope->second.empty();
    const std::string section = global ? GlobalFieldsSectionOf(database_) : ScopeSectionOf(database_, scope->second);
    profile.WriteProfileString(section, std::string(kCodeTypePrefix) + objectId,
                               FormatCodeTypeEntry({item.text, objectId, selected}));
    // Raised only for a selected type that was really written to an owner's section, so without
    // writing the warning below cannot appear.
    if (selected && !global) scoped = true;
  };
  for (const ListItem& item : codeTypes.selected.Items()) {
    // Collected whether or not anything is written: the import needs the selection even if it is
    // not to become the default.
    selectedCodeTypes_[std::to_string(item.number)] = item.text;
    if (write) store(item, true);
  }
  if (scoped) {
    PromptRequest request;
    request.caption = LoadResString(kStrVantryDefaultSettingsCaption);
    request.text = LoadResString(kStrVantryProjectCodeTypesDefault);
    request.icon = PromptIcon::Warning;
    // The key under which the user's wish not to see this warning again is kept.
    request.dontTellMeKey = std::string(kDontTellProjectCodeTypes);
    AskWithDontTellMe(setup_.context, request);
  }
  // Unselected types are written as well, otherwise a type moved back to the available list would
  // keep its old selected flag.
  if (write)
    for (const ListItem& item : codeTypes.available.Items()) store(item, false);
}

void CVantryImportUDFMappings::SaveUserFieldSelection(bool write) {
  Profile& profile = TheProfile();
  const std::string section = GlobalFieldsSectionOf(database_);
  const ProfileReadBatch reads(&profile);
  selectedUserFields_.clear();
  const auto store = [&](const ListItem& item, char flag) {
    const std::string key = std::string(kActivityFieldPrefix) + std::to_string(item.number);
    // An entry that is gone from the section is not created again. The import then gets an empty
    // text for that field.
    if (!profile.GetProfileValue(section, key)) return std::string();
    const std::string value = profile.GetProfileString(section, key, "");
    // Only the flag character changes, so the rest of the stored entry survives. Code types
    // differ: their entry is formatted anew from name, id and flag.
    if (write) profile.WriteProfileString(section, key, WithFlag(value, flag));
    // Returns the entry as it was read, before the flag was replaced.
    return value;
  };
  for (const ListItem& item : userFields.selected.Items())
    selectedUserFields_[std::to_string(item.number)] = store(item, '1');
  // Called only for its write; the returned text matters just for the selected fields.
  for (const ListItem& item : userFields.available.Items()) store(item, '0');
}

void CVantryImportUDFMappings::Cancel() {
  // The three bare cost names are listed by hand because BoxOf knows no box for them.
  for (const auto& [name, fallback] : MappingValueDefaults())
    if (BoxOf(name) != nullptr || name == "CostMin" || name == "CostML" || name == "CostMax")
      values_[std::string(name)].text = std::string(kNothing);
  // -1 lies outside the options 0 to 2 that the cost page uses, and Choice passes it on unchanged.
  // Members not reset here, such as the hours and the planning unit, keep the values they had.
  values_["ResourceCosts"].number = -1;
  values_["DefaultCostType"].number = -1;
  for (std::string_view type : kCostTypes) values_[std::string(type)].number = -1;
  workspace_.clear();
}

ImportSettingsChoice CVantryImportUDFMappings::Choice() const {
  ImportSettingsChoice choice;
  choice.values = values_;
  choice.days = days_;
  choice.prefix = prefix_ != 0;
  choice.workspace = workspace_;
  choice.hoursPerDay = hoursPerDay_;
  choice.importWbs = importWbs_;
  choice.planningUnit = planningUnit_;
  // find is used because operator[] would insert a missing name and cannot be called in a const
  // method. A missing value counts as 0, no resource costs.
  const auto resourceCosts = values_.find("ResourceCosts");
  choice.resourceCosts = resourceCosts == values_.end() ? 0 : resourceCosts->second.number;
  choice.failed = failed_;
  choice.codeTypes = selectedCodeTypes_;
  choice.userFields = selectedUserFields_;
  return choice;
}

}  // namespace quel::enterprise
