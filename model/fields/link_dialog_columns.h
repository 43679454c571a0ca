#pragma once
// The column layout of the link dialogs and link grids, kept in the profile
// section "LinkDlg": "numItems" and one stored field reference per column
// ("col0", "col1", ...). Without a stored layout the dialogs show the eight
// default columns.
#include <vector>

#include "model/fields/field_name.h"

namespace quel {

class Profile;

// The default columns by task field id.
const std::vector<int>& DefaultLinkDialogFieldIds();

// Reads the layout; a stored count of 0 (or none, with no columns loaded
// yet) gives the defaults, and so does a count beyond 256 (a damaged
// value). A missing column key gives an empty reference.
// Nothing is written.
void LoadLinkDialogColumns(const Profile& profile, std::vector<CFieldName>& columns);

}  // namespace quel
