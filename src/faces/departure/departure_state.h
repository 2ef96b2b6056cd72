#pragma once

#include "faces/departure/departure_digit_palette.h"
#include "kit/published.h"
#include "settings/complication_type.h"

#include <QColor>
#include <QDateTime>
#include <QString>

#include <array>
#include <memory>

// What the Departure face shows, filled by DepartureFace::update on every tick and read by its views.
// Every field is published (kit::Published): the face sets a field only when its value differs, so a tick
// that changes nothing notifies no one and nothing redraws.
//
// Main thread only, except updateDateString(), which sends its change to the main queue when called
// from another thread. An identity shared by the face and its views.
class DepartureState : public std::enable_shared_from_this<DepartureState>
{
public:
    using Digits = std::array<int, 4>;

    DepartureState();
    DepartureState(const DepartureState &) = delete;
    DepartureState &operator=(const DepartureState &) = delete;

    // Hour tens, hour units, minute tens, minute units.
    kit::Published<Digits> digits { Digits { 0, 0, 0, 0 } };
    // Whether the colon is lit.
    kit::Published<bool> colonOn { true };
    kit::Published<DepartureDigitPalette> palette;
    kit::Published<QColor> colonDotColor { QColor(Qt::white) };
    kit::Published<QColor> dateLabelColor { QColor(Qt::white) };
    kit::Published<QString> dateString;
    // The face is drawn over the wallpaper without a background of its own.
    kit::Published<bool> isTransparent { false };

    // Sets dateString to the kind's value at `date`: the leading and main value texts joined by " • "
    // (either alone when the other is empty, empty when both are), upper-cased without regard to the
    // locale. Publishes only a different text. Off the main thread the change is made later on the main
    // queue (the value texts are read there too), and only while the state still exists.
    void updateDateString(const QDateTime &date, ComplicationType kind);

    // The label text of two value texts, as updateDateString builds it.
    static QString dateText(const QString &leading, const QString &main);

    // Sets `field` to `value` only when they differ.
    template <typename T> static void publishIfChanged(kit::Published<T> &field, const T &value)
    {
        if (!(field.get() == value))
            field.set(value);
    }
};
