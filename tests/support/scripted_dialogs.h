#pragma once

#include "state/dialog_service.h"

#include <QDialog>
#include <QString>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <variant>
#include <vector>

// A dialog service for tests: every question is answered from a queue that
// the test fills beforehand, and every message, question and dialog shown is
// recorded. A question with no answer left, an answer of the wrong kind, or
// an answer left unused when the stand-in is destroyed fails the test.
class ScriptedDialogs : public DialogService
{
  public:
    // One thing shown to the user: kind is "info", "error", "yesno",
    // "yesnocancel", "open", "save", "color" or "dialog".
    struct Shown {
        QString kind;
        QString title;
        QString text;
    };

    ScriptedDialogs() = default;
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;
    ~ScriptedDialogs() override;

    void answer_yesno(bool yes);
    void answer_yesnocancel(Answer answer);
    void answer_file(const QString &path); // an empty path is a cancelled dialog
    void answer_color(const QString &colour);
    // The function gets the running dialog, works it through its own
    // handlers and returns QDialog::Accepted or QDialog::Rejected.
    void answer_dialog(std::function<int(QDialog &)> script);
    template <class D> void answer_dialog_as(std::function<int(D &)> script)
    {
        answer_dialog([script](QDialog &dialog) {
            D *typed = dynamic_cast<D *>(&dialog);
            if (!typed) {
                ADD_FAILURE() << "unexpected dialog " << dialog.windowTitle().toStdString();
                return int(QDialog::Rejected);
            }
            return script(*typed);
        });
    }

    const std::vector<Shown> &shown() const { return shown_; }
    const std::vector<FileRequest> &file_requests() const { return file_requests_; }
    std::size_t pending() const { return queue_.size(); }
    void clear_shown() { shown_.clear(); }

    void showinfo(const QString &title, const QString &text) override;
    void showerror(const QString &title, const QString &text) override;
    bool askyesno(const QString &title, const QString &text) override;
    Answer askyesnocancel(const QString &title, const QString &text) override;
    QString askopenfilename(const FileRequest &request) override;
    QString asksaveasfilename(const FileRequest &request) override;
    QString askcolor(const QString &initial, const QString &title) override;
    int run(QDialog &dialog) override;

  private:
    struct FileAnswer {
        QString path;
    };
    struct ColorAnswer {
        QString colour;
    };
    using Script = std::function<int(QDialog &)>;
    using Entry = std::variant<bool, Answer, FileAnswer, ColorAnswer, Script>;

    template <class T> bool take(const QString &what, T &out);

    std::deque<Entry> queue_;
    std::vector<Shown> shown_;
    std::vector<FileRequest> file_requests_;
};
