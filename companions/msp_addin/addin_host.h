#pragma once
// What the add-in's commands need of the host (the window over the
// Microsoft Project stand-in): the active project's tasks, names, saved
// and read-only states, its save-as, and the host window's restore.
#include <string>

namespace quel {

class IAddinHost {
 public:
  virtual ~IAddinHost() = default;
  virtual bool HasActiveProject() = 0;
  virtual long TaskCount() = 0;
  // The folder the project is saved in; empty when it never was.
  virtual std::string FolderPath() = 0;
  virtual std::string FullName() = 0;
  virtual bool ReadOnly() = 0;
  // Edits not yet saved.
  virtual bool Modified() = 0;
  // The host's Save As (the user picks the file); Save writes it in place.
  virtual void SaveAs() = 0;
  virtual bool Save() = 0;
  virtual void RestoreHostWindow() = 0;
};

}  // namespace quel
