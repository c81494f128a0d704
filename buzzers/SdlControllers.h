#pragma once

#include "buzzers/BuzzerAssignment.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <map>
#include <memory>
#include <vector>

// Every SDL game controller and joystick as a buzzer. All of it runs on the user-interface
// thread: a Qt timer reads SDL's event queue (poll()), opens the devices that were plugged in,
// closes those that were pulled out, and turns each button press into a buzz for the group
// that the assignment gives it, stamped with the time SDL gave the event (SdlEventTime).
//
// SDL stamps a device's events when it reads the device, which it does at each poll: the
// polls come every PollMs while a device is connected, so presses further apart than that
// keep their order, and presses within one poll come in the order SDL read the devices.
class SdlControllers : public QObject {
    Q_OBJECT

public:
    // How often the queue is read while a device is connected, and while none is.
    static constexpr int PollMs = 2;
    static constexpr int IdlePollMs = 250;

    explicit SdlControllers(QObject* parent = nullptr);
    ~SdlControllers() override;
    SdlControllers(const SdlControllers&) = delete;
    SdlControllers& operator=(const SdlControllers&) = delete;

    // False when SDL's joystick support could not be started; nothing then buzzes.
    bool available() const { return m_sdl != nullptr; }

    // Polls from a timer from now on.
    void start();
    // Reads what SDL has queued: devices come and go, presses buzz (or, while listening, are
    // only reported by pressed()).
    void poll();

    // Replaces the assignment; the unassigned devices take their places anew, in the order
    // they were connected.
    void setAssignment(const BuzzerAssignment& assignment);
    const BuzzerAssignment& assignment() const { return m_assignment; }

    // While the quiz master assigns buzzers, presses buzz for no group.
    void setListening(bool listening) { m_listening = listening; }

    // The devices connected now, in the order they were connected.
    std::vector<BuzzerDevice> devices() const;

signals:
    // A press that buzzes for group 0..9 (A..J) at the input event's own time.
    void buzzed(int group, std::chrono::steady_clock::time_point when);
    // Every press of a button, listening or not.
    void pressed(const BuzzerButton& button);

private:
    struct Sdl;
    struct Device;

    void openNewDevices();
    void close(int instance);
    // The lowest copy number that no connected identical device has.
    int freeCopy(const QString& guid, const QString& name) const;
    // A place for an unassigned device: the one it had this run when that is free, else the
    // lowest free one.
    int freePlace(const BuzzerDevice& device) const;
    void placeAgain();
    void adjustTimer();

    std::unique_ptr<Sdl> m_sdl;
    // By SDL's instance id.
    std::map<int, std::unique_ptr<Device>> m_devices;
    // The place each device had this run, found again when it is plugged in again.
    std::map<QString, int> m_lastPlace;
    BuzzerAssignment m_assignment;
    QTimer m_timer;
    long m_connections = 0;
    bool m_listening = false;
    bool m_polling = false;
};
