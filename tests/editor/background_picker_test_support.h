#pragma once

#include "kit/defaults.h"
#include "kit/observable.h"
#include "kit/test_clock.h"
#include "pickers/background_palette_swatches.h"
#include "settings/user_settings.h"

#include <QTemporaryDir>

#include <memory>

// What the background picker's tests share: a test clock, a settings store of their own, and the five
// values a host binds, each counting its writes. The selection is observable, as a host's settings are,
// so a change made "elsewhere" reaches the picker on the next main-queue turn (clock.drain()).
struct BackgroundPickerHost
{
    explicit BackgroundPickerHost(BackgroundPreset initial = BackgroundPreset::gradientSunset)
        : selection(initial)
    {
    }

    ToviraBinding<BackgroundPreset> selectionBinding()
    {
        return { [this] { return selection.get(); },
            [this](const BackgroundPreset &preset) {
                ++selectionWrites;
                selection.set(preset);
            } };
    }
    BackgroundPaletteSwatches::ColorBinding colorBinding(std::optional<QColor> &value, int &writes)
    {
        return { [&value] { return value; },
            [&value, &writes](const std::optional<QColor> &color) {
                ++writes;
                value = color;
            } };
    }
    ToviraBinding<double> angleBinding()
    {
        return { [this] { return angle; },
            [this](const double &degrees) {
                ++angleWrites;
                angle = degrees;
            } };
    }

    std::unique_ptr<BackgroundPaletteSwatches> picker(bool compact)
    {
        return std::make_unique<BackgroundPaletteSwatches>(selectionBinding(),
            colorBinding(solid, solidWrites), colorBinding(start, startWrites), colorBinding(end, endWrites),
            angleBinding(), compact, settings);
    }

    int colorWrites() const { return solidWrites + startWrites + endWrites; }

    kit::TestClock clock { QDateTime(QDate(2025, 6, 27), QTime(9, 41)) };
    QTemporaryDir dir;
    kit::Defaults defaults { dir.filePath(QStringLiteral("settings.json")) };
    UserSettings settings { defaults };

    kit::Observable<BackgroundPreset> selection;
    std::optional<QColor> solid;
    std::optional<QColor> start;
    std::optional<QColor> end;
    double angle = 45;
    int selectionWrites = 0;
    int solidWrites = 0;
    int startWrites = 0;
    int endWrites = 0;
    int angleWrites = 0;
};
