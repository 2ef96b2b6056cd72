#include "pickers/background_color_well.h"

#include "kit/widgets/color_panel.h"
#include "settings/color_functions.h"
#include "ui/tovira_colors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace {

QPointer<BackgroundColorWell> g_activeWell;

} // namespace

BackgroundColorWell::BackgroundColorWell(
    BackgroundPaletteSwatches &picker, BackgroundPaletteSwatches::Well well, QWidget *parent)
    : ToviraPlainButtonStyle(parent)
    , m_picker(picker)
    , m_well(well)
    , m_fallback(picker.wellFallbackColor(well))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(BackgroundPaletteSwatches::wellLabel(well));
    ToviraColors::repaintOnAppearanceChange(this);
    connect(this, &QAbstractButton::clicked, this, &BackgroundColorWell::openColorPanel);
}

BackgroundColorWell::~BackgroundColorWell() = default;

QColor BackgroundColorWell::color() const
{
    std::optional<QColor> bound;
    switch (m_well) {
    case BackgroundPaletteSwatches::Well::color:
        bound = m_picker.customSolidColor();
        break;
    case BackgroundPaletteSwatches::Well::start:
        bound = m_picker.customGradientStartColor();
        break;
    case BackgroundPaletteSwatches::Well::end:
        bound = m_picker.customGradientEndColor();
        break;
    }
    return bound.value_or(m_fallback);
}

BackgroundColorWell *BackgroundColorWell::activeWell()
{
    return g_activeWell.data();
}

void BackgroundColorWell::openColorPanel()
{
    kit::ColorPanel &panel = kit::ColorPanel::shared();
    // Setting the panel's colour reports a change: no well may take it.
    g_activeWell = nullptr;
    panel.setOwner(nullptr);
    panel.setShowsAlpha(false);
    panel.setColor(color());
    // Above the editor's windows, which sit below ordinary ones.
    panel.setFloating(true);
    g_activeWell = this;
    panel.setOwner(this);
    if (!m_observesPanel) {
        m_observesPanel = true;
        QPointer<BackgroundColorWell> self(this);
        m_panelObserver = kit::NotificationCenter::defaultCenter().addObserver(
            kit::ColorPanel::colorDidChangeNotification, &panel, [self](const kit::Notification &) {
                if (self && g_activeWell == self && kit::ColorPanel::shared().owner() == self)
                    self->takeColor(kit::ColorPanel::shared().color());
            });
    }
    panel.show();
}

void BackgroundColorWell::takeColor(const QColor &picked)
{
    m_picker.setCustomColor(m_well, srgbColor(picked).value_or(picked));
    update();
}

QSize BackgroundColorWell::sizeHint() const
{
    return QSize(int(wellWidth), int(wellHeight));
}

void BackgroundColorWell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const kit::Appearance::Name appearance = ToviraColors::appearanceOf(this);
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
