#include "providers/qt_positioning_location_manager.h"

#include "kit/log.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGeoPositionInfoSource>
#include <QMetaObject>
#include <QMutex>
#include <QThread>

namespace {

const QLoggingCategory &locationLog()
{
    return kit::Log::category("Location");
}

// How long the end of the manager waits for its thread: a source stuck in a call to GeoClue is left
// running rather than holding up the main thread.
constexpr int kShutdownWaitMs = 2000;

} // namespace

const QString QtPositioningLocationManager::defaultSourceName = QStringLiteral("geoclue2");

QVariantMap QtPositioningLocationManager::defaultParameters()
{
    return { { QStringLiteral("desktopId"), QStringLiteral("tovira") } };
}

// What the main thread and the source's thread share.
struct QtPositioningLocationManager::State
{
    mutable QMutex mutex;
    std::shared_ptr<LocationManagerDelegate> delegate;
    LocationAuthorizationStatus status = LocationAuthorizationStatus::notDetermined;
    bool isStatusKnown = false;
    // Main thread only.
    QThread *thread = nullptr;
    Worker *worker = nullptr; // lives on `thread`; null once it ended

    LocationAuthorizationStatus currentStatus() const
    {
        QMutexLocker lock(&mutex);
        return status;
    }

    std::shared_ptr<LocationManagerDelegate> currentDelegate() const
    {
        QMutexLocker lock(&mutex);
        return delegate;
    }

    // Any thread.
    void learnStatus(LocationAuthorizationStatus learned)
    {
        std::shared_ptr<LocationManagerDelegate> reportTo;
        {
            QMutexLocker lock(&mutex);
            status = learned;
            isStatusKnown = true;
            reportTo = delegate;
        }
        if (reportTo)
            reportTo->locationManagerDidChangeAuthorization();
    }

    // Main thread; once.
    void shutdown();
};

// The source and its state, on the source's thread.
class QtPositioningLocationManager::Worker final : public QObject
{
public:
    Worker(std::shared_ptr<State> state, const QString &sourceName, const QVariantMap &parameters)
        : m_state(std::move(state))
        , m_sourceName(sourceName)
        , m_parameters(parameters)
    {
    }

    void createSource()
    {
        m_source = QGeoPositionInfoSource::createSource(m_sourceName, m_parameters, this);
        if (!m_source) {
            qCInfo(locationLog) << "No location source" << m_sourceName << "- location is restricted";
            m_state->learnStatus(LocationAuthorizationStatus::restricted);
            return;
        }
        m_source->setPreferredPositioningMethods(QGeoPositionInfoSource::NonSatellitePositioningMethods);
        connect(m_source, &QGeoPositionInfoSource::positionUpdated, this, &Worker::positionUpdated);
        connect(m_source, &QGeoPositionInfoSource::errorOccurred, this, &Worker::errorOccurred);
        // A source exists whether or not GeoClue runs or lets us in: that is learned only when a client
        // starts. Until its answer access is still to be asked for; one start asks now.
        m_state->learnStatus(LocationAuthorizationStatus::notDetermined);
        start();
    }

    void start()
    {
        if (!m_source || m_isRunning)
            return;
        m_isRunning = true;
        // A source replays its cached position first; the request is for a fresh one.
        m_replay = m_source->lastKnownPosition();
        m_source->startUpdates();
    }

    void stop()
    {
        if (!m_source || !m_isRunning)
            return;
        m_isRunning = false;
        m_source->stopUpdates();
    }

private:
    void positionUpdated(const QGeoPositionInfo &info)
    {
        if (m_replay.isValid() && info == m_replay) {
            m_replay = QGeoPositionInfo();
            return;
        }
        if (!info.coordinate().isValid())
            return;
        // A fresh position is GeoClue's grant.
        if (m_state->currentStatus() != LocationAuthorizationStatus::authorizedAlways)
            m_state->learnStatus(LocationAuthorizationStatus::authorizedAlways);
        if (const auto delegate = m_state->currentDelegate()) {
            delegate->locationManagerDidUpdateLocations(
                { GeoCoordinate { info.coordinate().latitude(), info.coordinate().longitude() } });
        }
    }

