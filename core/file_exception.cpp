#include "core/file_exception.h"

#include <array>
#include <cerrno>
#include <utility>

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"

namespace quel {

namespace {

// Message strings of causes 0-14; 0 where a cause has no message of its own
// (removeCurrentDir), which then shares the text of unknown causes.
constexpr std::array<unsigned int, 15> kCauseStrings = {
    6325,  // none
    6329,  // genericException
    6322,  // fileNotFound
    6317,  // badPath
    6328,  // tooManyOpenFiles
    6316,  // accessDenied
    6327,  // invalidFile
    0,     // removeCurrentDir
    6319,  // directoryFull
    6318,  // badSeek
    6323,  // hardIO
    6326,  // sharingViolation
    6324,  // lockViolation
    6320,  // diskFull
    6321,  // endOfFile
};

unsigned int FileErrorMessageString(int cause) {
  if (cause < 0 || static_cast<std::size_t>(cause) >= kCauseStrings.size()) return kStrErrorAlert;
  const unsigned int string = kCauseStrings[static_cast<std::size_t>(cause)];
  return string != 0 ? string : kStrErrorAlert;
}

}  // namespace

CFileException CFileException::FromErrno(int osError, std::string fileName) {
  return CFileException(FileExceptionCauseFromErrno(osError), osError, std::move(fileName));
}

int FileExceptionCauseFromErrno(int osError) {
  switch (osError) {
    case 0:
      return CFileException::none;
    case ENOENT:
    case ENXIO:  // a device or FIFO end that is not there
      return CFileException::fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:
      return CFileException::badPath;
    case EMFILE:
    case ENFILE:
      return CFileException::tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:  // a folder cannot be opened as a file
    case EEXIST:  // a file that had to be new already exists
      return CFileException::accessDenied;
    case EBADF:
      return CFileException::invalidFile;
    case EMLINK:  // a folder that cannot take another sub-folder
      return CFileException::directoryFull;
    case ESPIPE:
    case EOVERFLOW:
      return CFileException::badSeek;
    case EIO:
    case ENODEV:
#ifdef ENOMEDIUM
    case ENOMEDIUM:
#endif
      return CFileException::hardIO;
    case EBUSY:
    case ETXTBSY:
      return CFileException::sharingViolation;
    case EAGAIN:
#if defined(EWOULDBLOCK) && EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
    case EDEADLK:
    case ENOLCK:
      return CFileException::lockViolation;
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return CFileException::diskFull;
    default:
      return CFileException::genericException;
  }
}

std::string GetFileExceptionText(ApplicationContext& context, const CFileException& exception, bool failed,
                                 bool quiet) {
  if (!failed) return {};
  std::string message = LoadResString(FileErrorMessageString(exception.m_cause));
  if (!quiet) {
    PromptRequest request;
    request.text = message;
    request.caption = LoadResString(kStrApplicationTitle);
    request.buttons = PromptButtons::Ok;
    request.icon = PromptIcon::Warning;
    request.defaultResult = PromptResult::Ok;
    context.Prompt().Ask(request);
  }
  return message;
}

}  // namespace quel
