#pragma once

#include "faces/core/clock_face.h"
#include "kit/text/font.h"
#include "kit/text/text_block.h"
#include "settings/background_preset.h"

#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class ComplicationLayerBorderEngine;

namespace kit {
class Layer;
class TextLayer;
} // namespace kit

// The LCD panel of a canvas, in the root layer's y-up space (points). Rects are whole points.
struct QuartzLayout
{
    QRectF panel; // centred on the canvas
    QRectF statusRect; // left part of the top row
    QRectF dateRect; // right part of the top row; its right edge is the panel's
    qreal timeRowMinY = 0; // bottom of the main row: the panel's bottom
    qreal timeRowHeight = 0;

    friend bool operator==(const QuartzLayout &, const QuartzLayout &) = default;
};

// The face "classic-lcd": a segmented LCD. A panel centred on the canvas holds a top row (status "24H",
// "AM" or "PM" at the left, the slot "topDate" at the right) and a main row with the time and, to its
// right on the same baseline, the seconds. Every text lies over its unlit ghost ("88:88", …) drawn at a
// very low alpha, in the DSEG14 Classic Mini Italic face (the monospaced-digit system font without it).
// The digit zero is drawn as the letter "O", which the segment face draws narrower.
//
// Eight text layers over a root, in y-up layer space; text layers draw from the top of their bounds.
// Fonts are fitted only when the tree is built. A tick writes the eight strings (equal strings change
// nothing, so with seconds hidden only the minute change repaints); shadows are restyled only when the
// foreground colour or the transparency changed, the time row laid out again only when the seconds
// setting changed. The slot's editing border is drawn by a ComplicationLayerBorderEngine made at each
// build; the face observes nothing itself. Main thread only.
class QuartzFace final : public ClockFace
{
public:
    static QString faceId();
    static QString dateSlotId(); // "topDate"
    // The kinds the slot offers, which are also the kinds an update resolves it to (besides none).
    static const QList<ComplicationType> &dateSlotKinds();

    // The alpha of every unlit segment (ghost texts, and the colon while off).
    static constexpr qreal ghostAlpha = 0.0275;
    static constexpr qreal litAlpha = 0.8;
    static constexpr qreal secondsAlpha = 0.9;
    static constexpr qreal colonOnAlpha = 0.92;

    // Ghost texts and kern factors (kern = factor × point size, for drawing and measuring alike).
    static const QString statusGhost; // "88H"
    static const QString dateGhost; // "88888~~~88"
    static const QString timeGhost; // "88:88"
    static const QString secondsGhost; // "88"
    static constexpr qreal statusKernFactor = 0.008;
    static constexpr qreal dateKernFactor = 0.012;
    static constexpr qreal timeKernFactor = 0.01;

    QuartzFace();
    ~QuartzFace() override;

    QString id() const override;
    QString name() const override;
    FaceCategory category() const override;
    QString tagline() const override;
    BackgroundPreset preferredPreviewBackground() const { return BackgroundPreset::black; }
    QStringList galleryBadges() const;

    // A fresh tree, fonts and border engine for `size` points; ends with update() at the wall-clock time.
    // The previous root is left where it is.
    std::shared_ptr<kit::Layer> makeLayer(QSizeF size) override;
    // Texts, colours, shadows and the slot frame for `date`; every layer step is skipped before a build.
    void update(const QDateTime &date) override;
    // The one slot "topDate"; depends only on `size` (frames normalised to it, origin top-left).
    QList<ComplicationSlot> complicationSlots(QSizeF size) const override;

    // --- Geometry and fonts, in the root's y-up space; all static, for tests and the slot ---

