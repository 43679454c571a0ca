// Tables "ACTVTYPE", "ACTVCODE" and "TASKACTV": each activity code type
// becomes a code user field of the plan listing its codes, and each
// activity's code becomes its task's value of that field.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "core/text/text_trim.h"
#include "document/brenmo_doc.h"
#include "document/fields/user_field_values.h"
#include "exchange/framework/import.h"
#include "exchange/string_ids.h"
#include "exchange/xer/xer_import.h"
#include "exchange/xer/readers/xer_resource_and_code_readers.h"
#include "exchange/xer/readers/xer_table_readers.h"
#include "exchange/xer/xer_user_fields.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/records/task_record.h"

namespace quel {
namespace {

constexpr int kCodeKind = 8;

// Sequence paths compare part by part as whole numbers; a missing part
// counts as 0.
bool SequenceBefore(const std::vector<int>& a, const std::vector<int>& b) {
  const std::size_t parts = std::max(a.size(), b.size());
  for (std::size_t i = 0; i < parts; ++i) {
    const int x = i < a.size() ? a[i] : 0;
    const int y = i < b.size() ? b[i] : 0;
    if (x != y) return x < y;
  }
  return false;
}

// A whole number, 0 when the text is none.
int SequencePart(std::string_view text) {
  double number = 0.0;
  if (!ReadXerNumber(text, number) || number != static_cast<double>(static_cast<int>(number))) return 0;
  return static_cast<int>(number);
}

}  // namespace

std::vector<XerCodeListEntry> BuildXERCodeList(XerImport& xer, const std::string& typeId,
                                               const std::unordered_map<std::string, XerActivityCode>& codes,
                                               const std::vector<std::string>& order) {
  struct Sorted {
    std::vector<int> sequence;
    XerCodeListEntry entry;
  };
  std::vector<Sorted> sorted;
  for (const std::string& id : order) {
    const XerActivityCode& code = codes.at(id);
    if (code.typeId != typeId) continue;
    // The code and its parents, each code once, bottom up: a chain that
    // comes back on itself is cut before the repeat.
    std::vector<const XerActivityCode*> chain{&code};
    std::unordered_set<std::string> visited{id};
    for (auto parent = codes.find(code.parentId); parent != codes.end(); parent = codes.find(parent->second.parentId)) {
      if (!visited.insert(parent->first).second) {
        xer.Run().AddWarning(
            Format(LoadResString(kStrParentLoop), code.line, XerTableName(kXerTableActvCode), code.shortName));
        break;
      }
      chain.push_back(&parent->second);
    }
    std::string text;
    std::vector<int> sequence;
    sequence.reserve(chain.size());
    for (auto link = chain.rbegin(); link != chain.rend(); ++link) {
      if (link != chain.rbegin()) text += '.';
      text += (*link)->shortName;
      sequence.push_back(SequencePart((*link)->sequence));
    }
    xer.ActivityCodeTexts()[id] = text;
    sorted.push_back({std::move(sequence), {text, code.name}});
  }
  // Codes of equal sequence paths keep their file order.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Sorted& a, const Sorted& b) { return SequenceBefore(a.sequence, b.sequence); });
  std::vector<XerCodeListEntry> list;
  list.reserve(sorted.size());
  for (Sorted& code : sorted) list.push_back(std::move(code.entry));
  return list;
}

namespace {

// The code types, their codes and the activities' codes; the values join
// those the activity reader left held.
void ReadCodeTypesAndValues(XerImport& xer) {
  CBrenmoDoc& plan = xer.Plan();
  XerTableAccess& file = xer.Tables();
  // Code types in file order: "actv_code_type_id" and its name.
  std::vector<std::pair<std::string, std::string>> types;
  if (file.SeekXERTable(kXerTableActvType)) {
    file.ReadXERFieldNames();
    while (file.ReadXERRecord())
      types.emplace_back(Trim(file.GetXERText("actv_code_type_id")), Trim(file.GetXERText("actv_code_type")));
  }
  if (types.empty()) return;

  std::unordered_map<std::string, XerActivityCode> codes;
  std::vector<std::string> order;
  if (file.SeekXERTable(kXerTableActvCode)) {
    file.ReadXERFieldNames();
    while (file.ReadXERRecord()) {
      XerActivityCode code{Trim(file.GetXERText("short_name")),        file.GetXERValue("actv_code_name"),
                           Trim(file.GetXERText("seq_num")),           Trim(file.GetXERText("parent_actv_code_id")),
                           Trim(file.GetXERText("actv_code_type_id")), file.GetCurrentLine()};
      const std::string id = Trim(file.GetXERText("actv_code_id"));
      if (codes.try_emplace(id, std::move(code)).second) order.push_back(id);
    }
  }

  xer.ActivityCodeTexts().clear();
  // Per code type id: its plan field.
  std::unordered_map<std::string, XerUserField> fields;
  CTaskFields& taskFields = plan.GetTaskFields();
  for (const auto& [typeId, typeName] : types) {
    XerUserField& field = fields.try_emplace(typeId, typeName, kCodeKind).first->second;
    const std::vector<XerCodeListEntry> list = BuildXERCodeList(xer, typeId, codes, order);
    CTaskField* planField = taskFields.GetEditableField(field.Id(plan));
    if (planField == nullptr) continue;
    for (const XerCodeListEntry& entry : list) planField->AddCodeValue(entry.code, entry.description);
  }

  if (!file.SeekXERTable(kXerTableTaskActv)) return;
  // The listed codes and the fields by their ids, found by the row's own
  // text: the keys are views of those above, which stay where they are.
  struct ListedCode {
    std::string_view typeId;
    const std::string* text = nullptr;
  };
  std::unordered_map<std::string_view, ListedCode> listedCodes;
  listedCodes.reserve(codes.size());
  for (const auto& [id, code] : codes)
    if (const auto text = xer.ActivityCodeTexts().find(id); text != xer.ActivityCodeTexts().end())
      listedCodes.emplace(id, ListedCode{code.typeId, &text->second});
  std::unordered_map<std::string_view, XerUserField*> fieldOfType;
  for (auto& [typeId, field] : fields) fieldOfType.emplace(typeId, &field);
  file.ReadXERFieldNames();
  const XerTableAccess::Field projectField = file.FindXERField("proj_id");
  const XerTableAccess::Field taskField = file.FindXERField("task_id");
  const XerTableAccess::Field typeField = file.FindXERField("actv_code_type_id");
  const XerTableAccess::Field codeField = file.FindXERField("actv_code_id");
  TaskUserFieldBatch& values = xer.HeldTaskValues();
  // Rows of one project follow each other: its answer is kept.
  std::string lastProject;
  bool lastChosen = false;
  bool asked = false;
  while (file.ReadXERRecord()) {
    const std::string_view project = TrimXerValue(file.GetXERText(projectField));
    if (!asked || project != lastProject) {
      lastProject.assign(project);
      lastChosen = xer.IsChosenProject(project);
      asked = true;
    }
    if (!lastChosen) continue;
    const int task = xer.FindTaskByExternalId(XerIdentifier(file.GetRawXERValue(taskField)));
    if (task < 0) continue;
    const std::string_view typeId = TrimXerValue(file.GetXERText(typeField));
    const std::string_view codeId = TrimXerValue(file.GetXERText(codeField));
    const auto field = fieldOfType.find(typeId);
    const auto code = listedCodes.find(codeId);
    // The code must be one of the type's listed codes: its text is then
    // known to stand in the field's list.
    if (field == fieldOfType.end() || code == listedCodes.end() || code->second.typeId != typeId) {
      xer.Run().AddWarning(Format(LoadResString(kStrUnknownCode), file.GetCurrentLine(), file.GetCurrentTable(),
                                  file.GetXERValue("actv_code_id"), file.GetXERValue("actv_code_type_id")));
      continue;
    }
    field->second->SetText(plan, values, task, *code->second.text, false);
  }
}

}  // namespace

void ReadXERActivityCodes(XerImport& xer) {
  ReadCodeTypesAndValues(xer);
  // Whatever path the reading took, the tasks get their values now.
  xer.CommitHeldTaskValues();
}

}  // namespace quel
