// Reading the plan-level sections of the XML plan file: options and plan
// information (which rebuilds the plan's time axis).
#include <array>
#include <string>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "exchange/framework/import.h"
#include "exchange/xml/xml_plan_format.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "platform/xml/xml_error.h"
#include "platform/xml/xml_node_wrapper.h"
#include "platform/xml/xml_value_forms.h"

namespace quel {
namespace {

// The modes given to ReadXmlInt for elements whose text is a date or a time of day instead of a
// plain number.
constexpr int kModeDateTime = 0;
constexpr int kModeTimeOfDay = 2;
constexpr int kLastStretchMode = 2;
constexpr double kMaxHoursPerDay = 24;

// Sets the target from a link calendar text when the text names a setting.
void ReadLinkCalendar(const CImport& run, const std::string& text, int& target) {
  const int setting = run.ParseLinkCalendar(text);
  // 0 stands for no match, so an empty or unknown text leaves the setting as it was.
  if (setting != 0) target = setting;
}

}  // namespace

// A calendar's name gives its index plus one, so the first calendar is 1 and 0 stays free for no
// match; the fixed words give -1 to -3. Calendars are looked up first, so one named like a fixed
// word wins. The plan's calendars must be in place before this is called, or their names are not
// found.
int CImport::ParseLinkCalendar(std::string_view text) const {
  if (document_ != nullptr) {
    const int calendar = document_->FindCalendar(text);
    if (calendar >= 0) return calendar + 1;
  }
  // The check for an empty text matters because GetLinkCalendarWord returns an empty text when a
  // word is missing, and the two would match.
  for (int setting = -1; setting >= -3; --setting)
    if (!text.empty() && text == GetLinkCalendarWord(setting)) return setting;
  return 0;
}

void CImport::ReadXmlOptions(const CXmlNodeWrapper& root) {
  const CXmlNodeWrapper options = root.FindNode("Options");
  if (!options.IsValid() || document_ == nullptr) return;
  CBrenmoDoc& plan = *document_;
  PlanSettings& settings = plan.Settings();
  PlanScheduleOptions& schedule = settings.options;
  PlanNumberFormat& numbers = plan.GetNumberFormat();
  PlanDateSettings& dates = plan.GetDates().Settings();

  ReadXmlInt(options, "CriticalFloatLimit", schedule.CriticalFloat);
  ReadXmlInt(options, "CriticalityMethod", schedule.CriticalityMethod);
  // Settings that have a setter go through a local that starts at the plan's current value and is
  // then handed back, so the number format object sees each change instead of having its fields
  // written directly.
  std::string text = numbers.Settings().currencySymbol;
  ReadXmlString(options, "Currency", text);
  numbers.SetCurrencySymbol(text);
  // The file holds a yes or no where the plan holds a number: any position but 0 counts as true,
  // and what is read goes back as 1 or 0.
  bool suffixed = numbers.Settings().currencyPosition != 0;
  ReadXmlBool(options, "CurrencySymbolPos", suffixed);
  numbers.SetCurrencyPosition(suffixed ? 1 : 0);
  int dateFormat = dates.m_eDateFormat;
  ReadXmlInt(options, "DateFormat", dateFormat);
  // A number outside the known formats is dropped and the plan keeps its own format.
  if (dateFormat >= 0 && dateFormat <= kLastDateFormat) dates.m_eDateFormat = dateFormat;
  int costDecimals = numbers.Settings().costDecimals;
  ReadXmlInt(options, "CurrencyDecimalPlaces", costDecimals);
  numbers.SetCostDecimals(costDecimals);
  text = numbers.Settings().decimalSymbol;
  ReadXmlString(options, "DecimalSymbol", text);
  numbers.SetDecimalSymbol(text);

  // All four texts are read before any is looked up.
  const std::array<std::string, 4> links{GetXmlChildText(options, "LinkCalendars/FinishToFinishLink"),
                                         GetXmlChildText(options, "LinkCalendars/FinishToStartLink"),
                                         GetXmlChildText(options, "LinkCalendars/StartToFinishLink"),
                                         GetXmlChildText(options, "LinkCalendars/StartToStartLink")};
  ReadLinkCalendar(*this, links[0], schedule.FFLinkCalType);
  ReadLinkCalendar(*this, links[1], schedule.FSLinkCalType);
  ReadLinkCalendar(*this, links[2], schedule.SFLinkCalType);
  ReadLinkCalendar(*this, links[3], schedule.SSLinkCalType);

  // The stretch mode under the name the writer uses, and under the older one.
  const std::string minimise = GetXmlChildText(options, "MinimiseStretchedTasks");
  if (!minimise.empty()) schedule.MinimiseStretch = ParseXmlBool(minimise) ? 1 : 0;
  int stretch = -1;
  ReadXmlInt(options, "ScheduleStretchTasks", stretch);
  // The writer's name, "ScheduleStretchTasks", is read last and so wins when both are there.
  // "MinimiseStretchedTasks" is a boolean and can give only 0 or 1, never mode 2. The starting
  // value of -1 lies outside the accepted range.
  if (stretch >= 0 && stretch <= kLastStretchMode) schedule.MinimiseStretch = stretch;

  std::array<std::string, 12> monthNames = dates.monthNames;
  // Each short name is found by the full English month name in its attribute, not by its position:
  // month 3 looks for "March" and fills index 2. The names are gathered in a copy and set
  // together.
  for (int month = 1; month <= 12; ++month)
    ReadXmlString(options, "MonthShorts/MonthShort[@Month='" + GetXmlMonthName(month) + "']",
                  monthNames[static_cast<std::size_t>(month - 1)]);
  dates.SetMonthNames(monthNames);

  ReadXmlBool(options, "PercentComplete", schedule.EnteredPComUpdatesRDUR);
  ReadXmlBool(options, "RemainingDuration", settings.risk.m_bLinkMLtoRemDur);
  ReadXmlBool(options, "ResourceAssignmentUnits", settings.risk.m_bLinkMLtoResAss);
  ReadXmlBool(options, "RetainedLogic", schedule.RetainedLogic);
  ReadXmlBool(options, "StartToStartLag", schedule.UseActualStartForSS);
  ReadXmlBool(options, "SubResourceAmount", settings.risk.m_bLinkMLtoSubRes);
  text = numbers.Settings().thousandsSeparator;
  ReadXmlString(options, "ThousandsSeparator", text);
  numbers.SetThousandsSeparator(text);
  ReadXmlBool(options, "UnlinkedHammocks", schedule.MinimiseHammocks);
  ReadXmlInt(options, "VeryCriticalFloatLimit", schedule.VeryCriticalFloat);
  ReadXmlString(options, "WeekName", settings.display.m_strWeekText);
  ReadXmlBool(options, "UseCalendarTimePeriods", settings.display.m_bUseCalendarTimePeriods);
  // Comes after the last option is stored, so that the time analysis gets the file's values and
  // not the earlier ones.
  plan.SyncTimeAnalysisSettings();
}

// The order matters here. The sub-units and the start are read first because the rebuild of the
// time axis needs both; the dates that follow are read once the new axis stands. A missing section
// leaves the plan and its axis alone, while a bad value for either of the two throws.
void CImport::ReadXmlPlanInformation(const CXmlNodeWrapper& root) {
  const CXmlNodeWrapper section = root.FindNode("PlanInformation");
  if (!section.IsValid() || document_ == nullptr) return;
  CBrenmoDoc& plan = *document_;
  PlanInformation& info = plan.PlanInfo();
  PlanDates& dates = plan.GetDates();

  ReadXmlString(section, "Company", info.Company);
  const std::string startText = GetXmlChildText(section, "StartDate");
  int subUnitsPerDay = plan.GetSubUnitsPerDay();
  ReadXmlInt(section, "SubUnitsPerDay", subUnitsPerDay);
  // A day is one unit, 24 hours or 96 quarters of an hour. The check comes before the rebuild, so
  // a wrong number stops the read with the old axis still in place.
  if (subUnitsPerDay != 1 && subUnitsPerDay != 24 && subUnitsPerDay != 96)
    throw XmlError("\"SubUnitsPerDay\" must be 1, 24 or 96, not " + std::to_string(subUnitsPerDay));
  ReadXmlInt(section, "DefaultStartTime", dates.Settings().DefaultStartTimeMins, kModeTimeOfDay);

  // The time axis is rebuilt around the file's start, taken as a calendar
  // date and time so that a start before the new plan's axis still counts.
  OleDateTime start = startText.empty() ? dates.DateToOleDate(info.StartDate, false, true)
                                        : ParseXmlDateText(startText, true);
  if (!start.IsValid()) throw XmlError("\"StartDate\" is not a date: " + startText);
  std::string error;
  if (!plan.RestructureSubUnits(subUnitsPerDay, &start, error))
    throw XmlError("The plan's time axis could not be rebuilt: " + error);
  // The start becomes a date number only now, because the number has to belong to the axis just
  // rebuilt.
  const int startDate = dates.OleDateToDate(start, false);
  // A start the file gives is stored whatever number it has; the plan's own start, used when the
  // file gives none, is stored only if it is above 0.
  if (startDate > 0 || !startText.empty()) info.StartDate = startDate;

  double hoursPerDay = 0;
  ReadXmlNumber(section, "HoursPerDay", hoursPerDay);
  // A missing or impossible working day keeps the plan's own. Setting the
  // hours moves the day's start, which the file gives by itself.
  if (hoursPerDay > 0 && hoursPerDay <= kMaxHoursPerDay) {
    const int dayStart = dates.Settings().DefaultStartTimeMins;
    dates.SetHoursPerDay(hoursPerDay);
    dates.Settings().DefaultStartTimeMins = dayStart;
  }
  ReadXmlInt(section, "DCFCashDirection", plan.Settings().npv.Direction);
  double rate = 0;
  ReadXmlNumber(section, "DCFDiscountRate", rate);
  // The file holds a percentage and the plan a fraction: 7.5 is stored as 0.075.
  // WritePlanInformation multiplies by 100 to match.
  plan.Settings().npv.DiscountRate = rate / 100;
  ReadXmlInt(section, "DCFPeriod", plan.Settings().npv.DiscountPeriod);
  ReadXmlString(section, "Manager", info.Manager);
  ReadXmlString(section, "Notes", info.Notes);
  ReadXmlString(section, "Planner", info.Planner);
  ReadXmlInt(section, "StartWeek", plan.Settings().display.m_nStartWeek);
  ReadXmlInt(section, "DCFStartDate", info.DCFStartDate, kModeDateTime);
  ReadXmlString(section, "SubTitle1", info.SubTitle1);
  ReadXmlString(section, "SubTitle2", info.SubTitle2);
  int timeNow = 0;
  ReadXmlInt(section, "TimeNow", timeNow, kModeDateTime);
  // Without a time now in the file the plan's start is used, so this must come after the start has
  // been settled above.
  info.TimeNow = timeNow != 0 ? timeNow : info.StartDate;
  ReadXmlString(section, "Title", info.Title);
  ReadXmlInt(section, "WeekStartDay", plan.Settings().display.m_nWeekDay);
}

}  // namespace quel
