#include "buzzers/SdlControllers.h"

#include "buzzers/BuzzerAssignmentFile.h"
#include "buzzers/SdlEventTime.h"

#include <SDL.h>

#include <algorithm>
#include <set>

namespace {

constexpr Uint32 Subsystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK;

// Events a buzzer never needs, not even queued. The joystick's own axis, hat and release
// events stay on: SDL's controller layer learns from them (a d-pad on a hat, a trigger on
// an axis, the end of a press), and a press would not come twice without its release.
constexpr Uint32 IgnoredEvents[] = {
    SDL_JOYBALLMOTION,        SDL_JOYBATTERYUPDATED,      SDL_CONTROLLERAXISMOTION,
    SDL_CONTROLLERBUTTONUP,   SDL_CONTROLLERTOUCHPADDOWN, SDL_CONTROLLERTOUCHPADMOTION,
    SDL_CONTROLLERTOUCHPADUP, SDL_CONTROLLERSENSORUPDATE,
};

QString placeKey(const BuzzerDevice& device)
{
    return device.guid + u'\n' + device.name + u'\n' + QString::number(device.copy);
}

struct ControllerCloser {
    void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
};
struct JoystickCloser {
    void operator()(SDL_Joystick* joystick) const { SDL_JoystickClose(joystick); }
};

} // namespace

// SDL's joystick and controller subsystems, started for the lifetime of SdlControllers (SDL
// counts the starts, so the sound's audio subsystem and tests that start them too are not
// disturbed).
struct SdlControllers::Sdl {
    Sdl() = default;
    ~Sdl() { SDL_QuitSubSystem(Subsystems); }
    Sdl(const Sdl&) = delete;
    Sdl& operator=(const Sdl&) = delete;
};

// One open device: a known game controller through SDL's controller layer, whose buttons are
// named alike on every pad (the d-pad included), any other device as a plain joystick.
struct SdlControllers::Device {
    std::unique_ptr<SDL_GameController, ControllerCloser> controller;
    std::unique_ptr<SDL_Joystick, JoystickCloser> joystick;
    BuzzerDevice key;
    long connection = 0;
    int place = -1; // among the unassigned devices; -1 for an assigned one
};

SdlControllers::SdlControllers(QObject* parent) : QObject(parent)
{
    // SDL would otherwise turn SIGINT and SIGTERM into quit events that nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(Subsystems) == 0) {
        m_sdl = std::make_unique<Sdl>();
        for (const Uint32 type : IgnoredEvents)
            SDL_EventState(type, SDL_IGNORE);
        openNewDevices();
    }
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &SdlControllers::poll);
}

SdlControllers::~SdlControllers()
{
    // The devices close before the subsystem goes.
    m_devices.clear();
}

void SdlControllers::start()
{
    if (!m_sdl)
        return;
    adjustTimer();
    m_timer.start();
}

void SdlControllers::adjustTimer()
{
    m_timer.setInterval(m_devices.empty() ? IdlePollMs : PollMs);
}

void SdlControllers::poll()
{
    // A listener that opens a dialog runs the event loop, and with it this timer: its presses
    // wait for the outer poll, so that they are handed on in order.
    if (!m_sdl || m_polling)
        return;
    m_polling = true;
    SDL_PumpEvents();
    const Uint32 nowTicks = SDL_GetTicks();
    const auto now = std::chrono::steady_clock::now();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        int instance = -1;
        int button = 0;
        switch (event.type) {
        case SDL_JOYDEVICEADDED:
            openNewDevices();
            continue;
        case SDL_JOYDEVICEREMOVED:
            close(event.jdevice.which);
            continue;
        case SDL_JOYBUTTONDOWN:
            instance = event.jbutton.which;
            button = event.jbutton.button;
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            instance = event.cbutton.which;
            button = event.cbutton.button;
            break;
        default:
            continue;
        }
        const auto found = m_devices.find(instance);
        if (found == m_devices.end())
            continue;
        const Device& device = *found->second;
        // A game controller reports each press twice, as a joystick and as a controller.
        if (device.controller && event.type == SDL_JOYBUTTONDOWN)
            continue;
        const BuzzerButton press{device.key, button};
        emit pressed(press);
        if (m_listening)
            continue;
        const int group = m_assignment.groupOf(press, device.place);
        if (group != BuzzerAssignment::NoGroup)
            emit buzzed(group, SdlEventTime::toSteady(event.common.timestamp, nowTicks, now));
    }
    m_polling = false;
}

void SdlControllers::openNewDevices()
{
    const int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index) {
        const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(index);
        if (instance < 0 || m_devices.count(instance))
            continue;
        auto device = std::make_unique<Device>();
        if (SDL_IsGameController(index))
            device->controller.reset(SDL_GameControllerOpen(index));
        if (!device->controller)
            device->joystick.reset(SDL_JoystickOpen(index));
        if (!device->controller && !device->joystick)
            continue;
        char guid[33] = {};
        SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
        const char* name = SDL_JoystickNameForIndex(index);
        device->key.guid = QString::fromLatin1(guid);
        device->key.name = BuzzerAssignmentFile::storedName(QString::fromUtf8(name ? name : ""));
        device->key.copy = freeCopy(device->key.guid, device->key.name);
        device->connection = ++m_connections;
        if (!m_assignment.names(device->key)) {
            device->place = freePlace(device->key);
            m_lastPlace[placeKey(device->key)] = device->place;
        }
        m_devices[instance] = std::move(device);
    }
    adjustTimer();
}

void SdlControllers::close(int instance)
{
    m_devices.erase(instance);
    adjustTimer();
}

int SdlControllers::freeCopy(const QString& guid, const QString& name) const
{
    std::set<int> taken;
    for (const auto& [instance, device] : m_devices) {
        if (device->key.guid == guid && device->key.name == name)
            taken.insert(device->key.copy);
    }
    int copy = 0;
    while (taken.count(copy))
        ++copy;
    return copy;
}

int SdlControllers::freePlace(const BuzzerDevice& key) const
{
    std::set<int> taken;
    for (const auto& [instance, device] : m_devices) {
        if (device->place >= 0)
            taken.insert(device->place);
    }
    const auto last = m_lastPlace.find(placeKey(key));
    if (last != m_lastPlace.end() && !taken.count(last->second))
        return last->second;
    int place = 0;
    while (taken.count(place))
        ++place;
    return place;
}

void SdlControllers::setAssignment(const BuzzerAssignment& assignment)
{
    m_assignment = assignment;
    placeAgain();
}

void SdlControllers::placeAgain()
{
    m_lastPlace.clear();
    std::vector<Device*> unassigned;
    for (auto& [instance, device] : m_devices) {
        device->place = -1;
        if (!m_assignment.names(device->key))
            unassigned.push_back(device.get());
    }
    std::sort(unassigned.begin(), unassigned.end(),
              [](const Device* a, const Device* b) { return a->connection < b->connection; });
    for (std::size_t place = 0; place < unassigned.size(); ++place) {
        unassigned[place]->place = static_cast<int>(place);
        m_lastPlace[placeKey(unassigned[place]->key)] = static_cast<int>(place);
    }
}

std::vector<BuzzerDevice> SdlControllers::devices() const
{
    std::vector<const Device*> connected;
    for (const auto& [instance, device] : m_devices)
        connected.push_back(device.get());
    std::sort(connected.begin(), connected.end(),
              [](const Device* a, const Device* b) { return a->connection < b->connection; });
    std::vector<BuzzerDevice> keys;
    for (const Device* device : connected)
        keys.push_back(device->key);
    return keys;
}
