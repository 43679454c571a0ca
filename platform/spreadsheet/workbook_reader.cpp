/*
 * Picks the reader for a workbook from its first bytes, whether it comes from disk or from memory.
 * OpenWorkbook reads a short head to choose and then opens the file again, while OpenWorkbookBytes
 * tests the buffer it is given. Both lead to ReadZip or ReadCompound, which load into a workbook
 * of their own and move it into the caller's only on success. Reasons from the readers pass
 * through CannotRead, which puts the name in front.
 */
#include "platform/spreadsheet/workbook_reader.h"

#include <fstream>

#include "platform/files/atomic_file.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/xls_reader.h"
#include "platform/spreadsheet/xlsx_reader.h"
#include "platform/spreadsheet/zip_package.h"

namespace quel {

namespace fs = std::filesystem;

namespace {

enum class WorkbookKind { Zip, Compound, Other };

// The signature holds no zero byte, so the view covers all eight bytes of the literal;
// OpenWorkbook sizes its read by it.
constexpr std::string_view kCompoundFileMagic = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

WorkbookKind KindOf(std::string_view head) {
  // The second signature is that of a zip archive without entries; it is passed on as a zip, and
  // the reason for refusing it then comes from further down.
  if (head.starts_with("PK\x03\x04") || head.starts_with("PK\x05\x06")) return WorkbookKind::Zip;
  if (head.starts_with(kCompoundFileMagic)) return WorkbookKind::Compound;
  return WorkbookKind::Other;
}

// An encrypted .xlsx is a compound file holding the stream "EncryptionInfo"
// (its directory entry names it in UTF-16).
bool IsEncryptedPackage(std::string_view bytes) {
  static const std::string kName = [] {
    std::string name;
    for (char c : std::string_view("EncryptionInfo")) {
      name += c;
      name += '\0';
    }
    // The zero code unit that ends a directory name is part of the search, so a longer name that
    // merely starts the same does not match.
    return name + std::string(2, '\0');
  }();
  return bytes.find(kName) != std::string_view::npos;
}

std::string CannotRead(std::string_view name, const std::string& reason) {
  return "Cannot read \"" + std::string(name) + "\": " + reason;
}

bool ReadCompound(std::string_view bytes, const fs::path* file, std::string_view name, Workbook& workbook,
                  std::string& error) {
  if (IsEncryptedPackage(bytes)) {
    error = CannotRead(name, "the workbook is protected by a password");
    return false;
  }
  Workbook read;
  std::string reason;
  // With a path the .xls reader opens the file itself; bytes alone go to ReadXlsBytes, which
  // writes them to a temporary file first.
  const bool done = file != nullptr ? ReadXlsFile(*file, read, reason) : ReadXlsBytes(bytes, read, reason);
  if (!done) {
    error = CannotRead(name, reason);
    return false;
  }
  workbook = std::move(read);
  return true;
}

bool ReadZip(ZipPackage& package, std::string_view name, Workbook& workbook, std::string& error) {
  Workbook read;
  std::string reason;
  if (!ReadXlsxPackage(package, read, reason)) {
    error = CannotRead(name, reason);
    return false;
  }
  workbook = std::move(read);
  return true;
}

}  // namespace

bool OpenWorkbook(const fs::path& file, Workbook& workbook, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = CannotRead(file.string(), "the file cannot be opened");
    return false;
  }
  std::string head(kCompoundFileMagic.size(), '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // Cut to the count really read: a 3-byte file gives a 3-byte head, not one padded with zeros,
  // and falls to Other.
  head.resize(static_cast<std::size_t>(in.gcount()));
  in.close();
  switch (KindOf(head)) {
    case WorkbookKind::Zip: {
      ZipPackage package;
      std::string reason;
      if (!package.OpenFile(file, reason)) {
        error = CannotRead(file.string(), reason);
        return false;
      }
      return ReadZip(package, file.string(), workbook, error);
    }
    case WorkbookKind::Compound: {
      std::string bytes;
      if (!ReadWholeFile(file, bytes, error)) return false;
      return ReadCompound(bytes, &file, file.string(), workbook, error);
    }
    case WorkbookKind::Other:
      break;
  }
  error = CannotRead(file.string(), "the file is not a workbook (neither a zip package nor a 97-2003 workbook)");
  return false;
}

bool OpenWorkbookBytes(std::string_view bytes, std::string_view name, Workbook& workbook, std::string& error) {
  switch (KindOf(bytes)) {
    case WorkbookKind::Zip: {
      ZipPackage package;
      std::string reason;
      if (!package.OpenBytes(bytes, reason)) {
        error = CannotRead(name, reason);
        return false;
      }
      return ReadZip(package, name, workbook, error);
    }
    case WorkbookKind::Compound:
      return ReadCompound(bytes, nullptr, name, workbook, error);
    case WorkbookKind::Other:
      break;
  }
  error = CannotRead(name, "the file is not a workbook (neither a zip package nor a 97-2003 workbook)");
  return false;
}

}  // namespace quel
