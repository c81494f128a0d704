#include "app/DemoFolder.h"
#include "app/QuibletApplication.h"
#include "app/StartUp.h"
#include "buzzers/BuzzerAssignmentFile.h"
#include "buzzers/SdlControllers.h"
#include "game/Game.h"
#include "game/Unit1.h"
#include "journal/JournalFolder.h"
#include "journal/JournalLock.h"
#include "platform/QtPlatform.h"
#include "platform/Random.h"
#include "platform/SafeWriter.h"
#include "settings/SettingsLocation.h"

#include <QFileInfo>

int main(int argc, char** argv)
{
    QuibletApplication application(argc, argv);
    QtPlatform platform;
    application.setPlatform(&platform);
    Random random;
    Game game(platform, random);
    const QString settingsFile = SettingsFilePath();
    const QString journalFolder = JournalFolderPath(settingsFile);
    // A second copy (a double click) leaves the running game alone: its journal, and its
    // settings, which this copy would otherwise write too.
    const JournalLock lock(journalFolder);
    if (lock.anotherCopyRuns()) {
        platform.showMessage(JournalLock::AlreadyRunning);
        return 0;
    }
    // A file written in place (in a folder the player cannot write to) keeps its old content
    // beside the settings until the new one is on the disk; a run killed in between left it
    // there, and it is put back now.
    SafeWriter::setUndoFolder(QFileInfo(settingsFile).path());
    SafeWriter::undoInterrupted();
    game.setSettingsFilePath(settingsFile);
    game.setDemoFolder(DemoFolder::find(QCoreApplication::applicationDirPath(),
                                        QStringLiteral(QUIBLET_INSTALLED_DEMO),
                                        QStringLiteral(QUIBLET_SOURCE_DEMO)));
    // Outlives the windows, which use it.
    SdlControllers controllers;
    StartUp startUp(game, platform);
    startUp.journalFolder = journalFolder;
    platform.setDialogParent(&startUp.mainWindow());
    platform.setMainWindow(&startUp.mainWindow());
    // Game controllers and joysticks buzz from the start; an assignment the quiz master made
    // in an earlier run is read from beside the settings.
    startUp.connectControllers(controllers, BuzzerAssignmentFile::pathBeside(settingsFile));
    startUp.run();
    const int result = application.exec();
    game.finishJournal();
    return result;
}
