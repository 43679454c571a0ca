/*
 * Keeps the known automation classes and creates their objects inside this process. LoadText turns
 * tab-separated lines into class entries, keyed by upper-case class id, and a list of ProgIDs in
 * reading order; later lines take precedence over earlier ones, so the order of loading matters.
 * CreateInProcess resolves a name to a class id, then uses a running factory or, failing that, the
 * class's shared library. The functions at the end produce and store a file in the same line
 * format that LoadText reads.
 */
#include "platform/automation/class_registry.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "core/text.h"
#include "platform/files/user_folders.h"

namespace quel {

namespace {

// Empty fields are kept, so "a", two tabs and "b" give three fields. There is at least one field
// even for an empty line, which lets LoadText read fields[0] without a test.
std::vector<std::string> SplitTabs(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    fields.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return fields;
}

// "{8-4-4-4-12}" in hexadecimal digits.
bool IsClassIdText(std::string_view text) {
  // 36 characters between two braces; with the opening brace at 0, the dashes fall at 9, 14, 19
  // and 24.
  if (text.size() != 38 || text.front() != '{' || text.back() != '}') return false;
  for (std::size_t i = 1; i < 37; ++i) {
    const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
    const char c = text[i];
    if (dash ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// Class ids are stored and looked up in upper case, so their spelling does not matter. Each key of
// classes_ and running_ must pass through here, or later lookups miss it.
std::string ClassIdKey(std::string_view classId) {
  std::string key(classId);
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

}  // namespace

bool ClassRegistry::LoadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    problems_.push_back(file.string() + ": cannot be read");
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  LoadText(text.str(), file.string(), file.parent_path());
  return true;
}

void ClassRegistry::LoadFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::vector<std::filesystem::path> files;
  // With the error code, a folder that does not exist simply yields no files, and no problem is
  // noted.
  for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
    if (item.path().extension() == ".registration") files.push_back(item.path());
  }
  // Directory order is unspecified. Sorting makes it predictable which file is read last and so
  // takes precedence.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) LoadFile(file);
}

void ClassRegistry::LoadText(std::string_view text, std::string_view origin, const std::filesystem::path& folder) {
  int lineNumber = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    // A last line without a line break ends at the end of the text. After a final line break one
    // empty line remains, which is skipped like any other.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') {
      if (end == text.size()) break;
      continue;
    }
    const std::vector<std::string> fields = SplitTabs(line);
    const std::string& kind = fields[0];
    const auto damaged = [&](std::string_view why) {
      problems_.push_back(std::string(origin) + ":" + std::to_string(lineNumber) + ": " + std::string(why));
    };
    // The class id is the third field of a progid line and the second of the other kinds.
    const bool hasClassId = fields.size() >= 2 && IsClassIdText(kind == "progid" ? (fields.size() >= 3 ? fields[2] : "") : fields[1]);
    if (kind == "class" && fields.size() == 3 && hasClassId) {
      // Finds the entry or makes it. The class, inproc and local lines of one id fill the same
      // entry in any order, each replacing only its own fields.
      ClassEntry& entry = classes_[ClassIdKey(fields[1])];
      entry.classId = ClassIdKey(fields[1]);
      entry.description = fields[2];
    } else if (kind == "progid" && (fields.size() == 3 || fields.size() == 4) && hasClassId && !fields[1].empty()) {
      // Entries are appended even when the ProgID is already there; the lookups search from the
      // back. An empty currentVersion marks a versioned ProgID.
      progIds_.push_back({fields[1], ClassIdKey(fields[2]), fields.size() == 4 ? fields[3] : std::string()});
    } else if (kind == "inproc" && fields.size() == 4 && hasClassId && !fields[2].empty() && !fields[3].empty()) {
      ClassEntry& entry = classes_[ClassIdKey(fields[1])];
      entry.classId = ClassIdKey(fields[1]);
      // A module named without a folder stands beside its registration file.
      entry.library = fields[2];
      // With no folder the path stays as written, and dlopen looks for a bare file name on its
      // library search path.
      if (entry.library.is_relative() && !folder.empty()) entry.library = folder / entry.library;
      entry.entrySymbol = fields[3];
    } else if (kind == "local" && fields.size() >= 4 && hasClassId && !fields[2].empty() && !fields[3].empty()) {
      ClassEntry& entry = classes_[ClassIdKey(fields[1])];
      entry.classId = ClassIdKey(fields[1]);
      entry.executable = fields[2];
      entry.endpoint = fields[3];
      // Replaces the arguments of an earlier local line; a line with just four fields leaves none.
      entry.arguments.assign(fields.begin() + 4, fields.end());
    } else {
      // Unknown kinds and wrong field counts end here as well, such as a class line whose
      // description contains a tab.
      damaged("damaged registration line skipped");
    }
    if (end == text.size()) break;
  }
}

