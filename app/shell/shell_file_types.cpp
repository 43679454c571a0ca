/*
 * Registers the endings of the view files with the desktop's MIME database, for the current user
 * only. RegisterShellFileTypes goes through the kinds; for each, RegisterFileType asks
 * DescribeEnding whether the ending is already taken, then copies an icon and writes an XML
 * package under the data folder. The database is rebuilt once at the end, and only if a package
 * was written. MimeSurroundings carries the folders, so the functions after
 * MimeSurroundingsFromEnvironment read no environment themselves.
 */
#include "app/shell/shell_file_types.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/text_format.h"
#include "platform/outside_program.h"

namespace quel {

namespace {

constexpr std::string_view kClassPrefix = "Varendel Risk Analysis";
constexpr std::chrono::milliseconds kDatabaseUpdateLimit{20000};

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// Endings come with their dot, which substr(1) takes off: ".resSheet" gives
// "varendel-risk-analysis-ressheet.xml". An empty ending would make substr throw.
std::filesystem::path PackageFile(const MimeSurroundings& where, std::string_view ending) {
  return where.dataHome / "mime" / "packages" / ("varendel-risk-analysis-" + LowerAscii(ending.substr(1)) + ".xml");
}

std::filesystem::path IconFile(const MimeSurroundings& where, int number) {
  return where.iconFolder / (std::to_string(number) + ".svg");
}

// The MIME type with its slash made a dash, as icon themes name them.
std::string IconName(std::string_view ending) {
  std::string name = ViewFileMimeType(ending);
  // ViewFileMimeType puts exactly one slash before the ending, so find has a position to return:
  // ".gantt" gives "application-x-varendel-risk-analysis-gantt".
  name[name.find('/')] = '-';
  return name;
}

// Whether the glob file names "*<ending>" (globs2 lines are
// "weight:type:glob[:flags]"; patterns without the case flag match any case).
EndingState SearchGlobs(const std::filesystem::path& globs, std::string_view ending) {
  std::error_code error;
  // A missing file says nothing about the ending, so the search can go on to the next database.
  // One that exists but cannot be read gives Unreadable, which ends the search.
  if (!std::filesystem::exists(globs, error)) return EndingState::Unknown;
  if (!std::filesystem::is_regular_file(globs, error)) return EndingState::Unreadable;
  std::ifstream in(globs);
  if (!in) return EndingState::Unreadable;
  const std::string wanted = "*" + LowerAscii(ending);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t first = line.find(':');
    const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
    if (second == std::string::npos) continue;
    const std::size_t end = line.find(':', second + 1);
    // From "50:text/plain:*.txt:cs" this takes "*.txt". Without a flag field the pattern runs to
    // the end of the line.
    const std::string glob = line.substr(second + 1, end == std::string::npos ? end : end - second - 1);
    // Both sides are lowercased, so a pattern with the case flag also counts as taking the ending.
    if (LowerAscii(glob) == wanted) return EndingState::Known;
  }
  if (in.bad()) return EndingState::Unreadable;
  return EndingState::Unknown;
}

std::vector<std::filesystem::path> SplitFolders(const char* value, std::string_view fallback) {
  // A variable that is set but empty is treated like one that is not set.
  const std::string text = value != nullptr && *value != '\0' ? std::string(value) : std::string(fallback);
  std::vector<std::filesystem::path> folders;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ':'))
    if (!part.empty()) folders.emplace_back(part);
  return folders;
}

std::string PackageText(std::string_view ending) {
  return Format(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
      "  <mime-type type=\"%s\">\n"
      "    <comment>%s%s</comment>\n"
      "    <icon name=\"%s\"/>\n"
      "    <glob pattern=\"*%s\"/>\n"
      "  </mime-type>\n"
      "</mime-info>\n",
      ViewFileMimeType(ending), kClassPrefix, ending, IconName(ending), ending);
}

}  // namespace

