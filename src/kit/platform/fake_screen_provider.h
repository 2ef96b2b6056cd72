#pragma once

#include "kit/views/screen_provider.h"

namespace kit {

// A screen provider for tests: reports the screens it was last given and announces every change.
class FakeScreenProvider : public ScreenProvider
{
    Q_OBJECT

public:
    explicit FakeScreenProvider(QList<ScreenInfo> screens = {});

    QList<ScreenInfo> screens() const override;

    // Replaces the connected screens (primary first; `frame` and `visibleFrame` are ignored) and emits
    // changed().
    void setScreens(QList<ScreenInfo> screens);

    // A screen with the given number, name and y-down geometry, its available geometry the same, scale 1.
    static ScreenInfo screen(quint32 number, const QString &name, const QRectF &geometry);

private:
    QList<ScreenInfo> m_screens;
};

} // namespace kit
