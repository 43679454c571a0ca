/*
 * Carries branch and correlation texts from the custom fields of a Project XML document into the
 * plan. ReadMspTaskFieldTexts collects them by task UID, and ApplyMspTaskRiskTexts finds the plan
 * task for each UID and writes the field. UnknownMspTaskNames only reports names and does not hold
 * a text back. Messages are appended to the caller's log.
 */
#include "exchange/msp_xml/msp_task_risk_texts.h"

#include <unordered_map>

#include "core/application_context.h"
#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text/tokens.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/fields/task_field_writer.h"
#include "document/risk/document_risk_plan.h"
#include "exchange/string_ids.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/task_record.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "risk/texts/risk_text_plan.h"

namespace quel {

std::vector<MspTaskText> ReadMspTaskFieldTexts(const CXmlDocumentWrapper& input, std::string_view fieldCode) {
  std::vector<MspTaskText> texts;
  // The code goes into the path: digits only.
  if (fieldCode.empty() || fieldCode.find_first_not_of("0123456789") != std::string_view::npos) return texts;
  // The same predicate first selects the tasks that have the field and then, inside each one, the
  // attribute whose value is read.
  const std::string field = "msp:ExtendedAttribute[msp:FieldID='" + std::string(fieldCode) + "']";
  CXmlNodeListWrapper tasks = input.GetRoot().SelectNodes("/msp:Project/msp:Tasks/msp:Task[" + field + "]");
  for (int i = 0; i < tasks.GetCount(); ++i) {
    const CXmlNodeWrapper task = tasks.GetItem(i);
    std::string text = Trim(task.FindNode(field + "/msp:Value").GetText());
    const std::string uid = Trim(task.FindNode("msp:UID").GetText());
    if (text.empty() || uid.empty() || uid.find_first_not_of("0123456789") != std::string::npos) continue;
    texts.push_back({ParseIntPrefix(uid), std::move(text)});
  }
  return texts;
}

std::vector<std::string> UnknownMspTaskNames(CBrenmoDoc& plan, std::string_view text) {
  std::vector<std::string> unknown;
  const std::string entries(text);
  const int count = CountTokens(entries, U';');
  for (int n = 0; n < count; ++n) {
    const std::string entry = GetToken(entries, n, U';');
    // "4[30%];5[70%]" gives the names 4 and 5. An entry without a bracket is taken whole, and an
    // unknown name that occurs twice is reported twice.
    const std::string name = Trim(entry.substr(0, entry.find_first_of("[(")));
    int task = -1;
    if (!name.empty() && !FindRiskTextTask(&plan.GetRiskPlan(), name, task)) unknown.push_back(name);
  }
  return unknown;
}

void ApplyMspTaskRiskTexts(CBrenmoDoc& plan, const std::vector<MspTaskText>& texts, int fieldId,
                           unsigned int refusedString, std::vector<std::string>& log) {
  if (texts.empty()) return;
  std::unordered_map<int, int> taskByUid;
  // When several tasks share an external ID, emplace keeps the first. The map holds task indices,
  // so the task order must not change while the texts are applied.
  for (int t = 0; t < plan.GetTaskCount(); ++t) taskByUid.emplace(plan.GetTask(t)->ExternalUnique, t);
  TimeAnalysisSuspension suspended(plan.Context());
  for (const MspTaskText& entry : texts) {
    const auto found = taskByUid.find(entry.uid);
    // Texts for a UID the plan lacks, or for a task of another type, are passed over without a log
    // entry.
    if (found == taskByUid.end() || plan.GetTask(found->second)->TaskType != kTaskNormal) continue;
    const int task = found->second;
    const std::string id = plan.GetTask(task)->ID;
    for (const std::string& name : UnknownMspTaskNames(plan, entry.text))
      log.push_back(Format(LoadResString(kStrMspUnknownTaskName), id, name));
    std::string& lastError = plan.Context().m_strLastError;
    // Emptied before each write, so that a reason left by an earlier task is not logged for this
    // one.
    lastError.clear();
    if (plan.SetTaskField(task, fieldId, nullptr, entry.text, false) != kTaskFieldRefused) continue;
    log.push_back(Format(LoadResString(refusedString), id));
    if (!lastError.empty()) log.push_back(lastError);
  }
}

}  // namespace quel
