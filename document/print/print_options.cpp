/*
 * Passes the print choices through an archive as one check marker and one named section, in a
 * fixed order of calls.
 */
#include "document/print/print_options.h"

#include "platform/value_archive.h"

namespace quel {

void PrintOptions::Serialize(CValueArchive& archive) {
  archive.Checkpoint("printoptions", 1);
  archive.BeginSection("Print Range");
  // The range kind crosses as a 16-bit integer, so whatever the archive leaves in the local is
  // copied back.
  std::uint16_t kind = rangeKind;
  archive.SectionWord(kind);
  rangeKind = static_cast<char16_t>(kind);
  archive.SectionInt(fromPage);
  archive.SectionInt(toPage);
  archive.SectionInt(copies);
  archive.SectionDWord(printToFile);
  archive.SectionString(outputFile);
  archive.EndSection();
}

}  // namespace quel
