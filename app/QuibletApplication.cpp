/*
 * Names the application, loads Qt's German texts and passes each event on inside a guard that
 * turns escaping exceptions into messages.
 */
#include "app/QuibletApplication.h"

#include "platform/ErrorText.h"
#include "platform/Platform.h"

#include <QIcon>
#include <QLibraryInfo>
#include <exception>

QuibletApplication::QuibletApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Quiblet"));
    // Ties the windows to the installed desktop entry and its icon.
    setDesktopFileName(QStringLiteral("quiblet"));
    setWindowIcon(QIcon::fromTheme(QStringLiteral("quiblet")));
    // If the translation cannot be loaded, Qt's own texts stay untranslated.
    if (m_qtGerman.load(QStringLiteral("qtbase_de"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&m_qtGerman);
}

bool QuibletApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        // Until setPlatform() is called, the exception ends here without a message.
        if (m_platform)
            m_platform->showMessage(ErrorText(error));
    } catch (...) {
        if (m_platform)
            m_platform->showMessage(UnknownErrorText);
    }
    // Reached only after an exception: the event counts as not handled.
    return false;
}
