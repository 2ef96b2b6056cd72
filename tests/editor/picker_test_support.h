#pragma once

#include "complications/complication_live_data.h"
#include "kit/test_clock.h"
#include "providers/now_playing_media_remote_bridge.h"
#include "providers/now_playing_provider.h"

#include <QBuffer>
#include <QImage>

#include <memory>

// What the picker tests share: a test clock, a now-playing provider of their own (its bridge never finds a
// player, so only what the test applies is published) and fixed weather and battery readings, so the
// cards' values are the same on every machine. The media the complication values read is the provider's.
class PickerTestEnvironment : public ComplicationLiveData
{
public:
    PickerTestEnvironment() { ComplicationLiveData::setCurrent(this); }
    ~PickerTestEnvironment() override { ComplicationLiveData::setCurrent(nullptr); }

    WeatherReading weather() const override { return weatherReading; }
    PowerReading power() const override { return { 76, false }; }
    NowPlayingSnapshot nowPlaying() const override { return provider.snapshot(); }

    // Publishes an item playing, with artwork (a solid square of `color`) or without (the provider then
    // shows a placeholder image).
    void play(const QString &title, std::optional<QColor> artwork)
    {
        NowPlayingBridgeState state;
        state.playbackState = NowPlayingPlaybackState::playing;
        state.title = title;
        state.artist = QStringLiteral("The Band");
        state.itemIdentifier = title;
        state.hasCurrentItem = true;
        if (artwork) {
            QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
            image.fill(*artwork);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            state.artworkData = bytes;
        }
        provider.applyBridgeState(state);
    }
    // Publishes that nothing plays: no item, no image.
    void stop()
    {
        NowPlayingBridgeState state;
        state.playbackState = NowPlayingPlaybackState::stopped;
        provider.applyBridgeState(state);
    }

    kit::TestClock clock { QDateTime(QDate(2025, 6, 27), QTime(9, 41)) };
    WeatherReading weatherReading = [] {
        WeatherReading reading;
        reading.temperatureText = QStringLiteral("21°C");
        reading.windText = QStringLiteral("12 km/h");
        reading.sunriseText = QStringLiteral("05:14");
        reading.sunsetText = QStringLiteral("21:32");
        reading.conditionCode = 2;
        reading.conditionText = QStringLiteral("Partly Cloudy");
        reading.isDaylight = true;
        return reading;
    }();
    NowPlayingProvider provider { std::make_unique<NowPlayingMediaRemoteBridge>(NowPlayingMediaRemoteBridgeEnvironment {
        QStringLiteral("/nonexistent/tovira-media-adapter"), [] { return QString(); } }) };
};
