/*
 * Answers the program's dialogs from a queue of typed entries, strictly in the order in which they
 * were added. The answer_ methods append an entry; the show, ask and run overrides first record
 * what was shown, and those that need an answer then fetch the front entry through take(). When
 * take() fails, the test is marked as failed but the caller still gets a harmless reply: no,
 * Cancel, an empty string or Rejected.
 */
#include "support/scripted_dialogs.h"

ScriptedDialogs::~ScriptedDialogs()
{
    // ADD_FAILURE only records the failure and goes on, so it can be used in a destructor.
    if (!queue_.empty())
        ADD_FAILURE() << queue_.size() << " scripted dialog answer(s) left unused";
}

// Leaves out untouched on failure, so the value the caller set beforehand becomes its reply. The
// template can be defined here because its callers are all in this file.
template <class T> bool ScriptedDialogs::take(const QString &what, T &out)
{
    if (queue_.empty()) {
        ADD_FAILURE() << "no scripted answer left for " << what.toStdString();
        return false;
    }
    Entry entry = std::move(queue_.front());
    // Removed before its kind is checked: a mismatched answer is used up too, and the next
    // question gets the entry after it.
    queue_.pop_front();
    if (!std::holds_alternative<T>(entry)) {
        ADD_FAILURE() << "scripted answer of another kind given to " << what.toStdString();
        return false;
    }
    out = std::move(std::get<T>(entry));
    return true;
}

void ScriptedDialogs::answer_yesno(bool yes)
{
    queue_.emplace_back(yes);
}
void ScriptedDialogs::answer_yesnocancel(Answer answer)
{
    queue_.emplace_back(answer);
}
void ScriptedDialogs::answer_file(const QString &path)
{
    // The wrapper gives paths a type apart from colours, so a path queued for the colour chooser
    // is reported as the wrong kind.
    queue_.emplace_back(FileAnswer{path});
}
void ScriptedDialogs::answer_color(const QString &colour)
{
    queue_.emplace_back(ColorAnswer{colour});
}
void ScriptedDialogs::answer_dialog(std::function<int(QDialog &)> script)
{
    queue_.emplace_back(std::move(script));
}

void ScriptedDialogs::showinfo(const QString &title, const QString &text)
{
    shown_.push_back({QStringLiteral("info"), title, text});
}

void ScriptedDialogs::showerror(const QString &title, const QString &text)
{
    shown_.push_back({QStringLiteral("error"), title, text});
}

bool ScriptedDialogs::askyesno(const QString &title, const QString &text)
{
    // Recorded before the answer is taken, so a question without an answer still appears in
    // shown().
    shown_.push_back({QStringLiteral("yesno"), title, text});
    bool yes = false;
    take(QStringLiteral("yes/no question ") + title, yes);
    return yes;
}

DialogService::Answer ScriptedDialogs::askyesnocancel(const QString &title, const QString &text)
{
    shown_.push_back({QStringLiteral("yesnocancel"), title, text});
    Answer answer = Answer::Cancel;
    take(QStringLiteral("yes/no/cancel question ") + title, answer);
    return answer;
}

QString ScriptedDialogs::askopenfilename(const FileRequest &request)
{
    shown_.push_back({QStringLiteral("open"), QString(), request.name});
    // The shown entry holds just the request's name; the whole request is kept here for tests that
    // check the rest.
    file_requests_.push_back(request);
    FileAnswer answer;
    take(QStringLiteral("open dialog"), answer);
    return answer.path;
}

QString ScriptedDialogs::asksaveasfilename(const FileRequest &request)
{
    shown_.push_back({QStringLiteral("save"), QString(), request.name});
    file_requests_.push_back(request);
    FileAnswer answer;
    take(QStringLiteral("save dialog"), answer);
    return answer.path;
}

QString ScriptedDialogs::askcolor(const QString &initial, const QString &title)
{
    shown_.push_back({QStringLiteral("color"), title, initial});
    ColorAnswer answer;
    take(QStringLiteral("colour chooser ") + title, answer);
    return answer.colour;
}

int ScriptedDialogs::run(QDialog &dialog)
{
    // The title is read before the script runs, so a change the script makes to it is not
    // recorded.
    shown_.push_back({QStringLiteral("dialog"), dialog.windowTitle(), QString()});
    Script script;
    if (!take(QStringLiteral("dialog ") + dialog.windowTitle(), script))
        return QDialog::Rejected;
    // The dialog is not executed here: the script works on it directly, and its return value
    // stands for the dialog's result.
    return script(dialog);
}
