// The "Resources" section of the XML plan file: the plan's sub-resource
// profile dates, then each resource with its supply and its sub-resource
// entries. The same section alone makes the resource exchange file.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/default_cost_resources.h"
#include "document/files/plan_system_resources.h"
#include "exchange/framework/import.h"
#include "exchange/string_ids.h"
#include "exchange/xml/quellarion_xml_export.h"
#include "exchange/xml/xml_plan_format.h"
#include "exchange/xml/xml_resource_export.h"
#include "model/dates/plan_dates.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/resources/plan_resources.h"
#include "model/resources/sub_resource_profiles.h"
#include "model/string_ids.h"
#include "platform/widgets/progress_window.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "platform/xml/xml_value_forms.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {
namespace {

// Writes the resources in one pass and reads them back in two, because a sub-resource may name a
// resource that stands later in the file. The first reading pass creates or updates the resources;
// the second links them through a map from upper-cased ID to index and adds profile values and
// risks. Profile periods have to be set before any profile value is stored, so the configuration
// is read first. On writing, the distributions follow after all resources, placed by the entry
// positions that WriteResource returns.
constexpr std::string_view kLoadingComment = "Values are: 1 = Front, 2 = Back, 3 = Spread, 4 = Normal";
constexpr std::string_view kSupplyTypeComment = "Values are: 0=estInfinite, 1=estConstant, 2=estProfiled";
constexpr std::string_view kAmountTypeComment =
    "Values are for cost uncertainty: 0 = None, 1 = Escalated, 2 = Distribution";
// More resources than this are not read from a file.
constexpr int kMaxReadResources = 10001;
// The unit of measure is carried as its two parts joined by this sign.
constexpr char kUnitSeparator = '+';

// An entry's code says how its amount is uncertain: a profile, a constant, or otherwise a risk, so
// a risk index such as 4 gives 2. ReadSubResource does not read the number back; there the
// presence of "ProfileValues" decides.
int AmountTypeOf(int code) {
  if (IsProfiledSubResourceCode(code)) return 1;
  return code == kSubResourceConstant ? 0 : 2;
}

// The plan's profile dates as the file carries them: the start of every
// period after the first.
std::vector<int> ProfileDatesAfterFirst(const CBrenmoDoc& plan) {
  const SubResourceProfiles& profiles = plan.GetProfiles();
  const std::span<const int> dates = profiles.GetDates();
  std::vector<int> written;
  // Starts at 1 because the first period has no date in the file. With three periods starting at
  // 0, 100 and 200 the result is 100 and 200.
  for (int k = 1; k < profiles.GetPeriodCount(); ++k) written.push_back(dates[static_cast<std::size_t>(k)]);
  return written;
}

// The first entry of the owner's list naming the sub-resource; -1 none.
int FindSubResourceEntry(const CResource& owner, int subResource) {
  for (int i = 0; i < owner.SubResourceCount(); ++i)
    if (owner.SubResources[static_cast<std::size_t>(i)].Resource == subResource) return i;
  return -1;
}

// Finds the system resources again by searching the records, since deleting and reading resources
// can change their indexes. If at least one is found, the set is taken as found and nothing is
// created.
void RestoreDefaultCostResources(CBrenmoDoc& plan) {
  const DefaultCostResourceIndexes indexes = FindSystemResources(plan.GetRecords());
  // A plan without any of them gets them as a new plan does.
  if (std::all_of(indexes.begin(), indexes.end(), [](int index) { return index < 0; })) {
    plan.CreateDefaultCostResources();
    return;
  }
  plan.GetPlanResources().SetCostResource(indexes[kCostResource]);
  plan.SetDefaultCostResources(indexes);
}

void ReadProfileDates(CImport& run, CBrenmoDoc& plan, const CXmlNodeWrapper& configuration) {
  // The profiles go before the periods they are measured in. This happens on a merge too, whenever
  // the file has a "Configuration", so profiles the file does not carry are lost then.
  plan.ClearAllSubResourceProfiles();
  plan.GetProfiles().Clear();
  // The first period starts at 0 and is not in the file, so three dates in the file make four
  // periods.
  std::vector<int> starts{0};
  const CXmlNodeListWrapper dates = configuration.SelectNodes("ProfileDates/ProfileDate");
  for (int i = 0; i < dates.GetCount(); ++i) {
    const std::string text = dates.GetItem(i).GetText();
    // An empty date becomes 0, which can never be after the start before it, so it is refused by
    // the test below.
    const int date = text.empty() ? 0 : run.XmlDateTimeToPlanTime(text, false);
    // Periods follow one another: a date not after the one before would
    // give a period of no length and shift every later value.
    if (date <= starts.back()) {
      run.AddWarning(Format("Profile date %d (\"%s\") is not after the one before: the profile dates are not read", i + 1,
                        text));
      // One bad date drops the whole set: after 100, a date of 80 leaves the single period
      // starting at 0, not the two periods read so far.
      starts.assign(1, 0);
      break;
    }
    starts.push_back(date);
  }
  plan.GetProfiles().SetPeriodStarts(starts, plan.GetTimeAxisLength());
}

// Adds or updates one entry of the owner's list. It needs the map of all resources, so it runs
// only after each resource element has been read, and it needs the periods ReadProfileDates has
// set.
void ReadSubResource(CImport& run, CBrenmoDoc& plan, const CXmlNodeWrapper& element, int owner,
                     const std::unordered_map<std::string, int>& resourcesById, bool replace) {
  const std::string subId = run.GetXmlChildText(element, "ResourceName");
  // The map's keys are upper-cased IDs, so the name is brought to the same form before the search.
  const auto sub = resourcesById.find(MakeUpper(Trim(subId)));
  if (owner < 0 || sub == resourcesById.end()) {
    run.AddWarning("Sub-resource \"" + subId + "\" names no resource of the plan or has no owner: not read");
    return;
  }
  double amount = 0;
  run.ReadXmlNumber(element, "Amount", amount);
  CResource& parent = *plan.GetResource(owner);
  int entry = FindSubResourceEntry(parent, sub->second);
  if (entry >= 0) {
    // When replacing, the owner started without entries, so one found here was made from the same
    // file or by the plan itself: the first stays.
    if (replace) return;
    CSubResourceEntry& existing = parent.SubResources[static_cast<std::size_t>(entry)];
    // A code of 0 or more is the index of the entry's risk. The entry lets go of it before the
    // risk is deleted, so it never names a risk that is gone.
    if (existing.Code >= 0) {
      const int risk = existing.Code;
      existing.Code = kSubResourceConstant;
      plan.DeleteRisk(risk);
    }
    // On a merge the file's amount takes over completely: the old profile goes with the old risk,
    // and the entry starts again as a constant.
    plan.RemoveSubResourceProfile(existing);
    existing.Amount = amount;
  } else if (!plan.GetPlanResources().AddSubResourceChecked(owner, sub->second, amount, kSubResourceConstant)) {
    // A resource among its own sub-resources would make its cost endless.
    run.AddWarning("Sub-resource \"" + subId + "\" of \"" + parent.ID + "\" was not added: it would contain itself");
    return;
  }
  const CXmlNodeWrapper values = element.FindNode("ProfileValues");
  // Without profile values the entry stays a constant, unless a distribution is read for it
  // afterwards.
  if (!values.IsValid()) return;
  // Searched again because a newly added entry has no known position yet; the earlier search gave
  // -1 for it.
  entry = FindSubResourceEntry(parent, sub->second);
  if (entry < 0) return;
  CSubResourceEntry& profiled = parent.SubResources[static_cast<std::size_t>(entry)];
  // The entry must have its profile before values can be set in it.
  plan.AddSubResourceProfile(profiled);
  double value = 0;
  run.ReadXmlNumber(values, "InitialValue", value);
  plan.SetSubResourceProfileValue(profiled, 0, value);
  // Values are matched to the periods by their position. The "Date" written beside each one is not
  // looked at here.
  const CXmlNodeListWrapper later = values.SelectNodes("ProfileValue/Value");
  const int periods = plan.GetProfiles().GetPeriodCount();
  // Fewer values than periods leave 0 for the rest; more are not read.
  for (int k = 1; k < periods; ++k) {
    value = 0;
    // The list holds the "Value" elements themselves, while ReadXmlNumber looks for a named child,
    // hence the step back to the parent. With three periods and one later value, period 1 gets
    // that value and period 2 gets 0.
    if (k - 1 < later.GetCount()) run.ReadXmlNumber(later.GetItem(k - 1).GetParent(), "Value", value);
    plan.SetSubResourceProfileValue(profiled, k, value);
  }
}

}  // namespace

