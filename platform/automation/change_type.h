#pragma once
// The one conversion between variant types that every member, argument
// coercion and collection index goes through, with the platform's rules for
// the US-English locale: reals round half to even when they become integers;
// numbers and texts convert with the point as decimal separator; BOOL is -1
// or 0 and reads as "True" or "False"; dates read and write as
// "YYYY-MM-DD[ hh:mm:ss]". A value passed by reference is converted from what
// it points at; the result never is a reference.
#include <string>
#include <string_view>

#include "platform/automation/variant.h"

namespace quel {

// DISP_E_TYPEMISMATCH when the value has no form of that type, DISP_E_OVERFLOW
// when it lies outside the type's range, DISP_E_BADVARTYPE for a target type
// that is no scalar type; `out` is left unchanged on failure.
HRESULT ChangeType(Variant& out, const Variant& in, VarType type);

// The text a collection key becomes after the round trip through the Western
// code page (1252): characters it lacks become '?'.
std::string AnsiRoundTripKey(std::string_view key);
// Whether the round trip gives the key back as it is (plain ASCII), so a
// caller may look it up without a copy.
bool KeepsAnsiRoundTrip(std::string_view key);

// A real rounded to the nearest whole number, halves to the even neighbour.
double RoundHalfEven(double value);

}  // namespace quel
