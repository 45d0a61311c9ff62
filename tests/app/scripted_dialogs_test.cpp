/*
 * Tests the scripted dialogs that the other tests rely on. Answers are queued first, then
 * questions are asked in the same order, each taking the next answer and leaving a record in
 * shown(). The second test provokes failures on purpose and catches them.
 */
#include "support/scripted_dialogs.h"

#include <gtest/gtest-spi.h>

// The stand-in must make a test fail when the script and the program disagree.
TEST(ScriptedDialogs, AnswersInOrderAndRecordsWhatWasShown)
{
    ScriptedDialogs dialogs;
    dialogs.answer_yesno(true);
    dialogs.answer_yesnocancel(DialogService::Answer::No);
    dialogs.answer_file(QStringLiteral("/tmp/a.sav"));
    dialogs.answer_color(QStringLiteral("#112233"));
    // The callback receives the dialog passed to run, and its return value becomes run's result.
    dialogs.answer_dialog([](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("題"));
        return int(QDialog::Accepted);
    });
    // A message needs no answer but is still recorded, so five answers give six records.
    dialogs.showinfo(QStringLiteral("メッセージ"), QStringLiteral("本文"));
    EXPECT_TRUE(dialogs.askyesno(QStringLiteral("q"), QStringLiteral("t")));
    EXPECT_EQ(dialogs.askyesnocancel(QStringLiteral("q"), QStringLiteral("t")),
              DialogService::Answer::No);
    EXPECT_EQ(dialogs.asksaveasfilename(
                  {QStringLiteral("/tmp"), QStringLiteral("a.sav"), QStringLiteral(".sav")}),
              QStringLiteral("/tmp/a.sav"));
    EXPECT_EQ(dialogs.askcolor(QStringLiteral("black"), QStringLiteral("メモ：カラー選択")),
              QStringLiteral("#112233"));
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("題"));
    EXPECT_EQ(dialogs.run(dialog), QDialog::Accepted);

    EXPECT_EQ(dialogs.pending(), 0u);
    // An assertion, because the indexed reads below need all six records. The colour question is
    // the fifth, hence index 4.
    ASSERT_EQ(dialogs.shown().size(), 6u);
    EXPECT_EQ(dialogs.shown()[0].kind, QStringLiteral("info"));
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("本文"));
    EXPECT_EQ(dialogs.shown()[4].title, QStringLiteral("メモ：カラー選択"));
    EXPECT_EQ(dialogs.file_requests().at(0).defaultextension, QStringLiteral(".sav"));
}

TEST(ScriptedDialogs, MissingUnusedOrMismatchedAnswersFail)
{
    // The macro passes only if the block yields exactly one nonfatal failure containing the given
    // text.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.askyesno(QStringLiteral("q"), QStringLiteral("t"));
        },
        "no scripted answer left");
    // The leftover answer is reported when the object is destroyed, so it has to live inside the
    // block.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.answer_yesno(false);
        },
        "left unused");
    // The refused answer must count as used and askcolor must return an empty string; otherwise a
    // second failure would arise and the macro itself would fail.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.answer_file(QString());
            EXPECT_EQ(dialogs.askcolor(QStringLiteral("red"), QStringLiteral("c")), QString());
        },
        "another kind");
}
