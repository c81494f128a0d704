#include "platform/QtPlatform.h"

#include "ScratchFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(QtPlatform, FiltersBecomeQtFilters)
{
    EXPECT_EQ(QtPlatform::toQtFilter(QStringLiteral("JPG oder BMP (*.jpg;*.bmp)|*.jpg;*.bmp|"
                                                    "Alle (*.*)|*.*")),
              QStringLiteral("JPG oder BMP (*.jpg *.bmp);;Alle (*.*)"));
    EXPECT_EQ(QtPlatform::toQtFilter(QStringLiteral("Bitmaps|*.bmp")),
              QStringLiteral("Bitmaps (*.bmp)"));
}

TEST(QtPlatform, CarriageReturnsBecomeLineBreaks)
{
    EXPECT_EQ(QtPlatform::toDisplayText(QStringLiteral("a\rb\r\nc\nd")),
              QStringLiteral("a\nb\nc\nd"));
}

// Every entry of the folder and of its sub-folders, hidden ones included.
QStringList namesUnder(const QString& folder)
{
    QStringList names;
    for (const QString& name :
         QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        names << name;
        if (QFileInfo(folder + u'/' + name).isDir())
            for (const QString& inner : namesUnder(folder + u'/' + name))
                names << name + u'/' + inner;
    }
    return names;
}

// Sends the keys as to a file list that has the keyboard focus: to the list, and to the
// field where a name is edited while one is open (F2 opens it where renaming is allowed).
void press(QAbstractItemView* view, const std::vector<int>& keys)
{
    for (const int key : keys) {
        // An open name field is the list's child (not shown as such on the offscreen
        // platform); a closed one is gone once the events after the key have run.
        QWidget* target = view;
        for (QLineEdit* editor : view->viewport()->findChildren<QLineEdit*>())
            target = editor;
        if (key >= 'a' && key <= 'z')
            QTest::keyClick(target, static_cast<char>(key));
        else
            QTest::keyClick(target, static_cast<Qt::Key>(key));
        // What a key sets off after it (a name edited is taken on the next turn), before the
        // next key, as at a person's pace.
        QCoreApplication::processEvents();
    }
}

// One dialog call: whether the keys went in, and whether the call has returned (after which
// its timers leave the next dialog alone).
struct DialogRun {
    bool sent = false;
    bool finished = false;
};

// Once the file dialog shows with its folder listed, selects the first entry and sends the
// keys; then closes whatever they left open. A dialog that never lists anything is closed
// after a while, so that the test fails instead of hanging.
void keysIntoTheNextFileDialog(const std::vector<int>& keys, std::shared_ptr<DialogRun> run)
{
    auto tries = std::make_shared<int>(0);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [=] {
        if (run->finished)
            return;
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* view = dialog ? dialog->findChild<QListView*>(QStringLiteral("listView")) : nullptr;
        if (!view || view->model()->rowCount(view->rootIndex()) == 0) {
            if (++*tries < 500)
                QTimer::singleShot(10, *poll);
            else if (dialog)
                dialog->reject();
            return;
        }
        dialog->activateWindow();
        view->setCurrentIndex(view->model()->index(0, 0, view->rootIndex()));
        // Whatever is open from now on (the dialog, a question it asked, the dialog shown again) is
        // closed, one after the other, until the call returns; a question the keys bring up
        // waits in a loop of its own, in which these timers go on.
        auto closer = std::make_shared<std::function<void()>>();
        *closer = [run, weak = std::weak_ptr(closer)] {
            if (run->finished)
                return;
            if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                open->reject();
            if (auto self = weak.lock())
                QTimer::singleShot(20, [self] { (*self)(); });
        };
        QTimer::singleShot(20, [closer] { (*closer)(); });
        press(view, keys);
        run->sent = true;
    };
    QTimer::singleShot(0, *poll);
}

