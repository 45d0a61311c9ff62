/*
 * Checks how a save path is proposed from a current path and a wanted extension. Each case scripts
 * the dialog's answer, calls the function, then reads from the recorded request which folder, name
 * and default extension were offered. A separate test covers the cancelled dialog.
 */
#include "edit/get_fname_with_fpath.h"
#include "edit_fixture.h"

#include <gtest/gtest.h>
#include <ostream>

namespace
{

struct Proposal {
    const char *fpath;
    const char *ext;
    const char *folder;
    const char *name;
};

// Names the case in test listings.
void PrintTo(const Proposal &p, std::ostream *out)
{
    *out << p.fpath << " as " << p.ext;
}

class FileNameProposal : public testing::TestWithParam<Proposal>
{
};

TEST_P(FileNameProposal, ProposesTheFolderAndTheNameWithTheNewExtension)
{
    const Proposal &p = GetParam();
    Sheet sheet;
    // Scripted before the call, and unlike every proposal, so the result can only be the user's
    // choice.
    sheet.dialogs.answer_file(QStringLiteral("/chosen/path.svg"));
    EXPECT_EQ(get_fname_with_fpath(sheet.ctx, QString::fromUtf8(p.fpath), QString::fromUtf8(p.ext)),
              QStringLiteral("/chosen/path.svg"));
    // Stops the test here, as front() needs an entry.
    ASSERT_EQ(sheet.dialogs.file_requests().size(), 1u);
    const FileRequest &request = sheet.dialogs.file_requests().front();
    EXPECT_EQ(request.folder, QString::fromUtf8(p.folder));
    EXPECT_EQ(request.name, QString::fromUtf8(p.name));
    EXPECT_EQ(request.defaultextension, QString::fromUtf8(p.ext));
    ASSERT_EQ(sheet.dialogs.shown().size(), 1u);
    EXPECT_EQ(sheet.dialogs.shown().front().kind, QStringLiteral("save"));
}

// Only the last suffix of the name is replaced: a.b.txt becomes a.b.pdf. A dot in a folder or at
// the start of a name begins no suffix, so .hidden becomes .hidden.sav.
INSTANTIATE_TEST_SUITE_P(
    Names, FileNameProposal,
    testing::Values(Proposal{"/home/u/家系図.sav", ".svg", "/home/u", "家系図.svg"},
                    Proposal{"/home/u/chart", ".sav", "/home/u", "chart.sav"},
                    Proposal{"/home/u/a.b.txt", ".pdf", "/home/u", "a.b.pdf"},
                    Proposal{"/home/u.d/chart", ".ps", "/home/u.d", "chart.ps"},
                    Proposal{"/home/u/.hidden", ".sav", "/home/u", ".hidden.sav"},
                    Proposal{"/top.sav", ".svg", "/", "top.svg"},
                    Proposal{"relative.sav", ".pdf", "", "relative.pdf"}));

TEST(FileNameProposalCancel, GivesAnEmptyText)
{
    Sheet sheet;
    // A null text plays the cancelled dialog.
    sheet.dialogs.answer_file(QString());
    EXPECT_TRUE(get_fname_with_fpath(sheet.ctx, QStringLiteral("/a/b.sav"), QStringLiteral(".svg"))
                    .isEmpty());
}

} // namespace
