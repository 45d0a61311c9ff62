#pragma once

#include "state/dialog_service.h"

#include <functional>

// The dialog service of runs with nobody to ask (the command-line tool, the
// benchmarks): no message is shown, yes/no questions are answered No,
// yes/no/cancel questions with the answer given, every file dialog, colour
// chooser and dialog counts as cancelled. Error messages go to the reporter
// when there is one.
class UnattendedDialogs : public DialogService
{
  public:
    using Reporter = std::function<void(const QString &title, const QString &text)>;

    explicit UnattendedDialogs(Answer yesnocancel = Answer::Cancel, Reporter report_error = {});

    void showinfo(const QString &title, const QString &text) override;
    void showerror(const QString &title, const QString &text) override;
    bool askyesno(const QString &title, const QString &text) override;
    Answer askyesnocancel(const QString &title, const QString &text) override;
    QString askopenfilename(const FileRequest &request) override;
    QString asksaveasfilename(const FileRequest &request) override;
    QString askcolor(const QString &initial, const QString &title) override;
    int run(QDialog &dialog) override;

  private:
    Answer yesnocancel_;
    Reporter report_error_;
};
