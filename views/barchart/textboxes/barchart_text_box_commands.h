#pragma once
// The Gantt view's text-box commands: Insert Text Box, the selected box's
// Properties, Send to Back and Bring to Front. The properties dialog comes
// from the caller: the Qt sheets in the program, scripted answers in tests.
#include <functional>

namespace quel {

class CFreeTextItem;
class CommandTarget;
class CViewBarchart;

inline constexpr int kInsertTextBoxCommand = 33030;
inline constexpr int kTextBoxPropertiesCommand = 33033;
inline constexpr int kSendToBackCommand = 33107;
inline constexpr int kBringToFrontCommand = 33108;

// Shows the item's settings sheet on a copy; true on OK with the copy
// changed.
using FreeTextPropertiesDialog = std::function<bool(CFreeTextItem& item, CViewBarchart& view)>;

// A new text box at the front of the list, selected; one undo step. False
// without a document.
bool InsertTextBoxOnBarchart(CViewBarchart& view);
// The selected item's settings; OK is one undo step, Cancel leaves no
// record and the item as it was.
bool EditSelectedFreeText(CViewBarchart& view, const FreeTextPropertiesDialog& dialog);
// Restacks the selected item (it stays selected). No undo step, but the
// stored order changed, so the plan is marked modified when it moved.
bool SendSelectedFreeTextToBack(CViewBarchart& view);
bool BringSelectedFreeTextToFront(CViewBarchart& view);

// `activeBarchart` gives the plan window's active Gantt view, or null.
void RegisterBarchartTextBoxCommands(CommandTarget& target, std::function<CViewBarchart*()> activeBarchart,
                                     FreeTextPropertiesDialog propertiesDialog);

}  // namespace quel
