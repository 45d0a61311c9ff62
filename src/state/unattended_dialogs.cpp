/*
 * Answers each dialog request at once, without opening a window or waiting, so that calling code
 * runs on as if a user had declined; only the yes/no/cancel answer and the error reporter vary,
 * both fixed at construction.
 */
#include "state/unattended_dialogs.h"

#include <QDialog>

UnattendedDialogs::UnattendedDialogs(Answer yesnocancel, Reporter report_error)
    : yesnocancel_(yesnocancel), report_error_(std::move(report_error))
{
}

void UnattendedDialogs::showinfo(const QString &, const QString &) {}

void UnattendedDialogs::showerror(const QString &title, const QString &text)
{
    // The default reporter is an empty std::function, and calling that would throw
    // std::bad_function_call.
    if (report_error_)
        report_error_(title, text);
}

bool UnattendedDialogs::askyesno(const QString &, const QString &)
{
    return false;
}

DialogService::Answer UnattendedDialogs::askyesnocancel(const QString &, const QString &)
{
    return yesnocancel_;
}

QString UnattendedDialogs::askopenfilename(const FileRequest &)
{
    return {};
}

QString UnattendedDialogs::asksaveasfilename(const FileRequest &)
{
    return {};
}

QString UnattendedDialogs::askcolor(const QString &, const QString &)
{
    return {};
}

int UnattendedDialogs::run(QDialog &)
{
    return QDialog::Rejected;
}