std::optional<std::string> ClassRegistry::ResolveClassId(std::string_view name) const {
  if (IsClassIdText(name)) {
    const std::string key = ClassIdKey(name);
    // A class known only by its running factory resolves too, without any registration line.
    if (classes_.count(key) || running_.count(key)) return key;
    return std::nullopt;
  }
  // The latest entry of a name wins, so a user's file read after the
  // installed one replaces it.
  for (int hops = 0; hops < 4; ++hops) {
    const auto found = std::find_if(progIds_.rbegin(), progIds_.rend(),
                                    [&](const ProgIdEntry& entry) { return EqualsNoCase(entry.progId, name); });
    if (found == progIds_.rend()) return std::nullopt;
    // The chain ends at an entry that names no other version. "App.Thing" with current version
    // "App.Thing.2" leads to the entry of "App.Thing.2", and the class id comes from there.
    if (found->currentVersion.empty() || EqualsNoCase(found->currentVersion, found->progId)) return found->classId;
    name = found->currentVersion;
  }
  // Four lookups without an end: the limit stops ProgIDs that name each other in a circle.
  return std::nullopt;
}

// The pointer leads into the map, whose nodes do not move, so loading more classes leaves it
// valid; a later line for the same id changes what it shows.
const ClassEntry* ClassRegistry::FindClass(std::string_view classId) const {
  const auto found = classes_.find(ClassIdKey(classId));
  return found == classes_.end() ? nullptr : &found->second;
}

std::string ClassRegistry::ProgIdOf(std::string_view classId) const {
  const std::string key = ClassIdKey(classId);
  for (auto entry = progIds_.rbegin(); entry != progIds_.rend(); ++entry) {
    // Skips version-independent names, which carry a currentVersion.
    if (entry->classId == key && entry->currentVersion.empty()) return entry->progId;
  }
  return {};
}

void ClassRegistry::RegisterRunningFactory(const std::string& classId, Factory factory) {
  running_[ClassIdKey(classId)] = std::move(factory);
}

void ClassRegistry::RevokeRunningFactory(const std::string& classId) { running_.erase(ClassIdKey(classId)); }

HRESULT ClassRegistry::CreateInProcess(std::string_view name, Ref<Dispatch>& object, std::string* problem) const {
  // Cleared first, so that every failure below leaves the caller with null.
  object = nullptr;
  const std::optional<std::string> classId = ResolveClassId(name);
  if (!classId) return REGDB_E_CLASSNOTREG;
  // Asked before the class entry, so a class served by this program needs no library, nor even an
  // entry.
  if (const auto running = running_.find(*classId); running != running_.end()) {
    object = running->second();
    return object ? S_OK : E_FAIL;
  }
  const ClassEntry* entry = FindClass(*classId);
  if (!entry) return REGDB_E_CLASSNOTREG;
  if (entry->library.empty()) return CO_E_SERVER_EXEC_FAILURE;
  // Modules stay loaded for the life of the process: objects they made may
  // outlive any one creation.
  void* library = ::dlopen(entry->library.c_str(), RTLD_NOW | RTLD_LOCAL);
  // Must be called straight after the dl call that failed: dlerror reports the latest error and
  // clears it as it is read.
  const auto failed = [&] {
    if (problem) {
      const char* why = ::dlerror();
      *problem = why ? why : entry->library.string() + ": cannot be loaded";
    }
    return CO_E_SERVER_EXEC_FAILURE;
  };
  if (!library) return failed();
  using Entry = Dispatch* (*)(const char*);
  const auto create = reinterpret_cast<Entry>(::dlsym(library, entry->entrySymbol.c_str()));
  if (!create) return failed();
  Dispatch* made = create(classId->c_str());
  if (!made) return E_FAIL;
  // The Ref takes a reference of its own before the one from the entry symbol is released. In the
  // reverse order the count could reach zero and destroy the object.
  object = Ref<Dispatch>(made);
  made->Release();  // The entry's reference is now the caller's.
  return S_OK;
}

// Fields are joined unescaped, so none may contain a tab or line break. The versioned ProgID gets
// three fields and the independent one a fourth that names it, as ResolveClassId expects.
std::string FormatLocalServerRegistration(const ClassEntry& entry, std::string_view versionedProgId,
                                          std::string_view independentProgId) {
  std::string text = "# Written by the program at every start; changes are overwritten.\n";
  text += "class\t" + entry.classId + "\t" + entry.description + "\n";
  text += "progid\t" + std::string(versionedProgId) + "\t" + entry.classId + "\n";
  text += "progid\t" + std::string(independentProgId) + "\t" + entry.classId + "\t" + std::string(versionedProgId) + "\n";
  text += "local\t" + entry.classId + "\t" + entry.executable.string() + "\t" + entry.endpoint.string();
  for (const std::string& argument : entry.arguments) text += "\t" + argument;
  text += "\n";
  return text;
}

bool WriteRegistrationFile(const std::filesystem::path& file, std::string_view text) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  // Placed beside the target so that the rename stays on one file system and readers find either
  // the old file or the whole new one. Its extension is ".new", so LoadFolder passes over it.
  const std::filesystem::path temporary = file.string() + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    // Flushing brings out a failed write, such as on a full disk, before the old file is replaced.
    // The block then closes the stream ahead of the rename.
    if (!out.flush()) return false;
  }
  // Sets `error` anew, so a failure from create_directories does not count by itself; a folder
  // that is really absent already made the open fail.
  std::filesystem::rename(temporary, file, error);
  return !error;
}

std::filesystem::path UserRegistrationFolder() { return DataHome() / "quellarion" / "Automation"; }

}  // namespace quel
