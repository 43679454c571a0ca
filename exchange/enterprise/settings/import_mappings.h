#pragma once
// The stored form of the enterprise import mappings in the user's profile,
// behind one reader for the importers, the import settings dialogs and the
// write-back:
//   "Varendel"                                  general import choices
//   "Varendel UDF_<db>\_GLOBAL_VANTRY_FIELDS"   mapping values, field,
//                                               constant and global code-type entries
//   "Varendel UDF_<db>\<ObjectId>"             code types of that project or EPS node
// Field entries ("ActivityField<id>", "ProjectField<id>") are six
// '|'-separated tokens: data type, field name, title, title, ObjectId,
// selected flag; code-type entries ("ActivityCodeType<id>") three: name,
// ObjectId, flag. '|', '#' and '%' inside a token are written %7C, %23 and
// %25, so a title holding them reads back whole; the ObjectId is read from
// its own place and must be a number.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quel {
class Profile;
}

namespace quel::enterprise {

inline constexpr std::string_view kVantrySection = "Varendel";
inline constexpr std::string_view kActivityFieldPrefix = "ActivityField";
inline constexpr std::string_view kProjectFieldPrefix = "ProjectField";
inline constexpr std::string_view kCodeTypePrefix = "ActivityCodeType";

std::string UdfSectionOf(std::string_view database);
std::string GlobalFieldsSectionOf(std::string_view database);
std::string ScopeSectionOf(std::string_view database, std::string_view objectId);

struct FieldEntry {
  std::string dataType;   // "FT_TEXT", ...
  std::string fieldName;  // the enterprise field name, may be empty
  std::string title;      // shown in the mapping boxes
  std::string listTitle;  // shown in the user-field lists
  std::string objectId;
  bool selected = false;
};

struct CodeTypeEntry {
  std::string name;
  std::string objectId;
  bool selected = false;
};

std::string FormatFieldEntry(const FieldEntry& entry);
// None for a value of another form (token count, a flag other than 0/1, an
// ObjectId that is no number).
std::optional<FieldEntry> ParseFieldEntry(std::string_view value);
std::string FormatCodeTypeEntry(const CodeTypeEntry& entry);
// A token as the stored values write it ('|', '#', '%' escaped).
std::string EscapeEntryToken(std::string_view token);
// The `index`th '|'-separated token of a stored value (from 0), unescaped;
// empty when the value has fewer.
std::string EntryToken(std::string_view value, std::size_t index);
std::optional<CodeTypeEntry> ParseCodeTypeEntry(std::string_view value);

// The constant entries of every synchronised database and their item texts.
struct ConstantEntry {
  std::string_view name;
  std::string_view text;
};
const std::vector<ConstantEntry>& ImportMappingConstants();

// The mapping values of one database's global fields section, by name, with
// the stored type (integers and texts); absent ones take the defaults of
// `MappingValueDefault`.
struct MappingValue {
  bool isInteger = false;
  int number = 0;
  std::string text;
  friend bool operator==(const MappingValue&, const MappingValue&) = default;
};
using MappingValues = std::map<std::string, MappingValue, std::less<>>;
// Every mapping value name in the stored order, with its default.
const std::vector<std::pair<std::string_view, MappingValue>>& MappingValueDefaults();

// The general import choices of the section "Varendel".
struct GeneralImportChoices {
  bool showImportDialog = true;
  bool importWbs = true;
  int planningUnit = 0;  // 0 day, 1 hour, 2 quarter hour
  // "HoursPerDay": 8 bytes, a little-endian IEEE double; none when absent.
  std::optional<double> hoursPerDay;
  std::string workspace;
  int days = 1;  // 1: durations in days, else in hours
  bool prefixTaskIds = false;
};

class ImportMappingSettings {
 public:
  ImportMappingSettings(Profile& profile, std::string database);

  // A value of the wrong type or form gives its default.
  MappingValues ReadMappingValues() const;
  void WriteMappingValues(const MappingValues& values);

  GeneralImportChoices ReadGeneralChoices() const;
  void WriteHoursPerDay(double hours);
  void WriteGeneralChoices(const GeneralImportChoices& choices);

  // `prefix` kActivityFieldPrefix or kProjectFieldPrefix; entries in the
  // section's order, unreadable ones left out.
  std::vector<FieldEntry> FieldEntries(std::string_view prefix) const;
  // The entry a mapping key names ("ActivityField<id>"); none when missing.
  std::optional<FieldEntry> FindFieldEntry(std::string_view key) const;
  // Global code types, or those of a project or EPS node.
  std::vector<CodeTypeEntry> CodeTypeEntries(std::optional<std::string_view> scopeObjectId = std::nullopt) const;

  // A synchronisation: the global fields section deleted and rebuilt with
  // the mapping values kept (absent ones get the synchronisation's defaults:
  // texts empty, integers 0, "MaterialsCostType" 1), the constant entries,
  // the fields (never FT_STATICTYPE) and the global code types; an entry
  // selected before stays selected. Scope sections of `scopes` are deleted
  // and rebuilt with their code types.
  struct ScopeCodeTypes {
    std::string objectId;
    std::vector<CodeTypeEntry> codeTypes;
  };
  void Synchronise(const std::vector<FieldEntry>& activityFields, const std::vector<FieldEntry>& projectFields,
                   const std::vector<CodeTypeEntry>& globalCodeTypes, const std::vector<ScopeCodeTypes>& scopes);

 private:
  Profile& profile_;
  std::string database_;
};

}  // namespace quel::enterprise
