#pragma once

#include "settings/ColorValue.h"

#include <QString>

// The user's choices, read by the whole game at the moment of use. The settings window
// writes them as its controls change; the picture choice and loading set the current path.
//
// The four choice indices may also be -1 (no option selected). Every reader asks only
// "equals 0?", so -1 acts like 1; use the helpers below rather than comparing yourself.
struct GameSettings {
    QString CurrentPicturePath;
    int PictureSize = 0;  // 0 fit to the screen, else original size
    int RevealMode = 0;   // 0 random order, else circle order
    int ShowPoints = 0;   // 0 show the points and round fields, else hide them
    int NoiseLevel = 5;   // interference level, not bounded
    int PictureOrder = 0; // 0 random picture order, else in sequence
    // The caption font's family name keeps at most MaxCaptionFontNameLength characters,
    // however it is set (settings file or font dialog).
    static constexpr int MaxCaptionFontNameLength = 31;
    QString CaptionFontName = QStringLiteral("Arial");
    int CaptionFontSize = 14;
    ColorValue CaptionFontColor = 255; // red
    ColorValue CaptionBackColor = 0;   // black
    bool ShowTips = true;
    int GroupCount = 2;
    bool CaptionAtOnce = false;
    bool NoiseEnabled = true;

    bool fitsPictureToScreen() const { return PictureSize == 0; }
    bool revealsAtRandom() const { return RevealMode == 0; }
    bool showsPoints() const { return ShowPoints == 0; }
    bool picksPicturesAtRandom() const { return PictureOrder == 0; }

    bool operator==(const GameSettings&) const = default;
};
