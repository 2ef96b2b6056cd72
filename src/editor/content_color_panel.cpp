/*
 * Assembles the panel as nested widgets: the header and a padded picker in a column, the column in
 * the panel surface, and the surface filling the panel. The bindings and callbacks are moved on to
 * the picker and the buttons, so the panel handles no events of its own after construction. Size
 * changes in the picker travel outwards through `PaddedPicker`, which places its child by hand
 * instead of using a layout.
 */
#include "editor/content_color_panel.h"

#include "ui/tovira_panel_close_button.h"
#include "ui/tovira_panel_header.h"
#include "ui/tovira_panel_reset_button.h"
#include "ui/tovira_panel_surface.h"

#include <QEvent>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The picker padded inside the panel. Its rows reach beyond the column: it stands wider than the padded
// width by that overhang on each side.
class PaddedPicker : public QWidget
{
public:
    explicit PaddedPicker(ContentColorPaletteSwatches *picker)
        : m_picker(picker)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        picker->setParent(this);
        // Having no layout, this widget would otherwise miss the picker's requests for a new
        // height.
        picker->installEventFilter(this);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const QSize picker = m_picker->sizeHint();
        // A negative inset makes this narrower than the picker. If the overhang were 20, the inset
        // would be 16 - 20 = -4 and the hint 8 points less than the picker's width.
        return QSize(picker.width() + 2 * inset(),
            int(ContentColorPanel::contentTopInset) + picker.height()
                + int(ContentColorPanel::contentBottomInset));
    }
    // Lets the panel become narrower than the picker's hint, while the full height is still
    // required.
    QSize minimumSizeHint() const override { return QSize(0, sizeHint().height()); }

protected:
    void resizeEvent(QResizeEvent *) override { place(); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_picker && event->type() == QEvent::LayoutRequest) {
            updateGeometry();
            // Placed at once as well, because the picker's height comes from its own hint and no
            // resize event follows if this widget keeps its size.
            place();
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    // Negative: the overhang is wider than the side inset.
    static int inset()
    {
        return int(ContentColorPanel::contentSideInset - ContentColorPaletteSwatches::rowOverhang(true));
    }
    void place()
    {
        m_picker->setGeometry(inset(), int(ContentColorPanel::contentTopInset), width() - 2 * inset(),
            m_picker->sizeHint().height());
    }

    ContentColorPaletteSwatches *m_picker;
};

} // namespace

ContentColorPanel::ContentColorPanel(const Look &look, ToviraBinding<ContentColorMode> mode,
    ContentColorPaletteSwatches::ColorBinding customSolidColor, std::function<void()> onDismiss,
    bool showsPanelShadow, std::function<void()> onReset, QWidget *parent)
    : QWidget(parent)
{
    QList<QWidget *> trailing;
    if (onReset) {
        // `m_reset` stays null when no callback is given. The callback is tested before it is
        // moved from.
        m_reset = new ToviraPanelResetButton(std::move(onReset));
        trailing.append(m_reset);
    }
    m_close = new ToviraPanelCloseButton(std::move(onDismiss));
    trailing.append(m_close);
    m_header = new ToviraPanelHeader(look.title, std::nullopt, look.icon, look.iconBackground, QColor(),
        QColor(), QColor(Qt::white), trailing);

    m_picker = new ContentColorPaletteSwatches(std::move(mode), std::move(customSolidColor), true);

    auto *content = new QWidget;
    content->setAttribute(Qt::WA_TranslucentBackground);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    // Together with the picker's top inset this puts 12 + 2 = 14 points between the header and the
    // picker.
    contentLayout->setSpacing(int(spacing));
    contentLayout->addWidget(m_header);
    contentLayout->addWidget(new PaddedPicker(m_picker));

    m_surface = new ToviraPanelSurface(
        topPadding, bottomPadding, ToviraSurfaceTone::standard(), showsPanelShadow, content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_surface);
}

ContentColorPanel::~ContentColorPanel() = default;
