// QuartzFace's tick: texts, colours and shadows of the eight text layers, and the slot frame.
#include "faces/quartz/quartz_face.h"

#include "complications/complication_values.h"
#include "faces/core/clock_face_style.h"
#include "faces/core/layer_face_helpers.h"
#include "kit/accessibility_settings.h"
#include "kit/date_format.h"
#include "kit/graphics/text_layer.h"
#include "kit/graphics/transaction.h"
#include "settings/clock_text.h"
#include "settings/color_functions.h"
#include "settings/complication_config.h"
#include "settings/user_settings.h"

namespace {

using LayerFaceHelpers::withAlpha;

// The segment face draws the letter O narrower than the digit zero.
QString lcdDigits(QString text)
{
    // Other characters pass through unchanged, so "10:05" becomes "1O:O5" and update can still
    // find the colon after the swap.
    return text.replace(QLatin1Char('0'), QLatin1Char('O'));
}

QString twoDigits(int a, int b)
{
    // Both numbers are padded to two places and joined by a dash whatever separator the locale
    // uses, so 3 and 7 give "03-07".
    return QString::asprintf("%02d-%02d", a, b);
}

kit::AttributedString lcdString(const QString &text, const kit::Font &font, const QColor &color, qreal kernFactor)
{
    // Kerning is a fraction of the point size, so spacing grows with the font: a factor of 0.1 at
    // 40 points gives 4 points. A ghost text and the lit text over it must pass the same font and
    // factor to share their spacing.
    return kit::AttributedString(text, kit::TextAttributes(font, color, kernFactor * font.pointSize(), 0));
}

// The clock locale, else the process's; Japanese and Korean optionally as English.
QLocale textLocale(bool englishForCJK)
{
    const QLocale locale = effectiveClockLocale();
    // weekdayDayText asks for the English fallback because it cuts the name to two letters;
    // monthDayText does not, so the order of day and month still follows the real locale.
    if (englishForCJK && (locale.language() == QLocale::Japanese || locale.language() == QLocale::Korean))
        return QLocale(QStringLiteral("en"));
    return locale;
}

// Lower case without accents, as a case- and diacritic-insensitive fold.
QString folded(const QString &text, const QLocale &locale)
{
    // Decomposition splits "é" into "e" and a combining mark, which lets the loop drop the mark
    // and keep the letter.
    const QString decomposed = locale.toLower(text).normalized(QString::NormalizationForm_D);
    QString result;
    result.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            result.append(c);
    // Composing again rejoins what was split but not dropped, such as Hangul syllables, so that a
    // later left() counts whole characters.
    return result.normalized(QString::NormalizationForm_C);
}

} // namespace

QString QuartzFace::weekdayDayText(const QDateTime &date)
{
    const QLocale locale = textLocale(true);
    QString weekday = kit::DateFormat::format(QStringLiteral("EEE"), date, locale).trimmed();
    weekday.remove(QLatin1Char('.'));
    // Folding comes before the cut, so a combining mark cannot take one of the two places. In
    // English a Saturday the 14th goes from "Sat" to "sa", then "SA", and ends as "5A!14".
    weekday = locale.toUpper(folded(weekday, locale).left(2));
    // This must follow the upper-casing, or a lower-case s would be missed.
    weekday.replace(QLatin1Char('S'), QLatin1Char('5'));
    return weekday + QLatin1Char('!') + QString::number(date.toLocalTime().date().day());
}

QString QuartzFace::monthDayText(const QDateTime &date)
{
    QString format = kit::DateFormat::pattern(QStringLiteral("MMdd"), textLocale(false));
    if (format.isEmpty())
        format = QStringLiteral("MM/dd");
    const qsizetype d = format.indexOf(QLatin1Char('d'));
    const qsizetype m = format.indexOf(QLatin1Char('M'));
    // Only the order of the first d and the first M counts. For 7 March "dd/MM" gives "07-03" and
    // "MM/dd" gives "03-07"; a pattern lacking either letter falls back to month first.
    const bool dayFirst = d >= 0 && m >= 0 && d < m;
    const QDate day = date.toLocalTime().date();
    return dayFirst ? twoDigits(day.day(), day.month()) : twoDigits(day.month(), day.day());
}

