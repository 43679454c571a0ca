/*
 * Lists the saved definitions of one type, or of the four view kinds, and keeps the path of the
 * one chosen. Open fills the rows, SelectRow turns a row into the chosen path and the text shown
 * for it, and Ok decides whether the dialog may close. The chosen path is held apart from the
 * rows, so refilling the list drops the focus row but not the choice.
 */
#include "document/definitions/definition_selector_model.h"

#include <array>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/document_messages.h"
#include "document/files/native/native_file_header.h"
#include "document/string_ids.h"

namespace quel {

namespace fs = std::filesystem;

namespace {

// The order in which the list of all views shows the view kinds.
constexpr std::array<std::string_view, 4> kViewExtensions{"gantt", "pertNetwork", "resGraph", "resSheet"};

}  // namespace

// A path passed in counts as chosen from the start: Ok accepts it without a SelectRow, although
// the current text shows no name.
CDocFileSelectorModel::CDocFileSelectorModel(ApplicationContext& context, int type, fs::path chosen)
    : context_(context),
      type_(type),
      singular_(GetDefinitionTypeName(type, false)),
      plural_(GetDefinitionTypeName(type, true)),
      chosen_(std::move(chosen)) {}

std::string CDocFileSelectorModel::GetCaption() const { return Format(LoadResString(kStrSelectDefinitionCaption), singular_); }

std::string CDocFileSelectorModel::GetHeaderText() const {
  return Format(LoadResString(kStrAvailableHeader), plural_);
}

bool CDocFileSelectorModel::IsBoxShown() const { return type_ == DocTypeAnyView && showBox_; }

void CDocFileSelectorModel::Open() {
  checked_ = false;
  FillList();
  current_ = Format(LoadResString(kStrCurrentlySelectedDefinition), singular_, "");
}

// For all views this makes eight passes: four extensions in the user folder, then the same four in
// the shared one.
void CDocFileSelectorModel::FillList() {
  rows_.clear();
  focus_ = -1;
  for (const bool user : {true, false}) {
    if (type_ == DocTypeAnyView) {
      for (const std::string_view extension : kViewExtensions) AddFolderRows(user, std::string(extension));
    } else {
      AddFolderRows(user, GetDefinitionExtension(type_));
    }
  }
}

void CDocFileSelectorModel::AddFolderRows(bool user, const std::string& extension) {
  const fs::path folder = GetDefinitionFolder(context_, user);
  for (std::string& name : ListDefinitionNames(folder, extension)) {
    rows_.emplace_back(folder, std::move(name), extension, user, type_);
    // Taken after the entry was added, so the number is the entry's own index in rows_, counted
    // from 0.
    rows_.back().SetRow(GetRowCount() - 1);
  }
}

void CDocFileSelectorModel::SelectRow(int row) {
  if (row < 0 || row >= GetRowCount()) return;
  focus_ = row;
  chosen_ = GetRow(row).GetPath();
  current_ = Format(LoadResString(kStrCurrentlySelectedDefinition), singular_, GetRow(row).GetDisplayName());
}

bool CDocFileSelectorModel::Ok(bool boxChecked) {
  if (chosen_.empty()) {
    ShowDocumentMessage(context_, Format(LoadResString(kStrNoneSelected), singular_), PromptButtons::Ok,
                        PromptIcon::Information);
    return false;
  }
  std::error_code error;
  // The error_code overload reports a failure in its result instead of throwing. The file may have
  // been deleted since the list was filled, which is why the list is read again before the dialog
  // goes on.
  if (!fs::exists(fs::status(chosen_, error))) {
    ShowDocumentMessage(context_, Format(LoadResString(kStrFileGone), chosen_.string()));
    FillList();
    return false;
  }
  // A ticked box counts for nothing unless it was shown.
  checked_ = IsBoxShown() && boxChecked;
  return true;
}

}  // namespace quel
