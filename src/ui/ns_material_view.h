#pragma once

#include "kit/subscription.h"
#include "ui/material_backdrop_layer.h"
#include "ui/material_blend_group.h"
#include "ui/material_rim_layer.h"
#include "ui/material_style.h"
#include "ui/window_configurator.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace kit {
class FrameClock;
class LayerRenderer;
class WindowRoles;
} // namespace kit

class MaterialBackdropCapture;

// A translucent material that draws itself: what lies below it, blurred, saturated and brightened by the
// filters of its style, under a tint, or an opaque fill when the user asks for reduced transparency or
// increased contrast; with rounded or masked corners and a two-line rim.
//
// Layers (kit::Layer, y up, in points), back to front: the root "view"; in it "container" (clips to its
// rounded bounds or `maskLayer()`) holding "backdrop", "tint" and the hidden "colorFill"; above it "rim".
//
// The backdrop within a window is what the window draws below the view (MaterialBackdropCapture): drawn
// at `scale` × the device's pixel ratio, filtered, and kept until what lies below repaints or the
// geometry changes. Views of one blend group share one capture. When the view is its window (a top-level
// material) or `isContentView` is set, the backdrop is what lies behind the window instead: the window is
// made translucent with the compositor's blur behind it (WindowConfigurator), and the backdrop draws only
// its colour.
//
// Inputs: reduce transparency has no desktop setting on Linux (false unless overridden); increase
// contrast follows kit::AccessibilitySettings (GSettings "high-contrast"); "active" follows the window's
// activation (state 0). Property changes follow the caller's kit::Transaction; state-driven updates animate
// only with animatesImplicitStateChanges. Diagnostics go to the log category "tovira.MaterialView", whose
// debug messages are off unless setDebugLoggingEnabled(true). Hidden from accessibility tools.
// Main thread only.
class NSMaterialView : public QWidget
{
    Q_OBJECT

public:
    using Effect = NSMaterialViewEffect;
    using RimLayer = NSMaterialViewRimLayer;
    using BlendGroup = NSMaterialViewBlendGroup;
    using BackdropLayer = NSMaterialViewBackdropLayer;

    // The visual-effect state: follow the window's activation, or always active or inactive.
    enum State {
        followsWindowActiveState = 0,
        active = 1,
        inactive = 2,
    };
    enum BlendingMode {
        behindWindow = 0,
        withinWindow = 1,
    };
    // Corner bits of cornerMask, in the view's y-up layer space (kit::Layer::Corner).
    static constexpr int allCorners = 15;
    // The one material this view reports (the platform's header-view material).
    static constexpr int headerViewMaterial = 10;

    explicit NSMaterialView(QWidget *parent = nullptr);
    ~NSMaterialView() override;

