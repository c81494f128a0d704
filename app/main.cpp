#include "app/DemoFolder.h"
#include "app/QuibletApplication.h"
#include "app/StartUp.h"
#include "game/Game.h"
#include "game/Unit1.h"
#include "platform/QtPlatform.h"
#include "platform/Random.h"
#include "settings/SettingsLocation.h"

int main(int argc, char** argv)
{
    QuibletApplication application(argc, argv);
    QtPlatform platform;
    application.setPlatform(&platform);
    Random random;
    Game game(platform, random);
    game.setSettingsFilePath(SettingsFilePath());
    game.setDemoFolder(DemoFolder::find(QCoreApplication::applicationDirPath(),
                                        QStringLiteral(QUIBLET_INSTALLED_DEMO),
                                        QStringLiteral(QUIBLET_SOURCE_DEMO)));
    StartUp startUp(game, platform);
    platform.setDialogParent(&startUp.mainWindow());
    platform.setMainWindow(&startUp.mainWindow());
    startUp.run();
    return application.exec();
}
