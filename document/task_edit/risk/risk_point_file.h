#pragma once
// The point list file of General, Cumulative and Discrete risks (a "risk
// profile"): a header line, then one "value;probability" line per grid row
// below the type and header rows, in the system's ANSI code page.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

class CRisk;
class GridCellModel;
class IPrompt;

inline constexpr std::string_view kPointFileHeader = "Quellarion - User defined profile";

// The lines of a point file: CR LF, CR and LF all end a line, tabs become
// `tabAs`, and empty lines at the end are dropped.
std::vector<std::string> SplitPointFileLines(std::string_view content, char tabAs);

// The file's text (UTF-8; lines end with CR LF) for the grid's rows.
std::string PointFileText(const GridCellModel& grid);

// Asked while reading: the header is missing (line -1, empty text), or a
// line is not "value;probability". True goes on.
using PointFileQuestion = std::function<bool(int line, const std::string& text)>;

// The risk function the file's text gives for a risk of `type`; none when
// the user stopped the load. Only the final line end is dropped.
std::optional<std::string> ParsePointFile(std::string_view content, int type, const PointFileQuestion& ask);

// Sets the risk from the text a file gave; a refused text (reported when
// asked) leaves the risk as it was.
bool ApplyPointFileText(CRisk& risk, const std::string& text, bool showMessages);

// Writes the file; false when it cannot be written (the error was shown).
bool SavePointFile(const GridCellModel& grid, const std::string& path, IPrompt& prompt);
// Reads the file into the risk; false when nothing was loaded. A text the
// risk's parser refuses is reported by it and the risk keeps its points.
bool LoadPointFile(CRisk& risk, const std::string& path, IPrompt& prompt);

}  // namespace quel
