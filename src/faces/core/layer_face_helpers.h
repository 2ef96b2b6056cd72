#pragma once

#include "kit/graphics/timing_function.h"

#include <QColor>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

namespace kit {
class Layer;
}

// Small pieces that the dot-matrix layer faces (Arcade, Cipher, Carbon) share. Main thread only.
namespace LayerFaceHelpers {

// The main screen's backing scale factor (pixels per point), at which rasterized containers and text
// layers are drawn; 2 when there is no screen.
qreal mainScreenScale();
// The backing scale factor of the screen showing `displayId` when it reports one, else
// mainScreenScale().
qreal displayScale(const std::optional<QString> &displayId);

// A new root for a face's tree: frame (0, 0) and `size` points, clear background. The face's previous
// root, `previous`, leaves its superlayer first: a face drives one tree at a time.
std::shared_ptr<kit::Layer> makeRootLayer(const std::shared_ptr<kit::Layer> &previous, QSizeF size);

// The hour 0…23 as the clock shows it: unchanged while uses24HourClock(), else modulo 12 with 0 shown
// as 12.
int displayedHour(int hour);

// `color` with its alpha replaced by `alpha` (0…1).
QColor withAlpha(QColor color, qreal alpha);

// The transaction in which a tick's changes animate together: opened with `duration` seconds and
// `curve` (ease-out unless given), with actions disabled while the desktop asks to reduce motion;
// committed when the object goes.
class TickTransaction
{
public:
    explicit TickTransaction(
        double duration, kit::TimingFunction::Name curve = kit::TimingFunction::Name::easeOut);
    ~TickTransaction();
    TickTransaction(const TickTransaction &) = delete;
    TickTransaction &operator=(const TickTransaction &) = delete;
};

// A transaction with implicit animations disabled, committed when the object goes: changes take effect
// at once.
class InstantTransaction
{
public:
    InstantTransaction();
    ~InstantTransaction();
    InstantTransaction(const InstantTransaction &) = delete;
    InstantTransaction &operator=(const InstantTransaction &) = delete;
};

} // namespace LayerFaceHelpers
