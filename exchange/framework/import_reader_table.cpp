/*
 * Maps a file name to a reader kind and a kind to the registered reader. ImportExtension gives the
 * upper-cased key, ChooseImportReader looks it up in a fixed table and decides XML by how the
 * import was started, and ImportReaders holds the functions to call.
 */
#include "exchange/framework/import_reader_table.h"

#include <array>
#include <utility>

#include "core/text.h"

namespace quel {
namespace {

struct ExtensionRow {
  // Upper case and without the dot, since it is compared exactly with what ImportExtension
  // returns.
  std::string_view extension;
  ImportReaderKind kind;
};

// In the order the extensions are tested; ".xml" is decided by the entry.
constexpr std::array kExtensionRows{
    ExtensionRow{"MPX", ImportReaderKind::Mpx},
    ExtensionRow{"MALLOR", ImportReaderKind::Mallor},
    ExtensionRow{"XER", ImportReaderKind::Xer},
    ExtensionRow{"MDB", ImportReaderKind::ProjectDatabase},
    ExtensionRow{"MPD", ImportReaderKind::ProjectDatabase},
    ExtensionRow{"MPP", ImportReaderKind::ProjectAutomation},
    ExtensionRow{"SPP", ImportReaderKind::Safran},
    ExtensionRow{"SP", ImportReaderKind::Safran},
    ExtensionRow{"PLNX", ImportReaderKind::XmlPlan},
};

constexpr std::string_view kXmlExtension = "XML";

}  // namespace

// "plan.v2.xer" gives "XER". A file named just "xer" gives "XER" as well, and so is taken for that
// format.
std::string ImportExtension(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  const std::size_t dot = name.rfind('.');
  return MakeUpper(dot == std::string::npos ? std::string_view(name) : std::string_view(name).substr(dot + 1));
}

std::optional<ImportReaderKind> ChooseImportReader(std::string_view extension, int dialogEntry,
                                                   bool throughMicrosoftProject) {
  for (const ExtensionRow& row : kExtensionRows)
    if (row.extension == extension) return row.kind;
  // Tested before the dialog entry, so it wins: XML under entry 8 goes to ProjectAutomation with
  // the flag set and to no reader without it.
  if (extension == kXmlExtension && throughMicrosoftProject) return ImportReaderKind::ProjectAutomation;
  if (extension == kXmlExtension &&
      (dialogEntry == kImportEntryNone || dialogEntry == kImportEntryMsProjectXml ||
       dialogEntry == kImportEntryAllFiles))
    return ImportReaderKind::ProjectXml;
  return std::nullopt;
}

void ImportReaders::Register(ImportReaderKind kind, ImportReader reader) { readers_[kind] = std::move(reader); }

const ImportReader* ImportReaders::Find(ImportReaderKind kind) const {
  const auto found = readers_.find(kind);
  // A kind registered with an empty function counts as unregistered, so a pointer returned here
  // can be called. It points into the map, and registering other kinds does not move it.
  return found == readers_.end() || !found->second ? nullptr : &found->second;
}

}  // namespace quel
