#include "platform/spreadsheet/zip_package.h"

#include <zip.h>

#include "core/text_format.h"

namespace quel {

namespace {

std::string ZipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

}  // namespace

ZipPackage::~ZipPackage() {
  if (zip_ != nullptr) zip_discard(zip_);
}

bool ZipPackage::OpenFile(const std::filesystem::path& file, std::string& reason) {
  int code = 0;
  zip_ = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (zip_ == nullptr) {
    reason = "the zip package is damaged (" + ZipErrorText(code) + ")";
    return false;
  }
  return CheckEntries(reason);
}

bool ZipPackage::OpenBytes(std::string_view bytes, std::string& reason) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source != nullptr) {
    zip_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (zip_ == nullptr) zip_source_free(source);
  }
  if (zip_ == nullptr) {
    reason = std::string("the zip package is damaged (") + zip_error_strerror(&error) + ")";
    zip_error_fini(&error);
    return false;
  }
  zip_error_fini(&error);
  return CheckEntries(reason);
}

bool ZipPackage::CheckEntries(std::string& reason) {
  const zip_int64_t count = zip_get_num_entries(zip_, 0);
  if (count > kMaxPackageEntries) {
    reason = Format("the zip package has %d entries, more than a workbook may have (%d)", count, kMaxPackageEntries);
    return false;
  }
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(zip_, static_cast<zip_uint64_t>(i), 0, &stat) != 0) {
      reason = "the zip package is damaged (" + std::string(zip_strerror(zip_)) + ")";
      return false;
    }
    if ((stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > kMaxPartBytes) {
      reason = Format("the entry \"%s\" is larger than 1 GiB uncompressed", stat.name != nullptr ? stat.name : "");
      return false;
    }
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE) {
      reason = "the workbook is protected by a password";
      return false;
    }
  }
  return true;
}

bool ZipPackage::Has(std::string_view part) const {
  return zip_name_locate(zip_, std::string(part).c_str(), ZIP_FL_NOCASE) >= 0;
}

ZipPartStream::~ZipPartStream() {
  if (file_ != nullptr) zip_fclose(file_);
}

bool ZipPartStream::Open(const ZipPackage& package, std::string_view part, std::string& reason) {
  part_ = std::string(part);
  const zip_int64_t index = zip_name_locate(package.zip_, part_.c_str(), ZIP_FL_NOCASE);
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (index < 0 || zip_stat_index(package.zip_, static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
    reason = "the part \"" + part_ + "\" is missing";
    return false;
  }
  declared_ = (stat.valid & ZIP_STAT_SIZE) != 0 ? stat.size : kMaxPartBytes;
  file_ = zip_fopen_index(package.zip_, static_cast<zip_uint64_t>(index), 0);
  if (file_ == nullptr) {
    reason = "the part \"" + part_ + "\" cannot be read (" + zip_strerror(package.zip_) + ")";
    return false;
  }
  return true;
}

int ZipPartStream::Read(char* buffer, int length) {
  if (file_ == nullptr || length <= 0) return 0;
  const zip_int64_t got = zip_fread(file_, buffer, static_cast<zip_uint64_t>(length));
  if (got < 0) {
    failure_ = "the part \"" + part_ + "\" is damaged (" + zip_file_strerror(file_) + ")";
    return -1;
  }
  read_ += static_cast<std::uint64_t>(got);
  if (read_ > declared_ || read_ > kMaxPartBytes) {
    failure_ = "the part \"" + part_ + "\" is larger than its entry says";
    return -1;
  }
  return static_cast<int>(got);
}

}  // namespace quel