void CQuellarionXMLExport::WriteResources(CXmlDocumentWrapper& document, CXmlNodeWrapper& root) {
  CXmlNodeWrapper resources = AddElement(document, root, "Resources", "");
  CXmlNodeWrapper configuration = AddElement(document, resources, "Configuration", "");
  CXmlNodeWrapper dates = AddElement(document, configuration, "ProfileDates", "");
  const PlanDates& planDates = plan_.GetDates();
  for (const int date : ProfileDatesAfterFirst(plan_))
    AddElement(document, dates, "ProfileDate", planDates.FormatDateXml(date, false, false));
  // Each resource's "SubResource" elements by entry position: risks find
  // their element by index, whatever the IDs hold.
  std::vector<std::vector<CXmlNodeWrapper>> subElements;
  const int count = plan_.GetRecords().GetResourceCount();
  if (progress_ != nullptr) progress_->SetRange(0, count);
  for (int resource = 0; resource < count; ++resource) {
    if (progress_ != nullptr && IsXmlProgressShown(resource + 1, count)) {
      const CResource& shown = *plan_.GetResource(resource);
      progress_->SetProgress(resource + 1,
                             Format(LoadResString(kStrExportingResource).c_str(), resource + 1, count, shown.ID,
                                    shown.Description),
                             {});
    }
    // Pushed for each resource in index order, so the position in this list is the resource's
    // index, which the risk loop relies on.
    subElements.push_back(WriteResource(document, resources, resource));
  }

  // The risks' resource and entry indexes are used below to find elements, so the cache is brought
  // up to date before they are read.
  plan_.UpdateRiskCache();
  const PlanRiskList& risks = plan_.GetRiskList();
  for (int r = 0; r < risks.GetCount(); ++r) {
    const CRisk& risk = *risks.GetRisk(r);
    // Risks of other kinds are not part of this section, and an index outside the written
    // resources has no element to go to.
    if (risk.m_nKind != kRiskKindSubResource || risk.m_nResourceIndex < 0 || risk.m_nResourceIndex >= count) continue;
    const std::vector<CXmlNodeWrapper>& entries = subElements[static_cast<std::size_t>(risk.m_nResourceIndex)];
    if (risk.m_nSubResourceIndex < 0 || static_cast<std::size_t>(risk.m_nSubResourceIndex) >= entries.size()) continue;
    // The wrapper is a handle to a node already in the document, so the distribution is added
    // inside the "SubResource" element written earlier.
    CXmlNodeWrapper element = entries[static_cast<std::size_t>(risk.m_nSubResourceIndex)];
    WriteRiskDistribution(document, element, risk);
  }
}

