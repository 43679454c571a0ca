/*
 * Copies the outline colours and two switches between the view's settings and the dialog's values;
 * TakeLayoutFormat runs the write back.
 */
#include "views/barchart/styles/outline_colour_fields.h"

#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/styles/layout_format_step.h"
#include "views/string_ids.h"

namespace quel {

OutlineColourFields OutlineColourFields::FromSettings(const BarchartSettings& s) {
  OutlineColourFields f;
  f.backgroundColours = s.m_outlineRowColour;
  f.textColours = s.m_outlineTextColour;
  // Any nonzero setting reads as true and ApplyTo writes 1, so a stored 2 would come back as 1.
  f.useOutlineColours = s.m_outlineColourOn != 0;
  f.printOutlineColours = s.m_outlineColourMode != 0;
  return f;
}

void OutlineColourFields::ApplyTo(BarchartSettings& s) const {
  s.m_outlineRowColour = backgroundColours;
  s.m_outlineTextColour = textColours;
  s.m_outlineColourOn = useOutlineColours ? 1 : 0;
  s.m_outlineColourMode = printOutlineColours ? 1 : 0;
}

void TakeOutlineColourFields(CViewBarchart& view, const OutlineColourFields& fields) {
  TakeLayoutFormat(view, kStrTaskOutlinesUndo, [&fields](BarchartSettings& settings) { fields.ApplyTo(settings); });
}

}  // namespace quel
