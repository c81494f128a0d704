#include "scoring/ScoreExport.h"

#include "GameFixture.h"
#include "ScratchFolder.h"
#include "pictures/CutOutExport.h"
#include "scoring/ScoreSheet.h"
#include "scoring/ScoringRules.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

namespace {

using Table = std::vector<QStringList>;

// The rows of a CSV file as Python's csv module reads them.
Table readWithPython(const QString& path)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) {
        ADD_FAILURE() << "python3 not found";
        return {};
    }
    QProcess reader;
    reader.start(python, {QStringLiteral(QUIBLET_CSV_READER), path});
    EXPECT_TRUE(reader.waitForFinished(30000));
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    Table rows;
    for (const QJsonValue& row : QJsonDocument::fromJson(reader.readAllStandardOutput()).array()) {
        QStringList fields;
        for (const QJsonValue& field : row.toArray())
            fields << field.toString();
        rows.push_back(fields);
    }
    return rows;
}

// One cell as LibreOffice Calc shows it after opening the file.
struct SheetCell {
    QString text;
    QString type; // "string", "float" or empty
    bool formula = false;
};

// The rows of a CSV file as LibreOffice Calc opens it, told ";" and UTF-8 as the README
// says (tests/support/read_spreadsheet.py, beside the CSV reader).
std::vector<std::vector<SheetCell>> readWithLibreOffice(const QString& path)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()) {
        ADD_FAILURE() << "python3 or LibreOffice (soffice) not found: run scripts/setup.sh";
        return {};
    }
    const QString script = QFileInfo(QStringLiteral(QUIBLET_CSV_READER))
                               .dir()
                               .filePath(QStringLiteral("read_spreadsheet.py"));
    QProcess reader;
    reader.start(python, {script, path});
    EXPECT_TRUE(reader.waitForFinished(180000));
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    std::vector<std::vector<SheetCell>> rows;
    for (const QJsonValue& row : QJsonDocument::fromJson(reader.readAllStandardOutput()).array()) {
        std::vector<SheetCell> cells;
        for (const QJsonValue& cell : row.toArray())
            cells.push_back({cell[QStringLiteral("text")].toString(),
                             cell[QStringLiteral("type")].toString(),
                             cell[QStringLiteral("formula")].toBool()});
        rows.push_back(cells);
    }
    return rows;
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

class ScoreExportTest : public GameFixture {
protected:
    ScoreExportTest()
    {
        parts(game).window.OuterWidth = 1000;
        parts(game).window.ClientHeight = 624;
        parts(game).settings.GroupCount = 4;
        // Tiny pictures at their own size keep the scenes small.
        parts(game).settings.PictureSize = 1;
    }

    QString addPicture(const QString& name) { return folder.addPicture(name, "JPG"); }

    // As the next-picture step does: load, then show the group fields.
    void load(const QString& path)
    {
        game.BildLadenNachGbmp(path);
        parts(game).scoreboard.RefreshGroupFields();
    }

    // Exports into the scratch folder under this name; returns the file's path.
    QString exportAs(const QString& name)
    {
        platform.saveAnswers.push_back(folder.pathOf(name));
        game.exportScores();
        return folder.pathOf(name);
    }

    // Five pictures, one of them with a name that needs quotes; an award refused because
    // the picture was awarded, one refused before the full view, a round without award, a
    // correction, fewer groups, a new game.
    void playScriptedGame()
    {
        const QString pictures[] = {
            addPicture(QStringLiteral("1 Biene.jpg")), addPicture(QStringLiteral("2 Feige.jpg")),
            addPicture(QStringLiteral("3 Käse; \"alt\".jpg")),
            addPicture(QStringLiteral("4 Uhr.jpg")), addPicture(QStringLiteral("5 Katze.jpg"))};
        load(pictures[0]);
        game.fullView();
        game.award(1);

        load(pictures[1]);
        for (int step = 0; step < 3; ++step)
            game.uncoverStep();
        game.fullView();
        game.award(2);
        game.award(3);

        load(pictures[2]);
        game.uncoverStep();
        game.award(4);
        platform.inputAnswers.push_back(QStringLiteral("A: 20"));
        game.correctScore(1);

        load(pictures[3]);
        game.fullView();
        game.award(3);

        parts(game).settings.GroupCount = 2;
        parts(game).scoreboard.RefreshGroupFields();
        platform.yesNoAnswers.push_back(true);
        game.newGame();

        load(pictures[4]);
        game.fullView();
        game.award(2);
        parts(game).scoreboard.RefreshGroupFields();
    }

    ScratchFolder folder;
    ScoreExport exporter{platform, game.record(), game.scoreboard(), game.settings()};
};

