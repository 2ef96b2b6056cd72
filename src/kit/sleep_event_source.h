#pragma once

#include <QObject>

namespace kit {

// One facility of the platform that tells when something goes to sleep and wakes up: the system (logind)
// or the displays (the X screen saver, the desktop's screen saver). A source says nothing until its
// facility reports a change; a source whose bus or extension is missing stays silent for good.
// Main thread only.
class SleepEventSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~SleepEventSource() override;

signals:
    // The facility went to sleep (true) or woke up (false). Repeats are possible; listeners ignore them.
    void sleepChanged(bool asleep);
};

// A source that reports what a test tells it.
class FakeSleepEventSource : public SleepEventSource
{
    Q_OBJECT

public:
    using SleepEventSource::SleepEventSource;
    void setAsleep(bool asleep) { emit sleepChanged(asleep); }
};

} // namespace kit
