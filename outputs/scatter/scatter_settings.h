#pragma once
// What the scatter plot window keeps of its choices: the two plotted items,
// the quadrant lock, the deterministic point and the statistics font (13
// keys), with the plot's look text, as one settings document (root
// `ScatterPlot`). It is stored as the plan data entry "SCATTERPLOT", with a
// per-user default file for plans that have none; the plan's copy wins over
// the file, the file over the built-in defaults. A text that does not parse
// leaves the defaults. Item choices made for another plan file are dropped.
#include <filesystem>
#include <string>
#include <string_view>

#include "outputs/common/settings_record.h"

namespace quel {

inline constexpr std::string_view kScatterPlanData = "SCATTERPLOT";
inline constexpr std::string_view kScatterDefaultSettingsFileName = "ScatterGraphDefaultSettings.xml";

class CScatterPlotSettings : public CSettings {
 public:
  enum Key {
    kFileName = 0,
    kXTask,
    kYTask,
    kXRes,
    kYRes,
    kDialogMaximised,
    kLockXYPerc,
    kShowDeterministicPoint,
    kAutoGridFont,
    kXType,
    kYType,
    kLockXYPercVal,
    kGridFont,
    kKeyCount
  };

  // The defaults for the plan file; unchanged.
  explicit CScatterPlotSettings(std::string_view planFile = {});

  void WriteXml(CXmlNodeWrapper& node) const override;
  void ReadXml(const CXmlNodeWrapper& node) override;
};

// Which tasks and resources the plan has, for the item checks on reading.
class IScatterItemCheck {
 public:
  virtual ~IScatterItemCheck() = default;
  virtual bool HasTask(std::string_view id) const = 0;
  // Compared without regard to case.
  virtual bool HasResource(std::string_view id) const = 0;
};

// The record and the plot's look text of one settings document.
struct ScatterSettingsDocument {
  CScatterPlotSettings record;
  std::string plotProperties;
};

// Reads the plan's text, or the default file when the text is empty, into
// the defaults for `planFile`; items of another plan file, tasks the plan no
// longer has and resources it no longer has fall back silently (the entire
// plan; its finish or cost for a resource). The record is unchanged after.
ScatterSettingsDocument ReadScatterSettings(std::string_view text, const std::filesystem::path& defaultFile,
                                            std::string_view planFile, const IScatterItemCheck& plan);
// The document's text.
std::string WriteScatterSettings(const CScatterPlotSettings& record, std::string_view plotProperties);

}  // namespace quel
