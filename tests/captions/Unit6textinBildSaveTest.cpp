/*
 * Checks what the caption editor writes to the .jp0 file beside a picture, and when it refuses to
 * write. A test names the picture in the game settings, puts text into Memo1 while the editor is
 * open and calls Button1Click to save; Button2Click closes the editor without saving. The outcome
 * is read from the file, the text left in the box, the platform's messages and the count of
 * compositions. Messages and count carry on through a test, so a loop over several cases has to
 * clear them or allow for them.
 */
#include "CaptionEditorFixture.h"
#include "WhenShown.h"
#include "pictures/PictureFolder.h"
#include "platform/TextFile.h"

#include <QDir>
#include <ostream>

namespace {

using CaptionEditorSavingTest = CaptionEditorFixture;

struct SaveCase {
    // Becomes the end of the test's name, so GoogleTest needs it to be unique and made of letters,
    // digits and underscores.
    const char* name;
    QString typed;
    bool transparent;
    QStringList written; // empty: no caption file
    // Differs from the typed text when saving cuts empty lines off the end, because the box is cut
    // along with the file.
    QString boxAfter;
};

// GoogleTest finds this through the argument's type, so it has to stay in the namespace of
// SaveCase. A failure then shows the case's name instead of the raw bytes of the struct.
void PrintTo(const SaveCase& c, std::ostream* os)
{
    *os << c.name;
}

class CaptionEditorSaveTest : public CaptionEditorFixture,
                              public testing::WithParamInterface<SaveCase> {};

TEST_P(CaptionEditorSaveTest, SavesEveryLineWithTheBoxStyle)
{
    const SaveCase& c = GetParam();
    // The old caption gives the box the style that the expected lines carry, and it gives the
    // emptied cases a file to delete. Without it the box would have a white background, and a
    // missing file would prove nothing.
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

// A header is two hex digits for the size, six for the letters and six for the background, with
// colours in the order blue, green, red: 0E is 14 points, 0000FF red, 000000 black. T differs only
// in the background, where FFFFFE means transparent.
const QString H = QStringLiteral("#0E0000FF000000 ");
const QString T = QStringLiteral("#0E0000FFFFFFFE ");

// Only a line without any character counts as empty. "Eins", empty, "Zwei", empty, empty becomes
// three lines, the middle one a bare header, while a last line of two blanks is kept. If nothing
// remains after the cut, the file is removed rather than left with a header alone.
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
    // A caption path of just ".jp0" is relative, so the working folder is moved to where the test
    // can plant and check such a file.
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    const QString placeholderCaption =
        folder.addFile(QStringLiteral("zz__________zz________zz.jp0"), "#0E0000FF000000 Alt\r\n");
    const QString workingFolderCaption =
        folder.addFile(QStringLiteral(".jp0"), "#0E0000FF000000 Alt\r\n");
    for (const QString& path : {folder.pathOf(PictureFolder::NoPicturePlaceholder), QString()}) {
        SCOPED_TRACE(path.toStdString());
        parts(game).settings.CurrentPicturePath = path;
        // Stale text, so that an empty box on opening shows it was cleared and not merely
        // untouched.
        editor.Memo1()->setPlainText(QStringLiteral("vorher"));
        whileOpen([&] {
            EXPECT_TRUE(editor.Memo1()->toPlainText().isEmpty());
            editor.Memo1()->setPlainText(QStringLiteral("Neu\n\n"));
            // Saving does nothing here: the window stays open and even the trailing empty lines
            // stay in the box. Button2Click is therefore needed to end the opening.
            editor.Button1Click();
            EXPECT_TRUE(editor.isVisible());
            EXPECT_EQ(editor.Memo1()->toPlainText(), QStringLiteral("Neu\n\n"));
            editor.Button2Click();
        });
        EXPECT_EQ(bytesOf(placeholderCaption), QByteArray("#0E0000FF000000 Alt\r\n"));
        EXPECT_EQ(bytesOf(workingFolderCaption), QByteArray("#0E0000FF000000 Alt\r\n"));
        EXPECT_EQ(compositions, 0);
    }
    // The working folder belongs to the whole process, so later tests would otherwise inherit this
    // one.
    QDir::setCurrent(previous);
}

TEST_F(CaptionEditorSavingTest, PicturesDifferingOnlyInTheirExtensionShareTheCaption)
{
    parts(game).settings.CurrentPicturePath = folder.pathOf(QStringLiteral("Haus.jpg"));
    saveTyped(QStringLiteral("Ein Haus"));
    parts(game).settings.CurrentPicturePath = folder.pathOf(QStringLiteral("Haus.bmp"));
    // Emptied so that the text seen under the second path can only come from the shared file.
    editor.Memo1()->clear();
    whileOpen([&] {
        EXPECT_EQ(editor.Memo1()->toPlainText(), QStringLiteral("Ein Haus"));
        editor.Button2Click();
    });
    EXPECT_EQ(editor.CaptionFilePath(), folder.pathOf(QStringLiteral("Haus.jp0")));
}

// A caption that cannot be saved is not lost: the message says why, and the editor stays
// open with the text until the quiz master closes it on purpose.
TEST_F(CaptionEditorSavingTest, AFailedSaveSaysWhyAndKeepsTheEditorOpenWithTheText)
{
    const QByteArray old = "#0E0000FF000000 Alt\r\n";
    const struct {
        const char* name;
        QString picture;
        bool readOnlyCaption;
        QString typed;
        QString reason;
    } cases[] = {
        {"folder gone", folder.pathOf(QStringLiteral("fehlt/Bild.jpg")), false,
         QStringLiteral("Text"), QStringLiteral("Der Ordner existiert nicht.")},
        {"read-only caption file", picture, true, QStringLiteral("Neu\nZweite Zeile"),
         QStringLiteral("Die Datei ist schreibgeschützt.")},
        {"read-only caption file emptied", picture, true, QString(),
         QStringLiteral("Die Datei ist schreibgeschützt.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform.messages.clear();
        parts(game).settings.CurrentPicturePath = c.picture;
        // Equal bytes alone would not rule out that the file was replaced by a copy; an unchanged
        // inode does.
        ino_t inode = 0;
        if (c.readOnlyCaption) {
            // The case before may have left the file read-only, so it is removed before being
            // written anew.
            QFile::remove(captionFile);
            folder.addFile(QStringLiteral("Bild.jp0"), old);
            // On POSIX systems, deleting a file or renaming another over it depends on the
            // folder's permissions, not the file's. The write protection therefore has to be
            // respected by the editor itself, also when an emptied box would delete the file.
            ASSERT_TRUE(QFile::setPermissions(captionFile, QFile::ReadOwner | QFile::ReadGroup));
            inode = inodeOf(captionFile);
        }
        whileOpen([&] {
            editor.Memo1()->setPlainText(c.typed);
            editor.Button1Click();
            EXPECT_TRUE(editor.isVisible());
            EXPECT_EQ(editor.Memo1()->toPlainText(), c.typed);
            editor.Button2Click();
        });
        EXPECT_EQ(platform.messages,
                  QStringList{QStringLiteral("Nicht gespeichert!\r") + c.reason});
        if (c.readOnlyCaption) {
            EXPECT_EQ(bytesOf(captionFile), old);
            EXPECT_EQ(inodeOf(captionFile), inode);
        }
    }
}

// A caption file the game reads only in part (over 64 KB, or with a zero byte) is not
// opened for editing: saving would write back the part read and drop the rest. One of the
// size the game reads whole is edited as ever.
TEST_F(CaptionEditorSavingTest, ACaptionFileReadOnlyInPartIsLeftAsItIs)
{
    QByteArray manyLines;
    for (int i = 0; i < 100000; ++i)
        manyLines += "#0E0000FF000000 Zeile " + QByteArray::number(i) + "\r\n";
    // With the line end this is exactly MaxBytes long, the largest size still accepted; the
    // appended "y" in the second case goes one over.
    QByteArray whole(TextFile::MaxBytes - 2, 'x');
    whole += "\r\n";
    const struct {
        const char* name;
        QByteArray bytes;
        bool refused;
    } cases[] = {
        {"100,000 lines", manyLines, true},
        {"one byte over the limit", whole + "y", true},
        {"a zero byte", QByteArray("#0E0000FF000000 Eins\r\n\0#0E0000FF000000 Zwei\r\n", 44), true},
        {"as long as the game reads", whole, false},
    };
    parts(game).settings.CurrentPicturePath = picture;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform.messages.clear();
        QFile::remove(captionFile);
        folder.addFile(QStringLiteral("Bild.jp0"), c.bytes);
        // A refused file never shows the window, so the callback does not run and this flag stays
        // false.
        bool opened = false;
        runWhenShown(editor, [&] {
            opened = true;
            editor.Memo1()->setPlainText(QStringLiteral("Neu"));
            editor.Button1Click();
        });
        editor.OpenCaptionEditor();
        EXPECT_EQ(opened, !c.refused);
        EXPECT_FALSE(editor.isVisible());
        if (c.refused) {
            ASSERT_EQ(platform.messages.size(), 1);
            EXPECT_TRUE(platform.messages[0].contains(captionFile));
            EXPECT_EQ(bytesOf(captionFile), c.bytes);
            // The count is not reset between cases, so the refused ones have to stay ahead of the
            // one that saves.
            EXPECT_EQ(compositions, 0);
        } else {
            EXPECT_TRUE(platform.messages.isEmpty());
            EXPECT_EQ(savedLines().size(), 1);
        }
    }
}

// The temporary file's name stays within the file system's limit, so that a picture with
// a name of the longest length gets its caption too (umlauts: two bytes each).
TEST_F(CaptionEditorSavingTest, APictureWithA255ByteNameGetsItsCaptionSaved)
{
    // Both names fill 255 bytes: 251 + 4, and 125 umlauts at two bytes each + 5. The caption's
    // name is as long, so a temporary name made by adding to it would be too long.
    for (const QString& name : {QString(251, u'B') + QStringLiteral(".jpg"),
                                QString(125, u'ä') + QStringLiteral("x.jpg")}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_EQ(name.toUtf8().size(), 255);
        parts(game).settings.CurrentPicturePath = folder.pathOf(name);
        saveTyped(QStringLiteral("Lang"));
        EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join(u'|').toStdString();
        const QString caption = folder.pathOf(name.chopped(4) + QStringLiteral(".jp0"));
        EXPECT_EQ(TextFile::readLines(caption),
                  QStringList{QStringLiteral("#0E0000FFFFFFFF Lang")});
    }
    // Just the two captions may remain. Hidden files are listed too, since a leftover could begin
    // with a dot.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2)
        << "a temporary file was left behind";
}

} // namespace
