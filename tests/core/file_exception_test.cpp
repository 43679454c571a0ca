/*
 * Checks the path of a failed file call from errno to the words a user reads. An errno value is
 * first reduced to a cause number, an exception carries that cause with the raw errno and the file
 * name, and GetFileExceptionText turns the cause into text. Two flags steer that last step: the
 * first says whether anything failed, the second whether to stay quiet instead of showing a box.
 * Boxes go to a scripted prompt set in the context, so the tests can read back what was shown.
 */
#include "core/file_exception.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>

#include "core/application_context.h"
#include "tests/support/scripted_prompt.h"

namespace quel {

namespace {

TEST(FileExceptionCause, ErrnoValuesMapToCauses) {
  struct Case {
    int osError;
    int cause;
  };
  // Several errno values share one cause, and a value with no cause of its own, such as EINTR, -1
  // or 99999, must come out as genericException, while 0 means none. EAGAIN and EWOULDBLOCK are
  // the same number on Linux, where a switch with a label for both would not compile.
  const Case cases[] = {
      {0, CFileException::none},
      {ENOENT, CFileException::fileNotFound},
      {ENXIO, CFileException::fileNotFound},
      {ENOTDIR, CFileException::badPath},
      {ENAMETOOLONG, CFileException::badPath},
      {ELOOP, CFileException::badPath},
      {EINVAL, CFileException::badPath},
      {EMFILE, CFileException::tooManyOpenFiles},
      {ENFILE, CFileException::tooManyOpenFiles},
      {EACCES, CFileException::accessDenied},
      {EPERM, CFileException::accessDenied},
      {EROFS, CFileException::accessDenied},
      {EISDIR, CFileException::accessDenied},
      {EEXIST, CFileException::accessDenied},
      {EBADF, CFileException::invalidFile},
      {EMLINK, CFileException::directoryFull},
      {ESPIPE, CFileException::badSeek},
      {EOVERFLOW, CFileException::badSeek},
      {EIO, CFileException::hardIO},
      {ENODEV, CFileException::hardIO},
      {EBUSY, CFileException::sharingViolation},
      {ETXTBSY, CFileException::sharingViolation},
      {EAGAIN, CFileException::lockViolation},
      {EWOULDBLOCK, CFileException::lockViolation},
      {EDEADLK, CFileException::lockViolation},
      {ENOLCK, CFileException::lockViolation},
      {ENOSPC, CFileException::diskFull},
      {EFBIG, CFileException::diskFull},
#ifdef EDQUOT
      {EDQUOT, CFileException::diskFull},
#endif
#ifdef ENOMEDIUM
      {ENOMEDIUM, CFileException::hardIO},
#endif
      {ENOMEM, CFileException::genericException},
      {EINTR, CFileException::genericException},
      {-1, CFileException::genericException},
      {99999, CFileException::genericException},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.osError);
    EXPECT_EQ(FileExceptionCauseFromErrno(c.osError), c.cause);
  }
}

// The message cases further down are keyed by bare numbers, so moving fileNotFound away from 2
// would pair it with another text.
TEST(FileExceptionCause, CauseNumbersAreFixed) {
  EXPECT_EQ(CFileException::none, 0);
  EXPECT_EQ(CFileException::fileNotFound, 2);
  EXPECT_EQ(CFileException::removeCurrentDir, 7);
  EXPECT_EQ(CFileException::sharingViolation, 11);
  EXPECT_EQ(CFileException::endOfFile, 14);
}

TEST(FileExceptionCause, FromErrnoKeepsTheErrorAndTheFileName) {
  const CFileException e = CFileException::FromErrno(ENOSPC, "/tmp/plan.qrp");
  EXPECT_EQ(e.m_cause, CFileException::diskFull);
  // EACCES and EISDIR both become accessDenied, so a cause can't be turned back into its errno;
  // the raw value has to travel beside it.
  EXPECT_EQ(e.m_lOsError, ENOSPC);
  EXPECT_EQ(e.m_strFileName, "/tmp/plan.qrp");
}

TEST(FileExceptionCause, RealFailedOpensGiveTheirCause) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::filesystem::path missing = folder / "no-such-folder-for-file-exception-test" / "plan.qrp";
  int fd = ::open(missing.c_str(), O_RDONLY);
  ASSERT_EQ(fd, -1);
  EXPECT_EQ(FileExceptionCauseFromErrno(errno), CFileException::fileNotFound);

  // A directory can't be opened for writing, even by root: the kernel answers EISDIR, so no file
  // with special permissions is needed.
  fd = ::open(folder.c_str(), O_WRONLY);
  ASSERT_EQ(fd, -1);
  EXPECT_EQ(FileExceptionCauseFromErrno(errno), CFileException::accessDenied);
}

// Keeps its own share of the prompt, so a test can still read Shown() after handing the prompt to
// the context.
struct FileErrorPrompt {
  ApplicationContext context;
  std::shared_ptr<ScriptedPrompt> prompt = std::make_shared<ScriptedPrompt>();
  FileErrorPrompt() { context.SetPrompt(prompt); }
};

TEST(GetFileExceptionText, EachCauseHasItsMessage) {
  struct Case {
    int cause;
    const char* text;
  };
  const Case cases[] = {
      {0, "No error occured."},
      {1, "An unspecified error occured."},
      {2, "The file could not be located."},
      {3, "All or part of the path is invalid."},
      {4, "There are too many files open."},
      {5, "Access was denied to this file."},
      {6, "Invalid File."},
      {7, "Error!!"},
      {8, "The directory is full."},
      {9, "Windows sytem error."},
      {10, "There seems to be a hardware error.\n Contact your dealer."},
      {11, "SHARE.EXE is not loaded or the shared region was locked."},
      {12, "Cannot lock this region as it is already locked."},
      {13, "The disk is Full."},
      {14, "End of file found."},
      {15, "Error!!"},
      {-1, "Error!!"},
      {1000, "Error!!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cause);
    // A fresh prompt for each case keeps boxes from earlier cases out of Shown().
    FileErrorPrompt s;
    const CFileException e(c.cause, 0, "plan.qrp");
    EXPECT_EQ(GetFileExceptionText(s.context, e, true, true), c.text);
    EXPECT_TRUE(s.prompt->Shown().empty());
  }
}

TEST(GetFileExceptionText, NotFailedGivesNothingAndShowsNothing) {
  FileErrorPrompt s;
  // A known value set beforehand makes any overwrite visible, even one with an empty text.
  s.context.m_strLastError = "previous";
  const CFileException e(CFileException::accessDenied, EACCES, "plan.qrp");
  EXPECT_EQ(GetFileExceptionText(s.context, e, false, false), "");
  EXPECT_EQ(GetFileExceptionText(s.context, e, false, true), "");
  EXPECT_TRUE(s.prompt->Shown().empty());
  EXPECT_EQ(s.context.m_strLastError, "previous");
}

TEST(GetFileExceptionText, NotQuietShowsOneOkBox) {
  FileErrorPrompt s;
  const CFileException e = CFileException::FromErrno(ENOENT, "plan.qrp");
  EXPECT_EQ(GetFileExceptionText(s.context, e, true, false), "The file could not be located.");
  // With no box shown, the test must stop here, before element 0 is read.
  ASSERT_EQ(s.prompt->Shown().size(), 1u);
  const PromptRequest& request = s.prompt->Shown()[0];
  EXPECT_EQ(request.text, "The file could not be located.");
  EXPECT_EQ(request.buttons, PromptButtons::Ok);
  EXPECT_EQ(request.caption, "Varendel Risk Analysis");
}

}  // namespace

}  // namespace quel
