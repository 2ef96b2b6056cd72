/*
 * Composes the clock, battery and weather into one text and keeps it in a single text layer. An
 * update builds the wanted text with codeText and compares it with m_targetText; startTyping then
 * either shows it whole or lets typingTick carry m_displayedText towards it. The cursor blink runs
 * beside this on its own timer. Both paths end in renderCode, which writes the string and lays out
 * the layer, so a blink in mid-typing redraws the partial text. Until makeLayer has run there is
 * no layer, and drawing does nothing.
 */
#include "faces/syntax/syntax_face.h"

#include "faces/core/clock_face_rolling_characters_p.h"
#include "faces/core/clock_face_style.h"
#include "faces/core/hosted_face_helpers.h"
#include "faces/core/layer_face_helpers.h"
#include "kit/accessibility_settings.h"
#include "kit/clock.h"
#include "kit/graphics/layer_snapshot.h"
#include "kit/graphics/text_layer.h"
#include "kit/localization.h"
#include "kit/main_queue.h"
#include "kit/text/text_block.h"
#include "kit/text/text_line.h"
#include "kit/timer.h"
#include "providers/power_state_provider.h"
#include "providers/weather_provider.h"
#include "settings/clock_text.h"
#include "settings/color_functions.h"
#include "settings/user_settings.h"

#include <algorithm>
#include <cmath>

