#pragma once

struct AppContext;
class PrintSession;
class QSettings;

// "法定相続情報一覧図として出力...": asks for the title, date and author
// (proposing the values of last time, kept in `settings`), and writes the
// chart on one A4 portrait page for the registry office, as a PDF file or on
// the printer. A chart whose smallest text would fall below 7 pt is output
// only when the user agrees.
void ichiranzu_out(AppContext &ctx, PrintSession &session, QSettings &settings);
