#pragma once

#include <QApplication>
#include <QTranslator>

class Platform;

// The application object. Every handler of the game runs inside notify(); an exception
// escaping one ends that handler only, its text is shown in a message box and the game
// goes on.
class QuibletApplication : public QApplication {
public:
    QuibletApplication(int& argc, char** argv);

    void setPlatform(Platform* platform) { m_platform = platform; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    Platform* m_platform = nullptr;
    // The game speaks German, whatever the system's language: Qt's own dialogs too.
    QTranslator m_qtGerman;
};
