/*
 * Hands tests a screen list they can replace at will, with a helper that builds its entries.
 */
#include "kit/platform/fake_screen_provider.h"

namespace kit {

FakeScreenProvider::FakeScreenProvider(QList<ScreenInfo> screens)
    : m_screens(std::move(screens))
{
}

QList<ScreenInfo> FakeScreenProvider::screens() const
{
    return m_screens;
}

void FakeScreenProvider::setScreens(QList<ScreenInfo> screens)
{
    m_screens = std::move(screens);
    // Comes after the store, so a listener that calls screens() gets the new list; an unchanged
    // list is announced too.
    emit changed();
}

ScreenInfo FakeScreenProvider::screen(quint32 number, const QString &name, const QRectF &geometry)
{
    ScreenInfo info;
    info.number = number;
    info.name = name;
    info.localizedName = name;
    info.geometry = geometry;
    info.availableGeometry = geometry;
    return info;
}

} // namespace kit
