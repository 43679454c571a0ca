/*
 * Turns the XML form of a filter into the list of task indexes a cash flow covers. A factory call
 * builds either a filter that keeps the form and passes every task, or one that loads it into the
 * plan's filter model and falls back to an empty filter when loading fails. Both fill the caller's
 * vector and can write their form back out.
 */
#include "document/cashflow/cash_flow_filter.h"

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "document/brenmo_doc.h"
#include "document/plan_filter_access.h"
#include "model/records/plan_records.h"
#include "model/string_ids.h"

namespace quel {

namespace {

void ShowRefusal(ApplicationContext& context, const std::string& reason) {
  PromptRequest request;
  request.text = reason;
  request.caption = LoadResString(kStrApplicationTitle);
  request.icon = PromptIcon::Warning;
  context.m_strLastError = reason;
  context.Prompt().Ask(request);
}

}  // namespace

void SelectAllTasks(const PlanRecords& records, std::vector<int>& tasks) {
  const int count = records.GetTaskCount();
  tasks.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) tasks[static_cast<std::size_t>(i)] = i;
}

StoredCashFlowFilter::StoredCashFlowFilter(XmlElement form) : form_(std::move(form)) {}

std::string StoredCashFlowFilter::GetDescription() const { return form_.GetChildText("Description"); }

void StoredCashFlowFilter::SelectTasks(const PlanRecords& records, std::vector<int>& tasks) const {
  SelectAllTasks(records, tasks);
}

// Attributes are merged into those the element already has, while its text and children are
// replaced.
void StoredCashFlowFilter::WriteXml(XmlElement& element) const {
  for (const auto& [key, value] : form_.attributes) element.SetAttribute(key, value);
  element.text = form_.text;
  element.children = form_.children;
}

// Looks for an element named "Criteria"; the empty "Criterias" container of MakeEmptyFilterForm
// does not count.
bool StoredCashFlowFilter::HasCriteria() const { return form_.FindDescendant("Criteria") != nullptr; }

std::unique_ptr<ICashFlowFilter> MakeStoredCashFlowFilter(const XmlElement& form) {
  return std::make_unique<StoredCashFlowFilter>(form);
}

XmlElement MakeEmptyFilterForm(std::string_view description) {
  XmlElement form("Filter");
  form.AppendChild("Criterias");
  form.AppendChild("Description", std::string(description));
  form.AppendChild("Blank");
  form.AppendChild("ShowParentTasks", "false");
  form.AppendChild("CaseSensitive", "false");
  form.AppendChild("IgnoreFilter", "false");
  form.AppendChild("Blank");
  return form;
}

// A refused form prompts from inside the constructor, once for each filter built, and the object
// stays usable afterwards.
PlanCashFlowFilter::PlanCashFlowFilter(const CBrenmoDoc& document, const XmlElement& form)
    : document_(document), filter_(&document.GetTaskFields()) {
  std::string error;
  if (filter_.LoadXml(form, &error)) return;
  refused_ = true;
  ShowRefusal(document.Context(), error);
  // LoadXml left the filter empty; it takes the default filter's name.
  filter_.SetDescription(LoadResString(kStrEntirePlan));
}

void PlanCashFlowFilter::SelectTasks(const PlanRecords& records, std::vector<int>& tasks) const {
  // Compares identity, not content: even an equal copy of the records selects no task.
  if (&records != &document_.GetRecords()) {
    // Not this plan's records: nothing could be matched against them.
    tasks.clear();
    return;
  }
  SelectPlanTasks(document_, filter_, false, tasks);
}

CashFlowFilterFactory MakePlanCashFlowFilterFactory(const CBrenmoDoc& document) {
  // The lambda holds a reference, so the document must outlive the factory as well as the filters
  // it makes.
  return [&document](const XmlElement& form) -> std::unique_ptr<ICashFlowFilter> {
    return std::make_unique<PlanCashFlowFilter>(document, form);
  };
}

}  // namespace quel
