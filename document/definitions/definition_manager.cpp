/*
 * Keeps the list behind the manager for saved filters or sorts and carries out its commands.
 * Refill reads both folders anew into `rows_` and looks for the row equal to a wanted definition;
 * commands that change files end with it, so the list follows the disk. The working definition is
 * either the selected row's own object or, with no row selected, a private copy of the owner's
 * current one. Pointers and references into the rows last only until the next Refill. Apply hands
 * the working definition to the owner, and Close rebuilds the menu of the managed type.
 */
#include "document/definitions/definition_manager.h"

#include <algorithm>

#include "core/application_context.h"
#include "core/file_exception.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/definitions/definition_files.h"
#include "document/string_ids.h"
#include "model/filters/filter.h"
#include "model/sorting/sort_spec.h"

namespace quel {

namespace fs = std::filesystem;

namespace {

std::unique_ptr<CFilter> CopyOf(const CFilter& filter) { return std::make_unique<CFilter>(filter); }

// A sort is copied in two steps: it is created for the same task fields and then filled by Copy.
std::unique_ptr<CSortSpec> CopyOf(const CSortSpec& sort) {
  auto copy = std::make_unique<CSortSpec>(sort.GetFields());
  copy->Copy(sort);
  return copy;
}

}  // namespace

// A type other than the two managed ones becomes 0, which leaves the caption and header empty and
// the list without rows.
CDocFileManager::CDocFileManager(CBrenmoDoc& document, int type, IDefinitionOwner& owner)
    : document_(document), type_(type == kManagedFilters || type == kManagedSorts ? type : 0), owner_(owner) {}

// Defined here, where CFilter and CSortSpec are complete types, as the unique_ptrs that own them
// need that to delete them.
CDocFileManager::~CDocFileManager() = default;

std::string CDocFileManager::GetCaption() const {
  if (type_ == 0) return {};
  return LoadResString(IsFilterManager() ? kStrFiltersCaption : kStrSortsCaption);
}

std::string CDocFileManager::GetHeaderText() const {
  if (type_ == 0) return {};
  return Format(LoadResString(kStrAvailableHeader), GetCaption());
}

void CDocFileManager::Open() {
  if (IsFilterManager()) Refill(owner_.GetCurrentFilter(), nullptr);
  if (IsSortManager()) Refill(nullptr, owner_.GetCurrentSort());
}

// Rebuilds the list and selects the first row equal to the given definition. User rows come before
// shared ones, so they are also compared first. Both arguments may be null, which selects no row.
void CDocFileManager::Refill(const CFilter* currentFilter, const CSortSpec* currentSort) {
  // The current definition may belong to a row about to be freed.
  std::unique_ptr<CFilter> wantedFilter = currentFilter != nullptr ? CopyOf(*currentFilter) : nullptr;
  std::unique_ptr<CSortSpec> wantedSort = currentSort != nullptr ? CopyOf(*currentSort) : nullptr;
  // Frees the old rows, and with them whatever the arguments may point to; from here on only the
  // copies are used.
  rows_.clear();
  selected_ = -1;
  if (type_ == 0) return;
  AppendFolderRows(true);
  AppendFolderRows(false);
  // SelectRow sets `selected_`, which ends the loop at the first match.
  for (int row = 0; row < GetRowCount() && selected_ < 0; ++row) {
    const Row& listed = rows_[static_cast<std::size_t>(row)];
    if ((wantedFilter != nullptr && listed.filter != nullptr && *listed.filter == *wantedFilter) ||
        (wantedSort != nullptr && listed.sort != nullptr && *listed.sort == *wantedSort))
      SelectRow(row);
  }
  // Falls back to the owner's current definition, not to the one passed in, which may be another.
  if (selected_ < 0) UseCurrentDefinition();
}

// Adds one folder's rows behind those already there. Each row holds either a filter or a sort,
// never both; MakeShared relies on this.
void CDocFileManager::AppendFolderRows(bool user) {
  ApplicationContext& context = document_.Context();
  const fs::path folder = GetDefinitionFolder(context, user);
  const std::string extension = GetDefinitionExtension(type_);
  // Marks where this folder's rows begin, so that sorting leaves the other folder's rows in place.
  const std::size_t first = rows_.size();
  for (const std::string& name : ListDefinitionNames(folder, extension)) {
    const fs::path path = MakeDefinitionPath(folder, name, extension);
    Row row{DefinitionEntry(folder, name, extension, user, type_), {}, nullptr, nullptr};
    // A file that cannot be read as a definition of the type has been
    // reported by its reader and is left out, so the list stays usable.
    if (IsFilterManager()) {
      row.filter = ReadListedFilterFile(context, &document_.GetTaskFields(), path);
      if (row.filter == nullptr) continue;
      row.text = row.filter->GetDescription();
    } else {
      row.sort = ReadListedSortFile(context, &document_.GetTaskFields(), path);
      if (row.sort == nullptr) continue;
      row.text = row.sort->GetName();
    }
    rows_.push_back(std::move(row));
  }
  // Ordered by the text taken from the definition, not by file name; the stable sort keeps the
  // listing order for equal texts.
  std::stable_sort(rows_.begin() + static_cast<std::ptrdiff_t>(first), rows_.end(),
                   [](const Row& a, const Row& b) { return CompareNoCase(a.text, b.text) < 0; });
  // Numbered only after sorting, and counted over the whole list: with three user rows the first
  // shared row is number 3.
  for (std::size_t row = first; row < rows_.size(); ++row) rows_[row].entry.SetRow(static_cast<int>(row));
}

// A filter manager gets an empty filter when the owner has none, so there is something to edit. A
// sort manager then has no working sort at all.
void CDocFileManager::UseCurrentDefinition() {
  selected_ = -1;
  ownFilter_.reset();
  ownSort_.reset();
  if (IsFilterManager()) {
    const CFilter* current = owner_.GetCurrentFilter();
    ownFilter_ = current != nullptr ? CopyOf(*current) : std::make_unique<CFilter>(&document_.GetTaskFields());
  } else if (IsSortManager()) {
    if (const CSortSpec* current = owner_.GetCurrentSort()) ownSort_ = CopyOf(*current);
  }
}

// A row number out of range changes nothing. Otherwise the private copies are dropped, so that the
// row is the only working definition.
void CDocFileManager::SelectRow(int row) {
  if (row < 0 || row >= GetRowCount()) return;
  selected_ = row;
  ownFilter_.reset();
  ownSort_.reset();
}

// The caller does not own the result. For a selected row it is the row's own object, so changes
// made through it show in the list's data at once.
CFilter* CDocFileManager::GetWorkingFilter() {
  if (selected_ >= 0) return rows_[static_cast<std::size_t>(selected_)].filter.get();
  return ownFilter_.get();
}

CSortSpec* CDocFileManager::GetWorkingSort() {
  if (selected_ >= 0) return rows_[static_cast<std::size_t>(selected_)].sort.get();
  return ownSort_.get();
}

// False without a selected row when there is no private copy either, as in a sort manager whose
// owner has no current sort.
bool CDocFileManager::CanModify() const {
  if (selected_ >= 0) return true;
  return ownFilter_ != nullptr || ownSort_ != nullptr;
}

// The edited filter may be a row's own object, because Refill copies it before freeing the rows.
void CDocFileManager::RefillAfterEdit(const CFilter& edited) { Refill(&edited, nullptr); }

void CDocFileManager::RefillAfterEdit(const CSortSpec& edited) { Refill(nullptr, &edited); }

bool CDocFileManager::Delete() {
  if (selected_ < 0) return false;
  PromptRequest request;
  request.text = LoadResString(kStrConfirmDelete);
  request.buttons = PromptButtons::YesNo;
  request.icon = PromptIcon::Question;
  request.defaultResult = PromptResult::No;
  if (document_.Context().Prompt().Ask(request).result != PromptResult::Yes) return false;
  const int deleted = selected_;
  const int count = GetRowCount();
  // A refused deletion has shown its message, and the list and selection stay as they were.
  if (!DeleteDefinitionFile(document_.Context(), GetRow(deleted).entry.GetPath())) return false;
  // The last row is gone, so no neighbour is left to select.
  if (count == 1) {
    Refill(nullptr, nullptr);
    return true;
  }
  // The row above is selected next, or the one below when the first is deleted: deleting row 2
  // selects row 1, and deleting row 0 selects the old row 1, which moves up. The reference stays
  // valid long enough, since the rows are freed only after Refill has copied from it.
  const Row& next = GetRow(deleted == 0 ? 1 : deleted - 1);
  Refill(next.filter.get(), next.sort.get());
  return true;
}

bool CDocFileManager::MakeCopy() {
  if (!CanCopyOrShare()) return false;
  const DefinitionEntry& entry = GetRow(selected_).entry;
  fs::path copy;
  if (!CopyDefinitionFile(document_.Context(), entry.GetPath(), entry.GetName(), entry.GetExtension(), copy))
    return false;
  // The copy is read back from disk so that it remembers its own path. The original has the same
  // content but another path, and Refill would select its row instead.
  if (IsFilterManager()) {
    const std::unique_ptr<CFilter> read = ReadFilterFile(document_.Context(), &document_.GetTaskFields(), copy);
    Refill(read.get(), nullptr);
  } else {
    const std::unique_ptr<CSortSpec> read = ReadSortFile(document_.Context(), &document_.GetTaskFields(), copy);
    Refill(nullptr, read.get());
  }
  return true;
}

bool CDocFileManager::MakeShared() {
  if (!CanCopyOrShare()) return false;
  const Row& row = GetRow(selected_);
  const fs::path userFile = row.entry.GetPath();
  const fs::path shared = GetDefinitionFolder(document_.Context(), false);
  // The new name is made by creating the file exclusively, so no other
  // file of the shared folder can be replaced.
  CFileException error;
  // Copies are written, because writing sets the remembered path to the shared file while the row
  // still stands for the user's file.
  std::unique_ptr<CFilter> filter = row.filter != nullptr ? CopyOf(*row.filter) : nullptr;
  std::unique_ptr<CSortSpec> sort = row.sort != nullptr ? CopyOf(*row.sort) : nullptr;
  const fs::path written = filter != nullptr ? WriteNewFilterFile(shared, row.entry.GetName(), *filter, error)
                                             : WriteNewSortFile(shared, row.entry.GetName(), *sort, error);
  if (written.empty()) return false;
  // Deleted only after the shared file exists, so a failure in between cannot lose the definition.
  // If the deletion is refused, both files remain and the shared one is still selected.
  DeleteDefinitionFile(document_.Context(), userFile);
  Refill(filter.get(), sort.get());
  return true;
}

// Without a working definition the owner is not called.
void CDocFileManager::Apply() {
  if (CFilter* filter = IsFilterManager() ? GetWorkingFilter() : nullptr) owner_.ApplyFilter(*filter);
  if (CSortSpec* sort = IsSortManager() ? GetWorkingSort() : nullptr) owner_.ApplySort(*sort);
}

// Does nothing for sorts.
void CDocFileManager::Clear() {
  if (IsFilterManager()) owner_.ClearFilter();
}

void CDocFileManager::Close() {
  if (IsFilterManager()) document_.RebuildFilterMenu();
  if (IsSortManager()) document_.RebuildSortMenu();
}

}  // namespace quel
