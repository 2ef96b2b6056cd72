#pragma once

#include "faces/clima/clima_face.h"
#include "faces/clima/clima_layout.h"
#include "kit/subscription.h"
#include "kit/text/attributed_string.h"
#include "kit/views/view.h"
#include "settings/complication_type.h"

#include <QColor>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class ClockFaceInlineComplicationText;
class ComplicationEditingState;
class FaceLegibilityShadowView;
class InlineComplicationSlotHost;

namespace kit {
class TextLayer;
class TextView;
}

// The Clima time row: hours, the small raised colon, minutes and, when shown, the seconds group in the
// secondary colour, on one baseline, `timeWidth` wide whether the seconds show or not, left-aligned; as
// tall as its text. Each glyph is its own text layer with the legibility shadow while transparent; a digit
// that changes cross-fades to its new value over 0.2 s (ease-out), at once under Reduce Motion or while
// rendered into a still image. Only glyphs whose text, font or colour changed are touched. Flipped (y
// down). Main thread only.
class ClimaTimeDisplay final : public kit::View
{
public:
    static constexpr double digitTransitionDuration = 0.2;

    struct Fields
    {
        int displayHour = 0;
        int minute = 0;
        int second = 0;
        bool showsSeconds = false;
        QColor primaryColor = Qt::white;
        QColor secondaryColor = Qt::white;
        bool isTransparent = false;
        ClimaLayout layout;
        bool reduceMotion = false;

        friend bool operator==(const Fields &, const Fields &) = default;
    };

    // The row's glyphs, left to right.
    enum Glyph {
        hourTens,
        hourUnits,
        colon,
        minuteTens,
        minuteUnits,
        secondsColon,
        secondTens,
        secondUnits,
        glyphCount,
    };

    explicit ClimaTimeDisplay(const Fields &fields);
    ~ClimaTimeDisplay() override;

    const Fields &fields() const { return m_fields; }
    void setFields(const Fields &fields);

    // The glyph's text layer and its shadow wrapper.
    kit::TextLayer &glyphLayer(Glyph glyph) const;
    FaceLegibilityShadowView *glyphShadow(Glyph glyph) const { return m_glyphs[glyph]; }

    QSizeF sizeThatFits(const kit::ProposedSize &proposal) const override;
    std::optional<qreal> firstTextBaseline(QSizeF size) const override;
    void layout() override;

private:
    struct Metrics
    {
        std::array<QRectF, glyphCount> boxes;
        qreal baseline = 0;
        QSizeF size;
    };

    kit::AttributedString glyphString(Glyph glyph) const;
    QColor glyphColor(Glyph glyph) const;
    void measure();

    Fields m_fields;
    Metrics m_metrics;
    std::array<FaceLegibilityShadowView *, glyphCount> m_glyphs {};
};

// One of the Clima face's two complication lines, in the slot's inline host so the desktop editor can
// select, highlight and measure it: for the kinds with an icon and the media playing, an inline
// complication row in the medium expanded font fitted to the line's width beside its icons; for the dates,
// one upper-cased text line fitted to the width; for the empty slot while this face is edited, a clear
// placeholder. The host is rebuilt only when the kind, the placeholder or the fonts change; a new value
// updates the content in place. Flipped (y down). Main thread only; `editing` must outlive the line.
class ClimaComplicationLine final : public kit::View
{
public:
    ClimaComplicationLine(ClimaSlot slot, std::shared_ptr<ClimaState> state, QString faceId,
        ComplicationEditingState &editing);
    ~ClimaComplicationLine() override;

    // Shows `type` as the state holds it now, laid out for `layout`.
    void update(ComplicationType type, const ClimaLayout &layout, bool reduceMotion, bool editingThisFace);

    ClimaSlot slot() const { return m_slot; }
    ComplicationType type() const { return m_shape.type; }
    bool isPlaceholder() const { return m_shape.placeholder; }
    InlineComplicationSlotHost *host() const { return m_host; }
    // The content: the inline row (kinds with an icon, the media playing) or the text line (the dates);
    // none for the placeholder.
    ClockFaceInlineComplicationText *inlineText() const;
    kit::TextView *textLine() const;
    // The colour the line draws in.
    QColor lineColor() const;
    // The date line's text for `type` at `date`: the value texts, leading first, the non-empty ones
    // joined by a blank, upper-cased without regard to the locale.
    static QString dateLineText(ComplicationType type, const QDateTime &date);

    QSizeF sizeThatFits(const kit::ProposedSize &proposal) const override;
    void layout() override;

private:
    struct Shape
    {
        ComplicationType type = ComplicationType::none;
        bool placeholder = false;
        qreal width = -1;
        qreal fontSize = 0;
        friend bool operator==(const Shape &, const Shape &) = default;
    };

    void build();
    void updateContent();
    QString primaryText() const;
    QString secondaryText() const;

    ClimaSlot m_slot;
    std::shared_ptr<ClimaState> m_state;
    QString m_faceId;
    ComplicationEditingState &m_editing;
    Shape m_shape;
    ClimaLayout m_layout;
    bool m_reduceMotion = false;
    InlineComplicationSlotHost *m_host = nullptr;
    FaceLegibilityShadowView *m_textShadow = nullptr;
    // What the text line's shadow was last given: enabled, and its tint.
    std::pair<bool, QColor> m_textShadowStyle;
};

// What the Clima face draws: the time row centred in the canvas between its top and bottom insets, the
// top line over it and the bottom line under it (each present for a kind, or for the empty slot while
// this face is edited).
//
// The view reads ClimaState and never writes it. It watches each published field and the editing state,
// and the next layout pass changes only what changed: the time row for the time, its colours and the
// seconds; the lines for their kinds, texts and colours. The layout (with its font search) is built again
// only when the canvas size or the seconds flag changes. With seconds hidden a new second changes
// nothing. Layers by name: "clima-view". Flipped (y down). Main thread only; `editing` must outlive the
// view.
class ClimaView final : public kit::View
{
public:
    ClimaView(std::shared_ptr<ClimaState> state, QString faceId, std::optional<QString> displayId,
        ComplicationEditingState &editing);
    ~ClimaView() override;

    // This face is being edited on the desktop.
    bool isEditingThisFace() const;
    // The height of a line of `type`: taller for the media playing while this face is edited.
    qreal lineHeight(ComplicationType type) const;

    const ClimaLayout &currentLayout() const { return m_layout; }
    // How many times the layout was built.
    int layoutBuildCount() const { return m_layoutBuilds; }
    ClimaTimeDisplay *timeDisplay() const { return m_time; }
    // The lines; none while absent.
    ClimaComplicationLine *topLine() const { return m_lines[0]; }
    ClimaComplicationLine *bottomLine() const { return m_lines[1]; }

    void layout() override;

protected:
    void viewDidMoveToHost() override;

private:
    void subscribe();
    void updateLine(ClimaSlot slot, ComplicationType type, const QRectF &timeRect);
    ClimaTimeDisplay::Fields timeFields() const;

    std::shared_ptr<ClimaState> m_state;
    QString m_faceId;
    std::optional<QString> m_displayId;
    ComplicationEditingState &m_editing;
    ClimaLayout m_layout;
    bool m_layoutSeconds = false;
    int m_layoutBuilds = 0;
    ClimaTimeDisplay *m_time = nullptr;
    std::array<ClimaComplicationLine *, 2> m_lines {};
    bool m_timeDirty = true;
    bool m_linesDirty = true;
    std::vector<kit::Subscription> m_subscriptions;
};
