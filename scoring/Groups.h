#pragma once

#include <QChar>

// The groups that can play: up to ten, numbered 1 to 10 and named by the letters A to J,
// which are also their award keys.
namespace Groups {

inline constexpr int Count = 10;

// The letter of group 1..10.
inline QChar Letter(int group)
{
    return QChar(u'A' + group - 1);
}

// The group whose letter a key code is (Qt's codes of the capital letters), 0 for none.
inline int OfLetterKey(int key)
{
    return key >= 'A' && key < 'A' + Count ? key - 'A' + 1 : 0;
}

} // namespace Groups
