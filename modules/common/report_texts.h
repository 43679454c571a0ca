#pragma once
// Texts the report modules share: a template's "%x" placeholders filled
// from values, a task's constraint type by name, and a value in the user's
// general form (dates in the locale's short form with the time when it is
// not midnight, numbers with up to 15 significant digits and the user's
// decimal symbol, yes/no as "True" and "False").
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/dispatch.h"

namespace quel {

// Each value, in order, replaces the first "%x" left in the text; values
// beyond the last placeholder change nothing, placeholders beyond the last
// value stay.
std::string ReplacePlaceholders(std::string_view text, const std::vector<Variant>& values);

// The name of a constraint type number (0 "None" to 9 "As Late As
// Possible"); "" for any other number.
std::string ConstraintTypeName(std::int32_t constraint);
// The constraint of the task's dates (a failing call throws).
std::string ConstraintTypeName(Dispatch& task);

// The value's text in the user's general form; empty for an empty value.
std::string LocaleValueText(const Variant& value);
// A date (days since 1899-12-30) in the user's general form; a date whose
// day part is zero shows its time alone.
std::string LocaleDateText(double oleDate);

}  // namespace quel
