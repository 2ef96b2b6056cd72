#include "faces/departure/departure_state.h"

#include "complications/complication_values.h"
#include "kit/main_queue.h"

#include <QCoreApplication>
#include <QThread>

namespace {

bool onMainThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

// Unicode's full upper-casing, the same in every locale (QLocale's would turn "i" into "İ" in Turkish).
QString localeFreeUpper(const QString &text)
{
    return text.toUpper();
}

} // namespace

DepartureState::DepartureState()
{
    DepartureDigitPalette initial;
    initial.topText = QColor(Qt::white);
    initial.bottomText = QColor(Qt::white);
    initial.topBackground = QColor(Qt::transparent);
    initial.bottomBackground = QColor(Qt::transparent);
    initial.panelBackground = QColor(Qt::transparent);
    initial.baseBackground = QColor(Qt::transparent);
    palette.set(initial);
}

QString DepartureState::dateText(const QString &leading, const QString &main)
{
    if (leading.isEmpty() && main.isEmpty())
        return QString();
    if (leading.isEmpty())
        return localeFreeUpper(main);
    if (main.isEmpty())
        return localeFreeUpper(leading);
    return localeFreeUpper(leading + QStringLiteral(" \u2022 ") + main);
}

void DepartureState::updateDateString(const QDateTime &date, ComplicationType kind)
{
    if (onMainThread()) {
        const ComplicationValueText texts = valueText(kind, date);
        publishIfChanged(dateString, dateText(texts.leading, texts.main));
        return;
    }
    // The value texts read main-thread providers and the published fields belong to the main thread: the
    // whole update moves there. A state gone by then is left alone.
    std::weak_ptr<DepartureState> weak = weak_from_this();
    kit::MainQueue::async([weak, date, kind] {
        if (const std::shared_ptr<DepartureState> state = weak.lock())
            state->updateDateString(date, kind);
    });
}
