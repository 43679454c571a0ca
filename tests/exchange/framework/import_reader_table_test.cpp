/*
 * Checks how an import picks its reader: the extension is taken from the file name, then matched
 * together with the chosen entry to a reader kind, for which a registry holds the reader function.
 * The dispatch cases form a table, each row run as its own test through the first two steps at
 * once; the extension and the registry also have tests of their own.
 */
#include "exchange/framework/import_reader_table.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/case_names.h"

namespace quel {
namespace {

struct DispatchCase {
  std::string file;
  int entry;
  // Empty when no reader fits.
  std::optional<ImportReaderKind> reader;
};

class ImportDispatch : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(ImportDispatch, ChoosesTheReaderOfTheFilesExtension) {
  const DispatchCase& c = GetParam();
  EXPECT_EQ(ChooseImportReader(ImportExtension(c.file), c.entry), c.reader);
}

// The entry matters for XML files: with none, MsProjectXml or AllFiles a .xml file goes to
// ProjectXml, but with the Xer entry or 9 it finds no reader. Only the last extension counts, so
// plan.xer.bak finds none, while a bare xer is taken as the extension itself.
INSTANTIATE_TEST_SUITE_P(
    Table, ImportDispatch,
    ::testing::Values(DispatchCase{"plan.Xer", kImportEntryNone, ImportReaderKind::Xer},
                      DispatchCase{"/p/plan.XER", kImportEntryXer, ImportReaderKind::Xer},
                      DispatchCase{"a.SP", kImportEntryNone, ImportReaderKind::Safran},
                      DispatchCase{"a.SPP", kImportEntryNone, ImportReaderKind::Safran},
                      DispatchCase{"a.mdb", kImportEntryNone, ImportReaderKind::ProjectDatabase},
                      DispatchCase{"a.MPD", kImportEntryNone, ImportReaderKind::ProjectDatabase},
                      DispatchCase{"a.mpp", kImportEntryMsProject, ImportReaderKind::ProjectAutomation},
                      DispatchCase{"a.mpx", kImportEntryNone, ImportReaderKind::Mpx},
                      DispatchCase{"ABCDdir.mallor", kImportEntryMallor, ImportReaderKind::Mallor},
                      DispatchCase{"a.plnx", kImportEntryNone, ImportReaderKind::XmlPlan},
                      DispatchCase{"given.xml", kImportEntryNone, ImportReaderKind::ProjectXml},
                      DispatchCase{"chosen.xml", kImportEntryMsProjectXml, ImportReaderKind::ProjectXml},
                      DispatchCase{"all.xml", kImportEntryAllFiles, ImportReaderKind::ProjectXml},
                      DispatchCase{"xer_entry.xml", kImportEntryXer, std::nullopt},
                      DispatchCase{"safran_entry.xml", 9, std::nullopt},
                      DispatchCase{"noext", kImportEntryNone, std::nullopt},
                      DispatchCase{"/plans.xer/noext", kImportEntryNone, std::nullopt},
                      DispatchCase{"plan.xer.bak", kImportEntryNone, std::nullopt},
                      DispatchCase{"xer", kImportEntryNone, ImportReaderKind::Xer}),
    [](const ::testing::TestParamInfo<DispatchCase>& param) {
      // File and entry together must differ from row to row, as googletest refuses duplicate test
      // names.
      return CaseName(param.param.file + "_" + std::to_string(param.param.entry));
    });

TEST(ImportExtension, IsTakenFromTheFileNameNotItsFolder) {
  // Without a dot in the file name the whole name is returned, in capitals; the dot in v1.2 does
  // not count.
  EXPECT_EQ(ImportExtension("/home/me/v1.2/plan"), "PLAN");
  EXPECT_EQ(ImportExtension("/home/me/v1.2/plan.Xer"), "XER");
  EXPECT_EQ(ImportExtension("plan."), "");
}

TEST(ImportReaders, FindsOnlyRegisteredKinds) {
  ImportReaders readers;
  EXPECT_EQ(readers.Find(ImportReaderKind::Xer), nullptr);
  readers.Register(ImportReaderKind::Xer, [](CImport&, const ImportReaderCall&) { return 1; });
  // An empty function counts as not registered.
  readers.Register(ImportReaderKind::Safran, nullptr);
  EXPECT_NE(readers.Find(ImportReaderKind::Xer), nullptr);
  EXPECT_EQ(readers.Find(ImportReaderKind::Safran), nullptr);
}

}  // namespace
}  // namespace quel
