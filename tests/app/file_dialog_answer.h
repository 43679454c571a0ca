#pragma once
// Answering the program's file dialogs from a test.
#include <QFileDialog>
#include <QLineEdit>
#include <QMetaObject>
#include <QString>

namespace quel {

// Types `name` into the dialog and accepts it in one queued step: the
// dialog's folder listing loads in the background and may put its own
// selection into the name box until then.
inline void AcceptFileDialogWith(QFileDialog* files, const QString& name) {
  QMetaObject::invokeMethod(
      files,
      [files, name] {
        if (auto* edit = files->findChild<QLineEdit*>("fileNameEdit")) edit->setText(name);
        else files->selectFile(name);
        QMetaObject::invokeMethod(files, "accept", Qt::DirectConnection);
      },
      Qt::QueuedConnection);
}

}  // namespace quel
