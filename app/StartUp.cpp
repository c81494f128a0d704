#include "app/StartUp.h"

#include "buzzers/BuzzerAssignmentFile.h"
#include "buzzers/SdlControllers.h"
#include "captions/Unit6textinBild.h"
#include "game/Game.h"
#include "game/Unit1.h"
#include "pictures/Unit3.h"
#include "settings/Unit2.h"
#include "settings/Unit4.h"
#include "settings/Unit5.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <QThread>

#include <algorithm>

StartUp::StartUp(Game& game, Platform& platform) : m_game(game), m_platform(platform)
{
    m_form1 = std::make_unique<TForm1>(m_game);
    m_form2 = std::make_unique<TForm2>(m_platform);
    m_form3 = std::make_unique<TForm3>(m_game);
    // Loading the settings writes into the caption editor, so it must exist first.
    m_form6 = std::make_unique<TForm6textInBild>(m_game, m_form1.get());
    m_form4 = std::make_unique<TForm4>(
        m_game, m_form1.get(), [editor = m_form6.get()] { editor->takeDefaultStyleExceptSize(); });
    m_form1->setOtherWindows(m_form2.get(), m_form3.get(), m_form4.get());
    m_form4->setInfoWindow(m_form2.get());
    m_form1->setCaptionEditor(m_form6.get());
}

StartUp::~StartUp()
{
    // Reverse order of creation.
    m_form5.reset();
    m_form4.reset();
    m_form6.reset();
    m_form3.reset();
    m_form2.reset();
    m_form1.reset();
}

void StartUp::connectControllers(SdlControllers& controllers, const QString& assignmentFile)
{
    controllers.setAssignment(BuzzerAssignmentFile::load(assignmentFile));
    // The assignment counts its groups from 0, the game from 1.
    QObject::connect(&controllers, &SdlControllers::buzzed, &m_game,
                     [this](int index, std::chrono::steady_clock::time_point when) {
                         m_game.buzz(index + 1, when);
                     });
    controllers.start();
    m_form1->setControllers(&controllers);
}

void StartUp::run()
{
    m_form4->LoadSettingsHelp();

    m_form2->impressung();
    m_form2->showButtonBar(false);
    m_form2->show();
    m_form2->paintNow();
    m_platform.sleepMs(splashMs);
    m_form2->hide();

    m_form4->hide();
    // After a crash the evening is offered first: "Ja" brings it back where it was, and the
    // settings window and the folder choice, which would only stand in its way, are left out.
    const bool resuming = !journalFolder.isEmpty() && m_game.offerResume(journalFolder);
    if (resuming) {
        showMainWindowAt(m_game.offeredPlace());
        waitForFirstPaint();
    } else {
        // Maximised, so that the picture shows large and whole from the first one on.
        m_form1->showMaximized();
        m_form4->move(50, 50);
        m_form4->showModally();
    }

    m_form1->Label3()->move(0, 1);
    // A game resumed after a crash keeps its tips as they were.
    const bool resumed = !journalFolder.isEmpty() && m_game.startJournal(journalFolder);
    if (!resumed)
        m_game.showStartTip();

    m_form5 = std::make_unique<TForm5>();
    m_form4->setAboutWindow(m_form5.get());
}

void StartUp::waitForFirstPaint()
{
    QElapsedTimer waited;
    waited.start();
    while (m_form1->GroupButton(1) == nullptr && waited.elapsed() < firstPaintWaitMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        if (m_form1->GroupButton(1) == nullptr)
            QThread::msleep(5);
    }
}

void StartUp::showMainWindowAt(const WindowPlace& place)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    const auto held = std::find_if(screens.begin(), screens.end(), [&](const QScreen* screen) {
        return !place.screen.isNull() && screen->geometry() == place.screen;
    });
    // A screen no longer there (the projector unplugged): maximised on the primary screen,
    // the laptop's, as at a start without a resume.
    QScreen* const screen = held != screens.end() ? *held : QGuiApplication::primaryScreen();
    // Placed inside the screen before it shows, so that the window manager maps it there.
    m_form1->setScreen(screen);
    m_form1->move(screen->availableGeometry().topLeft());
    if (held != screens.end() && place.fullScreen)
        m_form1->showFullScreen();
    else
        m_form1->showMaximized();
}
