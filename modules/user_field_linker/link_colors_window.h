#pragma once
// "Link Colors" as the program's dialog drives it: the category list (its
// text may be typed), the swatch of the category's colour, and the colour
// chosen for it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "modules/common/module_window.h"

namespace quel::userfields {

inline constexpr std::string_view kLinkColorsFormName = "frmLinkColors";

class LinkColorsWindow : public ModuleWindow {
 public:
  std::string_view FormName() const override { return kLinkColorsFormName; }
  virtual const std::vector<std::string>& CategoryEntries() const = 0;
  // The list's text changed (chosen or typed): the swatch follows a
  // category of 0 to 255.
  virtual void CategoryTextChanged(const std::string& text) = 0;
  // 0x00BBGGRR.
  virtual std::uint32_t SwatchColour() const = 0;
  // "...": false (after saying so) for a category outside 0 to 255;
  // otherwise the colour the chooser opens on.
  virtual bool BeginColourChoice(std::uint32_t& current) = 0;
  // The chooser's colour (the one it opened on when cancelled) is stored
  // and the plan's views redrawn.
  virtual void EndColourChoice(std::uint32_t chosen) = 0;
};

}  // namespace quel::userfields
