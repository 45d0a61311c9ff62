#pragma once

#include <QString>

class QDialog;
class QWidget;

// Where a file dialog opens and what it proposes. Empty fields mean "no
// proposal": the toolkit's own defaults apply.
struct FileRequest {
    QString folder;
    QString name;
    QString defaultextension;
};

// Every modal interaction of the program goes through this interface, so
// that the program shows Qt's dialogs and the tests answer from a script.
class DialogService
{
  public:
    enum class Answer { Yes, No, Cancel };

    virtual ~DialogService() = default;

    virtual void showinfo(const QString &title, const QString &text) = 0;
    virtual void showerror(const QString &title, const QString &text) = 0;
    virtual bool askyesno(const QString &title, const QString &text) = 0;
    virtual Answer askyesnocancel(const QString &title, const QString &text) = 0;

    // The chosen path, or an empty text when the user cancels.
    virtual QString askopenfilename(const FileRequest &request) = 0;
    virtual QString asksaveasfilename(const FileRequest &request) = 0;

    // The chosen colour as "#rrggbb", or an empty text when cancelled.
    virtual QString askcolor(const QString &initial, const QString &title) = 0;

    // Runs a modal dialog to its end and gives QDialog::Accepted or
    // QDialog::Rejected.
    virtual int run(QDialog &dialog) = 0;

    // The window that dialogs open over, set by the window while it exists;
    // null before (dialogs then open on their own).
    QWidget *owner() const { return owner_; }
    void set_owner(QWidget *owner) { owner_ = owner; }

  private:
    QWidget *owner_ = nullptr;
};