    static QuartzLayout computeLayout(qreal width, qreal height);
    // The segment face at `size` points, else the monospaced-digit system font (regular).
    static kit::Font lcdFont(qreal size);
    // The width of `text` drawn in `font` with `kern` points after every character, rounded up.
    static qreal measureTextWidth(const QString &text, const kit::Font &font, qreal kern);
    // The largest LCD font from `startSize` down that fits `sample` into `maxWidth` (kern = kernFactor ×
    // size): one proportional jump, then 1-point steps, stopping at `minSize` (the last step may pass it).
    static kit::Font fitLCDFont(
        const QString &sample, qreal maxWidth, qreal minSize, qreal startSize, qreal kernFactor);
    // The glyph's advance minus the right edge of its ink; 0 when the font lacks the character.
    static qreal glyphRightBearing(char32_t character, const kit::Font &font);
    // `rect` widened by the right bearing of the text's last visible character, so that a right-aligned
    // text ends its ink at the rect's right edge.
    static QRectF inkAlignedFrame(const QString &text, const kit::Font &font, const QRectF &rect);
    // The date row after centring on a canvas, with fonts fitted for it (not stored).
    static QRectF dateTextFrame(qreal width, qreal height);
    // The editor's overlay for the slot: the widest text the slot can show with a margin, hugging the date
    // row's right and top edges, within the canvas.
    static QRectF dateOverlayFrame(qreal width, qreal height);

    // --- Texts (before "0" becomes "O") ---

    // The weekday's first two letters, folded and upper-cased ("S" as "5"), "!" and the day: "FR!26".
    // Japanese and Korean clock languages take the English weekday.
    static QString weekdayDayText(const QDateTime &date);
    // Month and day as "%02d-%02d" in the clock locale's order: "12-05" or "05-12".
    static QString monthDayText(const QDateTime &date);

    // --- State, for tests ---

    std::shared_ptr<kit::Layer> rootLayer() const { return m_rootLayer; }
    const ComplicationLayerBorderEngine *complicationBorderEngine() const { return m_engine.get(); }
    const kit::Font &statusFont() const { return m_statusFont; }
    const kit::Font &dateFont() const { return m_dateFont; }
    const kit::Font &timeFont() const { return m_timeFont; }
    const kit::Font &secondsFont() const { return m_secondsFont; }
    std::optional<QString> displayId() const { return m_displayId; }

private:
    struct Fonts
    {
        kit::Font seconds;
        kit::Font time;
    };
    static Fonts fitTimeRowFonts(const QuartzLayout &layout);
    static kit::Font fitDateFont(const QRectF &dateRect);
    // How far the content moves up so that it is centred on a canvas of `height`.
    static qreal verticalOffset(const QuartzLayout &layout, const kit::Font &timeFont, qreal height);
    static std::shared_ptr<kit::TextLayer> makeTextLayer(
        const QString &name, kit::TextAlignment alignment, const QRectF &rect);

    void layoutTimeRow(const QuartzLayout &layout, qreal dy);
    void layoutTopRow(const QuartzLayout &layout, qreal dy);
    void applyShadows(bool enabled);
    void installBorderEngine(const QList<ComplicationSlot> &declaredSlots);
    void reportSlotFrames();

    QString m_tagline;
    QStringList m_badges;

    std::shared_ptr<kit::Layer> m_rootLayer;
    std::shared_ptr<kit::TextLayer> m_statusOffLayer;
    std::shared_ptr<kit::TextLayer> m_topStatusLayer;
    std::shared_ptr<kit::TextLayer> m_dateOffLayer;
    std::shared_ptr<kit::TextLayer> m_topDateLayer;
    std::shared_ptr<kit::TextLayer> m_timeOffLayer;
    std::shared_ptr<kit::TextLayer> m_timeLayer;
    std::shared_ptr<kit::TextLayer> m_secondsOffLayer;
    std::shared_ptr<kit::TextLayer> m_secondsLayer;
    std::unique_ptr<ComplicationLayerBorderEngine> m_engine;
    kit::Font m_statusFont;
    kit::Font m_dateFont;
    kit::Font m_timeFont;
    kit::Font m_secondsFont;
    std::optional<bool> m_lastTransparent;
    std::optional<bool> m_lastShowsSeconds;
    std::optional<QString> m_lastForegroundHex;
    std::optional<QString> m_displayId;
};
