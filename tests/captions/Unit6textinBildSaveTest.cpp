#include "CaptionEditorFixture.h"
#include "pictures/PictureFolder.h"

#include <QDir>
#include <ostream>

namespace {

using CaptionEditorSavingTest = CaptionEditorFixture;

struct SaveCase {
    const char* name;
    QString typed;
    bool transparent;
    QStringList written; // empty: no caption file
    QString boxAfter;
};

void PrintTo(const SaveCase& c, std::ostream* os)
{
    *os << c.name;
}

class CaptionEditorSaveTest : public CaptionEditorFixture,
                              public testing::WithParamInterface<SaveCase> {};

TEST_P(CaptionEditorSaveTest, SavesEveryLineWithTheBoxStyle)
{
    const SaveCase& c = GetParam();
    folder.addFile(QStringLiteral("Bild.jp0"), "#0E0000FF000000 Alt\r\n");
    saveTyped(c.typed, c.transparent);

    if (c.written.isEmpty())
        EXPECT_FALSE(QFile::exists(captionFile));
    else
        EXPECT_EQ(savedLines(), c.written);
    EXPECT_EQ(editor.Memo1()->toPlainText(), c.boxAfter);
    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_GT(compositions, 0);
    EXPECT_EQ(composedWhileHidden, 0);
}

const QString H = QStringLiteral("#0E0000FF000000 ");
const QString T = QStringLiteral("#0E0000FFFFFFFE ");

INSTANTIATE_TEST_SUITE_P(
    Typed, CaptionEditorSaveTest,
    testing::Values(
        SaveCase{"EmptyLinesAtTheEndAreDroppedInsideKept",
                 QStringLiteral("Eins\n\nZwei\n\n"),
                 false,
                 {H + QStringLiteral("Eins"), H, H + QStringLiteral("Zwei")},
                 QStringLiteral("Eins\n\nZwei")},
        SaveCase{"BlanksCountAsText",
                 QStringLiteral("A\n  "),
                 false,
                 {H + QStringLiteral("A"), H + QStringLiteral("  ")},
                 QStringLiteral("A\n  ")},
        SaveCase{"UnderscoreStays",
                 QStringLiteral("_Titel"),
                 false,
                 {H + QStringLiteral("_Titel")},
                 QStringLiteral("_Titel")},
        SaveCase{"TransparentOnEveryLine",
                 QStringLiteral("Eins\nZwei"),
                 true,
                 {T + QStringLiteral("Eins"), T + QStringLiteral("Zwei")},
                 QStringLiteral("Eins\nZwei")},
        SaveCase{"EmptiedBoxDeletesTheFile", QString(), false, {}, QString()},
        SaveCase{"OnlyEmptyLinesDeleteTheFile", QStringLiteral("\n\n"), false, {}, QString()}),
    [](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// Without a picture (the folder placeholder, or an empty path whose caption file would be
// ".jp0" in the working folder) nothing is read or written, as in the drawing.
TEST_F(CaptionEditorSavingTest, NoPictureHasNoCaption)
{
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    const QString placeholderCaption =
        folder.addFile(QStringLiteral("zz__________zz________zz.jp0"), "#0E0000FF000000 Alt\r\n");
    const QString workingFolderCaption =
        folder.addFile(QStringLiteral(".jp0"), "#0E0000FF000000 Alt\r\n");
    for (const QString& path : {folder.pathOf(PictureFolder::NoPicturePlaceholder), QString()}) {
        SCOPED_TRACE(path.toStdString());
        parts(game).settings.CurrentPicturePath = path;
        editor.Memo1()->setPlainText(QStringLiteral("vorher"));
        whileOpen([&] {
            EXPECT_TRUE(editor.Memo1()->toPlainText().isEmpty());
            editor.Memo1()->setPlainText(QStringLiteral("Neu\n\n"));
            editor.Button1Click();
            EXPECT_TRUE(editor.isVisible());
            EXPECT_EQ(editor.Memo1()->toPlainText(), QStringLiteral("Neu\n\n"));
            editor.Button2Click();
        });
        EXPECT_EQ(bytesOf(placeholderCaption), QByteArray("#0E0000FF000000 Alt\r\n"));
        EXPECT_EQ(bytesOf(workingFolderCaption), QByteArray("#0E0000FF000000 Alt\r\n"));
        EXPECT_EQ(compositions, 0);
    }
    QDir::setCurrent(previous);
}

TEST_F(CaptionEditorSavingTest, PicturesDifferingOnlyInTheirExtensionShareTheCaption)
{
    parts(game).settings.CurrentPicturePath = folder.pathOf(QStringLiteral("Haus.jpg"));
    saveTyped(QStringLiteral("Ein Haus"));
    parts(game).settings.CurrentPicturePath = folder.pathOf(QStringLiteral("Haus.bmp"));
    editor.Memo1()->clear();
    whileOpen([&] {
        EXPECT_EQ(editor.Memo1()->toPlainText(), QStringLiteral("Ein Haus"));
        editor.Button2Click();
    });
    EXPECT_EQ(editor.CaptionFilePath(), folder.pathOf(QStringLiteral("Haus.jp0")));
}

TEST_F(CaptionEditorSavingTest, AFailedWriteSaysSoAndStillClosesAndRedraws)
{
    parts(game).settings.CurrentPicturePath = folder.pathOf(QStringLiteral("fehlt/Bild.jpg"));
    saveTyped(QStringLiteral("Text"));
    EXPECT_EQ(platform.messages, QStringList{QStringLiteral("Nicht gespeichert!")});
    EXPECT_GT(compositions, 0);
    EXPECT_EQ(composedWhileHidden, 0);
}
} // namespace
