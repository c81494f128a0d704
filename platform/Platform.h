#pragma once

#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

// Every effect the game has on the world outside its own state goes through this class:
// dialogs, message boxes, sound, the clock, the screen and the web browser. The game uses
// one real implementation (QtPlatform) and the tests a scripted fake (FakePlatform), so
// every rule can be checked without a window or a speaker.
//
// Texts are passed exactly as the game composes them; a "\r" inside a message stands for a
// line break and the real implementation shows it as one.
class Platform {
public:
    virtual ~Platform() = default;

    // A message box with one text and an OK button; returns when it has been closed.
    virtual void showMessage(const QString& text) = 0;
    // A question with the buttons Yes and No; true only for Yes.
    virtual bool askYesNo(const QString& question) = 0;
    // The same with Yes preset, so that Enter answers Yes.
    virtual bool askYesNoPresetYes(const QString& question) { return askYesNo(question); }
    // The one-line text-input dialog; nothing on Cancel.
    virtual std::optional<QString> inputText(const QString& caption, const QString& prompt,
                                             const QString& initial) = 0;

    // File-open dialog. The filter has the form "Description|*.a;*.b|Description|*.c",
    // the first entry selected. Returns the chosen full path, or nothing on Cancel.
    virtual std::optional<QString> openFile(const QString& startFolder, const QString& filter) = 0;
    // File-save dialog with a proposed name, a filter as above and a default extension
    // (without the dot). It does not ask before overwriting: the caller knows which file it
    // will write and asks for that one.
    virtual std::optional<QString> saveFile(const QString& startFolder, const QString& fileName,
                                            const QString& filter,
                                            const QString& defaultExtension) = 0;

    enum class FolderAnswer { Chosen, Cancelled, Failed };
    struct FolderChoice {
        FolderAnswer answer = FolderAnswer::Cancelled;
        QString folder;
    };
    // Folder dialog starting at startFolder (the current folder when empty or not enterable).
    virtual FolderChoice chooseFolder(const QString& startFolder) = 0;
    // A list of entries, the first one selected, to choose one from: its index, or nothing
    // on Cancel. Never called with an empty list.
    virtual std::optional<int> chooseFromList(const QString& caption, const QString& prompt,
                                              const QStringList& entries) = 0;

    struct FontChoice {
        QString name;
        int pointSize = 0;
        QColor colour;
    };
    // Font dialog pre-set with a font name, a size in points and a letter colour; returns
    // the chosen three, or nothing on Cancel. Bold, italic and the like are not offered back.
    virtual std::optional<FontChoice> chooseFont(const QString& name, int pointSize,
                                                 const QColor& colour) = 0;
    // Colour dialog pre-set with a colour; returns the chosen one, or nothing on Cancel.
    virtual std::optional<QColor> chooseColor(const QColor& colour) = 0;

    // A small window with one line of text, where the quiz master's dialogs open, that waits
    // for something outside the window: it closes as soon as `done` says so (true), or when
    // the quiz master presses Esc or closes it (false). Events are handled meanwhile.
    virtual bool promptUntil(const QString& text, const std::function<bool()>& done) = 0;

    // Plays a complete in-memory RIFF/WAVE image and returns when it has finished.
    virtual void playWave(const QByteArray& wave) = 0;
    // Starts playing the image and returns at once; a later sound cuts it short.
    virtual void playWaveWithoutWaiting(const QByteArray& wave) = 0;

    // The quiz master's own window, or null. While it shows on another screen than the main
    // window, messages and dialogs open over it, and the windows meant for the quiz master
    // alone open on its screen (quizMasterArea); the room's screen shows only the game.
    virtual void setQuizMasterWindow(QWidget* window) { static_cast<void>(window); }
    // Messages and dialogs open over this window until it is set back to null: the quiz
    // master's window names itself while one of its own actions runs, so nothing it raises
    // opens over, or raises, the main window.
    virtual void setActingWindow(QWidget* window) { static_cast<void>(window); }
    // The free area of the quiz master's window's screen while that window shows on another
    // screen than the main window; nothing otherwise.
    virtual std::optional<QRect> quizMasterArea() { return std::nullopt; }

    // Local time of day in milliseconds since midnight.
    virtual int timeOfDayMs() = 0;
    // Today's local date.
    virtual QDate today() = 0;
    // The moment an input event happened on the steady clock, from the window system's own
    // time stamp of the event (milliseconds).
    virtual std::chrono::steady_clock::time_point eventTime(unsigned long timestamp) = 0;
    // Blocks the calling thread without processing any events.
    virtual void sleepMs(int ms) = 0;

    // A screen of the desktop, in the pixels that windows are placed and sized in: where it
    // lies, the part of it that windows may take (without panels and docks), and how many
    // device pixels make one of those pixels.
    struct Screen {
        QRect geometry;
        QRect available;
        double pixelRatio = 1.0;
        // The output's name as the system gives it ("eDP-1", "HDMI-1"); may be empty.
        QString name;
        bool operator==(const Screen&) const = default;
    };
    // Every screen of the desktop, the primary display first; never empty.
    virtual std::vector<Screen> screens() = 0;
    // The screen that holds the main window; the primary display while there is none.
    virtual Screen windowScreen() = 0;
    // Size of the primary display.
    QSize screenSize() { return screens().front().geometry.size(); }

    // Asks the desktop to open a web address in the default browser; failures stay silent.
    virtual void openUrl(const QString& url) = 0;
};
