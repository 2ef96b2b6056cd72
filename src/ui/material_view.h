#pragma once

#include "ui/ns_material_view.h"

#include <QImage>

#include <memory>
#include <optional>

// The translucent material as a value that panels and windows place: the material's effect and settings,
// pushed into one NSMaterialView per place (its Coordinator) on every update. It draws nothing of its own
// and is hidden from accessibility tools. No screen places it yet.
struct MaterialView
{
    NSMaterialView::Effect effect = NSMaterialView::Effect::subtle();
    int state = NSMaterialView::followsWindowActiveState;
    bool isWindowContentView = false;
    int blendingMode = NSMaterialView::withinWindow;
    std::shared_ptr<NSMaterialView::BlendGroup> blendGroup;
    qreal cornerRadius = 0;
    int cornerMask = NSMaterialView::allCorners;
    bool isEmphasized = false;
    std::optional<QImage> maskImage;
    bool usesContinuousCorners = true;
    qreal scale = 0.25;
    std::optional<bool> reduceTransparencyOverride;
    std::optional<bool> increaseContrastOverride;

    // One place of a MaterialView: the view it made, reused by every later update.
    class Coordinator
    {
    public:
        // Makes the material view with its initial values (the subtle effect); the first update sets the
        // wrapper's values.
        explicit Coordinator(QWidget *parent = nullptr);
        ~Coordinator();
        Coordinator(const Coordinator &) = delete;
        Coordinator &operator=(const Coordinator &) = delete;

        // Owned by the coordinator when made without a parent, else by the parent.
        NSMaterialView *materialView() const { return m_materialView; }

        // Assigns all thirteen values, changed or not, in one transaction with implicit actions off. The
        // values are kept: the coordinator owns the blend group the view holds only weakly.
        void update(const MaterialView &values);

    private:
        QPointer<NSMaterialView> m_materialView;
        bool m_owned;
        std::shared_ptr<NSMaterialView::BlendGroup> m_blendGroup;
    };
};

// Puts a material behind `content`: returns a new widget (owned by `parent`) that holds `content` centred
// over a MaterialView of `effect`, `blendGroup`, `cornerRadius` and `cornerMask`, active, within-window,
// not emphasized, without mask image, with continuous corners, at capture scale 0.25 and no overrides.
QWidget *materialBackground(QWidget *content, const NSMaterialView::Effect &effect,
    const std::shared_ptr<NSMaterialView::BlendGroup> &blendGroup, qreal cornerRadius, int cornerMask,
    QWidget *parent = nullptr);