    void errorOccurred(QGeoPositionInfoSource::Error error)
    {
        if (error == QGeoPositionInfoSource::NoError)
            return;
        if (error == QGeoPositionInfoSource::AccessError) {
            if (!m_loggedDenial) {
                qCInfo(locationLog) << "Location access refused, or GeoClue not reachable";
                m_loggedDenial = true;
            }
            m_state->learnStatus(LocationAuthorizationStatus::denied);
            return;
        }
        if (const auto delegate = m_state->currentDelegate())
            delegate->locationManagerDidFail(errorText(error));
    }

    static QString errorText(QGeoPositionInfoSource::Error error)
    {
        switch (error) {
        case QGeoPositionInfoSource::ClosedError:
            return QStringLiteral("the location source closed");
        case QGeoPositionInfoSource::UpdateTimeoutError:
            return QStringLiteral("no location in time");
        default:
            return QStringLiteral("location source error %1").arg(int(error));
        }
    }

    std::shared_ptr<State> m_state;
    QString m_sourceName;
    QVariantMap m_parameters;
    QGeoPositionInfoSource *m_source = nullptr; // a child
    bool m_isRunning = false;
    bool m_loggedDenial = false;
    QGeoPositionInfo m_replay;
};

void QtPositioningLocationManager::State::shutdown()
{
    if (!thread)
        return;
    // The source ends on its own thread (it keeps its last position as it does), then the thread.
    QMetaObject::invokeMethod(
        worker,
        [worker = worker, thread = thread] {
            delete worker;
            thread->quit();
        },
        Qt::QueuedConnection);
    worker = nullptr;
    if (thread->wait(QDeadlineTimer(kShutdownWaitMs)))
        delete thread;
    else
        qCWarning(locationLog) << "The location source did not end in time; it is left running";
    thread = nullptr;
}

QtPositioningLocationManager::QtPositioningLocationManager(
    const QString &sourceName, const QVariantMap &parameters)
    : m_state(std::make_shared<State>())
    , m_applicationGuard(std::make_unique<QObject>())
{
    m_state->thread = new QThread();
    m_state->thread->setObjectName(QStringLiteral("tovira-location"));
    m_state->worker = new Worker(m_state, sourceName, parameters);
    m_state->worker->moveToThread(m_state->thread);
    // Once the application leaves its event loop the source can still end cleanly; later, as the
    // application object goes, the bus it uses may be gone already.
    if (QCoreApplication *application = QCoreApplication::instance()) {
        QObject::connect(application, &QCoreApplication::aboutToQuit, m_applicationGuard.get(),
            [state = m_state.get()] { state->shutdown(); });
    }
    m_state->thread->start();
    QMetaObject::invokeMethod(
        m_state->worker, [worker = m_state->worker] { worker->createSource(); }, Qt::QueuedConnection);
}

QtPositioningLocationManager::~QtPositioningLocationManager()
{
    setDelegate(nullptr);
    m_state->shutdown();
}

LocationAuthorizationStatus QtPositioningLocationManager::authorizationStatus() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->status;
}

void QtPositioningLocationManager::setDelegate(std::shared_ptr<LocationManagerDelegate> delegate)
{
    bool report = false;
    {
        QMutexLocker lock(&m_state->mutex);
        m_state->delegate = delegate;
        report = delegate && m_state->isStatusKnown;
    }
    // A status learned before there was a delegate is reported now; one learned later, when it is.
    if (report)
        delegate->locationManagerDidChangeAuthorization();
}

void QtPositioningLocationManager::requestWhenInUseAuthorization()
{
    // GeoClue asks its agent when a client starts: the start is the request. Its first position grants
    // access, an access error refuses it.
    startUpdatingLocation();
}

void QtPositioningLocationManager::startUpdatingLocation()
{
    if (Worker *worker = m_state->worker)
        QMetaObject::invokeMethod(
            worker, [worker] { worker->start(); }, Qt::QueuedConnection);
}

void QtPositioningLocationManager::stopUpdatingLocation()
{
    if (Worker *worker = m_state->worker)
        QMetaObject::invokeMethod(
            worker, [worker] { worker->stop(); }, Qt::QueuedConnection);
}
