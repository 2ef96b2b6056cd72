#pragma once

#include "ui/tovira_surface_tone.h"

#include <QImage>
#include <QMargins>
#include <QWidget>

namespace kit {
class WindowRoles;
enum class WindowRole;
}

// The rounded, translucent, tinted card that frames a floating panel. The content widget is inset by
// `topPadding` at the top and `bottomPadding` at the bottom only (it brings its own side insets) and is
// drawn over the card without being clipped to its rounded shape.
//
// The card, back to front: the ultra-thin material (see below), the tone's wash from the top-leading to the
// bottom-trailing corner, and a 0.6-point rim centred on the outline; corners of radius 26 with continuous
// curvature. It casts ToviraColors::shadow() blurred by 16 and 6 points down. A widget cannot draw outside
// itself, so the card sits inside shadowMargins(), which the surface always keeps, with or without the
// shadow: `showsShadow` changes neither size nor place.
//
// The material: inside a window, a translucent fill of the appearance (dark or light). As a top-level panel
// (makePanelWindow), the window gets an alpha channel and the compositor's blur behind it where the window
// manager offers one; without a compositor the card is painted opaque in the same fill and the window is
// cut to the card's shape (clear pixels would show black), so it casts no shadow then.
class ToviraPanelSurface : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal cornerRadius = 26;
    static constexpr qreal rimWidth = 0.6;
    static constexpr qreal shadowRadius = 16;
    static constexpr qreal shadowOffsetY = 6;

    // Takes ownership of `content` (may be null).
    ToviraPanelSurface(qreal topPadding, qreal bottomPadding, const ToviraSurfaceTone &tone, bool showsShadow,
        QWidget *content, QWidget *parent = nullptr);
    ~ToviraPanelSurface() override;

    qreal topPadding() const { return m_topPadding; }
    qreal bottomPadding() const { return m_bottomPadding; }
    ToviraSurfaceTone tone() const { return m_tone; }
    bool showsShadow() const { return m_showsShadow; }
    QWidget *content() const { return m_content; }

    // Room kept around the card for its shadow (points).
    static QMargins shadowMargins();
    // The card, in the widget's coordinates.
    QRectF cardRect() const;

    // Makes this surface, a top-level widget not shown yet, a panel window of `role`: an alpha channel
    // and the blur hint through `roles`. Whether a compositor runs is asked again at every show.
    void makePanelWindow(kit::WindowRoles &roles, kit::WindowRole role);
    // Whether the card's material is painted opaque (a panel window without a compositor).
    bool paintsOpaqueMaterial() const { return m_opaqueMaterial; }
    // The material's fill in an appearance, translucent or opaque.
    static QColor materialFill(kit::Appearance::Name appearance, bool opaque);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    const QImage &shadowImage(qreal scale);
    void updateWindowMask();

    qreal m_topPadding;
    qreal m_bottomPadding;
    ToviraSurfaceTone m_tone;
    bool m_showsShadow;
    QWidget *m_content;
    kit::WindowRoles *m_roles = nullptr;
    bool m_opaqueMaterial = false;
    QImage m_shadow;
};
