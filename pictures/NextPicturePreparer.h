#pragma once

#include "pictures/FileIdentity.h"
#include "pictures/PictureFit.h"
#include "pictures/ShownList.h"
#include "platform/Random.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// Works out the picture the next-picture step will load and decodes and fits it on one
// background thread, while the room looks at the whole current picture, so that the step
// itself only has to show it. The thread sees nothing of the game: each request carries
// copies of what the choice and the fit read, and the thread hands back one prepared
// picture under the lock. At most one picture is prepared or held at a time; a request for
// something else drops it.
class NextPicturePreparer : public QObject {
    Q_OBJECT

public:
    // What the next-picture step reads to choose and fit its picture, as it stands now.
    struct Request {
        QString currentPath;
        bool atRandom = false;
        ShownList shown;  // read in random order only
        Random generator; // a copy, drawn from in random order only
        PictureFit fit;

        bool operator==(const Request&) const = default;
    };
    // The picture the last request chose, as far as it is worked out.
    struct Preview {
        enum class Stage { None, Choosing, Chosen };
        Stage stage = Stage::None;
        // What it was chosen from: the current path and the order of the request.
        QString after;
        bool atRandom = false;
        QString path; // the choice; empty when the step would load nothing
        // The picture made small (within ViewSize) once it is decoded; null before and for
        // a file that does not decode.
        QImage view;
    };
    static constexpr QSize ViewSize{192, 108};

    NextPicturePreparer() = default;
    // Waits for a picture being prepared.
    ~NextPicturePreparer() override;
    NextPicturePreparer(const NextPicturePreparer&) = delete;
    NextPicturePreparer& operator=(const NextPicturePreparer&) = delete;

    // Prepares the picture this request leads to, unless it is prepared or being prepared
    // already; drops whatever was prepared for another request. A new preparation asks
    // buffer for memory to decode into: refilling the previous picture's pages spares the
    // page faults of fresh ones, which a quiz master pressing on at once would wait for.
    void prepare(const Request& request, const std::function<QImage()>& buffer = {});
    // The picture prepared for path and fit, when the file is still the one decoded (same
    // identity); a null picture otherwise. A preparation still running waits until its
    // choice is known and, when that is path, until its picture is made; one of another
    // picture is called off and waited for until its decode has stopped. Nothing prepared
    // is held afterwards.
    QImage take(const QString& path, const PictureFit& fit);
    // Drops what is prepared or being prepared.
    void drop();
    Preview preview() const;
    // How many prepared pictures take() has handed over since start.
    int handedOver() const;
    // Blocks until the thread has finished what was asked of it, for tests.
    void waitUntilIdle();
    // Whether the thread has nothing asked of it and nothing running, for tests.
    bool isIdle() const;

signals:
    // Sent from the background thread when a choice is known and when its picture is made:
    // connected across threads, it arrives as an event.
    void progressed();

private:
    struct Prepared {
        Request request;
        QString path;
        std::optional<FileIdentity> identity;
        QImage picture;
        QImage view;
    };
    void run();
    // Cancels the running preparation, if any; the lock is held.
    void cancelRunning();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<Request> m_pending;
    QImage m_buffer; // for the pending preparation; only ever one owner
    std::optional<Request> m_running;
    std::optional<QString> m_runningChoice; // known once the folder has been read
    bool m_cancelled = false;               // the running preparation is of no more use
    std::atomic<bool> m_callOff = false;    // the same, for its decoder to read without lock
    std::optional<Prepared> m_prepared;
    bool m_stop = false;
    int m_handedOver = 0;
    std::thread m_thread; // started with the first request
};
