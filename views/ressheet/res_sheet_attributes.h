#pragma once
// The resource sheet's side of the "Graph & Sheet Attributes" dialog: the
// lines shown and how values are calculated, copied into the dialog's fields
// and back on OK.
#include "views/resgraph/res_graph_style_dialogs.h"

namespace quel {

struct ResSheetSettings;

ResContentsFields ResSheetContentsFields(const ResSheetSettings& settings);
void ApplyResSheetContents(const ResContentsFields& fields, ResSheetSettings& settings);

}  // namespace quel
