#pragma once

#include "kit/work_item.h"
#include "ui/tovira_fade.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QGraphicsOpacityEffect;

// One full-window overlay of the main window. It shows one panel widget at a time, fading it in and out
// on kit's clock (a duration of 0 switches at once). While a panel is shown the layer takes every
// pointer event over its area, so nothing below it is clicked; while it is empty or its panel is leaving
// it takes none (it is hidden, then transparent for the pointer). The owner keeps it over its whole area.
// Main thread only.
class AppViewOverlayLayer : public QWidget
{
    Q_OBJECT

public:
    explicit AppViewOverlayLayer(QWidget *parent);
    ~AppViewOverlayLayer() override;

    // Shows `panel` (owned from now on) in place of any panel, fading in over `duration` seconds.
    void present(std::unique_ptr<QWidget> panel, double duration);
    // Fades the panel out over `duration` seconds and then drops it.
    void dismiss(double duration);

    // A panel is shown and not leaving.
    bool isPresented() const { return m_panel && !m_isLeaving; }
    // The panel shown or leaving; null when none.
    QWidget *panel() const { return m_panel; }
    // The layer's opacity now (0…1).
    qreal opacity() const { return m_fade.value(); }

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyOpacity();
    void dropPanel();

    QGraphicsOpacityEffect *m_effect = nullptr;
    QPointer<QWidget> m_panel;
    bool m_isLeaving = false;
    // The end of the running fade: the final opacity, or the drop of a leaving panel.
    kit::WorkItem m_settle;
    ToviraFade m_fade;
};
