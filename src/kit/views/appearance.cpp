/*
 * Decides between light and dark and announces changes. The source's signal and the application's
 * palette events both lead to one refresh, which reads the preference again and compares it with
 * the stored name, so repeated triggers without a difference stay silent.
 */
#include "kit/views/appearance.h"

#include "kit/notification_center.h"
#include "kit/platform/platform_backends.h"
#include "kit/views/appearance_source.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

namespace kit {

Appearance &Appearance::shared()
{
    static Appearance *appearance = new Appearance(PlatformBackends::appearance());
    return *appearance;
}

Appearance::Appearance(std::unique_ptr<AppearanceSource> source, QObject *parent)
    : QObject(parent)
    , m_source(std::move(source))
{
    if (m_source)
        connect(m_source.get(), &AppearanceSource::changed, this, &Appearance::refresh);
    // Without a stated preference the palette decides, so its changes count too.
    if (qGuiApp)
        qGuiApp->installEventFilter(this);
    // Read directly, not through refresh(), so construction announces nothing.
    m_name = read();
}

Appearance::~Appearance() = default;

Appearance::Name Appearance::read() const
{
    if (m_source) {
        if (const std::optional<bool> dark = m_source->prefersDark())
            return *dark ? Name::dark : Name::light;
    }
    // Reached without a source or when it states no preference.
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    return window.lightnessF() < 0.5 ? Name::dark : Name::light;
}

void Appearance::refresh()
{
    const Name name = read();
    if (name == m_name)
        return;
    // Stored before the signal and the notification, so listeners asking name() get the new value.
    m_name = name;
    emit changed(name);
    NotificationCenter::defaultCenter().post(QString::fromLatin1(didChangeNotification), this);
}

bool Appearance::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == qGuiApp && event->type() == QEvent::ApplicationPaletteChange)
        refresh();
    return QObject::eventFilter(watched, event);
}

} // namespace kit
