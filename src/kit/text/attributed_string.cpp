/*
 * Keeps a text with a sorted list of attribute runs that cover it without gaps or overlaps. The
 * range setters go through change(), which cuts runs at the edges of the range, edits the runs
 * inside and joins equal neighbours again; append() adds a run and joins likewise. Kern and
 * baseline offset are sanitized before they reach a run, so that equality and qHash() work on
 * finite values.
 */
#include "kit/text/attributed_string.h"

#include "kit/log.h"

#include <QHashFunctions>

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

// A distance in points as the string keeps it: a NaN would make the string unequal to itself (and so a
// layout cache key never found again), so non-finite values count as 0; magnitudes are held to the
// largest font size, past which no layout can place anything.
qreal sanitizedDistance(qreal points, const char *what)
{
    if (!std::isfinite(points)) {
        qCWarning(Log::category("Text")) << "ignoring non-finite" << what << points;
        return 0.0;
    }
    return std::clamp(points, -Font::maximumPointSize, Font::maximumPointSize);
}

TextAttributes sanitized(TextAttributes attributes)
{
    attributes.kern = sanitizedDistance(attributes.kern, "kern");
    attributes.baselineOffset = sanitizedDistance(attributes.baselineOffset, "baseline offset");
    return attributes;
}

} // namespace

AttributedString::AttributedString(const QString &text, const TextAttributes &attributes)
    : m_text(text)
    , m_baseAttributes(sanitized(attributes))
{
    // An empty text gets no run at all, so no run ever has length 0; its attributes live in the
    // base alone.
    if (!text.isEmpty())
        m_runs.append({ 0, text.size(), m_baseAttributes });
}

void AttributedString::append(const QString &text, const TextAttributes &given)
{
    if (text.isEmpty())
        return;
    const TextAttributes attributes = sanitized(given);
    if (m_text.isEmpty())
        m_baseAttributes = attributes;
    // The new run starts at the old text length, so it must be added before the text grows.
    m_runs.append({ m_text.size(), text.size(), attributes });
    m_text += text;
    mergeRuns();
}

void AttributedString::splitAt(qsizetype index)
{
    for (qsizetype i = 0; i < m_runs.size(); ++i) {
        Run &run = m_runs[i];
        // Strict on both sides: an index on an existing edge needs no cut and must not leave an
        // empty run.
        if (index > run.start && index < run.start + run.length) {
            // The tail is built first because it needs the uncut length. A run at 0 of length 10,
            // cut at 4, becomes 0 with length 4 and 4 with length 6.
            Run tail { index, run.start + run.length - index, run.attributes };
            run.length = index - run.start;
            m_runs.insert(i + 1, tail);
            return;
        }
    }
}

void AttributedString::mergeRuns()
{
    for (qsizetype i = 1; i < m_runs.size();) {
        if (m_runs[i].attributes == m_runs[i - 1].attributes) {
            // The index stays put after a join: the following run has moved into this place and
            // must be compared with the grown one.
            m_runs[i - 1].length += m_runs[i].length;
            m_runs.removeAt(i);
        } else {
            ++i;
        }
    }
}

// Base attributes are not touched, and in an empty string every range is empty, so the range
// setters have no effect there.
template <typename Change> void AttributedString::change(qsizetype start, qsizetype length, Change change)
{
    const qsizetype begin = std::clamp<qsizetype>(start, 0, m_text.size());
    // The end is counted from the unclipped start, so a start of -2 with length 5 covers 0 to 3,
    // not 0 to 5.
    const qsizetype end = std::clamp<qsizetype>(start + std::max<qsizetype>(length, 0), 0, m_text.size());
    if (begin >= end)
        return;
    splitAt(begin);
    splitAt(end);
    for (Run &run : m_runs) {
        // After the two cuts each run lies wholly inside or wholly outside the range, so none is
        // changed in part.
        if (run.start >= begin && run.start + run.length <= end)
            change(run.attributes);
    }
    mergeRuns();
}

void AttributedString::setAttributes(qsizetype start, qsizetype length, const TextAttributes &given)
{
    const TextAttributes attributes = sanitized(given);
    change(start, length, [&](TextAttributes &a) { a = attributes; });
}

void AttributedString::setFont(qsizetype start, qsizetype length, const Font &font)
{
    change(start, length, [&](TextAttributes &a) { a.font = font; });
}

void AttributedString::setForegroundColor(qsizetype start, qsizetype length, const QColor &color)
{
    change(start, length, [&](TextAttributes &a) { a.foregroundColor = color; });
}

void AttributedString::setKern(qsizetype start, qsizetype length, qreal kern)
{
    kern = sanitizedDistance(kern, "kern");
    change(start, length, [&](TextAttributes &a) { a.kern = kern; });
}

void AttributedString::setBaselineOffset(qsizetype start, qsizetype length, qreal offset)
{
    offset = sanitizedDistance(offset, "baseline offset");
    change(start, length, [&](TextAttributes &a) { a.baselineOffset = offset; });
}

TextAttributes AttributedString::attributesAt(qsizetype index, Run *run) const
{
    if (m_runs.isEmpty()) {
        if (run)
            *run = { 0, 0, m_baseAttributes };
        return m_baseAttributes;
    }
    index = std::clamp<qsizetype>(index, 0, m_text.size() - 1);
    // Runs are sorted by start: find the last run starting at or before the index.
    auto it = std::upper_bound(
        m_runs.cbegin(), m_runs.cend(), index, [](qsizetype i, const Run &r) { return i < r.start; });
    // The first run starts at 0 and the index is at least 0, so the search never stops at the
    // first run and stepping back is valid. With runs at 0, 4 and 9, index 5 stops at 9 and gives
    // the run at 4.
    const Run &found = *(it - 1);
    if (run)
        *run = found;
    return found.attributes;
}

size_t qHash(const AttributedString &string, size_t seed) noexcept
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, string.text());
    for (const AttributedString::Run &run : string.runs()) {
        // The length is left out because it follows from the next run's start or the end of the
        // text.
        seed = combine(seed, run.start);
        seed = combine(seed, qHash(run.attributes.font));
        // Colours are cut to 8 bits a channel, so close ones may share a hash; equality still
        // tells them apart.
        seed = combine(seed, run.attributes.foregroundColor.rgba64().toArgb32());
        seed = combine(seed, run.attributes.kern);
        seed = combine(seed, run.attributes.baselineOffset);
        seed = combine(seed, run.attributes.language);
    }
    return seed;
}

} // namespace kit
