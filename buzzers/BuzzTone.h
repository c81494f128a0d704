#pragma once

#include <QObject>

class Platform;

// The tone of the first buzz, heard without the room waiting for it: it starts once the
// letter has been drawn, since the first sound of a run opens the audio device, which can
// take a tenth of a second.
class BuzzTone : public QObject {
public:
    explicit BuzzTone(Platform& platform);

    // Starts the tone from an event posted below the repaint's priority. The windows' repaint
    // is a posted event of low priority (posted once the operation tells them), so the tone
    // comes after it; a queued call would come first.
    void startAfterRepaint();

protected:
    bool event(QEvent* event) override;

private:
    Platform& m_platform;
};
