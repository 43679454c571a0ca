#pragma once
// The import of a Microsoft Project file (".mpp") by driving Microsoft
// Project through its object model, registered as the reader of that kind.
namespace quel {

class ImportReaders;

void RegisterProjectAutomationReader(ImportReaders& readers);

}  // namespace quel