// Returns one element for each sub-resource entry, in the order of the entries. Skipping an entry
// here would attach the later risks of this resource to the wrong elements.
std::vector<CXmlNodeWrapper> CQuellarionXMLExport::WriteResource(CXmlDocumentWrapper& document,
                                                                 CXmlNodeWrapper& resources, int index) {
  const CResource& resource = *plan_.GetResource(index);
  CXmlNodeWrapper element = AddElement(document, resources, "Resource", "", false, {}, "Name", resource.ID);
  const CalendarRecord* calendar = plan_.GetCalendars().GetCalendar(resource.Calendar);
  // A resource without a calendar gets the "no calendar" text of the string table, not an empty
  // element.
  AddElement(document, element, "CalendarName", calendar != nullptr ? calendar->Name : LoadResString(kStrNoCalendar));
  AddElement(document, element, "Cost", XmlNumberText(resource.Cost));
  AddElement(document, element, "DefaultLoading", XmlIntText(resource.DefaultLoading), false, kLoadingComment);
  AddElement(document, element, "Description", resource.Description);
  AddElement(document, element, "Level", XmlBoolText(resource.Level));
  AddElement(document, element, "IsSystemAssignable", XmlBoolText(resource.IsSystemAssignable));
  AddElement(document, element, "IsSystemResource", XmlBoolText(resource.IsSystemResource));
  AddElement(document, element, "IsSystemType", XmlBoolText(resource.IsSystemType));
  AddElement(document, element, "Name", resource.ID);
  const PlanDates& dates = plan_.GetDates();
  // Supply points are written for the profiled type alone, and ReadXmlResource looks for them
  // under the same condition.
  if (resource.SupplyType == kSupplyProfiled) {
    CXmlNodeWrapper supplies = AddElement(document, element, "ProfileSupplies", "");
    for (const SupplyPoint& point : resource.Supplies) {
      CXmlNodeWrapper supply = AddElement(document, supplies, "ProfileSupply", "");
      AddElement(document, supply, "Date", dates.FormatDateXml(point.Date, false, false));
      AddElement(document, supply, "Supply", XmlNumberText(point.Supply));
    }
  }
  CXmlNodeWrapper subResources = AddElement(document, element, "SubResources", "");
  std::vector<CXmlNodeWrapper> subElements;
  const std::vector<int> profileDates = ProfileDatesAfterFirst(plan_);
  for (const CSubResourceEntry& entry : resource.SubResources) {
    const CResource* sub = plan_.GetResource(entry.Resource);
    // An entry whose resource is not found still gets its element, with an empty name, so that the
    // positions hold.
    const std::string subId = sub != nullptr ? sub->ID : std::string();
    CXmlNodeWrapper subElement = AddElement(document, subResources, "SubResource", "", false, {}, "Name", subId);
    subElements.push_back(subElement);
    AddElement(document, subElement, "Amount", XmlNumberText(entry.Amount));
    AddElement(document, subElement, "AmountType", XmlIntText(AmountTypeOf(entry.Code)), false, kAmountTypeComment);
    if (IsProfiledSubResourceCode(entry.Code)) {
      // Values are written like every other number, so they read back
      // whatever the plan's decimal symbol.
      CXmlNodeWrapper values = AddElement(document, subElement, "ProfileValues", "");
      AddElement(document, values, "InitialValue", XmlNumberText(plan_.GetProfileValue(entry.Code, 0)));
      // Period 0 has gone out as "InitialValue". Position k of the dates is the start of period k
      // + 1: with dates 100 and 200, the value beside 200 is that of period 2.
      for (std::size_t k = 0; k < profileDates.size(); ++k) {
        CXmlNodeWrapper value = AddElement(document, values, "ProfileValue", "");
        AddElement(document, value, "Date", dates.FormatDateXml(profileDates[k], false, false));
        AddElement(document, value, "Value",
                   XmlNumberText(plan_.GetProfileValue(entry.Code, static_cast<int>(k) + 1)));
      }
    }
    AddElement(document, subElement, "ResourceName", subId);
  }
  AddElement(document, element, "SupplyAmount", XmlNumberText(resource.SupplyAmount));
  AddElement(document, element, "SupplyType", XmlIntText(resource.SupplyType), false, kSupplyTypeComment);
  // "first+second": the resource dialog's form, which the reader splits.
  std::string unit = resource.UnitOfMeasure;
  // The sign is written only when there is a second part: "h" and "k" give "h+k", "h" alone stays
  // "h".
  if (!resource.PrefixDescriptor.empty()) unit += kUnitSeparator + resource.PrefixDescriptor;
  AddElement(document, element, "UnitOfMeasure", Trim(unit));
  return subElements;
}

