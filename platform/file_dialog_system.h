#pragma once
// The system's open and save file dialogs as the engine asks for them. The
// user interface runs them; tests script them.
#include <string>
#include <string_view>
#include <vector>

namespace quel {

// What a system open or save dialog is asked to show.
struct FileDialogRequest {
  bool save = false;
  int documentType = 0;
  // Alternating descriptions and patterns separated by '|'; an empty
  // description ("||") ends the list.
  std::string filter;
  std::string defaultExtension;
  std::string title;
  // Empty: the system chooses the folder.
  std::string initialFolder;
  // The name the dialog proposes.
  std::string fileName;
  // The 1-based filter entry to start with; 0 or less: the first.
  int filterIndex = 0;
  // Open: several files may be chosen (and no read-only check box).
  bool multipleSelection = false;
  // Save: ask before replacing an existing file.
  bool overwritePrompt = false;
};

struct FileDialogAnswer {
  bool accepted = false;
  // The chosen files as full paths (one, unless several may be chosen).
  std::vector<std::string> paths;
  // The 1-based filter entry in use when the dialog closed.
  int filterIndex = 1;
};

struct FileDialogFilterEntry {
  std::string description;
  // Patterns separated by ';' ("*.plan;*.pln").
  std::string patterns;
};

// The entries of a '|'-separated filter list, up to its end ("||" or the
// end of the text); a description without patterns is dropped.
std::vector<FileDialogFilterEntry> ParseFileDialogFilter(std::string_view filter);

class IFileDialogSystem {
 public:
  virtual ~IFileDialogSystem() = default;
  virtual FileDialogAnswer Run(const FileDialogRequest& request) = 0;
};

}  // namespace quel
