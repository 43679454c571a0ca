// The lookup tables of the task custom fields (CImport::ReadMSPConversions,
// ReadMSPOutlineCodes, ReadMSPAttributeStrings, ReadMSPFieldAttributes) and
// the outline code values (CImport::ReadMSPCodeFields).
#include "exchange/msproject/dbimport/msp_db_custom_fields.h"

#include <charconv>
#include <optional>

#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/msproject/database/record_source.h"
#include "exchange/msproject/dbimport/msp_database_import.h"
#include "exchange/msproject/dbimport/msp_db_columns.h"
#include "exchange/msproject/dbimport/msp_db_frame.h"
#include "exchange/msproject/dbimport/msp_db_task_values.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/records/task_record.h"

namespace quel {
namespace {

// The same kind is passed when a field is found or added and when a task's text is set, so both
// calls have to use this constant.
constexpr int kCodeField = 8;
// The attribute of MSP_FIELD_ATTRIBUTES that holds a field's alias.
constexpr long kMspAliasAttribute = 206;

std::string TextOrEmpty(const std::map<long, std::string>& texts, long key) {
  const auto found = texts.find(key);
  return found == texts.end() ? std::string() : found->second;
}

}  // namespace

// An alias wins over the built-in name. When the alias points to a text that was not read, the
// result is empty and does not fall back to state.fieldNames; ReadMSPCodeFields skips fields with
// an empty name. The conversions, attribute strings and field attributes have to be read before
// the first call.
std::string MspResolveFieldName(const MspDatabaseState& state, long field) {
  const auto alias = state.fieldAliasIds.find(field);
  if (alias != state.fieldAliasIds.end()) return TextOrEmpty(state.attributeStrings, alias->second);
  return TextOrEmpty(state.fieldNames, field);
}

// Walks from a code up to its root and puts each parent's name in front. With 1 = "A", 2 = "B"
// under 1 and 3 = "C" under 2, uid 3 builds "C", "B.C", then "A.B.C". A parent that is not in the
// table ends the walk, and an unknown uid gives an empty name.
std::string MspOutlineFullName(const std::map<long, std::pair<long, std::string>>& levels, long uid) {
  std::string name;
  // The chain is cut at the table's size, so a parent loop cannot hang.
  for (std::size_t depth = 0; depth <= levels.size(); ++depth) {
    const auto level = levels.find(uid);
    if (level == levels.end()) break;
    name = name.empty() ? level->second.second : level->second.second + "." + name;
    uid = level->second.first;
  }
  return name;
}

// Takes apart the entries ReadMSPOutlineCodes builds: "12|A.B" gives field 12 and code "A.B".
MspOutlineCode SplitMspOutlineCode(const std::string& entry) {
  MspOutlineCode code;
  const std::string field = GetToken(entry, 0, U'|');
  long number = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), number);
  // A field part that is empty or not entirely a number leaves code.field at its default.
  if (error == std::errc() && end == field.data() + field.size()) code.field = number;
  code.code = GetToken(entry, 1, U'|');
  return code;
}

// Only the names are collected here; they are matched to fields later by MspResolveFieldName. If a
// number occurs twice, the later row replaces the earlier one.
int CImport::ReadMSPConversions(RecordConnection& connection, MspDatabaseState& state) {
  std::optional<Recordset> rows = OpenMspWholeTable(*this, connection, state, "MSP_CONVERSIONS");
  if (!rows) return 0;
  for (bool more = rows->MoveFirst(); more; more = rows->MoveNext())
    state.fieldNames[GetLongColumn(*rows, "CONV_VALUE", 0)] = GetStringColumn(*rows, "CONV_STRING");
  return 1;
}

// Builds "<field>|<full name>" entries from either table layout. The column test decides once, for
// the whole table, whether the full name is read or put together.
int CImport::ReadMSPOutlineCodes(RecordConnection& connection, MspDatabaseState& state) {
  std::optional<Recordset> rows = OpenMspTable(*this, connection, state, "MSP_OUTLINE_CODES");
  if (!rows) return 0;
  // Jet files keep each level's own name and its parent, not the full text.
  const bool cachedNames = rows->HasField("OC_CACHED_FULL_NAME");
  std::map<long, std::pair<long, std::string>> levels;
  for (bool more = rows->MoveFirst(); more; more = rows->MoveNext()) {
    const long uid = GetLongColumn(*rows, "CODE_UID", 0);
    // A refused row is missing from the levels too, so a chain of parents that leads through it
    // ends there.
    if (!IsMspItemUid(uid)) continue;
    const std::string field = GetStringColumn(*rows, "OC_FIELD_ID") + "|";
    if (cachedNames) {
      state.outlineCodes[uid] = field + GetStringColumn(*rows, "OC_CACHED_FULL_NAME");
    } else {
      // Only the field part is stored for now, since a parent's row may come after its child's.
      state.outlineCodes[uid] = field;
      levels[uid] = {GetLongColumn(*rows, "OC_PARENT", 0), GetStringColumn(*rows, "OC_NAME")};
    }
  }
  // With every level known, the full names can be appended whatever the order of the rows was.
  if (!cachedNames)
    for (auto& [uid, entry] : state.outlineCodes) entry += MspOutlineFullName(levels, uid);
  return 1;
}

