#pragma once
// De-merge: each merged plan written back to its own file. The De-merge
// list's rules (its item texts, the same-file check), the sub-plan writer
// and the step that writes every entry chosen, with its report log.
#include <filesystem>
#include <string>
#include <vector>

#include "document/merge/merge_object.h"

namespace quel {

class ApplicationContext;
class CBrenmoDoc;

// The result of "De-merge Now".
inline constexpr int kDemergeNowResult = 104;
// The longest de-merge path the list shows whole.
inline constexpr int kDemergeListPathLength = 40;

// " <id>   <title><path>": the title as the list fitted it, the de-merge path
// shortened to kDemergeListPathLength.
std::string DemergeItemText(const CMergeObject& entry, const std::string& fittedTitle);

// OK and De-merge Now: the check states go into the entries (in list
// order), then two entries writing to the same file, checked or not, are
// told by their list positions ("Plans 1 and 2 ...") and keep the dialog
// open: false.
bool ValidateAndStore(ApplicationContext& context, const std::vector<CMergeObject*>& listed,
                      const std::vector<bool>& checks);

// A merge text taken off again where the merge put it (kMergeTextAtStart,
// kMergeTextAtEnd or its position); a text that is not there any more stays.
std::string RemoveMergeText(const std::string& text, const std::string& added, int placement);

// Writes the tasks the entry brought (without its summary task) as a plan
// of their own: their links, assignments and risks, the calendars and
// resources they use, the entry's plan information and password, each
// merge text removed where the entry asks; its links to tasks of the other
// merged plans of `all` are kept as cross-project links for a later merge.
// The file is replaced only once the new one is complete. False when it
// could not be written.
bool WriteSubPlan(CBrenmoDoc& master, const CMergeObject& entry, const std::vector<CMergeObject>& all,
                  const std::filesystem::path& file);

// After De-merge Now: every entry with its de-merge flag written to its
// de-merge path (a changed original asked about first), its file time
// updated; then the summary and the offer of the log, which goes to the
// user's reports folder. The plan keeps the entries; it is not marked
// changed. Returns the number of errors.
int RunDemerge(CBrenmoDoc& plan, std::vector<CMergeObject>& entries);

}  // namespace quel
