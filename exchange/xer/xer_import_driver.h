#pragma once
// The import of an XER file into the run's new plan: the header and version
// checks, the project and user-field mapping choices, the table readers in
// their fixed order, the checks of actual dates against the data date and
// the finishing of the plan.
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace quel {

class CBrenmoDoc;
class CImport;
class IProgressWindow;
class ImportReaders;
class XerImport;

struct XerReaderOptions {
  // Makes the progress window of a run; none given: a window that shows
  // nothing (the texts still go to the run's warnings).
  std::function<std::unique_ptr<IProgressWindow>()> makeProgressWindow;
  // The table readers, run in order once the choices are made.
  std::vector<std::function<void(XerImport&)>> tableReaders;
};

// The reader: nonzero when the file was imported into the run's plan.
int ImportXER(CImport& run, const std::filesystem::path& path, const XerReaderOptions& options = {});

// Registers the XER reader in the table.
void RegisterXerReader(ImportReaders& readers, XerReaderOptions options = {});

// Actual dates at or after the data date become interim dates (warnings
// 9330 and 9212), a finish milestone whose actual start is the data date
// left alone (nothing moves in a plan without a data date); an actual
// finish without an actual start is dropped.
void MoveFutureActualDates(XerImport& xer);

}  // namespace quel
