#pragma once

#include "kit/graphics/layer.h"
#include "kit/graphics/text_layer.h"
#include "kit/text/font.h"
#include "kit/text/text_block.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <QUuid>

#include <memory>

// One clipped cell of a rolling counter: it shows one piece of text and, when the text changes with
// animation, slides the old text out while the new one slides in from the other side, like the wheel of
// a mechanical counter.
//
// Geometry is in points in the platform's y-up layer space. A forward roll moves both texts down: the
// new text comes from above the cell, the old one leaves below it. A reverse roll moves them up.
//
// The owner adds container() to its own layer tree and removes it when it rebuilds. Besides the current
// text layer the cell holds at most one outgoing text layer of a roll not yet cleaned up; a roll is
// cleaned up `duration` + 0.02 s after it starts (on kit::MainQueue) unless a later change supersedes it.
//
// Main thread only; an identity (not copyable). A slot destroyed before its roll ends is not kept alive by
// the pending clean-up, which then does nothing.
class ClockFaceRollingTextSlot
{
public:
    // Animation keys of the two explicit "position.y" animations of a roll.
    static const QString rollInKey; // "clockface.roll.in", on the incoming layer
    static const QString rollOutKey; // "clockface.roll.out", on the outgoing layer
    // Seconds after the end of a roll's animations at which its outgoing layer is removed.
    static constexpr double cleanupDelay = 0.02;

    // A cell at `frame` (superlayer points) snapped to device pixels at `contentsScale` (pixels per
    // point, at least 1), with one empty text layer. `kern` 0 means plain strings; any other value sets
    // the text as attributed strings with that extra spacing (points).
    ClockFaceRollingTextSlot(const QRectF &frame, const kit::Font &font, kit::TextAlignment alignment,
        qreal kern, qreal contentsScale, const QColor &textColor);
    ~ClockFaceRollingTextSlot();
    ClockFaceRollingTextSlot(const ClockFaceRollingTextSlot &) = delete;
    ClockFaceRollingTextSlot &operator=(const ClockFaceRollingTextSlot &) = delete;

    const std::shared_ptr<kit::Layer> &container() const { return m_container; }
    kit::Font font() const { return m_font; }
    kit::TextAlignment alignment() const { return m_alignment; }
    qreal kern() const { return m_kern; }
    qreal contentsScale() const { return m_contentsScale; }
    QColor textColor() const { return m_textColor; }
    QString currentText() const { return m_currentText; }
    const std::shared_ptr<kit::TextLayer> &currentLayer() const { return m_currentLayer; }
    // Changes with every change of the text; a pending clean-up runs only while it still matches.
    QUuid animationToken() const { return m_animationToken; }

    // Shows `text`. The text already shown changes nothing at all, whatever the other arguments. Not
    // animated: the current layer takes the text in place at once. Animated: rolls forward (or in reverse)
    // over `duration` seconds with an ease-in-ease-out curve.
    void setText(const QString &text, bool reverse, bool animated, double duration);
    // Recolours every text layer of the cell at once, outgoing ones included. No animation.
    void setTextColor(const QColor &color);

    // What a text layer of this slot is given for `text`: the plain text when kern is 0, else the text
    // attributed with the slot's font, colour and kern over its whole length.
    kit::TextLayer::String layerString(const QString &text) const;

    // `rect` with each of x, y, width and height rounded to the nearest device pixel (ties to even) at
    // `scale` pixels per point (below 1 counts as 1).
    static QRectF snappedToPixels(const QRectF &rect, qreal scale);

private:
    std::shared_ptr<kit::TextLayer> makeTextLayer() const;
    void setTextImmediately(const QString &text);
    void roll(const QString &text, bool reverse, double duration);
    void finishRoll(const QUuid &token, const std::weak_ptr<kit::Layer> &outgoing);

    std::shared_ptr<kit::Layer> m_container;
    kit::Font m_font;
    kit::TextAlignment m_alignment;
    qreal m_kern;
    qreal m_contentsScale;
    QColor m_textColor;
    QString m_currentText;
    std::shared_ptr<kit::TextLayer> m_currentLayer;
    QUuid m_animationToken;
    // Pending clean-ups hold this weakly, so that they find out whether the slot still exists.
    std::shared_ptr<ClockFaceRollingTextSlot *> m_self;
};