void QuartzFace::update(const QDateTime &date)
{
    if (m_rootLayer)
        m_rootLayer->setBackgroundColor(Qt::transparent);
    const bool reduceMotion = kit::AccessibilitySettings::reduceMotion();
    // A clock format without a day period yields no value, and the status row then reads "24H".
    const QString status = formatClockTime(date).period.value_or(QStringLiteral("24H"));
    const QTime time = date.toLocalTime().time();
    const int hour = LayerFaceHelpers::displayedHour(time.hour());
    UserSettings &settings = UserSettings::shared();
    const bool showsSeconds = settings.showsSecondsForFace(faceId());

    // Only the seconds' visibility depends on the setting; the row is laid out again for a host that
    // changed it between ticks. A root without size waits for a later tick.
    if (m_lastShowsSeconds != showsSeconds && m_rootLayer && m_rootLayer->bounds().width() > 0
        && m_rootLayer->bounds().height() > 0) {
        const QSizeF size = m_rootLayer->bounds().size();
        const QuartzLayout layout = computeLayout(size.width(), size.height());
        layoutTimeRow(layout, verticalOffset(layout, m_timeFont, size.height()));
        // Recorded only after the row was laid out, so a root still without size keeps the
        // difference and tries again on the next tick.
        m_lastShowsSeconds = showsSeconds;
    }

    // The stored slot assignment is resolved against the kinds this slot offers, with the full
    // numeric date passed as the default.
    const ComplicationType kind = ComplicationConfig::resolveSlotComplication(dateSlotId(),
        ComplicationType::dateNumericFull, dateSlotKinds(),
        settings.complicationConfig(faceId(), m_displayId).slotAssignments);
    QString dateText;
    switch (kind) {
    case ComplicationType::none:
        break;
    case ComplicationType::weatherTemperature:
    case ComplicationType::dateNumericShort:
    case ComplicationType::dateNumericFull:
        dateText = valueText(kind, date).main;
        break;
    case ComplicationType::dateDayNumber:
        dateText = weekdayDayText(date);
        break;
    default:
        dateText = monthDayText(date);
        break;
    }
    // Applied after the switch, so temperatures and dates from valueText get the same zero as the
    // texts built here.
    dateText = lcdDigits(dateText);
    const QString timeText = lcdDigits(QString::asprintf("%02d:%02d", hour, time.minute()));
    const QString secondsText = lcdDigits(QString::asprintf("%02d", time.second()));

    const ThemePalette palette = ClockFaceStyle::currentThemePalette();
    // Alpha is forced to 1 so that the comparison sees the colour alone.
    const QString hex = hexString(withAlpha(palette.textPrimary, 1));
    const bool colourChanged = m_lastForegroundHex != hex;
    m_lastForegroundHex = hex;
    // The first tick has no remembered transparency and therefore styles the shadows; later ticks
    // do so only when colour or transparency changes.
    if (!m_lastTransparent || colourChanged || *m_lastTransparent != palette.isTransparent) {
        m_lastTransparent = palette.isTransparent;
        applyShadows(palette.isTransparent);
    }

    const QColor lit = withAlpha(palette.textPrimary, litAlpha);
    const QColor ghost = withAlpha(palette.textPrimary, ghostAlpha);
    // With seconds shown the colon is lit at :00 and :02 and drops to the ghost's alpha at :01;
    // with seconds hidden it stays lit.
    const bool colonOn = !showsSeconds || time.second() % 2 == 0;
    const QColor colon = withAlpha(palette.textPrimary, colonOn ? colonOnAlpha : ghostAlpha);

    // Without Reduce Motion a changed text cross-fades with the layers' implicit animation.
    kit::Transaction::begin();
    // Set after begin, so that it applies to the transaction holding the text changes below.
    if (reduceMotion)
        kit::Transaction::setDisableActions(true);
    if (m_statusOffLayer)
        m_statusOffLayer->setString(lcdString(statusGhost, m_statusFont, ghost, statusKernFactor));
    if (m_topStatusLayer)
        m_topStatusLayer->setString(lcdString(status, m_statusFont, lit, statusKernFactor));
    if (m_dateOffLayer)
        m_dateOffLayer->setString(lcdString(dateGhost, m_dateFont, ghost, dateKernFactor));
    if (m_topDateLayer) {
        m_topDateLayer->setHidden(kind == ComplicationType::none);
        // With none the layer keeps its last text while hidden.
        if (kind != ComplicationType::none) {
            const QSizeF size = m_rootLayer ? m_rootLayer->bounds().size() : QSizeF();
            // The frame is aligned by the ghost text, not the current one, so a shorter date or a
            // temperature does not move the row off its ghost.
            m_topDateLayer->setFrame(
                inkAlignedFrame(dateGhost, m_dateFont, dateTextFrame(size.width(), size.height())));
            m_topDateLayer->setString(lcdString(dateText, m_dateFont, lit, dateKernFactor));
        }
    }
    if (m_timeOffLayer)
        m_timeOffLayer->setString(lcdString(timeGhost, m_timeFont, ghost, timeKernFactor));
    if (m_timeLayer) {
        // The whole string is lit first and the colon recoloured before the layer receives it, so
        // the layer gets one finished text per tick.
        kit::AttributedString string = lcdString(timeText, m_timeFont, lit, timeKernFactor);
        if (const qsizetype index = timeText.indexOf(QLatin1Char(':')); index >= 0)
            string.setForegroundColor(index, 1, colon);
        m_timeLayer->setString(string);
    }
    if (m_secondsOffLayer) {
        // The seconds ghost stays visible even when the setting hides the lit seconds, which are
        // also emptied below.
        m_secondsOffLayer->setHidden(false);
        m_secondsOffLayer->setString(lcdString(secondsGhost, m_secondsFont, ghost, 0));
    }
    if (m_secondsLayer) {
        m_secondsLayer->setHidden(!showsSeconds);
        if (showsSeconds)
            m_secondsLayer->setString(
                lcdString(secondsText, m_secondsFont, withAlpha(palette.textPrimary, secondsAlpha), 0));
        else
            m_secondsLayer->setString(QString());
    }
    kit::Transaction::commit();

    // Called after the commit, once this tick's date frame has been set.
    reportSlotFrames();
}
