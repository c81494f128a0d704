#pragma once

#include <QString>

#include <exception>
#include <new>

// What the user is shown for an exception that ends a handler: its own text, except for
// running out of memory, whose library text ("std::bad_alloc") says nothing in German.
inline QString ErrorText(const std::exception& error)
{
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return QStringLiteral("Nicht genügend Arbeitsspeicher.");
    return QString::fromUtf8(error.what());
}

inline const QString UnknownErrorText = QStringLiteral("Unbekannter Fehler");
