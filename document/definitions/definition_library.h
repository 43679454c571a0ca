#pragma once
// The definition libraries: named definitions of many kinds (filters, sorts,
// page setups, views, workspaces, mappings, ...) kept as files in two
// folders, the user's ("OtherPath") and a shared one ("GlobalOthersPath").
// A definition is the file "<folder>/<name>.<extension>" of its type; its
// name is the file name less that extension ("A.B.flt" is "A.B").
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

class ApplicationContext;

// The singular or plural name of a definition type ("Filter", "Filters");
// empty for a type the libraries do not keep.
std::string GetDefinitionTypeName(int type, bool plural);
// The extension of the type's files ("flt"); empty for the view choice (6),
// which covers the four view extensions.
std::string GetDefinitionExtension(int type);

// The user folder (`user`) or the shared folder, as the options hold it.
std::filesystem::path GetDefinitionFolder(const ApplicationContext& context, bool user);
std::filesystem::path MakeDefinitionPath(const std::filesystem::path& folder, std::string_view name,
                                         std::string_view extension);
// The names of the folder's files of the extension; an empty folder setting
// lists nothing.
std::vector<std::string> ListDefinitionNames(const std::filesystem::path& folder, std::string_view extension);

// A file that may be read but never overwritten, renamed or deleted through
// the libraries: no write bit in its mode, or the system refuses to let this
// user write it. A missing file is not protected.
bool IsProtectedDefinitionFile(const std::filesystem::path& path);

// May a definition of the type be saved as `name` in the folder? Each
// refusal is shown before false is returned: an empty name, a name with a
// character no file name may hold, a folder that does not exist ("Local"
// for the user folder, "Global" for the shared one), and, only when asked
// to overwrite, an existing definition of that name (ignoring case) that is
// protected, or that the user chooses not to overwrite.
bool CheckDefinitionName(ApplicationContext& context, const std::filesystem::path& folder, std::string_view name,
                         int type, bool user, bool askToOverwrite);

// Deletes the file when it exists (true when it does not). A protected file
// or a refused deletion shows a message and gives false.
bool DeleteDefinitionFile(ApplicationContext& context, const std::filesystem::path& path);

// The first "<user folder>/<name>_<n>.<extension>", n = 1, 2, ..., that no
// file holds.
std::filesystem::path MakeCopyPath(const ApplicationContext& context, std::string_view name,
                                   std::string_view extension);
// Copies the definition file into the user folder under the first free
// "<name>_<n>.<extension>", never replacing a file; the content is kept.
// False, with a message, when the source is missing or the copy fails.
bool CopyDefinitionFile(ApplicationContext& context, const std::filesystem::path& source, std::string_view name,
                        std::string_view extension, std::filesystem::path& newPath);

// One row of the library lists.
class DefinitionEntry {
 public:
  DefinitionEntry(std::filesystem::path folder, std::string name, std::string extension, bool user, int type);

  const std::filesystem::path& GetPath() const { return path_; }
  // The name, prefixed "<kind>: " with the view kind of its extension when
  // the list is of all views (type 6).
  const std::string& GetDisplayName() const { return displayName_; }
  int GetRow() const { return row_; }
  void SetRow(int row) { row_ = row; }
  const std::filesystem::path& GetFolder() const { return folder_; }
  const std::string& GetName() const { return name_; }
  const std::string& GetExtension() const { return extension_; }
  bool IsUser() const { return user_; }
  int GetType() const { return type_; }

 private:
  std::filesystem::path path_;
  std::string displayName_;
  int row_ = -1;
  std::filesystem::path folder_;
  std::string name_;
  std::string extension_;
  bool user_ = true;
  int type_ = 0;
};

}  // namespace quel
