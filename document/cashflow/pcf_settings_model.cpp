/*
 * Holds the editable state of the cash-flow settings between loading them from the plan and
 * accepting them. The constructor fills resource rows, filter rows and a map of pair choices from
 * the stored text. The setters then change only this state, and OnOK writes the result back to the
 * plan. Resources and filters are tied together by a text key, and a pair without an entry in the
 * map counts as checked, which both loading and saving rely on.
 */
#include "document/cashflow/pcf_settings_model.h"

#include <algorithm>

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "core/xml/xml_element.h"
#include "document/brenmo_doc.h"
#include "document/cashflow/pcf_settings.h"
#include "document/plan_settings.h"
#include "document/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/plan_texts.h"
#include "model/records/plan_records.h"

namespace quel {

PcfSettingsModel::PcfSettingsModel(CBrenmoDoc& plan) : plan_(plan) {
  PlanTexts& texts = plan_.GetPlanTexts();
  // Without a stored text original_ stays as it was initialised, and the steps below treat
  // whatever does not parse as settings without filters or combinations.
  if (texts.FindPlanDataIndex(kPcfSettingsPlanText, false) >= 0) original_ = texts.GetPlanData(kPcfSettingsPlanText);
  collectionPeriod_ = plan_.Settings().risk.m_nPCFCollPeriod;
  const std::optional<XmlElement> root = ParseXmlDocument(original_);
  const XmlElement empty("PCFSettings");
  const PcfAnalysisSettings settings = ReadPcfAnalysisSettings(root ? *root : empty);
  startDate_ = settings.startDate.empty() ? 0 : plan_.GetDates().ParseDateXml(settings.startDate, false, false);
  // A missing date and one that parses to zero or less both fall back to the plan's discount start
  // date.
  if (startDate_ <= 0) startDate_ = plan_.PlanInfo().DCFStartDate;

  std::vector<int> chosen;
  // The result can be ignored: when the text does not parse, the list stays empty and every
  // resource row starts unchecked.
  GetPcfSettingsResources(original_, plan_.GetRecords(), chosen);
  const PlanRecords& records = plan_.GetRecords();
  for (int r = 0; r < records.GetResourceCount(); ++r) {
    const CResource& resource = *records.GetResource(r);
    resources_.push_back({r, resource.ID + " - " + resource.Description,
                          std::find(chosen.begin(), chosen.end(), r) != chosen.end()});
  }
  for (const XmlElement& form : settings.filters) {
    FilterRow row;
    // A form the filter model refuses is left out.
    if (!row.filter.LoadXml(form)) continue;
    row.checked = form.GetAttribute("Selected") == "true";
    filters_.push_back(std::move(row));
  }
  // Order matters here. Since an absent pair counts as checked, each pair of a checked resource is
  // first entered as false, then the saved pairs are set to true. With resource A checked, filters
  // F and G, and only A with F saved, A|F becomes true and A|G false. An unchecked resource B gets
  // no entries unless it has saved pairs, so its pairs appear checked once B is ticked.
  for (const ResourceRow& resource : resources_) {
    if (!resource.checked) continue;
    for (const FilterRow& filter : filters_)
      combinations_[Key(records.GetResource(resource.resource)->ID, filter.filter.GetDescription())] = false;
  }
  for (const PcfCombinationName& pair : settings.combinations)
    combinations_[Key(pair.resourceId, pair.filterName)] = true;
}

std::string PcfSettingsModel::Key(const std::string& resourceId, const std::string& filterName) {
  return resourceId + "|" + filterName;
}

void PcfSettingsModel::SetResourceChecked(int row, bool checked) {
  if (row >= 0 && row < static_cast<int>(resources_.size())) resources_[static_cast<std::size_t>(row)].checked = checked;
}

void PcfSettingsModel::SetFilterChecked(int row, bool checked) {
  if (row >= 0 && row < static_cast<int>(filters_.size())) filters_[static_cast<std::size_t>(row)].checked = checked;
}

// Returns the lowest free number's name: if the names for 1 and 3 are taken, the one for 2 is
// used.
std::string PcfSettingsModel::NewFilterName() const {
  for (int n = 1;; ++n) {
    const std::string name = Format(LoadResString(kStrQuickRiskFilterName), n);
    if (std::none_of(filters_.begin(), filters_.end(),
                     [&](const FilterRow& row) { return row.filter.GetDescription() == name; }))
      return name;
  }
}

// Joins the descriptions with tabs, leaving out the row given; a negative row leaves out none.
std::string PcfSettingsModel::OtherFilterNames(int except) const {
  std::string names;
  for (std::size_t i = 0; i < filters_.size(); ++i) {
    if (static_cast<int>(i) == except) continue;
    if (!names.empty()) names += '\t';
    names += filters_[i].filter.GetDescription();
  }
  return names;
}

void PcfSettingsModel::AddFilter(const CFilter& filter) { filters_.push_back({filter, true}); }

// Pair choices are keyed by description, so a replacement with a description not yet in the map
// starts with its pairs checked. The row keeps its own check mark.
void PcfSettingsModel::ReplaceFilter(int row, const CFilter& filter) {
  if (row >= 0 && row < static_cast<int>(filters_.size())) filters_[static_cast<std::size_t>(row)].filter = filter;
}

void PcfSettingsModel::RemoveFilter(int row) {
  if (row >= 0 && row < static_cast<int>(filters_.size())) filters_.erase(filters_.begin() + row);
}

// Lists the checked rows in row order; BuildText uses it for the resource list as well as the
// pairs.
std::vector<std::string> PcfSettingsModel::CombinationResources() const {
  std::vector<std::string> ids;
  for (const ResourceRow& row : resources_)
    if (row.checked) ids.push_back(plan_.GetRecords().GetResource(row.resource)->ID);
  return ids;
}

std::vector<std::string> PcfSettingsModel::CombinationFilters() const {
  std::vector<std::string> names;
  for (const FilterRow& row : filters_)
    if (row.checked) names.push_back(row.filter.GetDescription());
  return names;
}

bool PcfSettingsModel::IsCombinationChecked(const std::string& resourceId, const std::string& filterName) const {
  const auto found = combinations_.find(Key(resourceId, filterName));
  // A pair nobody has decided on is included, so newly ticked resources and added filters take
  // part without further clicks.
  return found == combinations_.end() || found->second;
}

void PcfSettingsModel::SetCombinationChecked(const std::string& resourceId, const std::string& filterName,
                                             bool checked) {
  combinations_[Key(resourceId, filterName)] = checked;
}

// Starts from the text read at construction rather than from an empty root, so children this model
// does not know survive a save. Only the date and the three groups below are replaced.
std::string PcfSettingsModel::BuildText(int startDate) const {
  std::optional<XmlElement> parsed = ParseXmlDocument(original_);
  XmlElement root = parsed ? std::move(*parsed) : XmlElement("PCFSettings");
  const XmlElement date = MakeDateElement("StartDate", plan_.GetDates().FormatDateXml(startDate, false, false));
  if (XmlElement* existing = root.FindChild("StartDate")) {
    *existing = date;
  } else {
    root.children.push_back(date);
  }
  root.SetAttribute("xml:space", "preserve");
  // The old groups have to go before the new ones are inserted, or readers, which gather by name,
  // would find both sets.
  std::erase_if(root.children, [](const XmlElement& child) {
    return child.name == "Filters" || child.name == "Resources" || child.name == "Combinations";
  });
  XmlElement filters("Filters");
  // Unchecked filters are written too, with Selected "false", so their definitions are kept;
  // unchecked resources are simply left out.
  for (const FilterRow& row : filters_) {
    XmlElement& form = filters.children.emplace_back("Filter");
    row.filter.SaveXml(form);
    form.SetAttribute("Selected", row.checked ? "true" : "false");
  }
  XmlElement resources("Resources");
  for (const std::string& id : CombinationResources()) resources.AppendChild("Resource", id);
  XmlElement combinations("Combinations");
  // Only checked rows are paired, so map entries left from removed or unticked rows never reach
  // the text. A pair switched off is not written either; the constructor turns its absence back
  // into false.
  for (const std::string& id : CombinationResources())
    for (const std::string& filter : CombinationFilters()) {
      if (!IsCombinationChecked(id, filter)) continue;
      XmlElement& pair = combinations.AppendChild("Combination");
      pair.SetAttribute("ResName", id);
      pair.SetAttribute("FilterName", filter);
    }
  // Each insert goes to the front, so the groups end up in the reverse of this order: Filters,
  // Combinations, Resources, then the children that were kept.
  root.children.insert(root.children.begin(), std::move(resources));
  root.children.insert(root.children.begin(), std::move(combinations));
  root.children.insert(root.children.begin(), std::move(filters));
  return WriteXmlDocument(root);
}

// A start date of zero or less is refused with a warning before anything is changed, and false is
// returned. Otherwise the period goes to the plan's risk settings and the rest to the plan text,
// and the plan is marked as modified.
bool PcfSettingsModel::OnOK(int startDate, int collectionPeriod) {
  if (startDate <= 0) {
    PromptRequest request;
    request.text = Format(LoadResString(kStrPcfStartDateInvalid), plan_.FormatDate(1, false));
    request.icon = PromptIcon::Warning;
    request.buttons = PromptButtons::Ok;
    plan_.Context().Prompt().Ask(request);
    return false;
  }
  plan_.Settings().risk.m_nPCFCollPeriod = collectionPeriod;
  plan_.GetPlanTexts().SetPlanData(kPcfSettingsPlanText, BuildText(startDate));
  plan_.SetModifiedFlag(true);
  return true;
}

}  // namespace quel
