#include "pictures/NextPicturePreparer.h"

#include "pictures/PictureLoader.h"
#include "pictures/PictureNavigator.h"
#include "pictures/decoders/DecodeCancel.h"

#include <utility>

namespace {

// The picture made small for the quiz master: sampled down to twice the size first, so the
// smooth pass works on a small picture and stays on this thread.
QImage SmallView(const QImage& picture)
{
    if (picture.isNull())
        return {};
    const QSize view = picture.size().scaled(NextPicturePreparer::ViewSize, Qt::KeepAspectRatio);
    if (view.isEmpty())
        return {};
    QImage image = picture;
    image.setDevicePixelRatio(1.0);
    if (image.width() > 2 * view.width())
        image = image.scaled(view * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return image.scaled(view, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

NextPicturePreparer::~NextPicturePreparer()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
        m_cancelled = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void NextPicturePreparer::prepare(const Request& request, const std::function<QImage()>& buffer)
{
    {
        const std::lock_guard lock(m_mutex);
        if ((m_prepared && m_prepared->request == request) ||
            (m_running && !m_cancelled && *m_running == request) ||
            (m_pending && *m_pending == request))
            return;
        // First the thread, so that no request waits without one should it fail to start.
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
        m_prepared.reset();
        cancelRunning();
        m_pending = request;
        // A buffer shared with another picture would be copied at the first write.
        if (buffer && m_buffer.isNull())
            if (QImage memory = buffer(); memory.isDetached())
                m_buffer = std::move(memory);
    }
    m_wake.notify_all();
}

QImage NextPicturePreparer::take(const QString& path, const PictureFit& fit)
{
    std::unique_lock lock(m_mutex);
    // A request the thread is about to start is waited for like one running; one behind a
    // dropped preparation would first wait for that: the load decodes the file itself.
    if (m_pending && !m_running)
        m_wake.wait(lock, [this] { return !m_pending; });
    m_pending.reset();
    m_buffer = QImage();
    if (m_running && !m_cancelled) {
        m_wake.wait(lock, [this] { return !m_running || m_runningChoice; });
        if (m_running && *m_runningChoice != path)
            cancelRunning();
        else
            m_wake.wait(lock, [this] { return !m_running; });
    }
    // A preparation called off may still be decoding; the load waits until it has let go of
    // its memory (a few rows for JPEG and PNG), so that two large decodes never meet.
    m_wake.wait(lock, [this] { return !m_running; });
    std::optional<Prepared> prepared = std::exchange(m_prepared, std::nullopt);
    lock.unlock();

    if (!prepared || prepared->path != path || prepared->request.fit != fit ||
        prepared->picture.isNull() || !prepared->identity ||
        FileIdentity::Of(path) != prepared->identity)
        return {};
    lock.lock();
    ++m_handedOver;
    return std::move(prepared->picture);
}

void NextPicturePreparer::drop()
{
    const std::lock_guard lock(m_mutex);
    m_pending.reset();
    m_buffer = QImage();
    m_prepared.reset();
    cancelRunning();
}

NextPicturePreparer::Preview NextPicturePreparer::preview() const
{
    const std::lock_guard lock(m_mutex);
    // A prepared picture belongs to the latest request: a new one drops it.
    if (m_prepared)
        return {Preview::Stage::Chosen, m_prepared->request.currentPath,
                m_prepared->request.atRandom, m_prepared->path, m_prepared->view};
    if (m_pending)
        return {Preview::Stage::Choosing, m_pending->currentPath, m_pending->atRandom, {}, {}};
    if (m_running && !m_cancelled)
        return {m_runningChoice ? Preview::Stage::Chosen : Preview::Stage::Choosing,
                m_running->currentPath,
                m_running->atRandom,
                m_runningChoice.value_or(QString()),
                {}};
    return {};
}

int NextPicturePreparer::handedOver() const
{
    const std::lock_guard lock(m_mutex);
    return m_handedOver;
}

void NextPicturePreparer::waitUntilIdle()
{
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [this] { return !m_pending && !m_running; });
}

bool NextPicturePreparer::isIdle() const
{
    const std::lock_guard lock(m_mutex);
    return !m_pending && !m_running;
}

void NextPicturePreparer::cancelRunning()
{
    if (m_running) {
        m_cancelled = true;
        m_callOff = true;
    }
}

void NextPicturePreparer::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || m_pending; });
        if (m_stop)
            return;
        m_running = std::exchange(m_pending, std::nullopt);
        m_runningChoice.reset();
        m_cancelled = false;
        m_callOff = false;
        // Everything below reads only this copy of the request, and owns the buffer.
        const Request request = *m_running;
        QImage buffer = std::exchange(m_buffer, QImage());
        lock.unlock();
        m_wake.notify_all();

        Prepared prepared{request,
                          PictureNavigator::PredictNext(request.currentPath, request.atRandom,
                                                        request.shown, request.generator),
                          std::nullopt,
                          {},
                          {}};
        lock.lock();
        m_runningChoice = prepared.path;
        const bool wanted = !m_cancelled && !prepared.path.isEmpty();
        lock.unlock();
        m_wake.notify_all();
        if (wanted) {
            emit progressed();
            // A file changed while it was decoded gets another identity afterwards and is
            // not used.
            prepared.identity = FileIdentity::Of(prepared.path);
            if (prepared.identity) {
                const DecodeCancel::Scope callable(m_callOff);
                prepared.picture =
                    PictureLoader::DecodeQuietly(prepared.path, request.fit, std::move(buffer));
                if (FileIdentity::Of(prepared.path) != prepared.identity)
                    prepared.picture = QImage();
                prepared.view = SmallView(prepared.picture);
            }
        }

        lock.lock();
        const bool kept = !m_cancelled;
        if (kept)
            m_prepared = std::move(prepared);
        lock.unlock();
        // Announced while still running, so whoever waits until the thread is idle finds
        // the announcement already on its way.
        if (kept)
            emit progressed();
        // A dropped picture is freed here, on this thread, outside the lock.
        prepared = Prepared{};
        lock.lock();
        m_running.reset();
        m_runningChoice.reset();
        m_wake.notify_all();
    }
}
