#pragma once

#include "faces/core/clock_face.h"
#include "faces/prose/word_clock_grid.h"
#include "settings/background_preset.h"

#include <QColor>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace kit {
class Layer;
class TextLayer;
} // namespace kit

// Where a word-clock grid sits in a canvas: square cells, the grid centred and at most 74 % of the
// width and 60 % of the height. Points, in y-up layer space (originY is the grid's bottom edge).
struct WordClockLayout
{
    int rows = 0;
    int cols = 0; // letters in the first row
    qreal cellSize = 0;
    qreal gridWidth = 0;
    qreal gridHeight = 0;
    qreal originX = 0;
    qreal originY = 0;

    // None for a grid without rows or letters and for a canvas with a side of 0 or less.
    static std::optional<WordClockLayout> compute(const QList<QList<QChar>> &characters, qreal width, qreal height);

    friend bool operator==(const WordClockLayout &, const WordClockLayout &) = default;
};

// The face "word-clock": the time in five-minute steps as words lit in a grid of letters, in the clock
// language (WordClockGrid). Lit letters take the foreground colour, the others stay faint.
//
// One rasterized text layer per letter, so a letter's image is drawn once and kept while it does not
// change. An update touches letters only when the step, the hour, the colour or the transparency
// changed, and then only the letters whose state changes, cross-fading them in one 0.6 s transaction
// (at once while the desktop asks to reduce motion). The letters are rebuilt when the clock language's
// grid or the canvas size changes. Main thread only.
class ProseFace final : public ClockFace
{
public:
    static QString faceId();

    ProseFace();
    ~ProseFace() override;

    QString id() const override;
    QString name() const override;
    FaceCategory category() const override;
    QString tagline() const override;
    BackgroundPreset preferredPreviewBackground() const { return BackgroundPreset::charcoal; }
    QStringList galleryBadges() const;

    // A fresh tree for `size` points with the clock language's grid, showing the wall-clock time; the
    // previous tree leaves its superlayer.
    std::shared_ptr<kit::Layer> makeLayer(QSizeF size) override;
    // Follows a change of the clock language, then lights the words for `date`. Does nothing before
    // makeLayer.
    void update(const QDateTime &date) override;
    // The grid's rectangle for the clock language's grid; none when `size` gives no layout.
    std::optional<QRectF> contentBounds(QSizeF size) const override;

    // The letters, [row][column] like the grid's characters; empty until built.
    const std::vector<std::vector<std::shared_ptr<kit::TextLayer>>> &letterLayers() const { return m_letterLayers; }
    // The cells lit now (WordClockGrid::cell).
    const QSet<int> &litCells() const { return m_lastHighlightSet; }

private:
    void rebuildLetters(const WordClockGrid &grid, kit::Layer &root, QSizeF size);
    void resetDrawnState();
    void restyleLetters(bool transparent);

    QString m_tagline;
    QStringList m_badges;

    std::shared_ptr<kit::Layer> m_rootLayer;
    std::vector<std::vector<std::shared_ptr<kit::TextLayer>>> m_letterLayers;
    // The language code of the grid's locale; none for a locale without one.
    std::optional<QString> m_lastLocaleID;
    QSizeF m_lastSize;
    std::optional<bool> m_lastTransparent;
    std::optional<WordClockGrid> m_cachedGrid;
    int m_lastRoundedMin = -1;
    int m_lastHour12 = -1;
    QSet<int> m_lastHighlightSet;
    std::optional<QColor> m_lastForegroundHigh;
};
