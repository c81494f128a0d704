#pragma once

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

// The character format of the last character of the first occurrence of text in a rich
// text, and the block that holds it; the default format (after a test failure) when the text
// is missing.
struct FoundText {
    QTextCharFormat format;
    QTextBlock block;
};

inline FoundText findFormatted(QTextDocument* document, const QString& text)
{
    const QTextCursor found = document->find(text);
    EXPECT_FALSE(found.isNull()) << "missing text: " << text.toStdString();
    if (found.isNull())
        return {};
    // A cursor reports the format of the character just before its position.
    QTextCursor last(document);
    last.setPosition(found.selectionEnd());
    return {last.charFormat(), last.block()};
}
