#pragma once

#include "state/dialog_service.h"

// The dialog service of the running program: Qt's message boxes, file
// dialogs and colour chooser, modal to the owner window.
class QtDialogService : public DialogService
{
  public:
    void showinfo(const QString &title, const QString &text) override;
    void showerror(const QString &title, const QString &text) override;
    bool askyesno(const QString &title, const QString &text) override;
    Answer askyesnocancel(const QString &title, const QString &text) override;
    QString askopenfilename(const FileRequest &request) override;
    QString asksaveasfilename(const FileRequest &request) override;
    QString askcolor(const QString &initial, const QString &title) override;
    int run(QDialog &dialog) override;
};
