#pragma once
// The add-in's commands in the order their buttons are made: name, caption,
// whether a separator comes before it, face picture, and on which bar.
#include <span>
#include <string_view>

namespace quel {

enum class AddinCommand {
  QuickRisk,
  ProgressWizard,
  OpenInMainProgram,
  DurationInputs,
  ProbabilisticInputs,
  Criticality,
  FiftyPercent,
  EightyPercent,
  FinishDates,
  About,
};

struct AddinCommandRow {
  AddinCommand command;
  std::string_view name;
  std::string_view caption;
  bool beginGroup;
  std::string_view face;
  bool onToolbar;
  bool onMenu;
  // The risk view a view command shows; empty for the others.
  std::string_view riskView;
};

std::span<const AddinCommandRow> AddinCommandTable();

// The add-in's title: tool bar name, settings application and message title.
inline constexpr std::string_view kAddinTitle = "Varendel Risk Analysis";
// Its ProgID, as the host's add-in list names it.
inline constexpr std::string_view kAddinProgId = "MspRiskAddin.ConnectMSP";

}  // namespace quel
