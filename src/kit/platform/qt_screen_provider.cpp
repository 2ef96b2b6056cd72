/*
 * Lists Qt's screens afresh on every call and folds Qt's various screen signals into the single
 * changed(). The signal carries no details, so a listener calls screens() again to learn what is
 * different.
 */
#include "kit/platform/qt_screen_provider.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace kit {

QtScreenProvider::QtScreenProvider()
{
    // A new screen must be watched before changed() goes out, or its later geometry changes would
    // pass unnoticed.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen *screen) {
        watch(screen);
        emit changed();
    });
    // No unwatching is needed: Qt drops a QScreen's connections when the object is destroyed.
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &ScreenProvider::changed);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &ScreenProvider::changed);
    for (QScreen *screen : QGuiApplication::screens())
        watch(screen);
}

void QtScreenProvider::watch(QScreen *screen)
{
    connect(screen, &QScreen::geometryChanged, this, &ScreenProvider::changed);
    connect(screen, &QScreen::availableGeometryChanged, this, &ScreenProvider::changed);
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, &ScreenProvider::changed);
    connect(screen, &QScreen::physicalDotsPerInchChanged, this, &ScreenProvider::changed);
}

QList<ScreenInfo> QtScreenProvider::screens() const
{
    QList<QScreen *> screens = QGuiApplication::screens();
    // The primary screen moves to the front, so it gets number 1 whatever its place in Qt's list.
    if (QScreen *primary = QGuiApplication::primaryScreen()) {
        screens.removeOne(primary);
        screens.prepend(primary);
    }

    QList<ScreenInfo> infos;
    for (QScreen *screen : screens) {
        ScreenInfo info;
        // Taken before the append: an empty list gives 1, the next screen 2.
        info.number = quint32(infos.size() + 1);
        info.name = screen->name();
        info.localizedName = screen->model().isEmpty() ? screen->name() : screen->model();
        info.geometry = screen->geometry();
        info.availableGeometry = screen->availableGeometry();
        info.backingScale = screen->devicePixelRatio();
        info.isBuiltIn = isBuiltInConnector(screen->name());
        infos.append(info);
    }
    return infos;
}

bool QtScreenProvider::isBuiltInConnector(const QString &name)
{
    // Matched as prefixes: "eDP-1" is built in, while "DP-1" is not.
    static const QStringList builtIn = {QStringLiteral("eDP"), QStringLiteral("LVDS"), QStringLiteral("DSI")};
    return std::any_of(builtIn.begin(), builtIn.end(),
                       [&name](const QString &prefix) { return name.startsWith(prefix, Qt::CaseInsensitive); });
}

} // namespace kit