// F2, a letter and Enter, the game's own keys, and a storm of them with Delete in between:
// in the picture dialog, the folder dialog and the save dialogs they act on the dialog's
// fields only and leave every file and folder name as it was.
TEST(QtPlatformDialogs, KeysInAFileDialogNeverRenameOrDeleteFiles)
{
    const std::vector<int> storms[] = {
        {Qt::Key_F2, 'a', Qt::Key_Return},
        {Qt::Key_F2, Qt::Key_Space, Qt::Key_Return, Qt::Key_Delete, Qt::Key_Space, Qt::Key_F2,
         Qt::Key_Backspace, Qt::Key_Space, Qt::Key_Enter, Qt::Key_Delete, Qt::Key_Return},
    };
    const struct {
        const char* name;
        std::function<void(QtPlatform&, const QString&)> open;
    } dialogs[] = {
        {"picture dialog",
         [](QtPlatform& platform, const QString& folder) {
             platform.openFile(folder, QStringLiteral("Alle (*.*)|*.*"));
         }},
        {"folder dialog",
         [](QtPlatform& platform, const QString& folder) { platform.chooseFolder(folder); }},
        {"save dialog",
         [](QtPlatform& platform, const QString& folder) {
             platform.saveFile(folder, QStringLiteral("neu.csv"),
                               QStringLiteral("Alle Dateien (*.*)|*.*"), QStringLiteral("csv"));
         }},
    };
    for (const auto& dialog : dialogs) {
        for (const std::vector<int>& keys : storms) {
            SCOPED_TRACE(dialog.name + std::string(", keys: ") + std::to_string(keys.size()));
            ScratchFolder folder;
            folder.addFolder(QStringLiteral("Bilder"));
            folder.addFile(QStringLiteral("Bilder/Hund.jpg"), "x");
            folder.addFile(QStringLiteral("Biene.jpg"), "x");
            folder.addFile(QStringLiteral("Katze.jpg"), "x");
            const QStringList before = namesUnder(folder.path());

            QtPlatform platform;
            const auto run = std::make_shared<DialogRun>();
            keysIntoTheNextFileDialog(keys, run);
            dialog.open(platform, folder.path());
            run->finished = true;

            EXPECT_TRUE(run->sent) << "the dialog showed no entries";
            EXPECT_EQ(namesUnder(folder.path()), before);
        }
    }
}

// A save dialog, read-only for its files, may still make a folder (under the name the
// dialog gives it).
TEST(QtPlatformDialogs, ASaveDialogCanMakeAFolder)
{
    ScratchFolder folder;
    folder.addFile(QStringLiteral("Biene.jpg"), "x");
    bool clicked = false;
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [&clicked, weak = std::weak_ptr(poll)] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* button = dialog
                           ? dialog->findChild<QAbstractButton*>(QStringLiteral("newFolderButton"))
                           : nullptr;
        auto* view = dialog ? dialog->findChild<QListView*>(QStringLiteral("listView")) : nullptr;
        if (!view || view->model()->rowCount(view->rootIndex()) == 0) {
            if (auto self = weak.lock())
                QTimer::singleShot(10, *self);
            return;
        }
        EXPECT_TRUE(button && button->isEnabled());
        if (button && button->isEnabled()) {
            button->click();
            clicked = true;
        }
        QTimer::singleShot(100, dialog, &QDialog::reject);
    };
    QTimer::singleShot(0, *poll);
    QtPlatform platform;
    platform.saveFile(folder.path(), QStringLiteral("neu.csv"), QStringLiteral("Alle (*.*)|*.*"),
                      QStringLiteral("csv"));
    EXPECT_TRUE(clicked);
    const QStringList names = namesUnder(folder.path());
    EXPECT_EQ(names.size(), 2);
    EXPECT_TRUE(names.contains(QStringLiteral("Biene.jpg")));
}

// The prompt that waits for a buzzer: it opens over the window acting, shows the text with
// line breaks, closes by itself as soon as its condition holds, and Esc leaves it.
TEST(QtPlatformDialogs, APromptWaitsForItsConditionOrEsc)
{
    QtPlatform platform;
    QWidget acting;
    acting.show();
    platform.setActingWindow(&acting);
    bool pressed = false;
    QString shown;
    QWidget* parent = nullptr;
    QTimer::singleShot(50, [&] {
        if (QWidget* open = QApplication::activeModalWidget()) {
            parent = open->parentWidget();
            if (auto* label = open->findChild<QLabel*>())
                shown = label->text();
        }
        pressed = true;
    });
    EXPECT_TRUE(platform.promptUntil(QStringLiteral("Gruppe A\rbitte"), [&] { return pressed; }));
    EXPECT_EQ(parent, &acting);
    EXPECT_EQ(shown, QStringLiteral("Gruppe A\nbitte"));

    QTimer::singleShot(50, [] {
        if (QWidget* open = QApplication::activeModalWidget())
            QTest::keyClick(open, Qt::Key_Escape);
    });
    EXPECT_FALSE(platform.promptUntil(QStringLiteral("Gruppe B"), [] { return false; }));
}