// Takes the first resource until none is left, so the loop ends only because each call removes
// one.
void DeleteAllResources(CBrenmoDoc& plan) {
  while (plan.GetRecords().GetResourceCount() > 0) plan.DeleteResource(0, false, false, false);
}

// With `replace` the plan's resources are deleted first; otherwise resources with a known ID are
// updated and the others added. Resources of the plan that the file does not name stay on a merge.
void CImport::ReadXmlResources(const CXmlNodeWrapper& context, bool replace) {
  if (document_ == nullptr) return;
  CBrenmoDoc& plan = *document_;
  const CXmlNodeWrapper resources = context.FindNode("Resources");
  // Comes before the test for the section, so replacing from a file without "Resources" leaves
  // just the default cost resources.
  if (replace) DeleteAllResources(plan);
  if (!resources.IsValid()) {
    RestoreDefaultCostResources(plan);
    return;
  }
  const CXmlNodeWrapper configuration = resources.FindNode("Configuration");
  if (configuration.IsValid()) ReadProfileDates(*this, plan, configuration);

  const CXmlNodeListWrapper elements = resources.SelectNodes("Resource");
  const int count = elements.GetCount();
  if (count > kMaxReadResources)
    AddWarning(Format("%d resources in the file: only the first %d are read", count, kMaxReadResources));
  // Both passes use this limit, so sub-resources of elements beyond it are not read either.
  const int read = std::min(count, kMaxReadResources);
  IProgressWindow* window = GetProgressWindow();
  if (window != nullptr) window->SetRange(0, count);
  for (int i = 0; i < read; ++i) {
    const CXmlNodeWrapper element = elements.GetItem(i);
    if (window != nullptr && IsXmlProgressShown(i + 1, count))
      window->SetProgress(i + 1,
                          Format(LoadResString(kStrImportingResource).c_str(), i + 1, count,
                                 element.GetChildText("Name"), element.GetChildText("Description")),
                          {});
    ReadXmlResource(element, replace);
  }

  // Resources are found by their upper-cased ID, the first of each.
  std::unordered_map<std::string, int> byId;
  // Built after the first pass, when the indexes no longer change. It covers the whole plan, so a
  // sub-resource may also name a resource that was there before and is not in the file. emplace
  // keeps the first of equal keys.
  for (int r = 0; r < plan.GetRecords().GetResourceCount(); ++r) byId.emplace(MakeUpper(plan.GetResource(r)->ID), r);
  // The sub-resource elements of the resources read, counted first for the
  // progress texts.
  std::vector<CXmlNodeListWrapper> subLists;
  subLists.reserve(static_cast<std::size_t>(read));
  int subCount = 0;
  for (int i = 0; i < read; ++i) {
    subLists.push_back(elements.GetItem(i).SelectNodes("SubResources/SubResource"));
    subCount += subLists.back().GetCount();
  }
  // The progress starts over for the second pass, counted in sub-resources instead of resources.
  if (window != nullptr && subCount > 0) window->SetRange(0, subCount);
  int subNumber = 0;
  for (int i = 0; i < read; ++i) {
    const CXmlNodeWrapper resource = elements.GetItem(i);
    const CXmlNodeListWrapper& subs = subLists[static_cast<std::size_t>(i)];
    if (subs.GetCount() == 0) continue;
    // Found by name and not by position, since an element refused in the first pass has no index
    // of its own. If its name is not in the plan at all, the owner becomes -1 and each of its
    // sub-resources is reported.
    const auto owner = byId.find(MakeUpper(Trim(GetXmlChildText(resource, "Name"))));
    for (int s = 0; s < subs.GetCount(); ++s) {
      ++subNumber;
      if (window != nullptr && IsXmlProgressShown(subNumber, subCount))
        window->SetProgress(subNumber, Format(LoadResString(kStrImportingSubResource).c_str(), subNumber, subCount),
                            {});
      const CXmlNodeWrapper sub = subs.GetItem(s);
      ReadSubResource(*this, plan, sub, owner != byId.end() ? owner->second : -1, byId, replace);
      // The entry's risk; a refused one is left out as its element is.
      ReadXmlRiskDistribution(sub);
    }
  }
  plan.RebuildResourceCalendars();
  // Comes last because it stores indexes, which must be those of the finished list.
  RestoreDefaultCostResources(plan);
}

