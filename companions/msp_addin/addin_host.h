#pragma once
// What the add-in's commands need of the host (the window over the
// Microsoft Project stand-in): the active project's tasks, names, saved
// and read-only states, its save-as, the host window's restore and the
// project's keywords text.
#include <optional>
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
  // The active project's keywords text (the document property the add-in
  // keeps its options in), saved with the file; none without a project.
  virtual std::optional<std::string> ProjectKeywords() { return std::nullopt; }
  virtual bool SetProjectKeywords(const std::string& /*keywords*/) { return false; }
};

}  // namespace quel