    bool animatesImplicitStateChanges() const { return m_animatesImplicitStateChanges; }
    void setAnimatesImplicitStateChanges(bool animates) { m_animatesImplicitStateChanges = animates; }
    const Effect &effect() const { return m_effect; }
    void setEffect(const Effect &effect);
    // Held weakly; none blends alone (a group name of its own).
    std::shared_ptr<BlendGroup> blendingGroup() const { return m_blendingGroup.lock(); }
    void setBlendingGroup(const std::shared_ptr<BlendGroup> &group);
    // Points.
    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);
    int cornerMask() const { return m_cornerMask; }
    void setCornerMask(int mask);
    qreal rimOpacity() const { return m_rimOpacity; }
    void setRimOpacity(qreal opacity);
    // Capture pixels per point (times the device's ratio); 0.25 at first.
    qreal scale() const { return m_scale; }
    void setScale(qreal scale);
    bool isContentView() const { return m_isContentView; }
    void setContentView(bool isContentView) { m_isContentView = isContentView; }
    std::optional<bool> reduceTransparencyOverride() const { return m_reduceTransparencyOverride; }
    void setReduceTransparencyOverride(std::optional<bool> value);
    std::optional<bool> increaseContrastOverride() const { return m_increaseContrastOverride; }
    void setIncreaseContrastOverride(std::optional<bool> value);
    bool usesContinuousCorners() const { return m_usesContinuousCorners; }
    void setUsesContinuousCorners(bool continuous);
    int state() const { return m_state; }
    void setState(int state);
    bool isEmphasized() const { return m_isEmphasized; }
    void setEmphasized(bool emphasized);
    // Its alpha masks the material, stretched over the view; none: the corners decide.
    QImage maskImage() const { return m_maskImage; }
    void setMaskImage(const QImage &image);
    // Behind-window when the view is its window or isContentView, else within-window; setting does nothing.
    int blendingMode() const;
    void setBlendingMode(int) { }
    int material() const { return headerViewMaterial; }
    void setMaterial(int) { }

    // The backdrop's filter inputs; 0 when unset.
    qreal blurRadius() const;
    void setBlurRadius(qreal radius);
    qreal saturationFactor() const;
    void setSaturationFactor(qreal factor);
    qreal brightnessFactor() const;
    void setBrightnessFactor(qreal factor);
    qreal bleedAmount() const;
    void setBleedAmount(qreal amount);

    // Where the window's blur hint is asked for when the view is its window's content; none leaves it.
    void setWindowRoles(kit::WindowRoles *roles) { m_windowRoles = roles; }
    const WindowConfigurator &configurator() const { return m_configurator; }

    // "<NSMaterialView: 0x… blur=30.0 sat=2.5 corner=0.0>".
    QString debugDescription() const;
    static void setDebugLoggingEnabled(bool enabled);
    static bool isDebugLoggingEnabled();

    // The layer tree (for tests).
    kit::Layer &rootLayer() const { return *m_root; }
    BackdropLayer *backdrop() const { return m_backdrop.get(); }
    kit::Layer *tint() const { return m_tint.get(); }
    kit::Layer *container() const { return m_container.get(); }
    RimLayer *rim() const { return m_rim.get(); }
    kit::Layer *colorFillLayer() const { return m_colorFill.get(); }
    kit::Layer *maskLayer() const { return m_maskLayer.get(); }
    // The capture this view draws from; none in behind-window mode or before the first paint.
    MaterialBackdropCapture *backdropCapture() const { return m_capture.get(); }
    // How many times the view filtered a new picture of what lies below (for tests and benchmarks).
    int filterCount() const { return m_filterCount; }

    // Runs `body` with implicit layer actions as `animated` says, or in the caller's transaction when none.
    static void withImplicitAnimation(std::optional<bool> animated, const std::function<void()> &body);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setUpLayerTree();
    void applyEffect();
    void applyStyleValues(const Effect::MaterialStyle &style);
    void updateMaterial();
    void applyStyle(const Effect::MaterialStyle &style, bool opaque, bool isActive, bool increaseContrast);
    void applyRim(bool increaseContrast);
    void updateMaskImage();
    void layOut();
    void reduceTransparencyChanged(const QString &name = {});
    void blendGroupsChanged(const QString &value);
    void willMoveFromWindow(QWidget *window);
    void didMoveToWindow();
    bool isContent() const;
    bool isWindowActive() const;
    void refreshBackdrop(qreal devicePixelRatio);
    void applyCornerRadius();

    bool m_animatesImplicitStateChanges = false;
    Effect m_effect;
    std::weak_ptr<BlendGroup> m_blendingGroup;
    qreal m_cornerRadius = 0;
    int m_cornerMask = allCorners;
    qreal m_rimOpacity = 1.0;
    qreal m_scale = 0.25;
    bool m_isContentView = false;
    std::optional<bool> m_reduceTransparencyOverride;
    std::optional<bool> m_increaseContrastOverride;
    bool m_usesContinuousCorners = true;
    int m_state = followsWindowActiveState;
    bool m_isEmphasized = false;
    QImage m_maskImage;

    std::shared_ptr<kit::Layer> m_root;
    std::shared_ptr<BackdropLayer> m_backdrop;
    std::shared_ptr<kit::Layer> m_tint;
    std::shared_ptr<kit::Layer> m_container;
    std::shared_ptr<RimLayer> m_rim;
    std::shared_ptr<kit::Layer> m_colorFill;
    std::shared_ptr<kit::Layer> m_maskLayer;
    std::unique_ptr<kit::LayerRenderer> m_renderer;
    std::unique_ptr<kit::FrameClock> m_frameClock;

    QPointer<QWidget> m_window;
    bool m_configuredAsContent = false;
    kit::WindowRoles *m_windowRoles = nullptr;
    WindowConfigurator m_configurator;
    std::vector<kit::Subscription> m_observers;

    std::shared_ptr<MaterialBackdropCapture> m_capture;
    QString m_captureGroup;
    QPointer<QWidget> m_captureWindow;
    quint64 m_filteredGeneration = 0;
    QVariantMap m_filteredWith;
    QRect m_filteredArea;
    int m_filterCount = 0;
};
