#pragma once
// What the "Outline Colors" dialog edits of a Gantt view: a background and
// a text colour for outline levels 1 to 9 and 10 and deeper, and whether the
// scheme colours the rows on the screen and on paper.
#include <array>

#include "core/colour_ref.h"

namespace quel {

class BarchartSettings;
class CViewBarchart;

struct OutlineColourFields {
  static constexpr int kLevels = 10;

  std::array<ColourRef, kLevels> backgroundColours{};
  std::array<ColourRef, kLevels> textColours{};
  bool useOutlineColours = false;
  bool printOutlineColours = false;

  static OutlineColourFields FromSettings(const BarchartSettings& settings);
  void ApplyTo(BarchartSettings& settings) const;
};

// The dialog's OK on the view: one undo step "task outlines" (even when
// nothing changed) and the plan marked modified. The dialog works on a
// copy, so Cancel leaves the view and the undo list as they were.
void TakeOutlineColourFields(CViewBarchart& view, const OutlineColourFields& fields);

}  // namespace quel
