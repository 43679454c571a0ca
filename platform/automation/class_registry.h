#pragma once
// Which automation classes exist and how each is created, read from
// registration files (one entry a line, fields separated by tabs; '#' starts
// a comment):
//
//   class   <class id>   <description>
//   progid  <ProgID>     <class id>   [<current versioned ProgID>]
//   inproc  <class id>   <shared library>   <entry symbol>
//   local   <class id>   <executable>       <endpoint>   [<argument>...]
//
// A version-independent ProgID names the current versioned one, which names
// the class. An in-process class is made by the library's entry symbol (a
// function `quel::Dispatch* Entry(const char* classId)` with C linkage that
// returns an object with one reference for the caller, or null); a local
// server is an executable that any client starts with its arguments when
// nothing listens at its endpoint (the socket it serves), then reaches there. A program that serves a class itself
// registers a running factory, which wins over both, so that inside the
// program creating the class gives the live object. Modules reach the
// program's registry through CreateObject (ipc/create_object.h).
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/dispatch.h"

namespace quel {

struct ClassEntry {
  std::string classId;
  std::string description;
  std::filesystem::path library;
  std::string entrySymbol;
  std::filesystem::path executable;
  std::filesystem::path endpoint;
  std::vector<std::string> arguments;
};

struct ProgIdEntry {
  std::string progId;
  std::string classId;
  std::string currentVersion;
};

class ClassRegistry {
 public:
  using Factory = std::function<Ref<Dispatch>()>;

  // Reads one file's entries; a damaged line is noted in Problems() and
  // skipped, so the rest still counts. False when the file cannot be read.
  bool LoadFile(const std::filesystem::path& file);
  // Every "*.registration" file of the folder, in name order.
  void LoadFolder(const std::filesystem::path& folder);
  // Relative library paths of `inproc` lines are taken from `folder` (the
  // registration file's own, when read from a file).
  void LoadText(std::string_view text, std::string_view origin, const std::filesystem::path& folder = {});
  const std::vector<std::string>& Problems() const { return problems_; }

  // The class id that a ProgID (any case, following the current version) or a
  // class id names; nullopt when none is registered.
  std::optional<std::string> ResolveClassId(std::string_view progIdOrClassId) const;
  const ClassEntry* FindClass(std::string_view classId) const;
  // The versioned ProgID registered for a class id; empty when none.
  std::string ProgIdOf(std::string_view classId) const;

  void RegisterRunningFactory(const std::string& classId, Factory factory);
  void RevokeRunningFactory(const std::string& classId);

  // Creates the object in this process: through the running factory, else
  // the in-process library. REGDB_E_CLASSNOTREG for an unknown name;
  // CO_E_SERVER_EXEC_FAILURE when the class only has a local server (the
  // client then connects to it) or its library does not load (why, when
  // asked, in `problem`).
  HRESULT CreateInProcess(std::string_view progIdOrClassId, Ref<Dispatch>& object,
                          std::string* problem = nullptr) const;

 private:
  std::map<std::string, ClassEntry> classes_;
  std::vector<ProgIdEntry> progIds_;
  std::map<std::string, Factory> running_;
  std::vector<std::string> problems_;
};

// The text of a registration file for one class with its two ProgIDs (the
// versioned one and the version-independent one naming it) and its local
// server.
std::string FormatLocalServerRegistration(const ClassEntry& entry, std::string_view versionedProgId,
                                          std::string_view independentProgId);

// Writes the file whole (temporary file, then rename); false on failure.
bool WriteRegistrationFile(const std::filesystem::path& file, std::string_view text);

// The user's folder of registration files: $XDG_DATA_HOME/quellarion/Automation
// (~/.local/share when unset).
std::filesystem::path UserRegistrationFolder();

}  // namespace quel
