#pragma once

class Platform;

// Tells a short mouse click (an uncover step) from a long one (the full view) by the time
// of day at press and release.
class PressTimer {
public:
    enum class Click { Short, Long };

    // 0.00001 of a day: 0.864 seconds.
    static constexpr double LongPressLimit = 0.00001;
    static constexpr int MsPerDay = 86'400'000;

    explicit PressTimer(Platform& platform) : m_platform(platform) {}

    void StartPress();
    // Compares with the last recorded press, however long ago; with none, with midnight.
    // A release after midnight of a press before it gives a negative duration: short.
    Click EndPress();

    // The time of the last press as a fraction of a day.
    double PressTime() const { return static_cast<double>(m_pressMs) / MsPerDay; }

private:
    Platform& m_platform;
    // Kept in whole milliseconds so that a press of exactly 0.864 s compares as exactly
    // the limit instead of a rounding error away from it.
    int m_pressMs = 0;
};
