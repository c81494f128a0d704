#pragma once

#include <QChar>
#include <QColor>

// The groups that can play: up to ten, numbered 1 to 10 and named by the letters A to J,
// which are also their award keys.
namespace Groups {

inline constexpr int Count = 10;

// The letter of group 1..10.
inline QChar Letter(int group)
{
    return QChar(u'A' + group - 1);
}

// The colour of group 1..10: ten bright colours that tell the groups apart from afar and
// stand out against a dark outline over any picture.
inline QColor Colour(int group)
{
    static const QRgb Colours[Count] = {0xFFE53935, 0xFF1E88E5, 0xFF43A047, 0xFFFDD835, 0xFF8E24AA,
                                        0xFFFB8C00, 0xFF00ACC1, 0xFFD81B60, 0xFF7CB342, 0xFFFFFFFF};
    return group >= 1 && group <= Count ? QColor::fromRgba(Colours[group - 1]) : QColor(Qt::gray);
}

// The group whose digit key a key code is (Qt's codes of the digits, the same on the main
// row and the keypad): 1 to 9 for A to I, 0 for J; 0 for none.
inline int OfDigitKey(int key)
{
    if (key >= '1' && key <= '9')
        return key - '0';
    return key == '0' ? Count : 0;
}

// The group whose letter a key code is (Qt's codes of the capital letters), 0 for none.
inline int OfLetterKey(int key)
{
    return key >= 'A' && key < 'A' + Count ? key - 'A' + 1 : 0;
}

// The group a capital letter names, 0 for none.
inline int OfLetter(QChar letter)
{
    return OfLetterKey(letter.unicode());
}

} // namespace Groups
