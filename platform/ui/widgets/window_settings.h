#pragma once
// Window places and grid column widths kept in the profile.
#include <string_view>

class QHeaderView;
class QWidget;

namespace quel {

class Profile;

// Places the window as it was saved: maximised, at its stored place when
// that fits the monitor, else centred over its owner (first sized to 90 % of
// the monitor when `resize` is set).
void RestoreWindowPosition(QWidget& window, const Profile& profile, std::string_view name, bool resize);
void SaveWindowPosition(const QWidget& window, Profile& profile, std::string_view name);

void RestoreGridColumnWidths(QHeaderView& columns, const Profile& profile, std::string_view name);
void SaveGridColumnWidths(const QHeaderView& columns, Profile& profile, std::string_view name);

}  // namespace quel