namespace {

// The longest a change takes to type, and the slowest pace.
constexpr double typingSpan = 0.6;
constexpr double slowestKeystroke = 0.1;

// Reads the top of the rendering context stack; a top entry without a value counts as not being in
// the screen saver.
bool inScreenSaver()
{
    return UserSettings::shared().renderContextState().screenSaverRenderingContextStack().top().value_or(
        false);
}

QColor foregroundColor()
{
    return LayerFaceHelpers::withAlpha(ClockFaceStyle::currentThemePalette().textPrimary, 1);
}

kit::Font codeFontForHeight(qreal height)
{
    return kit::Font::monospacedSystemFont(SyntaxFace::fontSize(height), kit::FontWeight::regular);
}

// Pads with a zero, so 7 becomes "07". The fixed width keeps the text's length from one minute to
// the next, which startTyping needs to type a change.
QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString SyntaxFace::faceId()
{
    return QStringLiteral("code");
}

// Both provider pointers stay null here. The font is a placeholder until makeLayer picks one for
// the canvas height.
SyntaxFace::SyntaxFace()
    : m_tagline(kit::tr("Time, weather, and battery as a live code block"))
    , m_badges { kit::tr("Live data"), kit::tr("Code") }
    , m_codeFont(kit::Font::monospacedSystemFont(18, kit::FontWeight::regular))
{
}

// With the pointers set here, weather() and power() never turn to the shared providers.
SyntaxFace::SyntaxFace(WeatherProvider &weather, PowerStateProvider &power)
    : SyntaxFace()
{
    m_weather = &weather;
    m_power = &power;
}

// The superlayer can hold the root longer than the face does, so the root is taken out of it
// explicitly.
SyntaxFace::~SyntaxFace()
{
    if (m_rootLayer)
        m_rootLayer->removeFromSuperlayer();
}

QString SyntaxFace::id() const
{
    return faceId();
}

QString SyntaxFace::name() const
{
    return QStringLiteral("Syntax");
}

FaceCategory SyntaxFace::category() const
{
    return FaceCategory::data;
}

QString SyntaxFace::tagline() const
{
    return m_tagline;
}

QStringList SyntaxFace::galleryBadges() const
{
    return m_badges;
}

WeatherProvider &SyntaxFace::weather()
{
    if (!m_weather)
        m_weather = &WeatherProvider::shared();
    return *m_weather;
}

PowerStateProvider &SyntaxFace::power()
{
    if (!m_power)
        m_power = &PowerStateProvider::shared();
    return *m_power;
}

// A height of 500 gives 33, 200 gives 13.2 and is raised to 14, and 1000 gives 66 and is cut to
// 56.
qreal SyntaxFace::fontSize(qreal height)
{
    return std::min<qreal>(std::max<qreal>(height * 0.55 * 0.12, 14), 56);
}

std::shared_ptr<kit::Layer> SyntaxFace::makeLayer(QSizeF size)
{
    m_typingTimer.reset();
    m_cursorTimer.reset();
    // Resetting the timer does not take back a tick already on the main queue; the new number
    // makes typingTick ignore it.
    ++m_typingGeneration;
    m_canvasSize = size;

    const std::shared_ptr<kit::Layer> root = LayerFaceHelpers::makeRootLayer(m_rootLayer, size);
    m_codeFont = codeFontForHeight(size.height());
    auto code = std::make_shared<kit::TextLayer>();
    // A provisional frame: the update at the end replaces it through layoutCode with one measured
    // from the text.
    code->setFrame(QRectF(0, 0, 0.85 * size.width(), 0.7 * size.height()));
    code->setFont(m_codeFont);
    code->setFontSize(m_codeFont.pointSize());
    code->setWrapped(false);
    code->setAlignmentMode(kit::TextAlignment::left);
    code->setForegroundColor(foregroundColor());
    code->setContentsScale(LayerFaceHelpers::mainScreenScale());
    root->addSublayer(code);
    m_rootLayer = root;
    m_codeLayer = code;
    // Set here because update touches colour and shadow only when they change; a rebuild under the
    // same theme would otherwise leave the new layer without a shadow.
    applyShadow(ClockFaceStyle::currentThemePalette().isTransparent);

    startCursorTimer();
    // The callback goes through the weak handle, as the timers do. It renders after
    // startCursorTimer because that method may turn the cursor on without drawing it.
    m_reduceMotionSubscription = kit::AccessibilitySettings::subscribeToReduceMotionChanges(
        [face = std::weak_ptr<SyntaxFace *>(m_self)](bool) {
            if (const std::shared_ptr<SyntaxFace *> alive = face.lock()) {
                (*alive)->startCursorTimer();
                (*alive)->renderCode();
            }
        });
    // Emptying the target makes the update below see a change, and an empty old text makes
    // startTyping show the block whole instead of typing it.
    m_targetText.clear();
    m_displayedText.clear();
    power().refreshIfNeeded(true);
    if (!inScreenSaver())
        weather().refreshIfNeeded(true);
    update(kit::Clock::current().now());
    return root;
}

// Power is refreshed before the text is composed, weather after it, so whatever a weather refresh
// brings can show from the next update at the earliest.
void SyntaxFace::update(const QDateTime &date)
{
    power().refreshIfNeeded(false);
    const bool colourChanged = refreshColors();
    const bool transparent = ClockFaceStyle::currentThemePalette().isTransparent;
    const QString text = codeText(date);
    const bool textChanged = text != m_targetText;
    // An empty optional differs from both true and false, so the first update applies the shadow.
    const bool styleChanged = m_lastTransparent != transparent;
    // The screen saver never fetches: it may run for hours on a machine nobody watches.
    if (!inScreenSaver())
        weather().refreshIfNeeded(false);
    if (styleChanged || colourChanged) {
        m_lastTransparent = transparent;
        applyShadow(transparent);
    }
    // The comparison is with the target, not with what is displayed, so an update with the same
    // text lets a running typing go on. A different text starts again from the old target, which
    // completes the characters still missing from it.
    if (textChanged) {
        const QString old = m_targetText;
        m_targetText = text;
        startTyping(old, text);
    }
}

// Returns whether the colour differs from the last one seen. The new value is recorded even
// without a layer, since makeLayer colours its own.
bool SyntaxFace::refreshColors()
{
    const QColor foreground = foregroundColor();
    const QString hex = hexString(foreground);
    if (m_lastForegroundHex == hex)
        return false;
    m_lastForegroundHex = hex;
    if (m_codeLayer) {
        const LayerFaceHelpers::InstantTransaction instant;
        m_codeLayer->setForegroundColor(foreground);
    }
    return true;
}

void SyntaxFace::applyShadow(bool transparent)
{
    if (m_codeLayer)
        ClockFaceStyle::applyLayerShadow(ClockFaceStyle::ShadowLevel::primary, transparent, *m_codeLayer);
}

QString SyntaxFace::codeText(const QDateTime &date)
{
    const QDateTime local = date.toLocalTime();
    const QTime time = local.time();
    const PowerStateProvider &battery = power();
    const QString percentage = QString::number(battery.batteryPercentage()) + QLatin1Char('%');

    QList<std::pair<QString, QString>> lines {
        { QStringLiteral("weekday"), weekdayAbbreviationFormatter().string(local) },
        { QStringLiteral("date"), monthDayFormatter().string(local) },
        { QStringLiteral("hour"), twoDigits(LayerFaceHelpers::displayedHour(time.hour())) },
        { QStringLiteral("minute"), twoDigits(time.minute()) },
    };
    // At second 1 the key loses its "s". That alone makes the text one character shorter, so the
    // steps from 00 to 01 and from 01 to 02 are replaced at once instead of typed.
    if (UserSettings::shared().showsSecondsForFace(faceId()))
        lines.append({ time.second() == 1 ? QStringLiteral("second") : QStringLiteral("seconds"),
            twoDigits(time.second()) });
    lines.append({ QStringLiteral("battery"),
        battery.isCharging() ? localizedClockString("Charging") + QLatin1Char(' ') + percentage
                             : percentage });
    if (!inScreenSaver())
        lines.append({ QStringLiteral("weather"), weather().temperatureText() });

    QStringList keyLines;
    keyLines.reserve(lines.size());
    // The two-argument form of arg fills both places in one pass, so the percent sign of the
    // battery value is never read as a place marker.
    for (const auto &[key, value] : std::as_const(lines))
        keyLines.append(QStringLiteral("  \"%1\": \"%2\"").arg(key, value));
    return QStringLiteral("{\n") + keyLines.join(QStringLiteral(",\n")) + QStringLiteral("\n}");
}

// Compares position by position, with no search for shifted text: "09" to "10" gives 0 and 1, "41"
// to "42" gives 1. Positions beyond the end of the old text count as changed.
QList<int> SyntaxFace::changedIndices(const QString &oldText, const QString &newText)
{
    const QStringList oldCharacters = clockFaceRollingCharacters(oldText);
    const QStringList newCharacters = clockFaceRollingCharacters(newText);
    QList<int> indices;
    for (int i = 0; i < int(newCharacters.size()); ++i) {
        if (i >= oldCharacters.size() || oldCharacters[i] != newCharacters[i])
            indices.append(i);
    }
    return indices;
}

// The weak handle is locked on the main queue, when the work runs, not when the timer fires. A
// face destroyed between the two is thus noticed and the tick dropped.
std::unique_ptr<kit::Timer> SyntaxFace::scheduleTimer(
    double interval, double tolerance, std::function<void(SyntaxFace &)> tick)
{
    const std::weak_ptr<SyntaxFace *> face = m_self;
    return kit::Timer::scheduledTimer(interval, interval, true, tolerance, [face, tick] {
        kit::MainQueue::async([face, tick] {
            if (const std::shared_ptr<SyntaxFace *> alive = face.lock())
                tick(**alive);
        });
    });
}

// Under Reduce Motion the cursor stays on and no timer runs. Nothing is drawn here; that is left
// to the caller.
void SyntaxFace::startCursorTimer()
{
    m_cursorTimer.reset();
    if (kit::AccessibilitySettings::reduceMotion()) {
        m_cursorVisible = true;
        return;
    }
    m_cursorTimer
        = scheduleTimer(cursorInterval, cursorTolerance, [](SyntaxFace &face) { face.cursorTick(); });
}

void SyntaxFace::cursorTick()
{
    m_cursorVisible = !m_cursorVisible;
    renderCode();
}

void SyntaxFace::startTyping(const QString &oldText, const QString &newText)
{
    m_typingTimer.reset();
    const int generation = ++m_typingGeneration;
    const QStringList newCharacters = clockFaceRollingCharacters(newText);
    // Typing swaps characters in place, so it needs an old text with the same number of
    // characters. Anything else falls through to the whole replacement below.
    if (!kit::AccessibilitySettings::reduceMotion() && !oldText.isEmpty()
        && clockFaceRollingCharacters(oldText).size() == newCharacters.size()) {
        m_typingIndices = changedIndices(oldText, newText);
        if (!m_typingIndices.isEmpty()) {
            m_typingProgress = 0;
            m_displayedText = oldText;
            m_typingText = newText;
            m_typingCharacters = newCharacters;
            m_cursorVisible = true;
            renderCode();
            // Up to 6 changes run at 0.1 s each; 12 changes share the 0.6 s at 0.05 s each. The
            // tolerance is a quarter of the interval, at most 0.02 s.
            const double interval
                = std::min(typingSpan / std::max<qsizetype>(m_typingIndices.size(), 1), slowestKeystroke);
            m_typingTimer = scheduleTimer(interval, std::min(interval * 0.25, 0.02),
                [generation](SyntaxFace &face) { face.typingTick(generation); });
            return;
        }
    }
    m_displayedText = newText;
    renderCode();
}

// Each tick puts in one changed character. The tick after the last one sets the full text and
// stops the timer, so a single changed digit takes two ticks.
void SyntaxFace::typingTick(int generation)
{
    if (generation != m_typingGeneration || !m_typingTimer)
        return;
    if (m_typingProgress < m_typingIndices.size()) {
        const int i = m_typingIndices[m_typingProgress];
        // The text is split afresh on each tick, and joined characters may group differently than
        // before. If the position no longer exists, the whole new text is shown.
        QStringList shown = clockFaceRollingCharacters(m_displayedText);
        if (i < shown.size() && i < m_typingCharacters.size()) {
            shown[i] = m_typingCharacters[i];
            m_displayedText = shown.join(QString());
        } else {
            m_displayedText = m_typingText;
        }
        ++m_typingProgress;
        renderCode();
        return;
    }
    m_displayedText = m_typingText;
    renderCode();
    // The timer can be dropped from within its own tick because the queued work holds a copy of
    // the function.
    m_typingTimer.reset();
}

void SyntaxFace::renderCode()
{
    if (!m_codeLayer)
        return;
    const LayerFaceHelpers::InstantTransaction instant;
    // A hidden cursor is written as a space, which in a monospaced font is as wide as the bar.
    m_codeLayer->setString(m_displayedText + (m_cursorVisible ? QLatin1Char('|') : QLatin1Char(' ')));
    layoutCode(m_displayedText);
}

// Measures each line with one extra space, which leaves room for the cursor, and centres the
// widest line's box. On a canvas 1000 wide, a width of 600 starts at 200; a width of 950 is held
// to 900 and starts at 50.
void SyntaxFace::layoutCode(const QString &text)
{
    if (!m_codeLayer)
        return;
    const QStringList lines = text.split(QLatin1Char('\n'));
    qreal width = 0;
    for (const QString &line : lines) {
        const kit::TextLine measured(
            kit::AttributedString(line + QLatin1Char(' '), kit::TextAttributes(m_codeFont)));
        width = std::max(width, std::ceil(measured.advanceWidth()));
    }
    const qreal lineHeight = std::ceil(m_codeFont.ascender() - m_codeFont.descender() + m_codeFont.leading());
    const qreal height = lineHeight * std::max<qsizetype>(lines.size(), 1);
    const qreal w = std::min(width, 0.9 * m_canvasSize.width());
    const qreal h = std::min(height, 0.9 * m_canvasSize.height());
    m_codeLayer->setFrame(QRectF((m_canvasSize.width() - w) / 2, (m_canvasSize.height() - h) / 2, w, h));
}

// Leaves the displayed text, the typing and the live layer untouched. The cursor is part of the
// measured string here, and the block keeps its full measured size without the 90 % limit of
// layoutCode.
QImage SyntaxFace::snapshotImage(qreal width, qreal height, qreal scale)
{
    power().refreshIfNeeded(true);
    const kit::Font font = codeFontForHeight(height);
    const QString text = codeText(faceRenderDate(kit::Clock::current().now())) + QLatin1Char('|');
    const kit::AttributedString string(text, kit::TextAttributes(font, foregroundColor()));
    const QSizeF block = kit::TextBlock(string, 0, { kit::TextAlignment::left }).size();

    const auto root = std::make_shared<kit::Layer>();
    root->setFrame(QRectF(0, 0, width, height));
    auto layer = std::make_shared<kit::TextLayer>();
    layer->setFrame(
        QRectF((width - block.width()) / 2, (height - block.height()) / 2, block.width(), block.height()));
    layer->setAlignmentMode(kit::TextAlignment::left);
    layer->setString(string);
    root->addSublayer(layer);
    return kit::renderLayerSnapshot(*root, QSizeF(width, height), scale);
}