// Messages and questions show their text as it stands: a file name or an entry that looks
// like markup is not rendered as such. Yes/No questions keep their preset answer on Enter.
TEST(QtPlatformDialogs, MessagesShowTheirTextAsItStands)
{
    const QString hostile = QStringLiteral("<b>Bild</b>.jpg<br><img src=x>\rzweite Zeile");
    struct Case {
        const char* name;
        std::function<bool(QtPlatform&)> show;
        bool expectedAnswer;
    };
    const Case cases[] = {
        {"message", [&](QtPlatform& p) { return (p.showMessage(hostile), true); }, true},
        {"question", [&](QtPlatform& p) { return p.askYesNo(hostile); }, false},
        {"question preset yes", [&](QtPlatform& p) { return p.askYesNoPresetYes(hostile); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QtPlatform platform;
        Qt::TextFormat format = Qt::AutoText;
        QString shown;
        QTimer::singleShot(50, [&] {
            QWidget* open = QApplication::activeModalWidget();
            if (!open)
                return;
            for (QLabel* label : open->findChildren<QLabel*>()) {
                if (label->text().contains(QStringLiteral("Bild"))) {
                    format = label->textFormat();
                    shown = label->text();
                }
            }
            QTest::keyClick(open, Qt::Key_Return);
        });
        EXPECT_EQ(c.show(platform), c.expectedAnswer);
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_EQ(shown, QStringLiteral("<b>Bild</b>.jpg<br><img src=x>\nzweite Zeile"));
    }
}

// The list to choose a kept game from: over the window that dialogs open over, with its
// caption, prompt and entries in order, the first selected; Enter takes the selected entry,
// Esc cancels.
TEST(QtPlatformDialogs, AListDialogGivesTheChosenEntry)
{
    struct Case {
        const char* name;
        std::vector<Qt::Key> keys;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"Enter", {Qt::Key_Return}, 0},
        {"two down, Enter", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, 2},
        {"to the end, Enter", {Qt::Key_End, Qt::Key_Enter}, 3},
        {"down, Esc", {Qt::Key_Down, Qt::Key_Escape}, std::nullopt},
    };
    const QStringList entries{QStringLiteral("10.12.2026, 22:15 Uhr: Runde 9"),
                              QStringLiteral("03.12.2026, 23:01 Uhr: Runde 14"),
                              QStringLiteral("03.12.2026, 23:01 Uhr: Runde 14"),
                              QStringLiteral("26.11.2026, 21:40 Uhr: Runde 2")};
    QWidget owner;
    owner.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QtPlatform platform;
        platform.setDialogParent(&owner);
        struct Seen {
            QWidget* parent = nullptr;
            QString title, prompt;
            QStringList entries;
            int selected = -1;
        };
        auto seen = std::make_shared<Seen>();
        auto tries = std::make_shared<int>(0);
        auto poll = std::make_shared<std::function<void()>>();
        *poll = [=, keys = c.keys, weak = std::weak_ptr(poll)] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            auto* list = dialog ? dialog->findChild<QListWidget*>() : nullptr;
            if (!list) {
                if (auto self = weak.lock(); self && ++*tries < 500)
                    QTimer::singleShot(10, *self);
                return;
            }
            seen->parent = dialog->parentWidget();
            seen->title = dialog->windowTitle();
            if (auto* label = dialog->findChild<QLabel*>())
                seen->prompt = label->text();
            for (int row = 0; row < list->count(); ++row)
                seen->entries << list->item(row)->text();
            seen->selected = list->currentRow();
            for (const Qt::Key key : keys)
                QTest::keyClick(list, key);
            // Should the keys not close it, the test fails rather than hangs.
            QTimer::singleShot(2000, dialog, &QDialog::reject);
        };
        QTimer::singleShot(0, *poll);
        const std::optional<int> chosen =
            platform.chooseFromList(QStringLiteral("Früheres Spiel"),
                                    QStringLiteral("Welches Spiel?\rBitte wählen."), entries);
        EXPECT_EQ(chosen, c.expected);
        EXPECT_EQ(seen->parent, &owner);
        EXPECT_EQ(seen->title, QStringLiteral("Früheres Spiel"));
        EXPECT_EQ(seen->prompt, QStringLiteral("Welches Spiel?\nBitte wählen."));
        EXPECT_EQ(seen->entries, entries);
        EXPECT_EQ(seen->selected, 0);
    }
}

} // namespace
