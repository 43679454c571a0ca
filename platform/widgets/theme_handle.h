#pragma once
// Visual-styles handles. This platform has no visual-styles library, so
// every open gives a null handle and every theme call gives its "failed"
// result; callers then draw through the toolkit's own style.
#include <cstdint>
#include <string_view>

#include "core/colour_ref.h"

namespace quel {

using HTHEME = void*;
inline constexpr long kThemeCallFailed = static_cast<long>(0x80004005L);  // E_FAIL

class CThemeHandle {
 public:
  CThemeHandle() = default;
  explicit CThemeHandle(HTHEME theme) : theme_(theme) {}
  // Opens at once, as OpenThemeData.
  CThemeHandle(const void* window, std::string_view classList);
  ~CThemeHandle();
  CThemeHandle(const CThemeHandle&) = delete;
  CThemeHandle& operator=(const CThemeHandle&) = delete;

  // Closes the held handle, then holds the new one.
  void Attach(HTHEME theme);
  // Gives up the handle without closing it.
  HTHEME Detach();
  HTHEME GetHandle() const { return theme_; }
  bool IsNull() const { return theme_ == nullptr; }
  // Closes the held handle and opens the class list's theme; true when a
  // handle was obtained (never here).
  bool OpenThemeData(const void* window, std::string_view classList);
  void CloseThemeData();

  long DrawThemeBackground(int part, int state) const;
  bool IsThemePartDefined(int part, int state) const;
  ColourRef GetThemeSysColor(int colourIndex) const;
  int GetThemeSysSize(int sizeIndex) const;
  static bool IsThemeActive();
  static bool IsAppThemed();

  // How many handles were closed through this class; lets tests see that a
  // held handle is closed exactly when it should be.
  static int ClosedHandleCount();

 private:
  HTHEME theme_ = nullptr;
};

}  // namespace quel
