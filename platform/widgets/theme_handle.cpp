/*
 * Owns at most one theme handle at a time and closes it when it is replaced or its owner is
 * destroyed. Opening, attaching and destruction go through CloseThemeData, which counts the close;
 * Detach goes round it. OpenTheme yields null, so a handle to close comes from Attach or the
 * constructor that takes one.
 */
#include "platform/widgets/theme_handle.h"

#include <atomic>

namespace quel {
namespace {

// Shared by all CThemeHandle objects; atomic so that closes on several threads are all counted.
std::atomic<int> closedHandles{0};

// Opening a theme: the platform has none.
HTHEME OpenTheme(const void*, std::string_view) { return nullptr; }

void CloseTheme(HTHEME theme) {
  if (theme != nullptr) ++closedHandles;
}

}  // namespace

CThemeHandle::CThemeHandle(const void* window, std::string_view classList) { OpenThemeData(window, classList); }

CThemeHandle::~CThemeHandle() { CloseThemeData(); }

void CThemeHandle::Attach(HTHEME theme) {
  CloseThemeData();
  theme_ = theme;
}

HTHEME CThemeHandle::Detach() {
  HTHEME theme = theme_;
  // Cleared so that the destructor does not close a handle the caller now holds.
  theme_ = nullptr;
  return theme;
}

bool CThemeHandle::OpenThemeData(const void* window, std::string_view classList) {
  CloseThemeData();
  theme_ = OpenTheme(window, classList);
  return theme_ != nullptr;
}

void CThemeHandle::CloseThemeData() {
  if (theme_ == nullptr) return;
  CloseTheme(theme_);
  theme_ = nullptr;
}

long CThemeHandle::DrawThemeBackground(int, int) const { return kThemeCallFailed; }
bool CThemeHandle::IsThemePartDefined(int, int) const { return false; }
ColourRef CThemeHandle::GetThemeSysColor(int) const { return MakeRgb(255, 255, 255); }
int CThemeHandle::GetThemeSysSize(int) const { return 0; }
bool CThemeHandle::IsThemeActive() { return false; }
bool CThemeHandle::IsAppThemed() { return false; }
int CThemeHandle::ClosedHandleCount() { return closedHandles.load(); }

}  // namespace quel
