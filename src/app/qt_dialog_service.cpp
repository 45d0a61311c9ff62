/*
 * Answers the program's questions with Qt's modal dialogs over the owner window. Both file
 * questions share one helper that differs only by accept mode, and a cancelled file or colour
 * dialog comes back as an empty string, which callers must test for.
 */
#include "app/qt_dialog_service.h"

#include <QColor>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace
{

QString chosen_file(QWidget *parent, const FileRequest &request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    // Opening accepts only a file that exists, while saving must let a new name through.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    if (!request.folder.isEmpty())
        dialog.setDirectory(request.folder);
    if (!request.name.isEmpty())
        dialog.selectFile(request.name);
    // Qt wants the suffix without its dot, so ".txt" becomes "txt"; it is added to a typed name
    // that has none.
    QString suffix = request.defaultextension;
    if (suffix.startsWith(QChar('.')))
        suffix.remove(0, 1);
    if (!suffix.isEmpty())
        dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    // Paths leave here with the platform's separators, backslashes on Windows, so code that splits
    // them must allow for both kinds.
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

} // namespace

void QtDialogService::showinfo(const QString &title, const QString &text)
{
    QMessageBox::information(owner(), title, text);
}

void QtDialogService::showerror(const QString &title, const QString &text)
{
    QMessageBox::critical(owner(), title, text);
}

bool QtDialogService::askyesno(const QString &title, const QString &text)
{
    return QMessageBox::question(owner(), title, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

DialogService::Answer QtDialogService::askyesnocancel(const QString &title, const QString &text)
{
    switch (QMessageBox::question(owner(), title, text,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Closing the box without choosing a button also counts as Cancel, so it is never taken for a
    // No.
    default:
        return Answer::Cancel;
    }
}

QString QtDialogService::askopenfilename(const FileRequest &request)
{
    return chosen_file(owner(), request, QFileDialog::AcceptOpen);
}

QString QtDialogService::asksaveasfilename(const FileRequest &request)
{
    return chosen_file(owner(), request, QFileDialog::AcceptSave);
}

QString QtDialogService::askcolor(const QString &initial, const QString &title)
{
    const QColor colour = QColorDialog::getColor(QColor(initial), owner(), title);
    // A cancelled chooser returns an invalid colour; a chosen one is given as "#rrggbb", without
    // any alpha.
    return colour.isValid() ? colour.name() : QString();
}

int QtDialogService::run(QDialog &dialog)
{
    return dialog.exec();
}