// Texts and alias ids are kept in separate maps and joined only in MspResolveFieldName, so this
// reader and ReadMSPFieldAttributes can run in either order.
int CImport::ReadMSPAttributeStrings(RecordConnection& connection, MspDatabaseState& state) {
  std::optional<Recordset> rows = OpenMspTable(*this, connection, state, "MSP_ATTRIBUTE_STRINGS");
  if (!rows) return 0;
  for (bool more = rows->MoveFirst(); more; more = rows->MoveNext())
    state.attributeStrings[GetLongColumn(*rows, "AS_ID", 0)] = GetStringColumn(*rows, "AS_VALUE");
  return 1;
}

int CImport::ReadMSPFieldAttributes(RecordConnection& connection, MspDatabaseState& state) {
  std::optional<Recordset> rows = OpenMspTable(*this, connection, state, "MSP_FIELD_ATTRIBUTES");
  if (!rows) return 0;
  for (bool more = rows->MoveFirst(); more; more = rows->MoveNext()) {
    // A field can have rows for other attributes; letting them through would overwrite its alias
    // id with the id of an unrelated text.
    if (GetLongColumn(*rows, "ATTRIB_ID", 0) != kMspAliasAttribute) continue;
    state.fieldAliasIds[GetLongColumn(*rows, "ATTRIB_FIELD_ID", 0)] = GetLongColumn(*rows, "AS_ID", 0);
  }
  return 1;
}

// Joins what the earlier readers collected: the outline codes, the field names with their aliases,
// and the imported tasks. All of them have to be in the state before this runs. The code lists are
// filled before MSP_CODE_FIELDS is opened, so they are there even when that table yields nothing
// and the result is 0.
int CImport::ReadMSPCodeFields(RecordConnection& connection, MspDatabaseState& state) {
  CBrenmoDoc& plan = *document_;
  // Every outline code becomes an entry of its field's code list first.
  for (const auto& [uid, entry] : state.outlineCodes) {
    const MspOutlineCode code = SplitMspOutlineCode(entry);
    const std::string name = MspResolveFieldName(state, code.field);
    if (name.empty()) continue;
    // Fields are found by their resolved name, so the codes of one field gather in a single list,
    // in CODE_UID order.
    const int field = plan.GetTaskFields().FindOrAddUserField(name, kCodeField);
    // Without an editable definition the code is left out of the list and the loop goes on.
    if (CTaskField* definition = plan.GetTaskFields().GetEditableField(field)) definition->AddCodeValue(code.code, "");
  }
  std::optional<Recordset> rows = OpenMspTable(*this, connection, state, "MSP_CODE_FIELDS");
  if (!rows) return 0;
  for (bool more = rows->MoveFirst(); more; more = rows->MoveNext()) {
    int task = 0;
    // Rows whose CODE_REF_UID matches no imported task are passed over.
    if (!state.tasks.FindTaskByUid(GetLongColumn(*rows, "CODE_REF_UID", 0), task)) continue;
    const std::string name = MspResolveFieldName(state, GetLongColumn(*rows, "CODE_FIELD_ID", 0));
    if (name.empty()) continue;
    // A lookup with find leaves the map as it is; the index operator would add an empty entry for
    // an unknown CODE_UID.
    const auto code = state.outlineCodes.find(GetLongColumn(*rows, "CODE_UID", 0));
    if (code == state.outlineCodes.end()) continue;
    // The row's CODE_FIELD_ID has already chosen the field, so only the code text of the entry is
    // used and its own field number is ignored.
    plan.SetTaskUserFieldTextByName(*plan.GetTask(task), name, kCodeField, SplitMspOutlineCode(code->second).code,
                                    false);
  }
  return 1;
}

}  // namespace quel