TEST_F(ScoreExportTest, ScriptedGameReadsBackWithTheRightRowsAndSums)
{
    playScriptedGame();
    ASSERT_EQ(platform.messages,
              (QStringList{ScoringRules::AlreadyAwarded, ScoringRules::NotYetFullView}));

    const QString path = exportAs(QStringLiteral("Punkte.csv"));
    EXPECT_EQ(platform.messages.size(), 2) << "the export reported a failure";

    // Group D never had points and is no longer shown; C is no longer shown but got points.
    const Table expected{
        {"Runde", "Bild", "Gruppe", "Punkte", "A", "B", "C"},
        {"1", "1 Biene.jpg", "A", "16", "16", "0", "0"},
        {"2", "2 Feige.jpg", "B", "13", "16", "13", "0"},
        {"3", "3 Käse; \"alt\".jpg", "", "", "16", "13", "0"},
        {"3", "Korrektur", "A", "4", "20", "13", "0"},
        {"4", "4 Uhr.jpg", "C", "16", "20", "13", "16"},
        {"", "Neues Spiel", "", "", "0", "0", "0"},
        {"1", "5 Katze.jpg", "B", "16", "0", "16", "0"},
    };
    const Table rows = readWithPython(path);
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], expected[i]) << "row " << i;

    // Every running score is the one before it plus the row's points for its group, and the
    // last row holds the game's scores.
    std::vector<long long> sums(4, 0);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        if (rows[i][1] == QStringLiteral("Neues Spiel"))
            sums.assign(4, 0);
        else if (!rows[i][2].isEmpty())
            sums[rows[i][2].at(0).unicode() - 'A' + 1] += rows[i][3].toLongLong();
        for (int group = 1; group <= 3; ++group)
            EXPECT_EQ(rows[i][3 + group].toLongLong(), sums[group]) << "group " << group;
    }
    for (int group = 1; group <= 3; ++group)
        EXPECT_EQ(sums[group], game.scoreboard().Scores[group]);
}

// With ten groups the tenth has the last column: its awards enter its running score there.
TEST_F(ScoreExportTest, TheTenthGroupsAwardsRunInTheLastColumn)
{
    parts(game).settings.GroupCount = 10;
    load(addPicture(QStringLiteral("1 Biene.jpg")));
    game.fullView();
    game.award(10);
    load(addPicture(QStringLiteral("2 Feige.jpg")));
    game.uncoverStep();
    game.fullView();
    game.award(10);
    ASSERT_EQ(game.scoreboard().Scores[10], 31);
    ASSERT_TRUE(platform.messages.isEmpty());

    const QStringList nineZeros(9, QStringLiteral("0"));
    const Table expected{
        QStringList{"Runde", "Bild", "Gruppe", "Punkte", "A", "B", "C", "D", "E", "F", "G", "H",
                    "I", "J"},
        QStringList{"1", "1 Biene.jpg", "J", "16"} + nineZeros + QStringList{"16"},
        QStringList{"2", "2 Feige.jpg", "J", "15"} + nineZeros + QStringList{"31"},
    };
    const Table rows = readWithPython(exportAs(QStringLiteral("Punkte.csv")));
    ASSERT_EQ(rows.size(), expected.size());
    // Joined, so that a failure shows the fields as text.
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].join(QLatin1Char('|')).toStdString(),
                  expected[i].join(QLatin1Char('|')).toStdString());
}

