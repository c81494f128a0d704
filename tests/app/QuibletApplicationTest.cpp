/*
 * Checks that an exception from an event handler is caught by the application and shown as a
 * message through its platform, and that Qt's own texts come out in German. The tests borrow the
 * one running application and lend it a fake platform, which they take back before it goes out of
 * scope.
 */
#include "app/QuibletApplication.h"
#include "FakePlatform.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

namespace {

// An object whose event handler fails the way a game handler may.
class FailingReceiver : public QObject {
public:
    int handled = 0;
    bool outOfMemory = false;

protected:
    bool event(QEvent* event) override
    {
        // Only the tests' own events fail; other events that Qt sends to the object are handled as
        // usual.
        if (event->type() != QEvent::User)
            return QObject::event(event);
        ++handled;
        if (outOfMemory)
            throw std::bad_alloc();
        throw std::runtime_error("'99999999999' ist kein gültiger Integerwert");
    }
};

TEST(QuibletApplication, AnExceptionEndsOnlyItsHandlerAndShowsItsText)
{
    FakePlatform platform;
    // The cast is unchecked, so the test program must have created a QuibletApplication as its
    // application object.
    auto* application = static_cast<QuibletApplication*>(QCoreApplication::instance());
    application->setPlatform(&platform);
    FailingReceiver receiver;

    QEvent first(QEvent::User);
    QCoreApplication::sendEvent(&receiver, &first);
    // Reached only if the first exception did not escape from sendEvent().
    QEvent second(QEvent::User);
    QCoreApplication::sendEvent(&receiver, &second);
    application->setPlatform(nullptr);

    EXPECT_EQ(receiver.handled, 2);
    EXPECT_EQ(platform.messages,
              QStringList(2, QStringLiteral("'99999999999' ist kein gültiger Integerwert")));
}

TEST(QuibletApplication, RunningOutOfMemoryIsToldInGerman)
{
    FakePlatform platform;
    auto* application = static_cast<QuibletApplication*>(QCoreApplication::instance());
    application->setPlatform(&platform);
    FailingReceiver receiver;
    // Makes the handler throw std::bad_alloc, which brings no German text, so the message expected
    // below must come from the application.
    receiver.outOfMemory = true;

    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&receiver, &event);
    application->setPlatform(nullptr);

    EXPECT_EQ(platform.messages, QStringList{QStringLiteral("Nicht genügend Arbeitsspeicher.")});
}

} // namespace

namespace {

TEST(QuibletApplication, QtsOwnDialogsSpeakGerman)
{
    // Without a German translation installed, translate() would return the English source text.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"),
              QStringLiteral("Datei&name:"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
}

} // namespace
