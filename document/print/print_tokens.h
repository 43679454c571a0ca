#pragma once
// The tokens of header and footer texts, and the date and time texts they
// print.
#include <string>
#include <string_view>

namespace quel {

class COurRichEditCtrl;
class OleDateTime;

// Replaces every occurrence of `token` (letters compared without regard to
// case) by `replacement`, in the format at the match. The search goes on
// behind each inserted text, so a replacement holding the token is not
// replaced again.
void ReplaceToken(COurRichEditCtrl& control, std::string_view token, std::string_view replacement);

// The date and time in a time-formatting pattern: %d %m %y %Y %b %B %a %A
// %H %I %M %S %p %j and %%, with English month and day names whatever the
// locale; other conversions stay as written.
std::string FormatDateTimePattern(std::string_view pattern, const OleDateTime& when);

}  // namespace quel
