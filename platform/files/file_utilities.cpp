/*
 * Shortens paths, manages working files, deletes and lists folders and checks file names. Failures
 * come back as values, an empty path or a code, which callers have to test. Lengths and positions
 * in displayed paths and checked names count UTF-16 units, so that text is converted first.
 */
#include "platform/files/file_utilities.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/text.h"
#include "platform/files/private_folder.h"

namespace quel {
namespace {

constexpr int kMaxCompactRounds = 1000;
// A shortened text holds three characters and the dots in positions 0 to 5 and a separator at 6.
// Searching from 7 finds the next one, so each round drops another folder.
constexpr std::size_t kFirstSeparatorSearch = 7;
constexpr std::u16string_view kEllipsis = u"...";

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

// lstat does not follow links, so a link to a folder counts as a file: DeleteFolderTree removes
// the link and leaves what it points to alone.
bool IsFolder(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

std::string CompactPathText(std::string_view path, int maxLength) {
  const std::u16string given = ToUtf16(path);
  const auto limit = static_cast<std::size_t>(std::max(maxLength, 0));
  if (given.size() <= limit) return std::string(path);
  std::u16string current = given;
  for (int round = 0; round < kMaxCompactRounds; ++round) {
    if (current.size() <= limit) return ToUtf8(current);
    std::size_t separator = std::u16string::npos;
    for (std::size_t i = kFirstSeparatorSearch; i < current.size(); ++i) {
      if (IsSeparator(current[i])) {
        separator = i;
        break;
      }
    }
    if (separator == std::u16string::npos) {
      // With no separator left, the end of the given path is shown: "/home/user/plans/a.txt" at
      // limit 10 gives "...s/a.txt". A limit of 3 or less leaves just the dots.
      const std::size_t tail = std::min(given.size(), limit > 3 ? limit - 3 : 0);
      return ToUtf8(std::u16string(kEllipsis) + given.substr(given.size() - tail));
    }
    // "/home/user/plans/a.txt" (22 units) becomes "/ho.../plans/a.txt" (18), then "/ho.../a.txt"
    // (12). The separator is at 7 or later and six units replace what stood before it, so every
    // round shortens the text.
    current = given.substr(0, 3) + std::u16string(kEllipsis) + current.substr(separator);
  }
  return std::string(path);
}

std::filesystem::path GetWorkingFilesFolder() {
  const std::filesystem::path base = PerUserFolderPlace("Quellarion");
  const std::filesystem::path folder = base / "Working Files";
  // The outer folder comes first: mkdir makes one level only, and nothing is put into it before it
  // has passed the check.
  return MakePrivateFolder(base) && MakePrivateFolder(folder) ? folder : std::filesystem::path();
}

std::filesystem::path GetWorkingTempFileName(std::string_view prefix) {
  const std::filesystem::path folder = GetWorkingFilesFolder();
  if (folder.empty()) return {};
  std::string stem = Utf16Left(prefix, 3);
  // A slash would name a subfolder: the prefix "a/b" becomes "a_b".
  std::replace(stem.begin(), stem.end(), '/', '_');
  // mkstemps overwrites the six X's in place; the 4 passed to it is the length of ".tmp", which
  // must stay behind them.
  std::string name = (folder / (stem + "XXXXXX.tmp")).string();
  // mkstemps creates the file with mode 0600 and never opens an existing one.
  const int descriptor = ::mkstemps(name.data(), 4);
  if (descriptor < 0) return {};
  ::close(descriptor);
  return name;
}

int DeleteFolderTree(const std::filesystem::path& folder, bool recurse) {
  std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
  if (!dir) return errno == ENOENT ? 0 : errno;
  bool folderLeft = false;
  for (;;) {
    // readdir returns null both at the end and on an error, and only errno tells them apart, so it
    // must be zero before each call.
    errno = 0;
    const dirent* entry = ::readdir(dir.get());
    if (entry == nullptr) break;
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = (folder / name).string();
    if (IsFolder(path)) {
      if (!recurse) {
        // The folder cannot be empty now, so the rmdir at the end is skipped instead of failing.
        folderLeft = true;
        continue;
      }
      // Each level keeps its own folder open meanwhile, so a deep tree uses one descriptor per
      // level.
      if (const int result = DeleteFolderTree(path, true); result != 0) return result;
    } else if (::unlink(path.c_str()) != 0) {
      return errno;
    }
  }
  if (errno != 0) return errno;
  dir.reset();
  if (!folderLeft && ::rmdir(folder.c_str()) != 0) return errno;
  return 0;
}

void ListFilesWithExtension(std::vector<std::string>& names, const std::filesystem::path& folder,
                            std::string_view extension, bool clear) {
  if (clear) names.clear();
  if (folder.empty()) return;
  const std::string ending = "." + std::string(extension);
  std::vector<std::string> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::error_code typeError;
    if (!entry.is_regular_file(typeError)) continue;
    const std::string name = entry.path().filename().string();
    // A name that is nothing but the ending, such as ".flt", is passed over, as no name would be
    // left of it.
    if (name.size() <= ending.size() ||
        !EqualsNoCase(std::string_view(name).substr(name.size() - ending.size()), ending))
      continue;
    found.push_back(name.substr(0, name.size() - ending.size()));
  }
  // Sorted apart from `names`, so that entries kept from before stay in their places ahead of the
  // new ones.
  std::sort(found.begin(), found.end());
  names.insert(names.end(), found.begin(), found.end());
}

bool IsValidFileName(std::string_view name) { return name.find_first_of(kForbiddenFileNameCharacters) == std::string_view::npos; }

int CheckFileNameValidity(std::string_view name) {
  constexpr std::size_t kMaxNameUnits = 256;
  const std::u16string units = ToUtf16(name);
  if (units.empty()) return -1;
  std::size_t firstDot = std::u16string::npos;
  for (std::size_t i = 0; i < units.size() && i < kMaxNameUnits; ++i) {
    const char16_t c = units[i];
    if (c == u'.') {
      if (firstDot == std::u16string::npos) firstDot = i;
    } else if (c < 32 || std::u16string_view(u"\"*/:<>?\\|").find(c) != std::u16string_view::npos) {
      return c;
    }
  }
  // Tested after the loop, so an invalid character among the first 256 units is reported ahead of
  // the length.
  if (units.size() >= kMaxNameUnits) return -1;
  if (units.find_first_not_of(u'.') == std::u16string::npos) return '.';
  // Without a dot, firstDot is npos and the whole name is taken. "con.txt" gives "CON" and so -4.
  const std::string base = MakeUpper(ToUtf8(std::u16string_view(units).substr(0, firstDot)));
  for (int code = -2; code >= -24; --code)
    if (base == GetReservedNameText(code)) return code;
  return 0;
}

std::string GetReservedNameText(int code) {
  switch (code) {
    case -2: return "CLOCK$";
    case -3: return "AUX";
    case -4: return "CON";
    case -5: return "NUL";
    case -6: return "PRN";
    default: break;
  }
  // The digit follows from the code: -7 gives -6 + 7 = 1, COM1, and -16 gives -15 + 16 = 1, LPT1.
  if (code <= -7 && code >= -15) return "COM" + std::to_string(-6 - code);
  if (code <= -16 && code >= -24) return "LPT" + std::to_string(-15 - code);
  return "Error";
}

std::string GetUniversalPath(std::string_view path) { return std::string(path); }

std::filesystem::path FindFileNoCase(const std::filesystem::path& folder, std::string_view name) {
  namespace fs = std::filesystem;
  if (folder.empty() || name.empty()) return {};
  std::error_code error;
  const fs::path exact = folder / fs::path(std::string(name));
  if (fs::is_regular_file(exact, error)) return exact;
  // Where several names differ only in case, the one the folder lists first is taken; that order
  // is not fixed.
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    if (EqualsNoCase(entry->path().filename().string(), name) && entry->is_regular_file(error)) return entry->path();
  }
  return {};
}

}  // namespace quel
