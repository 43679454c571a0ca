#pragma once
// The user-defined profile file of the Resources dialog's cost panel: the
// points of a General, Cumulative or Discrete cost distribution, saved and
// loaded as a named definition. UTF-8 text, lines ended by CR LF: the header
// line, then "value,probability" per row of the points grid, both written as
// plain point numbers without grouping so that no decimal or thousands
// symbol can be taken for the field separator. Tabs read as commas; CR, LF
// and CR LF all end a line.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quel {

class ApplicationContext;
class CRisk;

// The file's text for the risk's point rows (grid order: for General and
// Cumulative the minimum, the points and the maximum).
std::string CostProfileText(const CRisk& risk);

// Asked while reading: the header is missing (line -1, empty text), or a
// line is not two fields (its position counted from 0 at the header, its
// text). True goes on.
using CostProfileQuestion = std::function<bool(int line, const std::string& text)>;

// The risk function the file's content gives for the risk's type; none
// when the user stopped the load.
std::optional<std::string> CostProfileDistributionText(std::string_view content, const CRisk& risk,
                                                       const CostProfileQuestion& ask);

// Writes the file; false, with the file error shown, when it cannot.
bool SaveCostProfile(const CRisk& risk, const std::filesystem::path& path, ApplicationContext& context);
// Reads the file into the risk; false when nothing was loaded. A file that
// cannot be read shows its error; a text the risk refuses shows "Unknown
// error!"; either way the risk stays as it was.
bool LoadCostProfile(CRisk& risk, const std::filesystem::path& path, ApplicationContext& context);

}  // namespace quel
