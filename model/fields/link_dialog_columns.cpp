#include "model/fields/link_dialog_columns.h"

#include <string>

#include "platform/profile/profile.h"

namespace quel {

namespace {
constexpr std::string_view kLinkDialogSection = "LinkDlg";
constexpr std::string_view kCountKey = "numItems";
// More columns than any grid can show means a damaged profile.
constexpr int kMaxColumns = 256;
}  // namespace

const std::vector<int>& DefaultLinkDialogFieldIds() {
  // Task ID - Description, Link Type, Link Lag/Lead, Relative Float,
  // Driving, Lag Calendar, Link Category, Ignore Link.
  static const std::vector<int> kIds{165, 166, 167, 170, 169, 198, 168, 200};
  return kIds;
}

void LoadLinkDialogColumns(const Profile& profile, std::vector<CFieldName>& columns) {
  const int count = profile.GetProfileInt(kLinkDialogSection, kCountKey, static_cast<int>(columns.size()));
  columns.clear();
  if (count > 0 && count <= kMaxColumns) {
    columns.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
      columns[static_cast<std::size_t>(i)].FromText(
          profile.GetProfileString(kLinkDialogSection, "col" + std::to_string(i), ""));
    return;
  }
  for (int id : DefaultLinkDialogFieldIds()) {
    CFieldName column;
    column.FieldId = id;
    columns.push_back(column);
  }
}

}  // namespace quel
