#pragma once
// Reads an .xlsx package: its sheets through their relations, shared
// strings, dates by number format, cells and merges. Formulas keep their
// cached values; nothing is evaluated.
#include <string>

namespace quel {

class Workbook;
class ZipPackage;

// Fills `workbook` (empty) from the package; false with the reason.
bool ReadXlsxPackage(const ZipPackage& package, Workbook& workbook, std::string& reason);

}  // namespace quel
