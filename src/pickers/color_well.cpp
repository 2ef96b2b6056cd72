/*
 * Draws the well and connects it to the one colour panel shared by the application. Opening sets
 * the panel up while it has no owner, then claims it; later panel changes reach takeColor()
 * through a notification observer. The subclass supplies and stores the colour, so this class
 * keeps no copy.
 */
#include "pickers/color_well.h"

#include "kit/widgets/color_panel.h"
#include "ui/tovira_colors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

ColorWell::ColorWell(QWidget *parent)
    : ToviraPlainButtonStyle(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ToviraColors::repaintOnAppearanceChange(this);
    connect(this, &QAbstractButton::clicked, this, &ColorWell::openColorPanel);
}

ColorWell::~ColorWell() = default;

void ColorWell::openColorPanel()
{
    kit::ColorPanel &panel = kit::ColorPanel::shared();
    // Setting the panel's colour reports a change: nobody may take it.
    panel.setOwner(nullptr);
    // Colours are chosen fully opaque, whatever the panel's last user needed.
    panel.setShowsAlpha(false);
    panel.setColor(color());
    // Above the editor's windows, which sit below ordinary ones.
    panel.setFloating(true);
    panel.setOwner(this);
    // Registered on the first opening only; a second observer would deliver every change twice.
    if (!m_observesPanel) {
        m_observesPanel = true;
        // The observer holds a guarded pointer, which becomes null if the well is destroyed.
        QPointer<ColorWell> self(this);
        m_panelObserver = kit::NotificationCenter::defaultCenter().addObserver(
            kit::ColorPanel::colorDidChangeNotification, &panel, [self](const kit::Notification &) {
                kit::ColorPanel &shared = kit::ColorPanel::shared();
                // Every well opened so far still hears the shared panel, so the owner test lets
                // just the current one take the colour.
                if (self && shared.owner() == self)
                    self->takeColor(shared.color());
            });
    }
    panel.show();
}

void ColorWell::takeColor(const QColor &picked)
{
    // Stored before the repaint, since paintEvent() reads color() back.
    storeColor(picked);
    update();
}

QSize ColorWell::sizeHint() const
{
    return QSize(int(wellWidth), int(wellHeight));
}

void ColorWell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const kit::Appearance::Name appearance = ToviraColors::appearanceOf(this);
    // The half-pixel inset puts the one-pixel outline on whole pixels: 38 by 22 gives a 37 by 21
    // frame, and the swatch inside is 31 by 15.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outer;
    outer.addRoundedRect(frame, 6, 6);
    painter.fillPath(outer, ToviraColors::primary(appearance, isHovered() ? 0.1 : 0.06));
    painter.setPen(QPen(ToviraColors::primary(appearance, 0.18), 1));
    painter.drawPath(outer);
    QPainterPath swatch;
    swatch.addRoundedRect(frame.adjusted(3, 3, -3, -3), 4, 4);
    painter.fillPath(swatch, color());
}
