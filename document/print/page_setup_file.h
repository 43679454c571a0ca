#pragma once
// Named page setups: a page setup written to and read from a page-setup
// file of its own, as the Page Setup dialog's Save... and Load... do.
#include <filesystem>

namespace quel {

class ApplicationContext;
class CFileException;
class CPageSetup;

// Writes the page setup with the page-setup file header.
bool WritePageSetupFile(const std::filesystem::path& path, CPageSetup& setup, CFileException& error);
// Reads a page-setup file into `setup`. A file of another type, or one that
// is damaged, is refused with its message shown and changes nothing. The
// page setup keeps its own kind, document and owner: a setup saved from one
// view may be loaded into another.
bool ReadPageSetupFile(ApplicationContext& context, const std::filesystem::path& path, CPageSetup& setup);

}  // namespace quel
