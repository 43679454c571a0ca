/*
 * Fills the plan's drop-down menus from the user folder and then the shared folder. Filters and
 * sorts are read from their files, sorted within their folder and appended; quick risk templates
 * go in by file name without being opened. DefinitionMenu numbers the entries as they arrive and
 * keeps the file behind each id, which FindFile looks up again. The Build functions append to what
 * the menu already holds, so a rebuild has to call Clear first.
 */
#include "document/definitions/definition_menus.h"

#include <algorithm>
#include <memory>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/definitions/definition_files.h"
#include "document/definitions/definition_library.h"
#include "document/files/native/native_file_header.h"
#include "document/string_ids.h"
#include "model/filters/filter.h"
#include "model/sorting/sort_spec.h"

namespace quel {

namespace fs = std::filesystem;

namespace {

std::string EntryText(std::string_view text, bool user) {
  return user ? std::string(text) : Format("%s: %s", LoadResString(kStrGlobal), text);
}

// Reads each file of the folder once, orders the definitions read and
// appends them while the menu has room.
template <typename Definition, typename Reader, typename TextOf, typename FileOf>
void AppendReadDefinitions(const ApplicationContext& context, bool user, int type, int firstId, Reader read,
                           TextOf textOf, FileOf fileOf, DefinitionMenu& menu) {
  // With 50 user entries the shared folder is not even listed and none of its files is read; with
  // 30, at most 20 shared entries follow.
  if (menu.IsFull()) return;
  const fs::path folder = GetDefinitionFolder(context, user);
  const std::string extension = GetDefinitionExtension(type);
  std::vector<std::unique_ptr<Definition>> read_;
  for (const std::string& name : ListDefinitionNames(folder, extension))
    if (std::unique_ptr<Definition> definition = read(MakeDefinitionPath(folder, name, extension)))
      read_.push_back(std::move(definition));
  // Compares the definitions, not the pointers. Definitions that rank equal keep their listing
  // order, and sorting per folder keeps the shared ones behind the user's.
  std::stable_sort(read_.begin(), read_.end(), [](const auto& a, const auto& b) { return *a < *b; });
  for (const auto& definition : read_)
    if (!menu.Append(firstId, EntryText(textOf(*definition), user), fileOf(*definition))) return;
}

}  // namespace

void DefinitionMenu::Clear() {
  entries_.clear();
  files_.clear();
}

bool DefinitionMenu::Append(int firstId, std::string text, fs::path file) {
  if (IsFull()) return false;
  // The id follows from the count: with 3 filters held the next one gets 1125 + 3 = 1128, and the
  // 50th gets 1174, still below the sort menu's 1176. Removing a single entry would make the next
  // Append give out an id already in use.
  const int id = firstId + static_cast<int>(entries_.size());
  entries_.push_back({id, std::move(text)});
  files_[id] = std::move(file);
  return true;
}

// The pointer leads into the map and is good until the next Clear, so a caller that triggers a
// rebuild must copy the path first.
const fs::path* DefinitionMenu::FindFile(int id) const {
  const auto found = files_.find(id);
  return found == files_.end() ? nullptr : &found->second;
}

void BuildFilterMenu(ApplicationContext& context, const CTaskFields& fields, DefinitionMenu& menu) {
  for (const bool user : {true, false})
    AppendReadDefinitions<CFilter>(
        context, user, DocTypeFilter, kFilterMenuFirstId,
        [&](const fs::path& path) { return ReadListedFilterFile(context, &fields, path); },
        [](const CFilter& filter) { return filter.GetDescription(); },
        [](const CFilter& filter) { return fs::path(filter.GetName()); }, menu);
}

void BuildSortMenu(ApplicationContext& context, CTaskFields& fields, DefinitionMenu& menu) {
  for (const bool user : {true, false})
    AppendReadDefinitions<CSortSpec>(
        context, user, DocTypeSort, kSortMenuFirstId,
        [&](const fs::path& path) { return ReadListedSortFile(context, &fields, path); },
        [](const CSortSpec& sort) { return sort.GetName(); },
        [](const CSortSpec& sort) { return fs::path(sort.GetFilePath()); }, menu);
}

void BuildQuickRiskMenu(const ApplicationContext& context, DefinitionMenu& menu) {
  const std::string extension = GetDefinitionExtension(DocTypeQuickRiskTemplate);
  for (const bool user : {true, false}) {
    const fs::path folder = GetDefinitionFolder(context, user);
    for (const std::string& name : ListDefinitionNames(folder, extension))
      if (!menu.Append(kQuickRiskMenuFirstId, EntryText(name, user), MakeDefinitionPath(folder, name, extension)))
        return;
  }
}

}  // namespace quel
