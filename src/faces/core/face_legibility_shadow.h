#pragma once

#include "faces/core/clock_face_style.h"
#include "kit/views/overlay_view.h"
#include "settings/theme_palette.h"

#include <QColor>

#include <functional>
#include <memory>
#include <optional>

// The legibility shadow wrapper of view-drawn face content (a time row, a date label, colon dots): the
// content drawn with the two or three stacked shadows of ClockFaceStyle::faceLegibilityShadowLayers(),
// innermost first, so light content gets a dark edge and dark content a light one.
//
// The wrapper is one of four alternatives: two shadows, three shadows, enabled without shadows (a recipe
// of another length), and disabled. It keeps the builder of its content: landing in another alternative
// builds the content again (state inside it, such as a roll in progress, starts afresh); staying in one
// keeps the content and changes only the shadows (View::setShadows on the wrapper).
//
// Evaluation reads the theme palette (unless disabled) inside observation tracking: the display and date
// on top of the settings store's render context, else no display and now. A change of anything the
// palette depends on evaluates the wrapper again on a later main-queue turn; that evaluation uses the
// display of the last one when no display is pushed. Sizing, baseline and layout are the content's.
// Main thread only.
class FaceLegibilityShadowView : public kit::OverlayView
{
public:
    using ContentBuilder = std::function<std::unique_ptr<kit::View>()>;
    // Where evaluation takes the palette from; tests give their own.
    using PaletteSource = std::function<ThemePalette()>;

    enum class Alternative {
        twoShadows,
        threeShadows,
        unshadowed, // enabled, but the recipe gave neither two nor three shadows
        disabled,
    };

    // Builds the content and evaluates. A null builder gives an empty content.
    FaceLegibilityShadowView(ContentBuilder content, ClockFaceStyle::ShadowLevel style, bool enabled,
        std::optional<QColor> tint, PaletteSource paletteSource = {});
    ~FaceLegibilityShadowView() override;

    // The calling view evaluated again with these arguments.
    void apply(ClockFaceStyle::ShadowLevel style, bool enabled, std::optional<QColor> tint);
    // Evaluates with the present arguments (the palette is read afresh).
    void evaluate();

    Alternative alternative() const { return m_alternative; }
    kit::View *content() const;
    // How many times the content was built (1 after construction).
    int contentBuildCount() const { return m_buildCount; }

private:
    void buildContent();
    void evaluateAfterChange();

    ContentBuilder m_builder;
    PaletteSource m_paletteSource;
    ClockFaceStyle::ShadowLevel m_style;
    bool m_enabled;
    std::optional<QColor> m_tint;
    Alternative m_alternative = Alternative::disabled;
    int m_buildCount = 0;
    quint64 m_trackingGeneration = 0;
    std::optional<QString> m_lastDisplayId;
    // Tells a pending re-evaluation whether the wrapper still exists.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Wraps the content that `content` builds with the legibility shadow at `style`; `tint` is the colour the
// content is drawn in (the palette's textPrimary stands for it when absent).
std::unique_ptr<FaceLegibilityShadowView> applyFaceLegibilityShadow(
    FaceLegibilityShadowView::ContentBuilder content, ClockFaceStyle::ShadowLevel style, bool enabled,
    std::optional<QColor> tint = std::nullopt);

// The view shadow of one recipe layer: the colour with its alpha times the opacity, the radius, and the
// offset with y down.
kit::View::Shadow viewShadow(const ClockFaceStyle::ShadowLayer &layer);
