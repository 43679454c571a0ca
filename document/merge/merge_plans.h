#pragma once
// The merge itself: every plan of a merge script read from its file, then
// its tasks (with their summaries, links, assignments and risks), the
// calendars, resources and user fields they use, into one plan. Nothing of
// the target changes until every plan was read and every task ID found
// free: a plan not "[ok]", a damaged file or an ID already taken stops the
// merge with a message naming the file (and the ID).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/merge/merge_object.h"
#include "document/merge/merge_script_object.h"

namespace quel {

class ApplicationContext;
class CBrenmoDoc;

struct MergeSource {
  MergeSource();
  MergeSource(MergeSource&&) noexcept;
  MergeSource& operator=(MergeSource&&) noexcept;
  ~MergeSource();

  CMergeScriptObject entry;
  std::unique_ptr<CBrenmoDoc> plan;
  // The file's modification, in seconds since 1970.
  std::int64_t fileTime = 0;
};

// The text placed at the start, at the end or inserted at a position
// (counted from 1; past the end it goes at the end).
std::string PlaceMergeText(const std::string& text, const std::string& added, int placement, int position);

// Reads every entry's plan, in order. False, told and with nothing kept,
// for the first that is not "[ok]" or cannot be read.
bool ReadMergeSources(ApplicationContext& context, const std::vector<CMergeScriptObject>& entries,
                      std::vector<MergeSource>& sources);

// The first task ID the merge would give twice, or that `target` (may be
// null) holds already: told ("... in <plan>"), false.
bool CheckMergeTaskIds(ApplicationContext& context, const CBrenmoDoc* target, const std::vector<MergeSource>& sources);

// Merges the plans into `target` after its own tasks, each under its
// summary task when asked, and adds one merge entry per plan (ids after the
// target's). With `recreateCrossLinks` the links a de-merge kept between
// plans merged in this run come back. The undo list is cleared. False,
// told and with nothing changed, when a task ID is taken or a plan's tasks
// cannot be taken over (its links or outline broken).
bool MergeSourcesIntoPlan(CBrenmoDoc& target, std::vector<MergeSource>& sources, bool recreateCrossLinks = false);

}  // namespace quel
