#pragma once
// The file formats a plan is saved in, chosen by the ending of the target
// path, and the writers of the formats other than the native one.
#include <filesystem>
#include <string>

namespace quel {

class CBrenmoDoc;

enum class PlanSaveFormat {
  Native,   // anything not listed below
  Mpx,      // "mpx": no longer written
  Mpp,      // "mpp": a Microsoft Project file
  Mpd,      // "mpd": a Microsoft Project database
  Xer,      // "xer"
  XmlPlan,  // "plnx": the XML plan
};

// The format of the path: its last four characters, lower-cased, with every
// '.' removed, compared with the endings above.
PlanSaveFormat ChoosePlanSaveFormat(const std::filesystem::path& path);
// The ending that chose the format ("plan" for the native one).
std::string PlanSaveFormatEnding(PlanSaveFormat format);

// Writes a plan in a format other than the native one. Each exporter is
// built by its own subsystem; a format without one cannot be saved.
class IPlanForeignWriter {
 public:
  virtual ~IPlanForeignWriter() = default;
  virtual bool CanWrite(PlanSaveFormat format) const = 0;
  // True when the file was written; a failure has been reported.
  virtual bool Write(CBrenmoDoc& plan, PlanSaveFormat format, const std::filesystem::path& path) = 0;
};

}  // namespace quel
