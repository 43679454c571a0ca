/*
 * Holds a cash-flow filter as the XML form it was read from, so that writing it out gives back its
 * attributes, text and children as stored. Selecting tasks yields every task index in order and
 * does not consult the form.
 */
#include "risk/outputs/cashflow/cash_flow_filter.h"

#include "model/plan_records.h"

void SelectAllTasks(const PlanRecords& records, std::vector<int>& tasks) {
  const int count = records.GetTaskCount();
  // Resizing and then assigning each slot replaces whatever the caller's vector held.
  tasks.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) tasks[static_cast<std::size_t>(i)] = i;
}

StoredCashFlowFilter::StoredCashFlowFilter(XmlElement form) : form_(std::move(form)) {}

std::string StoredCashFlowFilter::GetDescription() const { return form_.GetChildText("Description"); }

void StoredCashFlowFilter::SelectTasks(const PlanRecords& records, std::vector<int>& tasks) const {
  SelectAllTasks(records, tasks);
}

void StoredCashFlowFilter::WriteXml(XmlElement& element) const {
  // The target element keeps its own name; only its contents are taken from the form.
  for (const auto& [key, value] : form_.attributes) element.SetAttribute(key, value);
  element.text = form_.text;
  element.children = form_.children;
}

bool StoredCashFlowFilter::HasCriteria() const { return form_.FindDescendant("Criteria") != nullptr; }

std::unique_ptr<ICashFlowFilter> MakeStoredCashFlowFilter(const XmlElement& form) {
  return std::make_unique<StoredCashFlowFilter>(form);
}

XmlElement MakeEmptyFilterForm(std::string_view description) {
  XmlElement form("Filter");
  // The container is named "Criterias", not the "Criteria" that HasCriteria searches for.
  form.AppendChild("Criterias");
  form.AppendChild("Description", std::string(description));
  form.AppendChild("Blank");
  form.AppendChild("ShowParentTasks", "false");
  form.AppendChild("CaseSensitive", "false");
  form.AppendChild("IgnoreFilter", "false");
  form.AppendChild("Blank");
  return form;
}
