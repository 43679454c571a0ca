/*
 * Turns import mappings into profile entries and back. Values are texts of escaped tokens joined
 * by '|', and parsing splits first and unescapes afterwards. The settings class holds a reference
 * to the profile and a database name, from which it derives its section names, so the profile must
 * outlive it. Readers drop malformed field and code-type entries, while absent mapping values fall
 * back to one table of defaults that also fixes their types. A synchronisation reads what must
 * survive, deletes the sections, then writes them anew; that order must stay.
 */
#include "exchange/enterprise/settings/import_mappings.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdint>
#include <set>

#include "platform/profile/profile.h"

namespace quel::enterprise {
namespace {

constexpr std::string_view kGlobalFieldsName = "_GLOBAL_VANTRY_FIELDS";
constexpr std::string_view kStaticType = "FT_STATICTYPE";

// '|', '#' and '%' of a token as %7C, %23, %25.
std::string EscapeToken(std::string_view token) {
  std::string escaped;
  for (const char c : token) {
    if (c == '|') escaped += "%7C";
    else if (c == '#') escaped += "%23";
    else if (c == '%') escaped += "%25";
    else escaped += c;
  }
  return escaped;
}

// Works in a single pass, so an unescaped '%' is never read again as the start of a code. A title
// holding the literal text "%7C" is stored as "%257C" and comes back as "%7C", not as a bar.
std::string UnescapeToken(std::string_view token) {
  std::string text;
  for (std::size_t i = 0; i < token.size(); ++i) {
    // Near the end of the token this piece is shorter than three characters and matches no code,
    // so a stray '%' is copied as it stands.
    const std::string_view code = token.substr(i, 3);
    if (code == "%7C" || code == "%7c") text += '|';
    else if (code == "%23") text += '#';
    else if (code == "%25") text += '%';
    else {
      text += token[i];
      continue;
    }
    i += 2;
  }
  return text;
}

// Keeps empty tokens: "a||b" gives three, and an empty value gives one empty token. Callers rely
// on this when they compare the token count.
std::vector<std::string> SplitTokens(std::string_view value) {
  std::vector<std::string> tokens;
  std::size_t at = 0;
  for (;;) {
    const std::size_t bar = value.find('|', at);
    // Unescaping after the cut keeps a bar inside a title from counting as a separator. Without a
    // further bar the length is npos, which takes the rest of the text.
    tokens.push_back(UnescapeToken(value.substr(at, bar == std::string_view::npos ? bar : bar - at)));
    if (bar == std::string_view::npos) return tokens;
    at = bar + 1;
  }
}

// One to ten digits. The id stays a text and is not converted, so leading zeros survive and no
// number can overflow.
bool IsObjectId(std::string_view text) {
  return !text.empty() && text.size() <= 10 &&
         std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

std::optional<bool> FlagOf(std::string_view text) {
  if (text == "1") return true;
  if (text == "0") return false;
  return std::nullopt;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  // The length test must come first, since the comparison reads as many characters of the text as
  // the prefix has.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

MappingValue Integer(int value) { return {true, value, {}}; }
MappingValue Text() { return {false, 0, {}}; }

// Shifting the bits out lowest byte first gives the same stored form on a host of either byte
// order. For example, 8.0 has the bits 0x4020000000000000 and is stored as 00 00 00 00 00 00 20
// 40.
std::vector<unsigned char> LittleEndianBytes(double value) {
  std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  std::vector<unsigned char> bytes(8);
  for (unsigned char& byte : bytes) {
    byte = static_cast<unsigned char>(bits & 0xFF);
    bits >>= 8;
  }
  return bytes;
}

std::optional<double> DoubleOfLittleEndian(const std::vector<unsigned char>& bytes) {
  if (bytes.size() != 8) return std::nullopt;
  std::uint64_t bits = 0;
  // Runs from byte 7 down to byte 0, so the last stored byte ends up highest; the reverse of
  // LittleEndianBytes.
  for (std::size_t i = 8; i-- > 0;) bits = (bits << 8) | bytes[i];
  return std::bit_cast<double>(bits);
}

}  // namespace

// "PMDB" gives "Varendel UDF_PMDB"; the global and scope sections append a backslash and their own
// name to it.
std::string UdfSectionOf(std::string_view database) {
  return std::string(kVantrySection) + " UDF_" + std::string(database);
}
std::string GlobalFieldsSectionOf(std::string_view database) {
  return UdfSectionOf(database) + "\\" + std::string(kGlobalFieldsName);
}
std::string ScopeSectionOf(std::string_view database, std::string_view objectId) {
  return UdfSectionOf(database) + "\\" + std::string(objectId);
}

std::string EscapeEntryToken(std::string_view token) { return EscapeToken(token); }

// A text field titled "Risk|Cost" with no field name, list title "Risk" and ObjectId 12, selected,
// becomes "FT_TEXT||Risk%7CCost|Risk|12|1". The token order must match ParseFieldEntry.
std::string FormatFieldEntry(const FieldEntry& entry) {
  return EscapeToken(entry.dataType) + "|" + EscapeToken(entry.fieldName) + "|" + EscapeToken(entry.title) + "|" +
         EscapeToken(entry.listTitle) + "|" + EscapeToken(entry.objectId) + "|" + (entry.selected ? "1" : "0");
}

std::optional<FieldEntry> ParseFieldEntry(std::string_view value) {
  const std::vector<std::string> tokens = SplitTokens(value);
  if (tokens.size() != 6 || !IsObjectId(tokens[4])) return std::nullopt;
  const std::optional<bool> selected = FlagOf(tokens[5]);
  if (!selected) return std::nullopt;
  // Filled by position, so the order of FieldEntry's members must stay that of the stored tokens.
  return FieldEntry{tokens[0], tokens[1], tokens[2], tokens[3], tokens[4], *selected};
}

std::string FormatCodeTypeEntry(const CodeTypeEntry& entry) {
  return EscapeToken(entry.name) + "|" + EscapeToken(entry.objectId) + "|" + (entry.selected ? "1" : "0");
}

// Checks neither the token count nor the ObjectId, so it also reads values the entry parsers
// refuse: token 2 of "QLCONSTANT||<nothing>" is "<nothing>".
std::string EntryToken(std::string_view value, std::size_t index) {
  std::vector<std::string> tokens = SplitTokens(value);
  return index < tokens.size() ? std::move(tokens[index]) : std::string();
}

std::optional<CodeTypeEntry> ParseCodeTypeEntry(std::string_view value) {
  const std::vector<std::string> tokens = SplitTokens(value);
  if (tokens.size() != 3 || !IsObjectId(tokens[1])) return std::nullopt;
  const std::optional<bool> selected = FlagOf(tokens[2]);
  if (!selected) return std::nullopt;
  return CodeTypeEntry{tokens[0], tokens[1], *selected};
}

const std::vector<ConstantEntry>& ImportMappingConstants() {
  static const std::vector<ConstantEntry> constants = {
      {"QLNothing", "QLCONSTANT||<nothing>"},
      {"QLRemDurField", "QLCONSTANT||Remaining Duration"},
      {"QLRemExpCostField", "QLCONSTANT||Remaining Expense Cost"},
      {"QLRemLabCostField", "QLCONSTANT||Remaining Labor Cost"},
      {"QLRemNonLabCostField", "QLCONSTANT||Remaining Nonlabor Cost"},
      {"QLRemMaterialsCostField", "QLCONSTANT||Remaining Material Cost"},
  };
  return constants;
}

const std::vector<std::pair<std::string_view, MappingValue>>& MappingValueDefaults() {
  // Built once on first use; the names are views of string literals, so they stay valid for the
  // whole program.
  static const std::vector<std::pair<std::string_view, MappingValue>> defaults = [] {
    std::vector<std::pair<std::string_view, MappingValue>> list = {
        {"DurDistribution", Integer(1)}, {"DurMin", Text()}, {"DurML", Text()}, {"DurMax", Text()},
        {"TaskFunc", Text()}, {"Correlation", Text()}, {"Exists", Text()}, {"ProbTasks", Text()},
        {"CostFunc", Text()}, {"LabDistribution", Integer(0)}, {"LabCostMin", Text()}, {"LabCostML", Text()},
        {"LabCostMax", Text()}, {"NonLabDistribution", Integer(0)}, {"NonLabCostMin", Text()},
        {"NonLabCostML", Text()}, {"NonLabCostMax", Text()}, {"MaterialsDistribution", Integer(0)},
        {"MaterialsCostMin", Text()}, {"MaterialsCostML", Text()}, {"MaterialsCostMax", Text()},
        {"ExpDistribution", Integer(0)}, {"ExpCostMin", Text()}, {"ExpCostML", Text()}, {"ExpCostMax", Text()},
        {"CostMin", Text()}, {"CostML", Text()}, {"CostMax", Text()}, {"ResourceCosts", Integer(0)},
        {"DefaultCostType", Integer(0)}, {"LabourCostType", Integer(0)}, {"NonLabourCostType", Integer(0)},
        {"MaterialsCostType", Integer(1)}, {"ExpenseCostType", Integer(1)}, {"CreateProjConfidence", Integer(1)},
        {"DefProjConfidence", Integer(9000)}, {"DurUseRemaining", Integer(0)},
    };
    // These two are texts although they hold a digit, and they are the only texts whose default is
    // not empty.
    list.push_back({"JavaVantryProjMappings", MappingValue{false, 0, "0"}});
    list.push_back({"JavaVantryTaskMappings", MappingValue{false, 0, "0"}});
    return list;
  }();
  return defaults;
}

ImportMappingSettings::ImportMappingSettings(Profile& profile, std::string database)
    : profile_(profile), database_(std::move(database)) {}

MappingValues ImportMappingSettings::ReadMappingValues() const {
  const std::string section = GlobalFieldsSectionOf(database_);
  MappingValues values;
  // The table of defaults decides which names are read and as which type, so the result holds each
  // of its names and ignores other keys of the section, such as field entries.
  for (const auto& [name, fallback] : MappingValueDefaults()) {
    MappingValue value = fallback;
    if (fallback.isInteger)
      value.number = profile_.GetProfileInt(section, name, fallback.number);
    else
      value.text = profile_.GetProfileString(section, name, fallback.text);
    values.emplace(std::string(name), std::move(value));
  }
  return values;
}

void ImportMappingSettings::WriteMappingValues(const MappingValues& values) {
  const std::string section = GlobalFieldsSectionOf(database_);
  // Here the type comes from the value passed in, not from the defaults. Names missing from
  // `values` are left untouched in the profile.
  for (const auto& [name, value] : values) {
    if (value.isInteger)
      profile_.WriteProfileInt(section, name, value.number);
    else
      profile_.WriteProfileString(section, name, value.text);
  }
}

GeneralImportChoices ImportMappingSettings::ReadGeneralChoices() const {
  GeneralImportChoices choices;
  choices.showImportDialog = profile_.GetProfileInt(kVantrySection, "ShowVantryImportDlg", 1) != 0;
  choices.importWbs = profile_.GetProfileInt(kVantrySection, "ImportWBS", 1) != 0;
  const int unit = profile_.GetProfileInt(kVantrySection, "LastPlanningUnit", 0);
  // A stored unit outside 0 to 2 counts as days, so 3 reads as 0.
  choices.planningUnit = unit >= 0 && unit <= 2 ? unit : 0;
  std::vector<unsigned char> bytes;
  // Stays none when the value is absent or is not exactly 8 bytes long.
  if (profile_.GetProfileBinary(kVantrySection, "HoursPerDay", bytes)) choices.hoursPerDay = DoubleOfLittleEndian(bytes);
  choices.workspace = profile_.GetProfileString(kVantrySection, "VantryWorkspace");
  choices.days = profile_.GetProfileInt(kVantrySection, "Days", 1);
  choices.prefixTaskIds = profile_.GetProfileInt(kVantrySection, "Prefix", 0) != 0;
  return choices;
}

void ImportMappingSettings::WriteGeneralChoices(const GeneralImportChoices& choices) {
  profile_.WriteProfileInt(kVantrySection, "ShowVantryImportDlg", choices.showImportDialog ? 1 : 0);
  profile_.WriteProfileInt(kVantrySection, "ImportWBS", choices.importWbs ? 1 : 0);
  profile_.WriteProfileInt(kVantrySection, "LastPlanningUnit", choices.planningUnit);
  // No hours given means the stored value is left as it is, not removed.
  if (choices.hoursPerDay) WriteHoursPerDay(*choices.hoursPerDay);
  profile_.WriteProfileString(kVantrySection, "VantryWorkspace", choices.workspace);
  profile_.WriteProfileInt(kVantrySection, "Days", choices.days);
  profile_.WriteProfileInt(kVantrySection, "Prefix", choices.prefixTaskIds ? 1 : 0);
}

void ImportMappingSettings::WriteHoursPerDay(double hours) {
  profile_.WriteProfileBinary(kVantrySection, "HoursPerDay", LittleEndianBytes(hours));
}

std::vector<FieldEntry> ImportMappingSettings::FieldEntries(std::string_view prefix) const {
  const std::string section = GlobalFieldsSectionOf(database_);
  std::vector<FieldEntry> entries;
  for (const std::string& key : profile_.ListKeys(section)) {
    // Constants, mapping values and code types share this section with the fields; the key's
    // prefix tells them apart.
    if (!StartsWithIgnoringCase(key, prefix)) continue;
    if (auto entry = ParseFieldEntry(profile_.GetProfileString(section, key)))
      entries.push_back(std::move(*entry));
  }
  return entries;
}

// Gives none for a malformed value as well as for a missing key, so a caller can't tell the two
// apart.
std::optional<FieldEntry> ImportMappingSettings::FindFieldEntry(std::string_view key) const {
  const std::string section = GlobalFieldsSectionOf(database_);
  if (!profile_.GetProfileValue(section, key)) return std::nullopt;
  return ParseFieldEntry(profile_.GetProfileString(section, key));
}

// Without a scope the global section is read; with one, the section of that project or EPS node.
std::vector<CodeTypeEntry> ImportMappingSettings::CodeTypeEntries(std::optional<std::string_view> scopeObjectId) const {
  const std::string section =
      scopeObjectId ? ScopeSectionOf(database_, *scopeObjectId) : GlobalFieldsSectionOf(database_);
  std::vector<CodeTypeEntry> entries;
  for (const std::string& key : profile_.ListKeys(section)) {
    if (!StartsWithIgnoringCase(key, kCodeTypePrefix)) continue;
    if (auto entry = ParseCodeTypeEntry(profile_.GetProfileString(section, key)))
      entries.push_back(std::move(*entry));
  }
  return entries;
}

// Rebuilds the sections in two phases: first the old values and selections are gathered in memory,
// then the sections are deleted and written. Moving a read below the deletion would lose the
// user's choices. Scope sections not named in `scopes` are not touched.
void ImportMappingSettings::Synchronise(const std::vector<FieldEntry>& activityFields,
                                        const std::vector<FieldEntry>& projectFields,
                                        const std::vector<CodeTypeEntry>& globalCodeTypes,
                                        const std::vector<ScopeCodeTypes>& scopes) {
  const std::string section = GlobalFieldsSectionOf(database_);
  // What the synchronisation keeps: the mapping values as stored (absent
  // ones get its own defaults) and which entries were selected.
  MappingValues kept;
  for (const auto& [name, fallback] : MappingValueDefaults()) {
    MappingValue value = fallback;
    // These defaults differ from those of ReadMappingValues: an absent "DurDistribution" reads
    // there as 1, but a synchronisation stores 0, which later reads then return.
    value.number = name == "MaterialsCostType" ? 1 : 0;
    value.text = name.starts_with("JavaVantry") ? fallback.text : std::string();
    // A value already stored wins over the default chosen above.
    if (profile_.GetProfileValue(section, name)) {
      if (value.isInteger)
        value.number = profile_.GetProfileInt(section, name, value.number);
      else
        value.text = profile_.GetProfileString(section, name);
    }
    kept.emplace(std::string(name), std::move(value));
  }
  std::set<std::string> selectedFields, selectedCodeTypes;
  // The keys keep their prefix because an activity field and a project field may have the same
  // ObjectId: "ActivityField12" and "ProjectField12" are remembered separately.
  for (std::string_view prefix : {kActivityFieldPrefix, kProjectFieldPrefix})
    for (const FieldEntry& entry : FieldEntries(prefix))
      if (entry.selected) selectedFields.insert(std::string(prefix) + entry.objectId);
  for (const CodeTypeEntry& entry : CodeTypeEntries())
    if (entry.selected) selectedCodeTypes.insert(entry.objectId);
  // Selections are kept per scope, so a code type selected in one project does not become selected
  // in another.
  std::map<std::string, std::set<std::string>> selectedInScope;
  for (const ScopeCodeTypes& scope : scopes)
    for (const CodeTypeEntry& entry : CodeTypeEntries(scope.objectId))
      if (entry.selected) selectedInScope[scope.objectId].insert(entry.objectId);

  // Lives until the end of the function, so it spans the deletions and the writes that follow.
  ProfileWriteBatch batch(&profile_);
  // Deleting the whole section drops entries whose field or code type is no longer in the lists
  // passed in.
  if (profile_.SectionExists(section)) profile_.DeleteSection(section);
  WriteMappingValues(kept);
  for (const ConstantEntry& constant : ImportMappingConstants())
    profile_.WriteProfileString(section, constant.name, constant.text);
  const auto writeFields = [&](std::string_view prefix, const std::vector<FieldEntry>& fields) {
    // Copied on purpose: the selected flag is changed below, and the caller's list is constant.
    for (FieldEntry entry : fields) {
      // An entry whose ObjectId is no number would be refused by ParseFieldEntry on the next read,
      // so it is not written at all.
      if (entry.dataType == kStaticType || !IsObjectId(entry.objectId)) continue;
      const std::string key = std::string(prefix) + entry.objectId;
      // A flag can only be gained here: an entry comes out selected if either the new list or the
      // old section had it selected. A synchronisation therefore never clears a choice.
      entry.selected = entry.selected || selectedFields.count(key) != 0;
      profile_.WriteProfileString(section, key, FormatFieldEntry(entry));
    }
  };
  writeFields(kActivityFieldPrefix, activityFields);
  writeFields(kProjectFieldPrefix, projectFields);
  const auto writeCodeTypes = [&](const std::string& target, const std::vector<CodeTypeEntry>& types,
                                  const std::set<std::string>& selected) {
    for (CodeTypeEntry entry : types) {
      if (!IsObjectId(entry.objectId)) continue;
      entry.selected = entry.selected || selected.count(entry.objectId) != 0;
      profile_.WriteProfileString(target, std::string(kCodeTypePrefix) + entry.objectId, FormatCodeTypeEntry(entry));
    }
  };
  writeCodeTypes(section, globalCodeTypes, selectedCodeTypes);
  for (const ScopeCodeTypes& scope : scopes) {
    // The id becomes part of a section name, so it is checked before anything is deleted or
    // written under it.
    if (!IsObjectId(scope.objectId)) continue;
    const std::string target = ScopeSectionOf(database_, scope.objectId);
    if (profile_.SectionExists(target)) profile_.DeleteSection(target);
    // Indexing the map makes an empty set for a scope that had nothing selected, so its types keep
    // just the flags they came with.
    writeCodeTypes(target, scope.codeTypes, selectedInScope[scope.objectId]);
  }
}

}  // namespace quel::enterprise
