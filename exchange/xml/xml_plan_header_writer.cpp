// The writer's order of sections and the plan-level sections: options,
// plan information and the carried-over risk register.
#include <libxml/tree.h>

#include <string>

#include "core/dates/number_conversion.h"
#include "core/xml/xml_stream_writer.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/files/native/plan_file_parts.h"
#include "document/plan_settings.h"
#include "exchange/string_ids.h"
#include "exchange/xml/quellarion_xml_export.h"
#include "exchange/xml/xml_out.h"
#include "exchange/xml/xml_plan_format.h"
#include "register/register_format.h"
#include "model/dates/plan_dates.h"
#include "platform/xml/xml_error.h"
#include "platform/xml/xml_value_forms.h"
#include "model/dates/plan_number_format.h"
#include "model/fields/task_field_ids.h"
#include "model/plan_texts.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "scheduling/analysis/time_analysis.h"

namespace quel {
namespace {

// These texts are written into the file as comments beside their values, so a change of wording
// changes the file.
constexpr std::string_view kCriticalityComment = "Values are:  0 = TPSF, 1 = TotalFloat, 2 = LongestPath";
constexpr std::string_view kDateFormatComment = "Values are: 0 = dd/mm/yy, 1 = dd/Mmm/yy, 2 = mm/dd/yy";
constexpr std::string_view kCashDirectionComment = "Values are:  0 = Incoming, 1 = Outgoing";
constexpr std::string_view kDiscountPeriodComment =
    "Values are:  0 = Day, 1 = Week, 2 = 4Week, 3 = Month, 4 = 12Week, 5 = Quarter, 6 = Year, 7 = Hour, "
    "8 = SubUnit, 9 = Custom";
constexpr std::string_view kWeekStartComment =
    "Values are: 0 = Monday, 1 = Tuesday, 2 = Wednesday, 3 = Thursday, 4 = Friday, 5 = Saturday, 6 = Sunday";

// Sums of the top-level tasks that are neither ignored nor monitors.
struct PlanCostSums {
  double actual = 0;
  double budget = 0;
  double remaining = 0;
};

PlanCostSums SumTopLevelCosts(const CBrenmoDoc& plan) {
  PlanCostSums sums;
  plan.GetRecords().Tasks().ForEach([&](const CTask& task) {
    // A task nested under a summary adds nothing by itself; only tasks at level 0 do.
    if (task.IgnoreTask || task.SummaryLevel != 0 || task.TaskType == kTaskMonitor) return;
    sums.actual += plan.GetTaskNumericField(task_field::kActualCost, task);
    sums.budget += plan.GetTaskNumericField(task_field::kBudgetCost, task);
    sums.remaining += plan.GetTaskNumericField(task_field::kRemainingCost, task);
  });
  return sums;
}

}  // namespace

// Writes the file in its final order while holding little of it in memory. The root's start tag
// goes straight to the stream; most sections are first built as children of the tree's root and
// then passed to the stream in batches. The tasks skip the tree and are written directly. The root
// given here is therefore only a holding place, and its own tag is never written from the tree.
void CQuellarionXMLExport::WritePlanStream(XmlStreamWriter& stream, CXmlNodeWrapper& root) {
  const std::string prefix(kXmlPlanRootPrefix);
  stream.StartElement(prefix + ":" + std::string(kXmlPlanRootName));
  // With the shared prefix this declares "xmlns:qlp", which the root's name "qlp:Plan" depends on.
  stream.Attribute("xmlns:" + prefix, kXmlPlanNamespace);
  stream.Attribute("XmlFileVersion", kXmlFileVersionText);
  stream.Attribute("QuellarionVersion", kXmlProgramVersionText);
  // Tells XML readers that white space inside the elements is part of the values.
  stream.Attribute("xml:space", "preserve");
  CXmlDocumentWrapper& document = document_;
  AddElement(document, root, "AutoTimeAnalyse", XmlBoolText(plan_.GetTimeAnalysis().GetAutoTimeAnalyse()));
  ShowStep(kStrExportingCalendars);
  WriteCalendars(document, root);
  AddElement(document, root, "IsModified", XmlBoolText(plan_.IsModified()));
  ShowStep(kStrExportingOptions);
  WriteOptions(document, root);
  AddElement(document, root, "VantryProject", XmlIntText(plan_.GetFileCompanion().values.vantryProjectId));
  AddElement(document, root, "Path", plan_.GetPathName().string());
  ShowStep(kStrExportingResources);
  WriteResources(document, root);
  PassSectionsToStream(stream, root);
  ShowStep(kStrExportingRiskAnalysis);
  WriteRiskAnalysisOptions(document, root);
  ShowStep(kStrExportingRegister);
  WriteRiskRegister(document, root);
  ShowStep(kStrExportingInformation);
  WritePlanInformation(document, root);
  // The tree has to be emptied before the tasks are written. A section still waiting in it would
  // land after the tasks in the file, since they go to the stream at once.
  PassSectionsToStream(stream, root);
  ShowStep(kStrExportingTasks);
  XmlStreamOut tasks(stream);
  WriteTasks(tasks);
  ShowStep(kStrExportingUserFields);
  WritePlanUserFields(document, root);
  // The user fields were built in the tree again, so they need a last pass before the root is
  // closed.
  PassSectionsToStream(stream, root);
  stream.EndElement();
}

void CQuellarionXMLExport::PassSectionsToStream(XmlStreamWriter& stream, CXmlNodeWrapper& root) {
  // The first child is taken each time because removing it moves the next one up. Removal also
  // keeps a section from being written again by a later pass and frees the root for the next
  // batch.
  while (root.GetChildCount() > 0) {
    const CXmlNodeWrapper section = root.GetChildAt(0);
    // The section's XML is already complete markup, so it goes in raw; writing it as text would
    // escape its tags.
    stream.Raw(section.GetXml());
    root.RemoveChild(section);
  }
}

// The counterpart of ReadXmlOptions: the element names, and the numbers behind them, must stay in
// step with what is read there. Elements given an empty text, such as "Options" and
// "LinkCalendars", serve as containers for the ones added to them.
void CQuellarionXMLExport::WriteOptions(CXmlDocumentWrapper& document, CXmlNodeWrapper& root) {
  const PlanSettings& settings = plan_.Settings();
  const PlanScheduleOptions& options = settings.options;
  const PlanNumberSettings& numbers = plan_.GetNumberFormat().Settings();
  const PlanDateSettings& dates = plan_.GetDates().Settings();
  CXmlNodeWrapper section = AddElement(document, root, "Options", "");
  AddElement(document, section, "CriticalFloatLimit", XmlIntText(options.CriticalFloat));
  AddElement(document, section, "CriticalityMethod", XmlIntText(options.CriticalityMethod), false, kCriticalityComment);
  AddElement(document, section, "Currency", numbers.currencySymbol);
  // Only whether the position is 0 is kept, which is also all that the reader takes back.
  AddElement(document, section, "CurrencySymbolPos", XmlBoolText(numbers.currencyPosition != 0));
  AddElement(document, section, "DateFormat", XmlIntText(dates.m_eDateFormat), false, kDateFormatComment);
  AddElement(document, section, "CurrencyDecimalPlaces", XmlIntText(numbers.costDecimals));
  AddElement(document, section, "DecimalSymbol", numbers.decimalSymbol);
  CXmlNodeWrapper links = AddElement(document, section, "LinkCalendars", "");
  AddElement(document, links, "FinishToFinishLink", GetLinkCalendarText(options.FFLinkCalType));
  AddElement(document, links, "FinishToStartLink", GetLinkCalendarText(options.FSLinkCalType));
  AddElement(document, links, "StartToFinishLink", GetLinkCalendarText(options.SFLinkCalType));
  AddElement(document, links, "StartToStartLink", GetLinkCalendarText(options.SSLinkCalType));
  CXmlNodeWrapper months = AddElement(document, section, "MonthShorts", "");
  // The attribute carries the full English name, by which the reader finds the entry, and the
  // element's text is the plan's own short name. Month 1 writes the name at index 0 under
  // "January".
  for (int month = 1; month <= 12; ++month)
    AddElement(document, months, "MonthShort", dates.monthNames[static_cast<std::size_t>(month - 1)], false, {},
               "Month", GetXmlMonthName(month));
  AddElement(document, section, "PercentComplete", XmlBoolText(options.EnteredPComUpdatesRDUR));
  AddElement(document, section, "RemainingDuration", XmlBoolText(settings.risk.m_bLinkMLtoRemDur));
  AddElement(document, section, "ResourceAssignmentUnits", XmlBoolText(settings.risk.m_bLinkMLtoResAss));
  AddElement(document, section, "RetainedLogic", XmlBoolText(options.RetainedLogic));
  // Written as a number because the mode runs from 0 to 2, which a boolean could not hold.
  AddElement(document, section, "ScheduleStretchTasks", XmlIntText(options.MinimiseStretch));
  AddElement(document, section, "StartToStartLag", XmlBoolText(options.UseActualStartForSS));
  AddElement(document, section, "SubResourceAmount", XmlBoolText(settings.risk.m_bLinkMLtoSubRes));
  AddElement(document, section, "ThousandsSeparator", numbers.thousandsSeparator);
  AddElement(document, section, "UnlinkedHammocks", XmlBoolText(options.MinimiseHammocks));
  AddElement(document, section, "VeryCriticalFloatLimit", XmlIntText(options.VeryCriticalFloat));
  AddElement(document, section, "WeekName", settings.display.m_strWeekText);
  AddElement(document, section, "UseCalendarTimePeriods", XmlBoolText(settings.display.m_bUseCalendarTimePeriods));
}

// The counterpart of ReadXmlPlanInformation, with some figures added for other users of the file:
// the cost sums, the calculated finish and the minutes per sub-unit are worked out from the plan,
// and that reader does not take them back.
void CQuellarionXMLExport::WritePlanInformation(CXmlDocumentWrapper& document, CXmlNodeWrapper& root) {
  const PlanInformation& info = plan_.PlanInfo();
  const PlanSettings& settings = plan_.Settings();
  const PlanDates& dates = plan_.GetDates();
  const PlanCostSums costs = SumTopLevelCosts(plan_);
  // The remainder keeps the time within one day: 510 minutes is written as "08:30:00", and so is
  // 1950, a day more.
  const int dayStart = dates.Settings().DefaultStartTimeMins % kMinutesPerDay;
  const int weekDay = settings.display.m_nWeekDay;
  CXmlNodeWrapper section = AddElement(document, root, "PlanInformation", "");
  AddElement(document, section, "Company", info.Company);
  AddElement(document, section, "CostActual", XmlNumberText(costs.actual));
  AddElement(document, section, "CostBudget", XmlNumberText(costs.budget));
  AddElement(document, section, "CostRemaining", XmlNumberText(costs.remaining));
  // The total is what has been spent plus what is still to come, so 300 and 700 give 1000; the
  // budget plays no part in it.
  AddElement(document, section, "CostTotal", XmlNumberText(costs.actual + costs.remaining));
  AddElement(document, section, "DaysPerWeek", XmlNumberText(settings.display.m_dDaysPerWeek));
  AddElement(document, section, "DefaultStartTime", Format("%02d:%02d:00", dayStart / 60, dayStart % 60));
  // Any direction but 1 is written as 0, so the file holds only the two values its comment lists.
  AddElement(document, section, "DCFCashDirection", XmlIntText(settings.npv.Direction == 1 ? 1 : 0), false,
             kCashDirectionComment);
  // The fraction goes out as a percentage: 0.075 is written as "7.500000".
  AddElement(document, section, "DCFDiscountRate", XmlNumberText(settings.npv.DiscountRate * 100));
  AddElement(document, section, "DCFPeriod", XmlIntText(settings.npv.DiscountPeriod), false, kDiscountPeriodComment);
  // The last argument leaves the element out when there is no date text. "StartDate" and "TimeNow"
  // do the same, and the reader has a fallback for each: the plan's own start, and the start date.
  // The calculated finish is written even when it is empty.
  AddElement(document, section, "DCFStartDate", dates.FormatDateXml(info.DCFStartDate, true, false), true);
  AddElement(document, section, "FiscalStartMonth", GetXmlMonthName(settings.display.m_nFiscalStartMonth));
  AddElement(document, section, "FinishDateCalculated", dates.FormatDateXml(info.FinishDateCalculated, true, true));
  AddElement(document, section, "HoursPerDay", XmlNumberText(dates.Settings().m_dHoursPerDay));
  AddElement(document, section, "Manager", info.Manager);
  AddElement(document, section, "MinutesPerSubUnit", XmlIntText(dates.GetMinutesPerSubUnit()));
  AddElement(document, section, "Notes", info.Notes);
  AddElement(document, section, "Planner", info.Planner);
  AddElement(document, section, "StartDate", dates.FormatDateXml(info.StartDate, true, false), true);
  AddElement(document, section, "StartWeek", XmlIntText(settings.display.m_nStartWeek));
  AddElement(document, section, "SubTitle1", info.SubTitle1);
  AddElement(document, section, "SubTitle2", info.SubTitle2);
  AddElement(document, section, "SubUnitsPerDay", XmlIntText(plan_.GetSubUnitsPerDay()));
  AddElement(document, section, "TimeNow", dates.FormatDateXml(info.TimeNow, true, false), true);
  AddElement(document, section, "Title", info.Title);
  // A day outside 0 to 6 is written as 0, Monday.
  AddElement(document, section, "WeekStartDay", XmlIntText(weekDay >= 0 && weekDay <= 6 ? weekDay : 0), false,
             kWeekStartComment);
}

// Takes the register from a text kept with the plan, which is a whole XML document of its own, and
// copies one element of it under the root. A plan without such a text, a text that does not parse
// and a document without the element are all passed over quietly, and the file is written without
// a register. Only a failed copy throws.
void CQuellarionXMLExport::WriteRiskRegister(CXmlDocumentWrapper& document, CXmlNodeWrapper& root) {
  (void)document;
  const std::string text = plan_.GetPlanTexts().GetPlanData(kRiskRegisterPlanData);
  if (text.empty()) return;
  CXmlDocumentWrapper registerDocument;
  if (!registerDocument.LoadXml(text)) return;
  const CXmlNodeWrapper registerElement = registerDocument.GetRoot().FindNode(kRiskRegisterElement);
  if (!registerElement.IsValid() || registerElement.GetTypeString() != "element") return;
  // The register's elements come over into this tree as they are.
  xmlNode* copy = xmlDocCopyNode(registerElement.GetInterface(), root.GetInterface()->doc, 1);
  if (copy == nullptr) throw XmlError("The risk register could not be copied.");
  if (xmlAddChild(root.GetInterface(), copy) == nullptr) {
    // The tree owns the copy only once xmlAddChild succeeds; until then it has to be freed here.
    xmlFreeNode(copy);
    throw XmlError("The risk register could not be added.");
  }
}

}  // namespace quel
