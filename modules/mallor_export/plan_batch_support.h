#pragma once
// The export's routines over the object model: work breakdown codes kept in
// task settings, the work week of a calendar, the latest early finish and a
// resource's unit price.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/dispatch.h"

namespace quel::mallor {

// The working days of the most recent WorkWeekText, Monday 0 ... Sunday 6.
using WorkingDayFlags = std::array<bool, 7>;

// An object property that may be Nothing: empty then, instead of a failure.
Ref<Dispatch> ObjectOrNothing(Dispatch& object, std::string_view member, std::vector<Variant> args = {});

std::string GetTaskWbs(Dispatch& task);
void SetTaskWbs(Dispatch& task, const std::string& code);
// Codes for every top-level summary task (001, 002 ...) and the tasks below.
void NumberWbsCodes(Dispatch& plan);
void NumberChildWbsCodes(Dispatch& task);
int MaxWbsDepth(Dispatch& plan);

// "MON TUE ..." with 4 blanks for a day off, sampled from the week starting
// on the first Monday at or after 14 days before `date`.
std::string WorkWeekText(Dispatch& calendar, double date, WorkingDayFlags& flags);
// True when the calendar has working time on the day.
bool IsWorkingDay(Dispatch& calendar, double day);
double LatestEarlyFinish(Dispatch& plan);
double ResourceUnitPrice(Dispatch& resource);

}  // namespace quel::mallor
