#pragma once
// What a failed file operation reports: a cause from a fixed list, the
// operating system's error number and the file's name. Readers and writers
// fill one in when a file cannot be opened, read or written; its cause
// selects the message the user sees.
#include <string>
#include <utility>

namespace quel {

class ApplicationContext;

class CFileException {
 public:
  // The cause numbers are stored and compared as plain integers, so they are
  // fixed.
  enum Cause {
    none = 0,
    genericException = 1,
    fileNotFound = 2,
    badPath = 3,
    tooManyOpenFiles = 4,
    accessDenied = 5,
    invalidFile = 6,
    removeCurrentDir = 7,
    directoryFull = 8,
    badSeek = 9,
    hardIO = 10,
    sharingViolation = 11,
    lockViolation = 12,
    diskFull = 13,
    endOfFile = 14,
  };

  CFileException() = default;
  CFileException(int cause, int osError, std::string fileName)
      : m_cause(cause), m_lOsError(osError), m_strFileName(std::move(fileName)) {}

  // The exception for an errno value: the cause from FileExceptionCauseFromErrno,
  // the errno value kept as the OS error.
  static CFileException FromErrno(int osError, std::string fileName);

  int m_cause = none;
  int m_lOsError = 0;
  std::string m_strFileName;
};

// The cause of an errno value:
//   0                                         none
//   ENOENT, ENXIO                             fileNotFound
//   ENOTDIR, ENAMETOOLONG, ELOOP, EINVAL      badPath
//   EMFILE, ENFILE                            tooManyOpenFiles
//   EACCES, EPERM, EROFS, EISDIR, EEXIST      accessDenied
//   EBADF                                     invalidFile
//   EMLINK                                    directoryFull
//   ESPIPE, EOVERFLOW                         badSeek
//   EIO, ENODEV, ENOMEDIUM                    hardIO
//   EBUSY, ETXTBSY                            sharingViolation
//   EAGAIN, EWOULDBLOCK, EDEADLK, ENOLCK      lockViolation
//   ENOSPC, EFBIG, EDQUOT                     diskFull
//   anything else                             genericException
// removeCurrentDir and endOfFile come from the program's own checks, never
// from errno.
int FileExceptionCauseFromErrno(int osError);

// The message of the exception's cause when `failed` is set ("Error!!" for a
// cause without one), shown in a message box with an OK button unless `quiet`
// is set. When `failed` is clear the text is empty and nothing is shown.
std::string GetFileExceptionText(ApplicationContext& context, const CFileException& exception, bool failed,
                                 bool quiet);

}  // namespace quel