TEST_F(ScoreExportTest, FileBytesAreTheSheetWithBomAndCrLf)
{
    playScriptedGame();
    const QByteArray bytes = contentOf(exportAs(QStringLiteral("Punkte.csv")));
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFRunde;Bild;Gruppe;Punkte;A;B;C\r\n"));
    EXPECT_TRUE(bytes.endsWith("1;5 Katze.jpg;B;16;0;16;0\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 8);
    EXPECT_EQ(bytes.count('\n'), 8) << "a line ends without CR";
}

// The quiz master gave the points to the wrong group, took them back and gave them on.
TEST_F(ScoreExportTest, UndoneAwardLeavesTheRecordAndTheSheet)
{
    load(addPicture(QStringLiteral("Biene.jpg")));
    game.fullView();
    game.award(1);
    ASSERT_TRUE(game.undoAward());
    EXPECT_EQ(game.record().rows().back().group, 0);
    EXPECT_FALSE(game.record().rows().back().points.has_value());
    game.award(2);

    EXPECT_EQ(ScoreSheet::Lines(game.record(), 2),
              (QStringList{QStringLiteral("Runde;Bild;Gruppe;Punkte;A;B"),
                           QStringLiteral("1;Biene.jpg;B;16;0;16")}));
    EXPECT_EQ(game.scoreboard().Scores[1], 0);
    EXPECT_EQ(game.scoreboard().Scores[2], 16);
}

TEST_F(ScoreExportTest, DialogStartsInThePictureFolderWithTodaysName)
{
    parts(game).settings.CurrentPicturePath = QStringLiteral("/bilder/quiz/x.jpg");
    platform.todayDate = QDate(2027, 1, 9);
    game.exportScores();
    ASSERT_EQ(platform.saveRequests.size(), 1u);
    EXPECT_EQ(platform.saveRequests[0].startFolder, QStringLiteral("/bilder/quiz/"));
    EXPECT_EQ(platform.saveRequests[0].fileName, QStringLiteral("Quiblet-Punkte-2027-01-09.csv"));
    EXPECT_EQ(platform.saveRequests[0].filter, ScoreExport::Filter);
    EXPECT_EQ(platform.saveRequests[0].defaultExtension, QStringLiteral("csv"));
    EXPECT_TRUE(platform.messages.isEmpty()) << "a cancelled dialog writes nothing";
}

TEST_F(ScoreExportTest, ColumnsRunToTheLastVisibleGroup)
{
    struct Case {
        int groupCount;
        int scoredGroup; // 0: none
        int expected;
    };
    for (const Case c : {Case{0, 0, 0}, Case{3, 0, 3}, Case{3, 7, 7}, Case{10, 2, 10}}) {
        SCOPED_TRACE(c.groupCount * 100 + c.scoredGroup);
        parts(game).settings.GroupCount = c.groupCount;
        parts(game).scoreboard.Scores.fill(0);
        if (c.scoredGroup)
            parts(game).scoreboard.Scores[c.scoredGroup] = 5;
        parts(game).scoreboard.RefreshGroupFields();
        EXPECT_EQ(exporter.LastGroupColumn(), c.expected);
    }
}

TEST_F(ScoreExportTest, FailedWriteIsReportedInGerman)
{
    // A folder where the file should be, and a folder that does not exist.
    const struct {
        QString target;
        QString reason;
    } cases[] = {{folder.addFolder(QStringLiteral("Ordner.csv")),
                  QStringLiteral("Das Ziel ist keine gewöhnliche Datei.")},
                 {folder.pathOf(QStringLiteral("fehlt/neu.csv")),
                  QStringLiteral("Der Ordner existiert nicht.")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        platform.messages.clear();
        platform.saveAnswers.push_back(c.target);
        game.exportScores();
        EXPECT_EQ(
            platform.messages,
            QStringList{QStringLiteral("Die Punkte konnten nicht in der Datei \"%1\" gespeichert "
                                       "werden: %2")
                            .arg(c.target, c.reason)});
    }
    EXPECT_FALSE(QFile::exists(cases[1].target));
}

// Picture names that a spreadsheet would run: the export opened in LibreOffice shows every
// cell as text or number as written, umlauts included, and no cell is a formula.
TEST_F(ScoreExportTest, ASpreadsheetShowsHostileNamesAsTextAndRunsNothing)
{
    const QString names[] = {
        QStringLiteral("=1+1.jpg"),       QStringLiteral("=HYPERLINK(\"http:x\";\"Käse\").jpg"),
        QStringLiteral("@SUMME(A1).jpg"), QStringLiteral("+49 171 2345.jpg"),
        QStringLiteral("-2+3.jpg"),       QStringLiteral("\t=2+2.jpg"),
        QStringLiteral("Grüße ÄÖÜ ß.jpg")};
    for (const QString& name : names) {
        load(addPicture(name));
        game.fullView();
        game.award(2);
    }
    platform.inputAnswers.push_back(QStringLiteral("B: 5"));
    game.correctScore(2);
    ASSERT_TRUE(platform.messages.isEmpty());

    // LibreOffice shows the "'" that keeps a name from being run; a tab stays a tab.
    const QStringList pictures{
        QStringLiteral("'=1+1.jpg"),       QStringLiteral("'=HYPERLINK(\"http:x\";\"Käse\").jpg"),
        QStringLiteral("'@SUMME(A1).jpg"), QStringLiteral("'+49 171 2345.jpg"),
        QStringLiteral("'-2+3.jpg"),       QStringLiteral("'\t=2+2.jpg"),
        QStringLiteral("Grüße ÄÖÜ ß.jpg")};
    std::vector<QStringList> expected{{"Runde", "Bild", "Gruppe", "Punkte", "A", "B", "C", "D"}};
    int sum = 0;
    for (int i = 0; i < 7; ++i) {
        sum += 16;
        expected.push_back(
            {QString::number(i + 1), pictures[i], "B", "16", "0", QString::number(sum), "0", "0"});
    }
    expected.push_back({"7", "Korrektur", "B", QString::number(5 - sum), "0", "5", "0", "0"});

    const auto rows = readWithLibreOffice(exportAs(QStringLiteral("Punkte.csv")));
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        QStringList texts;
        for (const SheetCell& cell : rows[r]) {
            texts << cell.text;
            EXPECT_FALSE(cell.formula) << "row " << r << ": " << cell.text.toStdString();
            bool number = false;
            cell.text.toInt(&number);
            // Numbers stay numbers, the rest is text.
            EXPECT_EQ(cell.type, number ? QStringLiteral("float") : QStringLiteral("string"))
                << "row " << r << ": " << cell.text.toStdString();
        }
        EXPECT_EQ(texts.join(u'|').toStdString(), expected[r].join(u'|').toStdString());
    }
}

// A second export under the proposed name, here after a restart: the half-time file with
// its two rounds must not become the new run's one row without a word.
TEST_F(ScoreExportTest, ASecondExportUnderTheSameNameAsksBeforeReplacing)
{
    const QString name = ScoreSheet::ProposedFileName(platform.todayDate);
    load(addPicture(QStringLiteral("1 Biene.jpg")));
    game.fullView();
    game.award(1);
    load(addPicture(QStringLiteral("2 Feige.jpg")));
    const QString path = exportAs(name);
    const QByteArray halfTime = contentOf(path);
    ASSERT_EQ(halfTime.count("\r\n"), 3);

    struct Case {
        const char* name;
        std::deque<bool> answers;
        bool replaced;
    };
    const Case cases[] = {{"No, then Cancel in the dialog", {false}, false}, {"Yes", {true}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePlatform restarted;
        Random random;
        Game next{restarted, random};
        next.BildLadenNachGbmp(addPicture(QStringLiteral("3 Uhr.jpg")));
        restarted.saveAnswers.push_back(path);
        restarted.yesNoAnswers = c.answers;
        next.exportScores();

        EXPECT_EQ(restarted.questions, QStringList{CutOutExport::OverwriteQuestion.arg(path)});
        if (c.replaced) {
            EXPECT_EQ(restarted.saveRequests.size(), 1u);
            EXPECT_EQ(contentOf(path).count("\r\n"), 2) << "the new run's one row";
        } else {
            // No leads back to the dialog, at the chosen file.
            ASSERT_EQ(restarted.saveRequests.size(), 2u);
            EXPECT_EQ(restarted.saveRequests[1].startFolder, folder.path());
            EXPECT_EQ(restarted.saveRequests[1].fileName, name);
            EXPECT_EQ(contentOf(path), halfTime);
        }
        EXPECT_TRUE(restarted.messages.isEmpty());
    }
}

// No to replacing a file leads back to the dialog with the name and folder that were typed,
// not the proposal, so that the quiz master only has to change what was wrong.
TEST_F(ScoreExportTest, NoToReplacingLeadsBackToTheDialogWithTheTypedName)
{
    struct Case {
        const char* name;
        QString folder; // within the scratch folder, ending in "/"
        QString file;
    };
    const Case cases[] = {{"another name beside the pictures", {}, "Abend.csv"},
                          {"in another folder", "Archiv/", "Runde 2.csv"}};
    load(addPicture(QStringLiteral("1 Biene.jpg")));
    const QString proposal = ScoreSheet::ProposedFileName(platform.todayDate);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir().mkpath(folder.pathOf(c.folder)));
        const QString typed = folder.addFile(c.folder + c.file, "alte Punkte\r\n");
        ASSERT_NE(c.file, proposal);
        platform.saveRequests.clear();
        platform.saveAnswers.push_back(typed);
        platform.yesNoAnswers.push_back(false);
        game.exportScores(); // the dialog shown again is cancelled

        ASSERT_EQ(platform.saveRequests.size(), 2u) << "back to the dialog";
        EXPECT_EQ(platform.saveRequests[0].startFolder, folder.path());
        EXPECT_EQ(platform.saveRequests[0].fileName, proposal);
        EXPECT_EQ(platform.saveRequests[1].startFolder, folder.pathOf(c.folder));
        EXPECT_EQ(platform.saveRequests[1].fileName, c.file);
        EXPECT_EQ(contentOf(typed), QByteArray("alte Punkte\r\n"));
    }
}

// An export the quiz master made read-only stays as it is, even after Yes to replacing it.
TEST_F(ScoreExportTest, AReadOnlyExportIsNotReplacedAndTheMessageSaysWhy)
{
    const QString path = folder.addFile(QStringLiteral("Punkte.csv"), "alte Punkte\r\n");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    const ino_t inode = inodeOf(path);
    platform.yesNoAnswers.push_back(true);
    exportAs(QStringLiteral("Punkte.csv"));

    EXPECT_EQ(platform.messages,
              QStringList{QStringLiteral("Die Punkte konnten nicht in der Datei \"%1\" gespeichert "
                                         "werden: Die Datei ist schreibgeschützt.")
                              .arg(path)});
    EXPECT_EQ(contentOf(path), QByteArray("alte Punkte\r\n"));
    EXPECT_EQ(inodeOf(path), inode);
}

} // namespace
