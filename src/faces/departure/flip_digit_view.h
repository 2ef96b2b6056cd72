#pragma once

#include "faces/departure/departure_digit_palette.h"
#include "kit/views/view.h"

#include <memory>

namespace kit {
class Font;
class Layer;
} // namespace kit

class FlipHalfLayer;
class PanelShadowLayer;
class FlipShadowBandLayer;

// One split-flap digit panel of the Departure face: an upper and a lower half with a split line between
// them, each half a panel colour with a light gradient and its part of one digit glyph, in a rounded clip
// with a soft shadow. A new digit flips in: the upper flap with the old digit falls away (0.4 s, ease in),
// uncovering the new digit's upper half, then the lower flap with the new digit comes down over the old
// lower half (0.4 s, ease out), with dark bands in the halves by the hinge; Reduce Motion (read at each
// flip) shows the new digit at once.
//
// Layers, by name: "departure-panel" (the view's layer), "departure-panel-shadow" (casting the panel's
// shadow from its outline), "departure-panel-clip",
// "departure-upper-back", "departure-upper-band", "departure-upper-flap", "departure-lower-back",
// "departure-lower-band", "departure-lower-flap". The flaps turn about their hinge in perspective 0.5
// (kit::Transform3D::perspectiveRotation). Geometry in points, y down from the panel's top.
//
// Main thread only. The flip's two deferred steps run on the main queue and do nothing once a later flip
// started or the view is gone.
class FlipDigitView final : public kit::View
{
public:
    // The panel's own state, as the flip moves it (see flip()).
    struct FlipState
    {
        int newValue = 0; // the digit flipped to, or shown
        int oldValue = 0; // the digit flipped from; equals newValue at rest
        bool animateTop = false; // the upper flap is down
        bool animateBottom = false; // the lower flap is down
        bool isFlipping = false;
        int flipCycle = 0; // counts flips; a step of an older flip finds it changed

        friend bool operator==(const FlipState &, const FlipState &) = default;
    };

    static constexpr double halfFlipDuration = 0.4;
    static constexpr double shadowsClearDelay = 0.8;
    static constexpr double settleDelay = 0.9;
    static constexpr qreal perspective = 0.5;

    // A fresh panel showing `digit` without a flip.
    FlipDigitView(int digit, QSizeF panelSize, const DepartureDigitPalette &palette, bool isTransparent);
    ~FlipDigitView() override;

    int digit() const { return m_digit; }
    // A different digit flips from the settled digit (flip(oldValue, digit)).
    void setDigit(int digit);
    void setPanelSize(QSizeF size);
    void setPalette(const DepartureDigitPalette &palette);
    void setTransparent(bool isTransparent);

    // Starts a flip from `from` to `to`.
    void flip(int from, int to);
    const FlipState &flipState() const { return m_state; }

    // The glyph's vertical offset that centres the digit's cap height on the panel (points, y down), for
    // the upper or lower half: (capHeight − (ascender + descender)) × 0.5 − panelHeight × 0.006, plus
    // panelHeight × 0.004 below.
    static qreal glyphOffset(bool isTop, const kit::Font &digitFont, qreal panelHeight);
    // The digit font for a panel height: the monospaced font at max(0.85 × height, 22), medium weight.
    static kit::Font digitFont(qreal panelHeight);
    // The split line between the halves: max(0.004 × height, 1).
    static qreal splitGap(qreal panelHeight);

    // The turn of a flap at `degrees` (0 standing or in place; −90 the upper flap fallen away, 90 the
    // lower flap turned away) for a half of `halfSize`: about the hinge, in perspective 0.5.
    static kit::Transform3D flapTransform(qreal degrees, QSizeF halfSize);

private:
    void layoutPanel();
    void restyle();
    void showState();
    void startAnimations();
    void clearAnimations();
    // Keeps each half's drawing in an image while a flip runs: its frames only move or uncover them.
    void setCaching(bool caching);

    int m_digit;
    QSizeF m_size;
    DepartureDigitPalette m_palette;
    bool m_isTransparent;
    FlipState m_state;

    std::shared_ptr<PanelShadowLayer> m_shadow;
    std::shared_ptr<kit::Layer> m_clip;
    std::shared_ptr<FlipHalfLayer> m_upperBack;
    std::shared_ptr<FlipShadowBandLayer> m_upperBand;
    std::shared_ptr<FlipHalfLayer> m_upperFlap;
    std::shared_ptr<FlipHalfLayer> m_lowerBack;
    std::shared_ptr<FlipShadowBandLayer> m_lowerBand;
    std::shared_ptr<FlipHalfLayer> m_lowerFlap;
    // Tells a deferred step whether the view still exists.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
