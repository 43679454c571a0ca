#pragma once
// Reading plan settings from the user's profile. Every key is read with the
// setting's current value as its default, so a missing key (or a value of
// another type) leaves the setting as it was. Integers, booleans and colours
// are profile integers; reals are stored as integers times 10 or times 1000;
// texts are profile strings. Values a plan cannot work with (a date format
// that does not exist, 30 hours per day) are ignored like missing keys.
#include <array>
#include <string>
#include <string_view>

#include "document/plan_settings.h"

namespace quel {

class Profile;
struct PlanDateSettings;
struct PlanNumberSettings;

// Profile sections of plan settings.
inline constexpr std::string_view kOptionsSection = "Options";
inline constexpr std::string_view kShortMonthNamesSection = "Options\\ShortMonthNames";
inline constexpr std::string_view kTimescaleTextSection = "Options\\TimescaleText";
inline constexpr std::string_view kDatesSection = "Options\\Dates";
inline constexpr std::string_view kTimeSection = "Options\\Time";
inline constexpr std::string_view kNpvSection = "NPVSettings";
inline constexpr std::string_view kRiskSection = "Risk";
inline constexpr std::string_view kRiskViewSection = "Risk View Settings";
inline constexpr std::string_view kTornadoViewSection = "Tornado View Settings";
inline constexpr std::string_view kDefaultTaskSection = "Options\\DefaultTask";
inline constexpr std::string_view kRiskWarningsSection = "RiskWarnings";
inline constexpr std::string_view kJustInTimeSection = "KVOLT";

// Typed reads of one profile; with no profile every read leaves its value.
class SettingsReader {
 public:
  explicit SettingsReader(const Profile* profile) : profile_(profile) {}

  void Int(std::string_view section, std::string_view key, int& value) const;
  void Bool(std::string_view section, std::string_view key, bool& value) const;
  void Colour(std::string_view section, std::string_view key, ColourRef& value) const;
  void Text(std::string_view section, std::string_view key, std::string& value) const;
  // A real stored as an integer: value = stored / scale (10 or 1000).
  void ScaledReal(std::string_view section, std::string_view key, int scale, double& value) const;
  // An integer read into a real ("read as a whole number").
  void WholeReal(std::string_view section, std::string_view key, double& value) const;
  // The integer value when the key holds one.
  bool TryInt(std::string_view section, std::string_view key, int& value) const;

 private:
  const Profile* profile_;
};

// Section "RiskWarnings": each of the four keys sets or clears its bit.
void ReadRiskWarnings(const SettingsReader& reader, PlanRiskSettings& risk);

// "Month1".."Month12"; the current names are the defaults. With cutToThree
// each read name keeps its first three characters.
void ReadShortMonthNames(const SettingsReader& reader, std::array<std::string, 12>& names, bool cutToThree);

// "WeekText".
void ReadWeekText(const SettingsReader& reader, PlanDisplaySettings& display);

// The "Options" keys the document reads on construction only: the two
// separators, "DateFormat", "EnteredPComUpdatesRDUR", and "m_nFSLinkCalType",
// which picks the finish-to-start lag calendar (0: the successor's, any other
// value: the predecessor's); then "risk" "userseed" and "KVOLT"
// "LinkForJustInTime".
void ReadConstructionOptions(const SettingsReader& reader, PlanNumberSettings& numbers, PlanDateSettings& dates,
                             PlanSettings& settings);

// The "Options" keys of every new plan, in their reading order.
void ReadOptionsSection(const SettingsReader& reader, PlanNumberSettings& numbers, PlanDateSettings& dates,
                        PlanScheduleOptions& options);

// "Options\Dates" and "Options\Time".
void ReadDateSettings(const SettingsReader& reader, PlanDateSettings& dates, PlanDisplaySettings& display);
void ReadTimeSettings(const SettingsReader& reader, PlanDateSettings& dates, PlanDisplaySettings& display);

void ReadNpvSettings(const SettingsReader& reader, PlanNpvSettings& npv);
void ReadRiskSettings(const SettingsReader& reader, PlanRiskSettings& risk);
void ReadRiskViewSettings(const SettingsReader& reader, RiskViewSettings& view);
void ReadTornadoViewSettings(const SettingsReader& reader, TornadoViewSettings& tornado);

// "Options\DefaultTask": the ID template first. An ID template without '+'
// or with increment 0 stops the reading there and returns false, leaving the
// whole default task as it was; the caller reports it.
bool ReadDefaultTask(const SettingsReader& reader, PlanDefaultTask& task);

}  // namespace quel