const std::vector<ViewFileKind>& ViewFileKinds() {
  // Each number names the icon file of its kind, as in "5045.svg".
  static const std::vector<ViewFileKind> kinds = {
      {".gantt", 5045}, {".sheet", 5049}, {".resSheet", 5048}, {".resGraph", 5047}, {".pertNetwork", 5046}};
  return kinds;
}

std::string ViewFileMimeType(std::string_view ending) {
  return "application/x-varendel-risk-analysis-" + LowerAscii(ending.substr(1));
}

MimeSurroundings MimeSurroundingsFromEnvironment(const std::filesystem::path& programFolder) {
  MimeSurroundings where;
  // With neither variable set dataHome stays empty, and RegisterFileType then writes nothing.
  if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr && *dataHome != '\0')
    where.dataHome = dataHome;
  else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    where.dataHome = std::filesystem::path(home) / ".local" / "share";
  where.systemData = SplitFolders(std::getenv("XDG_DATA_DIRS"), "/usr/local/share:/usr/share");
  where.iconFolder = programFolder / "Icons";
  return where;
}

EndingState DescribeEnding(const MimeSurroundings& where, std::string_view ending) {
  std::error_code error;
  // The package file is looked for first: it shows an ending registered earlier even if the
  // database was never rebuilt after it.
  if (std::filesystem::exists(PackageFile(where, ending), error)) return EndingState::Known;
  std::vector<std::filesystem::path> databases;
  if (!where.dataHome.empty()) databases.push_back(where.dataHome / "mime" / "globs2");
  for (const auto& folder : where.systemData) databases.push_back(folder / "mime" / "globs2");
  // The user's database comes before the system ones, and the first answer other than Unknown is
  // final.
  for (const auto& globs : databases)
    if (const EndingState state = SearchGlobs(globs, ending); state != EndingState::Unknown) return state;
  return EndingState::Unknown;
}

bool RegisterFileType(const MimeSurroundings& where, const ViewFileKind& kind) {
  std::error_code error;
  const std::filesystem::path icon = IconFile(where, kind.iconNumber);
  if (where.dataHome.empty() || !std::filesystem::is_regular_file(icon, error)) return false;
  // Unreadable refuses too: an ending is claimed only when no database that could be looked at has
  // it, never on a failed look.
  if (DescribeEnding(where, kind.ending) != EndingState::Unknown) return false;
  const std::filesystem::path iconCopy =
      where.dataHome / "icons" / "hicolor" / "scalable" / "mimetypes" / (IconName(kind.ending) + ".svg");
  std::filesystem::create_directories(iconCopy.parent_path(), error);
  std::filesystem::copy_file(icon, iconCopy, std::filesystem::copy_options::overwrite_existing, error);
  const std::filesystem::path package = PackageFile(where, kind.ending);
  std::filesystem::create_directories(package.parent_path(), error);
  // Written beside and renamed, so a half-written package is never read.
  const std::filesystem::path partial = package.string() + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << PackageText(kind.ending);
    // The flush brings out write errors, such as a full disk, before the rename. The block closes
    // the stream, so the file is complete and closed when it gets its final name.
    if (!out.flush()) {
      std::filesystem::remove(partial, error);
      return false;
    }
  }
  // Both names are in the same folder, so the rename replaces an older package in one step.
  std::filesystem::rename(partial, package, error);
  if (error) {
    std::filesystem::remove(partial, error);
    return false;
  }
  return true;
}

std::vector<std::string> RegisterShellFileTypes(const MimeSurroundings& where) {
  std::vector<std::string> written;
  for (const ViewFileKind& kind : ViewFileKinds())
    if (RegisterFileType(where, kind)) written.emplace_back(kind.ending);
  // One rebuild covers all new packages. Its outcome is not looked at, so the returned endings are
  // those whose packages were written.
  if (!written.empty()) RunOutsideProgram("update-mime-database", {(where.dataHome / "mime").string()}, kDatabaseUpdateLimit);
  return written;
}

}  // namespace quel
