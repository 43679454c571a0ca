#pragma once
// The two library dialogs as a command asks for them: the selector that
// picks a saved definition and the save dialog that names a new one. The
// program shows the Qt dialogs; tests answer with scripted choices.
#include <filesystem>
#include <optional>

namespace quel {

class IDefinitionDialogs {
 public:
  struct Choice {
    std::filesystem::path path;
    // The selector's "Insert view as New Sheet" was ticked.
    bool asNewSheet = false;
  };

  virtual ~IDefinitionDialogs() = default;
  // The selector for the type; `offerNewSheet` offers the check box (views
  // only). Nothing on Cancel.
  virtual std::optional<Choice> SelectDefinition(int type, bool offerNewSheet) = 0;
  // The save dialog for the type: the checked path to write. Nothing on Cancel.
  virtual std::optional<std::filesystem::path> NameDefinition(int type) = 0;

 protected:
  IDefinitionDialogs() = default;
  IDefinitionDialogs(const IDefinitionDialogs&) = default;
  IDefinitionDialogs& operator=(const IDefinitionDialogs&) = default;
};

}  // namespace quel
