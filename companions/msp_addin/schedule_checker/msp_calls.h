#pragma once
// Calls on Microsoft Project's objects by member name, as the schedule
// checker and the progress wizard make them: a failing call throws the
// object's error description, so a check ends the whole run with it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/dispatch.h"

namespace quel {

Variant MspGet(Dispatch& object, std::string_view member, std::vector<Variant> args = {});
Variant MspCall(Dispatch& object, std::string_view member, std::vector<Variant> args = {});
void MspPut(Dispatch& object, std::string_view member, Variant value);
std::string MspText(Dispatch& object, std::string_view member);
long MspLong(Dispatch& object, std::string_view member);
double MspNumber(Dispatch& object, std::string_view member);
bool MspBool(Dispatch& object, std::string_view member);
// A date, or none when the field holds no date ("NA").
std::optional<double> MspDate(Dispatch& object, std::string_view member);
// An object member; null when the member gives none.
Ref<Dispatch> MspObjectOf(Dispatch& object, std::string_view member, std::vector<Variant> args = {});

// The date moved back a whole day at a time (its time of day kept) until
// its day has working time on the project's calendar.
double MspWorkingDayAtOrBefore(Dispatch& application, double date);

// The entries of a collection by position from 1: a blank row gives null.
long MspCollectionCount(Dispatch& collection);
Ref<Dispatch> MspItem(Dispatch& collection, long position);

}  // namespace quel
