#pragma once
// "Link Colors": the colour the program draws one link category's links
// in, read and set through the plan's commands "GETLINKCOLOR" and
// "SETLINKCOLOR" with the list's text (whose leading number is the
// category), checked to be 0 to 255 before every command.
#include <string>
#include <vector>

#include "modules/user_field_linker/link_colors_window.h"
#include "platform/automation/dispatch.h"

namespace quel::userfields {

class LinkColorsForm final : public LinkColorsWindow {
 public:
  // Lists categories 1 to 255 (with the plan's names) and shows category 1.
  explicit LinkColorsForm(Ref<Dispatch> plan);

  const std::vector<std::string>& CategoryEntries() const override { return entries_; }
  void CategoryTextChanged(const std::string& text) override;
  std::uint32_t SwatchColour() const override { return swatch_; }
  bool BeginColourChoice(std::uint32_t& current) override;
  void EndColourChoice(std::uint32_t chosen) override;

 private:
  // The text's leading number is 0 to 255.
  bool InRange() const;
  std::uint32_t StoredColour() const;

  Ref<Dispatch> plan_;
  std::vector<std::string> entries_;
  std::string text_;
  std::uint32_t swatch_ = 0;
};

}  // namespace quel::userfields
