/*
 * Builds Qt file dialogs from the engine's requests or from a caller's flags, and reads the chosen
 * files and filter entry back out of them. Run makes a dialog for one call, shows it and copies
 * the result into its answer; CQLFileDlg does a similar setup in its constructor and leaves
 * showing it to the caller. Both turn the filter list into Qt's name filters first, because
 * choosing an entry or taking a suffix from it needs the filters in place. Filter entries are
 * counted from 1 throughout.
 */
#include "platform/ui/qt_file_dialog_system.h"

namespace quel {

namespace {

// The 1-based entry of the dialog's current name filter.
int SelectedFilterIndex(const QFileDialog& dialog) {
  // The entry is found by its text, so of two identical filters the first is reported. A filter
  // not in the list counts as entry 1.
  const int index = static_cast<int>(dialog.nameFilters().indexOf(dialog.selectedNameFilter()));
  return index < 0 ? 1 : index + 1;
}

void SelectFilterEntry(QFileDialog& dialog, int filterIndex) {
  const QStringList filters = dialog.nameFilters();
  // An index outside the list, 0 included, leaves the dialog's own selection.
  if (filterIndex >= 1 && filterIndex <= filters.size()) dialog.selectNameFilter(filters[filterIndex - 1]);
}

void SetDefaultExtension(QFileDialog& dialog, const QString& extension) {
  // "*" stands for "any kind of file": no extension is added.
  dialog.setDefaultSuffix(extension == QStringLiteral("*") ? QString() : extension);
}

// The extension a name filter such as "XER v6 (*.xer)" stands for; empty
// for "any file" patterns ("*.*", "*") and wildcard extensions.
QString FilterExtension(const QString& nameFilter) {
  // The last pair of parentheses is used, since a description may hold its own: "Plan (old)
  // (*.xer)" gives "*.xer".
  const qsizetype open = nameFilter.lastIndexOf('(');
  const qsizetype close = nameFilter.lastIndexOf(')');
  if (open < 0 || close <= open) return {};
  // Only the first pattern counts: "(*.txt *.csv)" gives "*.txt" here and "txt" in the end.
  const QString first = nameFilter.mid(open + 1, close - open - 1).trimmed().section(' ', 0, 0);
  if (!first.startsWith(QStringLiteral("*."))) return {};
  const QString extension = first.mid(2);
  if (extension.contains('*') || extension.contains('?')) return {};
  return extension;
}

// A save without a default extension of its own takes the chosen type's, so
// that a name typed without one is still saved as the chosen kind of file.
void FollowChosenFilter(QFileDialog& dialog) {
  // Set once for the entry already selected, as the signal below comes only with a later choice.
  // The dialog is the connection's context, so the lambda's reference to it cannot be used after
  // the dialog is gone.
  dialog.setDefaultSuffix(FilterExtension(dialog.selectedNameFilter()));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog](const QString& filter) { dialog.setDefaultSuffix(FilterExtension(filter)); });
}

}  // namespace

QStringList NameFiltersOf(const std::string& filter) {
  QStringList filters;
  for (const FileDialogFilterEntry& entry : ParseFileDialogFilter(filter)) {
    QString patterns = QString::fromStdString(entry.patterns).trimmed();
    // QFileDialog parts patterns by spaces: description "Project" with "*.xer;*.xml" becomes
    // "Project (*.xer *.xml)".
    patterns.replace(';', ' ');
    filters << QString::fromStdString(entry.description).trimmed() + QStringLiteral(" (") + patterns +
                   QStringLiteral(")");
  }
  return filters;
}

FileDialogAnswer QtFileDialogSystem::Run(const FileDialogRequest& request) {
  QFileDialog dialog(parent_, QString::fromStdString(request.title), QString::fromStdString(request.initialFolder));
  dialog.setObjectName(QStringLiteral("FileDialog"));
  dialog.setOption(QFileDialog::DontUseNativeDialog, !nativeDialogs_);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.save                     ? QFileDialog::AnyFile
                     : request.multipleSelection ? QFileDialog::ExistingFiles
                                                 : QFileDialog::ExistingFile);
  // Qt's option is the negative of the request's, so the test is inverted.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
  dialog.setNameFilters(NameFiltersOf(request.filter));
  SelectFilterEntry(dialog, request.filterIndex);
  // This must follow SelectFilterEntry, because FollowChosenFilter reads its first suffix from the
  // selected filter.
  if (request.save && request.defaultExtension.empty())
    FollowChosenFilter(dialog);
  else
    SetDefaultExtension(dialog, QString::fromStdString(request.defaultExtension));
  if (!request.fileName.empty()) dialog.selectFile(QString::fromStdString(request.fileName));

  FileDialogAnswer answer;
  // After a cancel the answer goes back as it was constructed, with no path added.
  if (dialog.exec() != QDialog::Accepted) return answer;
  for (const QString& path : dialog.selectedFiles()) answer.paths.push_back(path.toStdString());
  answer.accepted = !answer.paths.empty();
  answer.filterIndex = SelectedFilterIndex(dialog);
  return answer;
}

CQLFileDlg::CQLFileDlg(bool open, const QString& defaultExtension, const QString& fileName, int flags,
                       const QString& filter, QWidget* parent)
    : QFileDialog(parent) {
  setSizeGripEnabled(true);
  setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  // Multiple selection wins when both flags are set. With neither flag, an open dialog also takes
  // the name of a file that does not exist.
  if (open)
    setFileMode((flags & kAllowMultiSelect) != 0 ? QFileDialog::ExistingFiles
                : (flags & kFileMustExist) != 0 ? QFileDialog::ExistingFile
                                                : QFileDialog::AnyFile);
  setOption(QFileDialog::DontConfirmOverwrite, (flags & kOverwritePrompt) == 0);
  setNameFilters(NameFiltersOf(filter.toStdString()));
  SetDefaultExtension(*this, defaultExtension);
  if (!fileName.isEmpty()) selectFile(fileName);
}

QString CQLFileDlg::GetPathName() const {
  const QStringList files = selectedFiles();
  // When several files were chosen this is the first of them.
  return files.isEmpty() ? QString() : files.front();
}

QString CQLFileDlg::GetFileName() const {
  const QString path = GetPathName();
  // Without a slash lastIndexOf gives -1, so the cut starts at 0 and keeps the whole text; an
  // empty path stays empty.
  return path.mid(path.lastIndexOf('/') + 1);
}

int CQLFileDlg::GetFilterIndex() const { return SelectedFilterIndex(*this); }

CQLViewExpDlg::CQLViewExpDlg(const QString& fileName, int flags, const QString& filter, QWidget* parent)
    : CQLFileDlg(false, QStringLiteral("csv"), fileName, flags, filter, parent) {
  connect(this, &QFileDialog::filterSelected, this, [this] { FollowFilter(); });
  // Called once by hand to match the entry selected at the start; later choices come through the
  // signal.
  FollowFilter();
}

void CQLViewExpDlg::FollowFilter() {
  // The cases are positions in the caller's filter list, so that list must keep its text entry
  // second and its dbf entry third.
  switch (GetFilterIndex()) {
    case 2: setDefaultSuffix(QStringLiteral("txt")); break;
    case 3: setDefaultSuffix(QStringLiteral("dbf")); break;
    default: setDefaultSuffix(QStringLiteral("csv")); break;
  }
}

}  // namespace quel
