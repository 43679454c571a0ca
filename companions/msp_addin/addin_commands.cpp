/*
 * Holds the fixed table that describes the add-in's buttons and hands it out as a read-only view.
 */
#include "companions/msp_addin/addin_commands.h"

#include <array>

namespace quel {

// The rows stand in the same order as the AddinCommand values, and that order is also the order of
// the buttons. The six rows from DurationInputs to FinishDates name a risk view; About is the one
// row kept off the tool bar.
std::span<const AddinCommandRow> AddinCommandTable() {
  using C = AddinCommand;
  // Static storage keeps the returned span valid after the function ends. The array size is
  // written out, so it has to change together with the number of rows: with too few rows, blank
  // ones would fill the end.
  static constexpr std::array<AddinCommandRow, 10> kTable{{
      {C::QuickRisk, "cbbQuickRisk", "Quick Risk", false, "picQ4PQuickRisk", true, true, ""},
      {C::ProgressWizard, "cbbProgressWizard", "Progress Wizard", false, "picProgressWizard", true, true, ""},
      {C::OpenInMainProgram, "cbbOpen", "Open in Varendel Risk Analysis", true, "picQ4MSPOpen", true, true, ""},
      {C::DurationInputs, "cbbDuration", "Duration Inputs", true, "picQ4PDurations", true, true, "QRXInput1"},
      {C::ProbabilisticInputs, "cbbProbablistic", "Probablistic and Cost Inputs", false, "picQ4PProbablistic", true,
       true, "QRXInput2"},
      {C::Criticality, "cbbCriticality", "Criticality and Sensitivity", true, "picQ4PCriticality", true, true,
       "QRXOutput1"},
      {C::FiftyPercent, "cbbFiftyPercent", "50% Schedule", false, "picQ4PFifty", true, true, "QRXOutput2"},
      {C::EightyPercent, "cbbEightyPercent", "80% Schedule", false, "picQ4PEighty", true, true, "QRXOutput3"},
      {C::FinishDates, "cbbFinishDates", "50% and 80% Finish Dates", false, "picFinish", true, true, "QRXOutput4"},
      {C::About, "cbbAbout", "&About", false, "picAbout", false, true, ""},
  }};
  return kTable;
}

}  // namespace quel
