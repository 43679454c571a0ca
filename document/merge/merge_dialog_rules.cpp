/*
 * Holds the script that the merge dialogs edit and applies their rules without needing a window.
 * MergePlansRules owns the list of entries; the methods that load, add or delete entries finish by
 * checking the files' states again. A selection is a plain index into that list, with
 * EntryToEdit() as the one place that checks it. AcceptMergeSetup() works on a single entry and
 * either replaces it whole or leaves it alone.
 */
#include "document/merge/merge_dialog_rules.h"

#include "core/edit_error.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/document_messages.h"
#include "document/files/plan_file_open.h"
#include "document/string_ids.h"

namespace quel {

namespace {

// Blank summary ID.
constexpr int kMergeBlankIdError = 24;

// The position counts just for the "position" placement. With a maximum of 32, positions 1 and 32
// pass, while 0 and 33 show the message; under another placement even 0 passes.
bool MergePositionInRange(ApplicationContext& context, int placement, int position, int maximum) {
  if (!IsMergePositionEnabled(placement) || (position >= 1 && position <= maximum)) return true;
  ShowDocumentMessage(context, Format(LoadResString(kStrIntegerRange), 1, maximum));
  return false;
}

}  // namespace

void MergePlansRules::RefreshStates() {
  for (CMergeScriptObject& entry : script_.entries) entry.CheckFileState();
}

bool MergePlansRules::DeleteEntry(int selection) {
  if (EntryToEdit(selection) == nullptr) {
    ShowDocumentMessage(context_, LoadResString(kStrNoFileSelected));
    return false;
  }
  // The check above has proved the index valid for erase().
  script_.entries.erase(script_.entries.begin() + selection);
  RefreshStates();
  return true;
}

// The pointer leads into the vector, so it must not be kept across adding, deleting or loading
// entries. The negative test comes first, because the cast would turn -1 into a huge index.
CMergeScriptObject* MergePlansRules::EntryToEdit(int selection) {
  if (selection < 0 || static_cast<std::size_t>(selection) >= script_.entries.size()) return nullptr;
  return &script_.entries[static_cast<std::size_t>(selection)];
}

void MergePlansRules::LoadScript(const std::optional<std::filesystem::path>& file) {
  script_.entries.clear();
  if (file) {
    // Loads into a local script, so a load that fails part way leaves the list empty instead of
    // half filled.
    MergeScript loaded;
    std::string error;
    if (LoadMergeScript(context_, *file, loaded, error)) {
      script_ = std::move(loaded);
    } else if (error == LoadResString(kStrInvalidFileFormat)) {
      ShowDocumentMessage(context_, error);
    }
  }
  RefreshStates();
}

void MergePlansRules::AddPlans(const std::vector<std::filesystem::path>& files) {
  for (const std::filesystem::path& file : files) {
    CMergeScriptObject entry;
    entry.path = file.string();
    entry.summaryTaskId = Utf16Left(MakeUpper(file.stem().string()), kMergeSummaryIdLength);
    // The plan is opened here just to read its title; if that fails, the entry is still added.
    OpenedPlan opened = OpenPlanFile(context_, file);
    if (opened.document != nullptr)
      entry.summaryTaskDescription = Utf16Left(opened.document->PlanInfo().Title, kMergeSummaryDescriptionLength);
    script_.entries.push_back(std::move(entry));
  }
  RefreshStates();
}

bool MergePlansRules::SaveScript(const std::filesystem::path& file) const {
  std::string error;
  return SaveMergeScript(file, script_, error);
}

bool AcceptMergeSetup(ApplicationContext& context, CMergeScriptObject& entry) {
  // Changes go into a copy, which replaces the entry once the checks have passed.
  CMergeScriptObject edited = entry;
  edited.summaryTaskId = Utf16Left(MakeUpper(edited.summaryTaskId), kMergeSummaryIdLength);
  edited.summaryTaskDescription = Utf16Left(edited.summaryTaskDescription, kMergeSummaryDescriptionLength);
  edited.nameText = Utf16Left(MakeUpper(edited.nameText), kMergeNameTextLength);
  edited.descriptionText = Utf16Left(edited.descriptionText, kMergeDescriptionTextLength);
  edited.wbsText = Utf16Left(edited.wbsText, kMergeWbsTextLength);
  if (edited.createSummaryTask && edited.summaryTaskId.empty()) {
    ShowEditError(context, kMergeBlankIdError, true);
    return false;
  }
  // The chain stops at the first failure, so at most one range message appears, in the order name,
  // description, WBS.
  if (!MergePositionInRange(context, edited.namePlacement, edited.namePosition, kMergeNamePositionMax) ||
      !MergePositionInRange(context, edited.descriptionPlacement, edited.descriptionPosition,
                            kMergeDescriptionPositionMax) ||
      !MergePositionInRange(context, edited.wbsPlacement, edited.wbsPosition, kMergeWbsPositionMax)) {
    return false;
  }
  entry = std::move(edited);
  return true;
}

}  // namespace quel
