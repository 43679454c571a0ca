#pragma once
// The table readers for resources, roles, user fields and activity codes,
// run by the driver between the calendars and the relationships (see
// XerTableReaders): resources and roles before the activities, the
// user-field types and values before them too (the activity reader applies
// the values to its tasks), the activity codes after them.
#include <string>
#include <unordered_map>
#include <vector>

namespace quel {

class TaskUserFieldBatch;
class XerImport;

// Tables "RSRC" and "RSRCRATE": one plan resource per XER resource, IDs made
// unique by "-1", "-2" ..., costing its largest rate through "_LABOR",
// "_NONLABOR" or "_MATERIALS" by its type.
void ReadXERResources(XerImport& xer);
// Tables "ROLES" and "ROLERATE": one plan resource "ROLE - TOP.MID.NAME" per
// role, costing its largest rate through "_LABOR".
void ReadXERRoles(XerImport& xer);
// Tables "UDFTYPE" and "UDFVALUE": the types of activity user fields and
// their values, kept in the import for the activity reader.
void ReadXERUserFields(XerImport& xer);
// Gives the imported tasks the kept user-field values (the activity reader
// calls it once its tasks are in the plan, through its batch of values).
void ApplyXERUserFieldValues(XerImport& xer);
void ApplyXERUserFieldValues(XerImport& xer, TaskUserFieldBatch& batch);
// Tables "ACTVTYPE", "ACTVCODE" and "TASKACTV": a code user field per code
// type, listing its codes, and each task's code.
void ReadXERActivityCodes(XerImport& xer);

// An "ACTVCODE" row.
struct XerActivityCode {
  std::string shortName;
  std::string name;
  std::string sequence;
  std::string parentId;
  std::string typeId;
  int line = 0;  // of the file, for messages
};

struct XerCodeListEntry {
  std::string code;  // the full text: short names from the top code down, joined by "."
  std::string description;
};

// The codes of one type (`order`: the code ids in file order) in the order
// of their sequence paths ("seq_num" from the top code down, compared part
// by part as numbers); records each code's full text in the import's
// activity code texts.
std::vector<XerCodeListEntry> BuildXERCodeList(XerImport& xer, const std::string& typeId,
                                               const std::unordered_map<std::string, XerActivityCode>& codes,
                                               const std::vector<std::string>& order);

}  // namespace quel