// Reads the resource's own fields; its sub-resources wait for the second pass. The caller has
// already made sure that there is a document.
void CImport::ReadXmlResource(const CXmlNodeWrapper& element, bool replace) {
  CBrenmoDoc& plan = *document_;
  const std::string key = MakeUpper(Trim(GetXmlChildText(element, "Name")));
  if (key.empty()) {
    AddWarning("A resource without \"Name\" was not read");
    return;
  }
  if (!CBrenmoDoc::IsValidResourceId(key)) {
    AddWarning("Resource \"" + key + "\" was not read: its name holds one of " +
               std::string(kResourceIdForbiddenCharacters));
    return;
  }
  int index = -1;
  const bool found = plan.FindResourceIndexById(key, index);
  // When replacing, the list was emptied before the first element, so an ID that is found was
  // already read from this file: the first one counts.
  if (found && replace) return;
  // All changes go into this copy and reach the plan in one step at the end.
  CResource resource;
  if (found) {
    resource = *plan.GetResource(index);
  } else {
    plan.GetResourceOrDefaults(key, resource);
    // The defaults do not settle the number: each new resource is given one of its own.
    resource.Number = plan.GetRecords().MakeResourceNumber();
  }

  const std::string calendarName = GetXmlChildText(element, "CalendarName");
  // A missing or empty calendar name means no calendar, also for a resource of the plan that had
  // one before the merge.
  resource.Calendar = calendarName.empty() ? -1 : plan.FindCalendar(calendarName);
  resource.WorkCalendar = resource.Calendar;
  ReadXmlNumber(element, "Cost", resource.Cost);
  // Starting from the present loading lets a missing element pass the range test unchanged.
  int loading = resource.DefaultLoading;
  ReadXmlInt(element, "DefaultLoading", loading);
  // Loadings index the assignment curves: another number is not taken.
  if (loading >= kLoadingFront && loading <= kLoadingSpread)
    resource.DefaultLoading = loading;
  else
    AddWarning(Format("Resource \"%s\": \"DefaultLoading\" %d is not a loading; kept %d", key, loading,
                      resource.DefaultLoading));
  ReadXmlString(element, "Description", resource.Description);
  ReadXmlBool(element, "Level", resource.Level);
  ReadXmlBool(element, "IsSystemAssignable", resource.IsSystemAssignable);
  ReadXmlBool(element, "IsSystemResource", resource.IsSystemResource);
  ReadXmlBool(element, "IsSystemType", resource.IsSystemType);
  ReadXmlNumber(element, "SupplyAmount", resource.SupplyAmount);
  int supplyType = 0;
  ReadXmlInt(element, "SupplyType", supplyType);
  // A number outside the range, such as 7, keeps the type the resource already has, without a
  // warning.
  if (supplyType >= kSupplyInfinite && supplyType <= kSupplyProfiled) resource.SupplyType = supplyType;
  const std::string unit = Trim(GetXmlChildText(element, "UnitOfMeasure"));
  // Splits at the first sign: "h+k" gives "h" and "k", "a+b+c" gives "a" and "b+c". With no sign,
  // substr takes the whole text and the second part is cleared.
  const std::size_t plus = unit.find(kUnitSeparator);
  resource.UnitOfMeasure = unit.substr(0, plus);
  resource.PrefixDescriptor = plus == std::string::npos ? std::string() : unit.substr(plus + 1);

  // Tests the type the resource ended up with, not the number in the file, so a refused number on
  // a profiled resource still has its points read.
  if (resource.SupplyType == kSupplyProfiled) {
    const CXmlNodeListWrapper supplies = element.SelectNodes("ProfileSupplies/ProfileSupply");
    for (int i = 0; i < supplies.GetCount(); ++i) {
      const CXmlNodeWrapper supply = supplies.GetItem(i);
      int date = 0;
      ReadXmlInt(supply, "Date", date, 0);
      double amount = 0;
      ReadXmlNumber(supply, "Supply", amount);
      // On a merge the copy already holds the plan's supply points, and the file's points are
      // added to those.
      CBrenmoDoc::AddResourceSupplyPoint(resource, amount, date);
    }
  }
  if (found)
    plan.SetResource(index, resource);
  else
    plan.AppendResource(resource);
}

}  // namespace quel
