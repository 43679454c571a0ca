#pragma once
// The readers of every file format the program imports, registered in one
// table by their kinds.
namespace quel {

class ImportReaders;

void RegisterImportFormats(ImportReaders& readers);

}  // namespace quel
