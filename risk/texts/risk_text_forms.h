#pragma once
// The risk function: one line of text that shows and sets a risk, such as
// Triangle(8;10;15), Normal(100;15) or General(0;10;{0;5;10};{0;100;0}).
// Task fields, grids, automation, importers and undo records exchange risks
// in this form. The distribution kinds (0 to 5) are read and written here;
// links, branch, calendar and existence risks (kinds 6 to 9) have their own
// forms (risk_probabilistic_texts.h), reached through the same two entry
// points.
//
// The localised-names switch picks the distribution names of the string
// table (which a language overlay may replace) instead of the built-in ones.
#include <string>
#include <string_view>

namespace quel {

class CRisk;

// The name of a distribution type; empty for a code without a name.
std::string DistributionTypeName(int type, bool localizedNames = false);
// The name of the risk's own type.
std::string GetDistributionName(const CRisk& risk, bool localizedNames = false);

// The risk function of a risk of any kind; "undefined distribution" for a
// distribution type without a form.
std::string FormatDistribution(const CRisk& risk, bool localizedNames = false);
// The points of a General, Cumulative or Discrete distribution:
// "{values};{percents}", each list joined by ";"; Cumulative percents carry "%".
std::string FormatPoints(const CRisk& risk);

// Recognises the type name at the start of the text (by its first letter,
// "TRIG" for Trigen; any case) and stores it as the risk's type. False for an
// empty text or an unknown name, the type unchanged.
bool ParseDistributionText(CRisk& risk, std::string_view text, bool localizedNames = false);
// Sets the risk's type from a whole type name, any case: a name of the
// string table's list first, then a built-in name (the form the task fields
// show). False, the type unchanged, for the empty text or any other text.
bool SetDistributionTypeFromText(CRisk& risk, std::string_view text);

// Sets the risk from a risk function. For the distribution kinds: the type
// from the name, the risk switched on, then the parameters in the order the
// type writes them. A fixed-count type with too few parameters is refused
// silently (the type and the switch stay set, the values unchanged); extra
// parameters are ignored. General needs at least four parameters and an even
// count, Cumulative at least two, Discrete at least two and an even count;
// otherwise "Invalid formula!" (edit error 120, shown when asked) and false.
// A value that its setter refuses keeps its old value and shows the setter's
// message when asked; the rest of the text is still applied and the result
// is true.
bool SetFromText(CRisk& risk, std::string_view text, bool showMessages, bool localizedNames = false);

}  // namespace quel
