#pragma once

#include "kit/observable.h"
#include "kit/test_clock.h"
#include "pickers/content_color_palette_swatches.h"

#include <memory>

// What the clock colour picker's tests share: a test clock and the two values a host binds, each
// observable (as a host's settings are, so a change made "elsewhere" reaches the picker on the next
// main-queue turn, clock.drain()) and counting its writes.
struct ContentColorPickerHost
{
    explicit ContentColorPickerHost(
        ContentColorMode initial = ContentColorMode::automatic, std::optional<QColor> color = std::nullopt)
        : mode(initial)
        , custom(color)
    {
    }

    ToviraBinding<ContentColorMode> modeBinding()
    {
        return { [this] { return mode.get(); },
            [this](const ContentColorMode &next) {
                ++modeWrites;
                mode.set(next);
            } };
    }
    ContentColorPaletteSwatches::ColorBinding colorBinding()
    {
        return { [this] { return custom.get(); },
            [this](const std::optional<QColor> &next) {
                ++colorWrites;
                custom.set(next);
            } };
    }

    std::unique_ptr<ContentColorPaletteSwatches> picker(bool compact, int width = 360)
    {
        auto result = std::make_unique<ContentColorPaletteSwatches>(modeBinding(), colorBinding(), compact);
        result->resize(width, std::max(result->sizeHint().height(), 200));
        result->show();
        return result;
    }

    // Runs what the main queue holds, then lets animations end.
    void settle()
    {
        clock.drain();
        clock.advance(1.0);
    }

    kit::TestClock clock { QDateTime(QDate(2025, 6, 27), QTime(9, 41)) };
    kit::Observable<ContentColorMode> mode;
    kit::Observable<std::optional<QColor>> custom;
    int modeWrites = 0;
    int colorWrites = 0;
};
