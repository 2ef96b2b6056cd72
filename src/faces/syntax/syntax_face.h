#pragma once

#include "faces/core/clock_face.h"
#include "kit/subscription.h"
#include "kit/text/font.h"
#include "settings/background_preset.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class PowerStateProvider;
class WeatherProvider;

namespace kit {
class Layer;
class TextLayer;
class Timer;
} // namespace kit

// The face "code": weekday, date, hour, minute, (seconds,) battery and temperature written as a block of
// quoted keys and values between braces, with a blinking text cursor at its end. When the text keeps its
// length, the characters that changed are typed in one by one; a change of length, or Reduce Motion,
// replaces it at once.
//
// One text layer under a clear root, centred on the canvas and left-aligned inside. Two timers of its
// own: the cursor blink (every 0.45 s while shown, none under Reduce Motion) and the typing of a change
// (at most 0.6 s). Both hold the face weakly, run their work on the main queue, and stop with a rebuild
// or the face. Main thread only.
class SyntaxFace final : public ClockFace
{
public:
    static constexpr double cursorInterval = 0.45;
    static constexpr double cursorTolerance = 0.1;

    static QString faceId();

    // On the shared weather and power providers, taken at first use.
    SyntaxFace();
    // On providers of the caller's, which outlive the face.
    SyntaxFace(WeatherProvider &weather, PowerStateProvider &power);
    ~SyntaxFace() override;

    QString id() const override;
    QString name() const override;
    FaceCategory category() const override;
    QString tagline() const override;
    bool needsLocation() const { return true; }
    BackgroundPreset preferredPreviewBackground() const { return BackgroundPreset::midnight; }
    QStringList galleryBadges() const;

    // A fresh tree for `size` points, showing the present at once; the previous one leaves its
    // superlayer and the running timers stop.
    std::shared_ptr<kit::Layer> makeLayer(QSizeF size) override;
    // Types in what changed in the text for `date`.
    void update(const QDateTime &date) override;
    // The block for the render date with the cursor shown, centred, drawn apart from the face's tree.
    QImage snapshotImage(qreal width, qreal height, qreal scale) override;

    // The block for `date`, read from the settings and providers now.
    QString codeText(const QDateTime &date);
    // The character positions (grapheme clusters) of `newText` at which `oldText` differs, in increasing
    // order. The texts have as many characters.
    static QList<int> changedIndices(const QString &oldText, const QString &newText);
    // The block's point size for a canvas `height` points high: 6.6 % of it, within 14…56.
    static qreal fontSize(qreal height);

    // What the face shows and runs, for tests.
    QString targetText() const { return m_targetText; }
    QString displayedText() const { return m_displayedText; }
    bool isCursorVisible() const { return m_cursorVisible; }
    const kit::Timer *typingTimer() const { return m_typingTimer.get(); }
    const kit::Timer *cursorTimer() const { return m_cursorTimer.get(); }
    const kit::TextLayer *codeLayer() const { return m_codeLayer.get(); }

private:
    WeatherProvider &weather();
    PowerStateProvider &power();
    bool refreshColors();
    void applyShadow(bool transparent);
    void startCursorTimer();
    void cursorTick();
    void startTyping(const QString &oldText, const QString &newText);
    void typingTick(int generation);
    void renderCode();
    void layoutCode(const QString &text);
    // A repeating timer whose fires queue `tick` on the main queue, run only while the face lives.
    std::unique_ptr<kit::Timer> scheduleTimer(
        double interval, double tolerance, std::function<void(SyntaxFace &)> tick);

    QString m_tagline;
    QStringList m_badges;
    WeatherProvider *m_weather = nullptr;
    PowerStateProvider *m_power = nullptr;

    std::shared_ptr<kit::Layer> m_rootLayer;
    std::shared_ptr<kit::TextLayer> m_codeLayer;
    QSizeF m_canvasSize;
    kit::Font m_codeFont;
    std::optional<bool> m_lastTransparent;
    std::optional<QString> m_lastForegroundHex;
    std::unique_ptr<kit::Timer> m_typingTimer;
    std::unique_ptr<kit::Timer> m_cursorTimer;
    QString m_targetText;
    QString m_displayedText;
    QString m_typingText; // the text being typed in
    QStringList m_typingCharacters; // its characters
    QList<int> m_typingIndices;
    int m_typingProgress = 0;
    int m_typingGeneration = 0; // a tick queued for an earlier typing finds a newer number and does nothing
    bool m_cursorVisible = true;
    // Reduce Motion turned on stops the blink at once, and turned off starts it again, without a rebuild.
    kit::Subscription m_reduceMotionSubscription;
    // Held weakly by the timers' queued work, which finds out from it whether the face still exists.
    std::shared_ptr<SyntaxFace *> m_self = std::make_shared<SyntaxFace *>(this);
};
