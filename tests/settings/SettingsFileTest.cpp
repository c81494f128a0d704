/*
 * Tests how settings are read from and written to a text file in which a line's position alone
 * gives its meaning. The direct tests put bytes into a scratch folder, load or save them, and
 * compare the result with default settings plus the expected changes. The window tests do the same
 * through TForm4, which loads when it is created and saves when it is destroyed, so the settings
 * path must be set before the form exists. Broken, huge and unreadable files are covered as well,
 * since none of them may stop the program from starting.
 */
#include "settings/SettingsFile.h"

#include "FakePlatform.h"
#include "GameTestAccess.h"
#include "ScratchFolder.h"
#include "SeededGame.h"
#include "game/Game.h"
#include "platform/SafeWriter.h"
#include "settings/Unit4.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace {

QByteArray contentOf(const QString& path)
{
    // ASSERT_TRUE cannot be used in a function that returns a value. If opening fails, the failure
    // is recorded and an empty array goes back to the caller.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Every field in one line, so that a failure shows all differences at once.
std::string describe(const GameSettings& s)
{
    // Each arg() call fills the lowest-numbered marker still left, so the calls must stay in the
    // order of the numbers.
    return QStringLiteral("path=%1 size=%2 mode=%3 points=%4 noise=%5 order=%6 font=%7 "
                          "fontSize=%8 colour=%9 back=%10 tips=%11 groups=%12 atOnce=%13 "
                          "noiseOn=%14")
        .arg(s.CurrentPicturePath)
        .arg(s.PictureSize)
        .arg(s.RevealMode)
        .arg(s.ShowPoints)
        .arg(s.NoiseLevel)
        .arg(s.PictureOrder)
        .arg(s.CaptionFontName)
        .arg(s.CaptionFontSize)
        .arg(s.CaptionFontColor)
        .arg(s.CaptionBackColor)
        .arg(s.ShowTips)
        .arg(s.GroupCount)
        .arg(s.CaptionAtOnce)
        .arg(s.NoiseEnabled)
        .toStdString();
}

GameSettings expected(const std::function<void(GameSettings&)>& change)
{
    // Starting from the defaults means that a case names only the fields its file changes; any
    // other field that moved shows up as a difference.
    GameSettings settings;
    change(settings);
    return settings;
}

// A well-formed file of eleven lines, numbered from 1, with one line replaced.
QByteArray fullFileWith(int number, const QByteArray& replacement)
{
    // Every value differs from the initial one (0, 0, 0, 5, 0, Arial, 14, 255, 0, tips on), so a
    // line that was not read is noticed.
    QList<QByteArray> lines{"/bilder/a.jpg", "1",  "1",     "1",        "7",          "1",
                            "Courier",       "30", "65280", "16711680", "Keine Tipps"};
    // The number must lie between 1 and 11; it is not checked here.
    lines[number - 1] = replacement;
    return lines.join("\r\n") + "\r\n";
}

struct LoadCase {
    const char* name;
    std::optional<QByteArray> file; // no file when empty
    // Applied to default settings by expected(), not to the settings that were loaded.
    std::function<void(GameSettings&)> result;
};

void PrintTo(const LoadCase& c, std::ostream* os)
{
    *os << c.name;
}

class SettingsFileLoad : public testing::TestWithParam<LoadCase> {};

TEST_P(SettingsFileLoad, ReadsLinesInOrderUntilTheFirstFailure)
{
    const LoadCase& c = GetParam();
    ScratchFolder folder;
    const QString path = folder.pathOf(QStringLiteral("quiblet.ini"));
    // An empty array still creates a file, which loads differently from no file: it switches to
    // the short-file caption style.
    if (c.file)
        folder.addFile(QStringLiteral("quiblet.ini"), *c.file);
    GameSettings settings;
    // Left over from earlier, so that a case expecting an empty path proves that loading cleared
    // it.
    settings.CurrentPicturePath = QStringLiteral("/von/vorher.jpg");

    SettingsFile::load(settings, path);

    EXPECT_EQ(describe(settings), describe(expected(c.result)));
}

// What fullFileWith() yields when no line is spoiled. Tips are off because an eleventh line
// exists.
const auto fullFile = [](GameSettings& s) {
    s.CurrentPicturePath = QStringLiteral("/bilder/a.jpg");
    s.PictureSize = s.RevealMode = s.ShowPoints = s.PictureOrder = 1;
    s.NoiseLevel = 7;
    s.CaptionFontName = QStringLiteral("Courier");
    s.CaptionFontSize = 30;
    s.CaptionFontColor = 65280;
    s.CaptionBackColor = 16711680;
    s.ShowTips = false;
};

// Applies the full file, then changes one field.
std::function<void(GameSettings&)> fullFileBut(std::function<void(GameSettings&)> change)
{
    // The change is captured by value because the returned function outlives this call. It runs
    // after fullFile, which would otherwise overwrite the field again.
    return [change](GameSettings& s) {
        fullFile(s);
        change(s);
    };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileLoad,
    testing::Values(
        LoadCase{"no file: initial values, path cleared", std::nullopt, [](GameSettings&) {}},
        LoadCase{"empty file: short-file caption style", QByteArray(),
                 [](GameSettings& s) {
                     // A file that ends before the caption lines gives 24 points on white, not the
                     // initial 14 points on 0.
                     s.CaptionFontSize = 24;
                     s.CaptionBackColor = 16777215;
                 }},
        LoadCase{"only line 1: path, then 24 points red on white", "/bilder/a.jpg\r\n",
                 [](GameSettings& s) {
                     s.CurrentPicturePath = QStringLiteral("/bilder/a.jpg");
                     s.CaptionFontSize = 24;
                     s.CaptionFontColor = 255;
                     s.CaptionBackColor = 16777215;
                 }},
        LoadCase{"full file", fullFileWith(11, "Keine Tipps"), fullFile},
        LoadCase{"line 3 abc: only lines 1 and 2 count", fullFileWith(3, "abc"),
                 [](GameSettings& s) {
                     // The caption style stays initial here: reading broke off at a bad line,
                     // which is not the same as a file that ends early.
                     s.CurrentPicturePath = QStringLiteral("/bilder/a.jpg");
                     s.PictureSize = 1;
                 }},
        LoadCase{"line 8 with a trailing blank: caption style stays initial",
                 fullFileWith(8, "30 "),
                 [](GameSettings& s) {
                     fullFile(s);
                     s.CaptionFontSize = 14;
                     s.CaptionFontColor = 255;
                     s.CaptionBackColor = 0;
                     s.ShowTips = true;
                 }},
        LoadCase{"line 10 out of range: tips stay on", fullFileWith(10, "2147483648"),
                 fullFileBut([](GameSettings& s) {
                     s.CaptionBackColor = 0;
                     s.ShowTips = true;
                 })},
        LoadCase{"line 2 reads 7", fullFileWith(2, "7"),
                 fullFileBut([](GameSettings& s) { s.PictureSize = 1; })},
        LoadCase{"line 2 reads -3", fullFileWith(2, "-3"),
                 fullFileBut([](GameSettings& s) { s.PictureSize = -1; })},
        LoadCase{"line 4 reads 0 in hexadecimal with blanks", fullFileWith(4, "  $0"),
                 fullFileBut([](GameSettings& s) { s.ShowPoints = 0; })},
        LoadCase{"line 6 reads -1", fullFileWith(6, "-1"),
                 fullFileBut([](GameSettings& s) { s.PictureOrder = -1; })},
        LoadCase{"line 5 reads -4", fullFileWith(5, "-4"),
                 fullFileBut([](GameSettings& s) { s.NoiseLevel = -4; })},
        LoadCase{"line 5 reads 99", fullFileWith(5, "99"),
                 fullFileBut([](GameSettings& s) { s.NoiseLevel = 99; })},
        LoadCase{"line 7 empty keeps Arial and reading goes on", fullFileWith(7, ""),
                 fullFileBut([](GameSettings& s) { s.CaptionFontName = "Arial"; })},
        LoadCase{"line 7 longer than 31 characters is cut",
                 fullFileWith(7, "Eine sehr lange Schriftart mit vielen Zeichen"),
                 fullFileBut([](GameSettings& s) {
                     // Exactly 31 characters, the last of them the blank after "mit", which is not
                     // trimmed.
                     s.CaptionFontName = QStringLiteral("Eine sehr lange Schriftart mit ");
                 })},
        LoadCase{"line 11 empty turns tips off", fullFileWith(11, ""), fullFile},
        LoadCase{"line 11 with any text turns tips off", fullFileWith(11, "Tipps bitte!"),
                 fullFile},
        LoadCase{"ten lines leave tips on", fullFileWith(11, "").chopped(2),
                 fullFileBut([](GameSettings& s) { s.ShowTips = true; })},
        LoadCase{"nine lines: background white", "/b\n0\n0\n0\n5\n0\nArial\n14\n65280\n",
                 [](GameSettings& s) {
                     s.CurrentPicturePath = QStringLiteral("/b");
                     s.CaptionFontColor = 65280;
                     s.CaptionBackColor = 16777215;
                 }},
        LoadCase{"one trailing delimiter is removed", fullFileWith(1, "/bilder/"),
                 fullFileBut([](GameSettings& s) { s.CurrentPicturePath = "/bilder"; })},
        LoadCase{"only one of two trailing delimiters is removed", fullFileWith(1, "/bilder//"),
                 fullFileBut([](GameSettings& s) { s.CurrentPicturePath = "/bilder/"; })},
        LoadCase{"an empty first line gives no path", fullFileWith(1, ""),
                 fullFileBut([](GameSettings& s) { s.CurrentPicturePath.clear(); })},
        LoadCase{"lone CR line ends and an umlaut in Windows-1252",
                 "/B\xE4nde/x.jpg\r0\r0\r0\r-2\r0\rArial\r14\r255\r0\r", [](GameSettings& s) {
                     // Byte E4 is the ä of Windows-1252. The other lines repeat initial values, so
                     // only the path and the noise level differ from the defaults.
                     s.CurrentPicturePath = QStringLiteral("/Bände/x.jpg");
                     s.NoiseLevel = -2;
                 }}));

TEST(SettingsFile, SavedFileHasTenLinesWithTipsOnAndKeineTippsWithTipsOff)
{
    ScratchFolder folder;
    const QString path = folder.pathOf(QStringLiteral("quiblet.ini"));
    GameSettings settings;
    settings.CurrentPicturePath = QStringLiteral("/bilder/a.jpg");

    ASSERT_TRUE(SettingsFile::save(settings, path));
    // With tips on there is no eleventh line at all; its absence is what stores the setting.
    EXPECT_EQ(contentOf(path),
              QByteArray("/bilder/a.jpg\r\n0\r\n0\r\n0\r\n5\r\n0\r\nArial\r\n14\r\n255\r\n0\r\n"));

    settings.ShowTips = false;
    ASSERT_TRUE(SettingsFile::save(settings, path));
    EXPECT_TRUE(contentOf(path).endsWith("\r\n0\r\nKeine Tipps\r\n"));
}

TEST(SettingsFile, ExampleFilesRoundTripByteForByte)
{
    // The literal is split before the "e" because that letter is a hexadecimal digit and would
    // otherwise be taken into the escape for ß.
    const QByteArray withoutTips("/home/quiz/Gr\xFC\xDF"
                                 "e/zz__________zz________zz.jpg\r\n0\r\n1\r\n0\r\n5\r\n0\r\n"
                                 "Arial\r\n24\r\n255\r\n16777215\r\nKeine Tipps\r\n");
    // Ten lines with an empty path and negative numbers, to show that these also survive
    // unchanged.
    const QByteArray withTips("\r\n-1\r\n-1\r\n1\r\n-40\r\n-1\r\nTimes New Roman\r\n-8\r\n"
                              "-16777216\r\n8421504\r\n");
    for (const QByteArray& file : {withoutTips, withTips}) {
        SCOPED_TRACE(file.toStdString());
        ScratchFolder folder;
        GameSettings settings;
        SettingsFile::load(settings, folder.addFile(QStringLiteral("in.ini"), file));
        // Saved under a second name, so the comparison cannot succeed merely because the input
        // file was left untouched.
        const QString out = folder.pathOf(QStringLiteral("out.ini"));
        ASSERT_TRUE(SettingsFile::save(settings, out));
        EXPECT_EQ(contentOf(out), file);
    }
}

// A picture folder whose name Windows-1252 cannot hold is found again at the next start;
// one it can hold is written byte for byte as before.
TEST(SettingsFile, APathBeyondWindows1252IsFoundAgain)
{
    const QString placeholder = QStringLiteral("/zz__________zz________zz.jpg");
    struct Case {
        QString path;
        QByteArray firstLine; // empty: not compared
    };
    // Paths without an expected first line may be stored in any form, as long as loading gives
    // back the same text. Where a first line is given, the path has to appear in the file as plain
    // Windows-1252, even if it contains something like %0A that looks like an escape.
    const Case cases[] = {
        {QStringLiteral("/home/quiz/Фото Łódź") + placeholder, QByteArray()},
        {QStringLiteral("/home/quiz/😀 Bilder/Hund.jpg"), QByteArray()},
        {QStringLiteral("/home/quiz/Größe") + placeholder, QByteArray("/home/quiz/Gr\xF6\xDF"
                                                                      "e") +
                                                               placeholder.toLatin1()},
        // Held by Windows-1252, but read back it would look like the mark.
        {QStringLiteral("ï»¿/seltsam/a.jpg"), QByteArray()},
        // Line breaks in a name, and the escape's own sign beside them.
        {QStringLiteral("/home/quiz/Bild\nzwei.jpg"), QByteArray()},
        {QStringLiteral("/home/quiz/a\r\nb/100%0A\r.jpg"), QByteArray()},
        {QStringLiteral("/home/Фото\n/%25.jpg"), QByteArray()},
        {QStringLiteral("/home/quiz/100%0A.jpg"), QByteArray("/home/quiz/100%0A.jpg")},
        // A name that begins with the byte-order mark's character keeps it.
        {QStringLiteral("\uFEFF/Bild.jpg"), QByteArray()},
        {QStringLiteral("\uFEFF\uFEFF/100%.jpg"), QByteArray()},
        {QStringLiteral("\uFEFF\uFEFFe\x01\x01\n"), QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ScratchFolder folder;
        const QString path = folder.pathOf(QStringLiteral("quiblet.ini"));
        GameSettings saved;
        saved.CurrentPicturePath = c.path;
        ASSERT_TRUE(SettingsFile::save(saved, path));
        // Taken before loading, so these are the bytes exactly as save() left them.
        const QByteArray bytes = contentOf(path);
        if (!c.firstLine.isEmpty()) {
            EXPECT_EQ(bytes.left(bytes.indexOf("\r\n")), c.firstLine);
        }
        // Ten settings lines, each with one line end. A raw line break from the path would add a
        // line and shift all later values by one.
        EXPECT_EQ(bytes.count("\r\n"), 10) << "no new line in the file";

        // A fresh object, so the path can only have come from the file.
        GameSettings read;
        SettingsFile::load(read, path);
        EXPECT_EQ(read.CurrentPicturePath, c.path);
    }
}

// A first line that carries the mark but no valid UTF-8 after it is a path as written.
TEST(SettingsFile, AMarkWithoutUtf8ReadsAsWindows1252)
{
    ScratchFolder folder;
    GameSettings settings;
    SettingsFile::load(settings, folder.addFile(QStringLiteral("in.ini"),
                                                QByteArray("\xEF\xBB\xBF/b\xE4r\r\n0\r\n")));
    // EF BB BF are the characters ï»¿ in Windows-1252. E4 followed by "r" is not valid UTF-8, so
    // the whole line is read byte by byte and the mark stays part of the path.
    EXPECT_EQ(settings.CurrentPicturePath, QStringLiteral("ï»¿/bär"));
}

TEST(SettingsFile, NoStoredChoiceIsOutsideMinusOneToOne)
{
    ScratchFolder folder;
    GameSettings settings;
    // The limit is applied between reading and writing: -3 goes in, and the second line comes out
    // as -1.
    SettingsFile::load(settings, folder.addFile(QStringLiteral("in.ini"), fullFileWith(2, "-3")));
    const QStringList lines = SettingsFile::lines(settings);
    // Fatal, because at(1) needs a second line to exist.
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.at(1), QStringLiteral("-1"));
}

TEST(SettingsFile, GroupCountCaptionTimingAndInterferenceSwitchAreNeverStored)
{
    GameSettings changed;
    changed.GroupCount = 7;
    changed.CaptionAtOnce = true;
    changed.NoiseEnabled = false;
    // Comparing the complete lists catches an added line as well as a changed one.
    EXPECT_EQ(SettingsFile::lines(changed), SettingsFile::lines(GameSettings()));
}

TEST(SettingsFile, SavingWhereNoFileCanBeMadeFails)
{
    ScratchFolder folder;
    // A regular file used as a folder makes saving fail for every user, even one whom permissions
    // would not stop.
    const QString notAFolder = folder.addFile(QStringLiteral("datei"));
    EXPECT_FALSE(SettingsFile::save(GameSettings(), notAFolder + QStringLiteral("/quiblet.ini")));
}

TEST(SettingsFile, NameReplacesAThreeCharacterExtensionOrAddsOne)
{
    // Only what follows the last dot counts, and only if it is three characters long:
    // "qui.blet.exe" loses its ending, while "a.b" and "quiz.jpeg" keep theirs and get ".ini"
    // added.
    const struct {
        const char* program;
        const char* settings;
    } table[] = {{"Quiblet.exe", "Quiblet.ini"}, {"quiblet", "quiblet.ini"},
                 {"quiblet.bin", "quiblet.ini"}, {"a.b", "a.b.ini"},
                 {"quiz.jpeg", "quiz.jpeg.ini"}, {"qui.blet.exe", "qui.blet.ini"}};
    for (const auto& c : table) {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(SettingsFile::nameFor(QString::fromLatin1(c.program)),
                  QString::fromLatin1(c.settings));
    }
}

// The settings window reads the file as it is created and writes it as it is destroyed.
class SettingsWindowFile : public testing::Test, protected SeededGame {
protected:
    // The game from the base class and the folder member both exist by the time this body runs,
    // and the path is in place before a test creates its form.
    SettingsWindowFile() { game.setSettingsFilePath(folder.pathOf(QStringLiteral("quiblet.ini"))); }

    // Outlives any form local to a test body, so the save on destruction still finds its folder.
    ScratchFolder folder;
};

TEST_F(SettingsWindowFile, CreationShowsTheLoadedValuesWithoutTheTipsMessage)
{
    // Eleven lines, the last one empty, which turns tips off. The path loses its trailing
    // delimiter and -3 is limited to -1.
    folder.addFile(QStringLiteral("quiblet.ini"),
                   "/bilder/\r\n-3\r\n1\r\n0\r\n-4\r\n1\r\nCourier\r\n30\r\n65280\r\n0\r\n\r\n");
    std::optional<GameSettings> seenByHook;

    // The callback copies the settings at the moment the form calls it. Comparing that copy at the
    // end shows that loading was already complete by then.
    TForm4 form(game, nullptr, [&] { seenByHook = parts(game).settings; });

    EXPECT_FALSE(form.CBTipp()->isChecked());
    // -1 means that no button of the group is selected.
    EXPECT_EQ(form.RG_Bildgrosse()->itemIndex(), -1);
    EXPECT_EQ(form.RG_Modus()->itemIndex(), 1);
    EXPECT_EQ(form.RG_Punkte()->itemIndex(), 0);
    EXPECT_EQ(form.RG_zufall()->itemIndex(), 1);
    EXPECT_EQ(form.SpinEdit1()->value(), -4);
    EXPECT_TRUE(platform.messages.isEmpty());
    // Showing the values in the controls changes none of them.
    EXPECT_EQ(describe(game.settings()), describe(expected([](GameSettings& s) {
                  s.CurrentPicturePath = QStringLiteral("/bilder");
                  s.PictureSize = -1;
                  s.RevealMode = 1;
                  s.NoiseLevel = -4;
                  s.PictureOrder = 1;
                  s.CaptionFontName = QStringLiteral("Courier");
                  s.CaptionFontSize = 30;
                  s.CaptionFontColor = 65280;
                  s.ShowTips = false;
              })));
    ASSERT_TRUE(seenByHook.has_value());
    EXPECT_EQ(describe(*seenByHook), describe(game.settings()));
}

TEST_F(SettingsWindowFile, DestructionWritesTheCurrentSettings)
{
    {
        // The inner block ends the form's life, and with it triggers the save, before the file is
        // read below.
        TForm4 form(game);
        // Set after creation, because loading would have cleared or replaced an earlier value.
        parts(game).settings.CurrentPicturePath = QStringLiteral("/bilder/b.jpg");
        // Tips start switched on, so one click turns them off and the saved file gains its
        // eleventh line.
        form.CBTipp()->click();
        form.RG_Punkte()->item(1)->click();
    }
    EXPECT_EQ(contentOf(game.settingsFilePath()),
              QByteArray("/bilder/b.jpg\r\n0\r\n0\r\n1\r\n5\r\n0\r\nArial\r\n14\r\n255\r\n0\r\n"
                         "Keine Tipps\r\n"));
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(SettingsWindowFile, FailedSavingShowsTheMessageOnce)
{
    game.setSettingsFilePath(folder.addFile(QStringLiteral("datei")) +
                             QStringLiteral("/quiblet.ini"));
    // Creates and destroys the form in one statement. Loading from the impossible path is silent;
    // only the save reports.
    std::make_unique<TForm4>(game).reset();
    // Comparing the entire list also proves that the message came just once.
    EXPECT_EQ(platform.messages,
              QStringList{
                  QStringLiteral(
                      "Einstellungen konnten nicht gespeichert werden.!\rFall gewünscht: Bitte das "
                      "Programm in einem Order speichern,\rz.B. \"Eigene Dateien\", auf dem Sie "
                      "Schreibrechte haben.\r") +
                  SafeWriter::errorText(ENOTDIR)});
}

// A settings file the user made read-only is kept as it is; the end says it was not saved,
// and why.
TEST_F(SettingsWindowFile, AReadOnlySettingsFileIsKept)
{
    const QByteArray old = "/bilder/alt.jpg\r\n1\r\n";
    const QString path = folder.addFile(QStringLiteral("quiblet.ini"), old);
    // Write permission on the file is not needed to rename another file over it, so a save that
    // works by replacement has to look at this permission itself.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    // The same inode afterwards shows that the file was not replaced, not even by one with equal
    // content.
    const ino_t inode = inodeOf(path);
    game.setSettingsFilePath(path);
    {
        TForm4 form(game);
        parts(game).settings.CurrentPicturePath = QStringLiteral("/bilder/neu.jpg");
    }
    EXPECT_EQ(platform.messages, QStringList{SettingsFile::SaveFailedMessage +
                                             QStringLiteral("\rDie Datei ist schreibgeschützt.")});
    EXPECT_EQ(contentOf(path), old);
    EXPECT_EQ(inodeOf(path), inode);
}

// The settings are written only at the end of a run: a run killed while writing them left
// its temporary file beside them, which the next start takes away.
TEST_F(SettingsWindowFile, TheStartRemovesTemporaryFilesOfAKilledSave)
{
    folder.addFile(QStringLiteral("quiblet.ini"), "/bilder/alt.jpg\r\n");
    // Both leftovers carry the settings file's name, a fixed middle part and six characters. The
    // backup further down shares only the beginning and must survive.
    folder.addFile(QStringLiteral(".quiblet.ini.quiblet-Ab12Cd"), "/bilder/ha");
    folder.addFile(QStringLiteral(".quiblet.ini.quiblet-x9Y8z7"));
    folder.addFile(QStringLiteral(".quiblet.ini.backup"));
    TForm4 form(game);
    EXPECT_EQ(game.settings().CurrentPicturePath, QStringLiteral("/bilder/alt.jpg"));
    // Checked while the form is still alive, since its destruction writes the file again. Names
    // that start with a dot are listed only with QDir::Hidden.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral(".quiblet.ini.backup"), QStringLiteral("quiblet.ini")}));
}

struct HostileFileCase {
    const char* name;
    // Puts something at the settings path.
    std::function<void(const QString& path)> make;
    // The settings expected after the start, as a change to the defaults.
    std::function<void(GameSettings&)> result;
};

void PrintTo(const HostileFileCase& c, std::ostream* os)
{
    *os << c.name;
}

// Only the parameter interface is added here; TestWithParam would bring in testing::Test a second
// time beside the one from the base fixture.
class SettingsWindowHostileFile : public SettingsWindowFile,
                                  public testing::WithParamInterface<HostileFileCase> {};

// None of these may block, end the program or show a message: what cannot be read leaves the
// initial values, an endless or huge file is read up to the limit.
TEST_P(SettingsWindowHostileFile, StartsWithoutWaitingOrMessage)
{
    // A fatal assertion inside make() leaves only that function, and the test goes on.
    GetParam().make(game.settingsFilePath());
    TForm4 form(game);
    EXPECT_EQ(describe(game.settings()), describe(expected(GetParam().result)));
    // Comes before the form is destroyed, so a message from saving to such a path plays no part
    // here.
    EXPECT_TRUE(platform.messages.isEmpty());
}

// The result of a missing file, not of an empty one: the caption stays at 14 points instead of
// changing to 24.
const auto noChange = [](GameSettings&) {};

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsWindowHostileFile,
    testing::Values(HostileFileCase{"a FIFO",
                                    [](const QString& path) {
                                        // Opening a FIFO for reading normally waits until someone
                                        // opens it for writing, which never happens here.
                                        ASSERT_EQ(
                                            ::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
                                    },
                                    noChange},
                    HostileFileCase{"a link to an endless device",
                                    [](const QString& path) {
                                        // Reading this device never reaches an end, so waiting for
                                        // the end of the file would hang the start.
                                        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
                                    },
                                    noChange},
                    HostileFileCase{"a folder",
                                    [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); },
                                    noChange},
                    HostileFileCase{"a 3 GB sparse file",
                                    [](const QString& path) {
                                        QFile file(path);
                                        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                                        file.write("/bilder/a.jpg\r\n1\r\n");
                                        // Widened before the shift because 3 * 2^30 = 3221225472
                                        // does not fit an int. The added part takes up hardly any
                                        // disk space on file systems that support sparse files.
                                        ASSERT_TRUE(file.resize(qint64(3) << 30));
                                    },
                                    [](GameSettings& s) {
                                        // The two real lines count, and in spite of its size the
                                        // file gets the caption style of a short one.
                                        s.CurrentPicturePath = QStringLiteral("/bilder/a.jpg");
                                        s.PictureSize = 1;
                                        s.CaptionFontSize = 24;
                                        s.CaptionBackColor = 16777215;
                                    }},
                    HostileFileCase{"eleven lines and 1 MB more",
                                    [](const QString& path) {
                                        QFile file(path);
                                        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                                        file.write(fullFileWith(1, "/bilder/a.jpg"));
                                        // 150000 times 7 bytes is 1050000 bytes of further lines,
                                        // none of which may alter what the first eleven set.
                                        file.write(QByteArray("Zeile\r\n").repeated(150000));
                                    },
                                    fullFile}));

// Unlike SettingsWindowFile, this fixture sets no settings path.
class SettingsWindowWithoutFile : public testing::Test, protected SeededGame {};

TEST_F(SettingsWindowWithoutFile, StillClearsThePathAndReportsNothing)
{
    parts(game).settings.CurrentPicturePath = QStringLiteral("/von/vorher.jpg");
    // Covers both ends of the form's life: neither the loading nor the saving may show a message,
    // yet the old path has to be gone.
    std::make_unique<TForm4>(game).reset();
    EXPECT_TRUE(game.settings().CurrentPicturePath.isEmpty());
    EXPECT_TRUE(platform.messages.isEmpty());
}

} // namespace
