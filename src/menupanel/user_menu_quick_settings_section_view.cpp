/*
 * Lays out the quick-settings rows in one column: toggles and a time format picker built once, and
 * an update row that comes and goes at the top. The constructor moves each binding it is given
 * into its control, which then works through it directly. Launch at login is the exception: its
 * toggle reads a value kept here, which setLaunchAtLoginEnabled() pushes in, and a flip only calls
 * back. m_rows records the permanent rows in order, and toggleRow() finds them by that index; the
 * update row stays out of it.
 */
#include "menupanel/user_menu_quick_settings_section_view.h"

#include "kit/graphics/symbols.h"
#include "kit/localization.h"
#include "kit/text/text_line.h"
#include "pickers/menu_panel_parts.h"
#include "ui/tovira_colors.h"
#include "ui/tovira_divider.h"
#include "ui/tovira_pill_picker.h"
#include "ui/tovira_plain_button_style.h"
#include "ui/tovira_setting_row.h"
#include "ui/tovira_shape.h"
#include "ui/tovira_toggle.h"
#include "ui/tovira_toggle_setting_row.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr qreal rowHorizontalPadding = 14;
constexpr qreal rowVerticalPadding = 4;

// The accent dot of the update row: 7 points round, centred in a slot 16 points wide.
class UpdateDot : public QWidget
{
public:
    UpdateDot()
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setFixedSize(16, 16);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ToviraColors::accent(this));
        painter.drawEllipse(QRectF(4.5, 4.5, 7, 7));
    }
};

// "Update" and a download symbol in the accent, on a faint accent tile; keeps its size whatever the row.
class UpdateButton : public ToviraPlainButtonStyle
{
public:
    UpdateButton()
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setAccessibleName(kit::tr("Update"));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        ToviraColors::repaintOnAppearanceChange(this);
    }

    QSize sizeHint() const override
    {
        // The colour plays no part in measuring. A label 40.3 points wide gives 10 + 40.3 + 4 + 8
        // + 10 = 72.3, rounded up to 73 so that nothing is clipped.
        const kit::TextLine text = label(Qt::black);
        const qreal width = horizontalPadding + text.advanceWidth() + spacing + symbolSize + horizontalPadding;
        const qreal height = verticalPadding + std::max(text.ascent() + text.descent(), symbolSize) + verticalPadding;
        return QSize(int(std::ceil(width)), int(std::ceil(height)));
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor accent = ToviraColors::accent(this);
        // Half a point in on each side, so that a 1-point stroke centred on this edge stays inside
        // the widget.
        const QRectF tile = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor fill = accent;
        fill.setAlphaF(0.1f);
        QColor rim = accent;
        rim.setAlphaF(0.22f);
        ToviraShape::fillAndRim(painter, ToviraShape::roundedRect(tile, 6), fill, rim, 1);

        const kit::TextLine text = label(accent);
        const qreal textHeight = text.ascent() + text.descent();
        // The point lies on the text's baseline: the top of the vertically centred text plus its
        // ascent. At height 24, with an ascent of 10 and a descent of 3, that is (24 - 13) / 2 +
        // 10 = 15.5.
        text.draw(painter, QPointF(horizontalPadding, (height() - textHeight) / 2 + text.ascent()));
        kit::SymbolConfiguration configuration;
        configuration.pointSize = symbolSize;
        configuration.weight = kit::FontWeight::bold;
        configuration.color = accent;
        kit::Symbols::draw(painter, QStringLiteral("arrow.down.circle"),
            QRectF(horizontalPadding + text.advanceWidth() + spacing, (height() - symbolSize) / 2, symbolSize, symbolSize),
            configuration);
    }

private:
    static constexpr qreal horizontalPadding = 10;
    static constexpr qreal verticalPadding = 5;
    static constexpr qreal spacing = 4;
    static constexpr qreal symbolSize = 8;

    // Measuring and painting both take the line from here, so the size hint fits the text that is
    // drawn.
    static kit::TextLine label(const QColor &color)
    {
        return kit::TextLine(kit::AttributedString(
            kit::tr("Update"), { kit::Font::monospacedSystemFont(11, kit::FontWeight::medium), color }));
    }
};

// The update row's faint accent band over the full width.
class UpdateRow : public QWidget
{
public:
    UpdateRow()
    {
        setAttribute(Qt::WA_TranslucentBackground);
        ToviraColors::repaintOnAppearanceChange(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QColor band = ToviraColors::accent(this);
        band.setAlphaF(0.08f);
        painter.fillRect(rect(), band);
    }
};

QString timeFormatLabel(const TimeFormatPreference &option)
{
    // There is no default case, so a compiler that checks enum switches can point out a new value
    // that lacks a label; the return below serves values outside the enumeration.
    switch (option) {
    case TimeFormatPreference::system:
        return kit::tr("Auto");
    case TimeFormatPreference::twelveHour:
        return QStringLiteral("12h");
    case TimeFormatPreference::twentyFourHour:
        return QStringLiteral("24h");
    }
    return QString();
}

} // namespace

UserMenuQuickSettingsSectionView::UserMenuQuickSettingsSectionView(Bindings bindings,
    std::function<void()> onToggleLaunchAtLogin, std::function<void()> onInstallUpdate, QWidget *parent)
    : QWidget(parent)
    , m_onToggleLaunchAtLogin(std::move(onToggleLaunchAtLogin))
    , m_onInstallUpdate(std::move(onInstallUpdate))
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);

    // Makes a row and records it, but leaves adding it to the column to the caller. The order of
    // the calls sets the indexes: 0 eye, 1 timer, 2 the time row, 3 photo, 4 macwindow, 5 power.
    const auto toggle = [this](const char *icon, const char *label, ToviraBinding<bool> binding) {
        auto *row = new ToviraToggleSettingRow(QString::fromLatin1(icon), kit::tr(label), ToviraSettingRowStyle::plain,
            rowHorizontalPadding, rowVerticalPadding, std::move(binding), this);
        m_rows.append(row);
        return row;
    };
    const auto divider = [this] { m_column->addWidget(new ToviraDivider(this)); };

    m_column->addWidget(toggle("eye", "Display Tovira on Screen", std::move(bindings.showClock)));
    divider();
    m_column->addWidget(toggle("timer", "Display Seconds", std::move(bindings.showsSeconds)));
    divider();

    auto *picker = new ToviraPillPicker<TimeFormatPreference>(std::move(bindings.timeFormatSelection),
        { TimeFormatPreference::system, TimeFormatPreference::twelveHour, TimeFormatPreference::twentyFourHour },
        ToviraPillPickerStyle::menu, timeFormatLabel);
    m_picker = picker;
    auto *timeRow = new QWidget(this);
    auto *timeLayout = new QVBoxLayout(timeRow);
    timeLayout->setContentsMargins(int(rowHorizontalPadding), int(rowVerticalPadding), int(rowHorizontalPadding),
        int(rowVerticalPadding));
    timeLayout->addWidget(new ToviraSettingRow(QStringLiteral("clock"), kit::tr("Time"), ToviraSettingRowStyle::plain, picker));
    // Recorded although it is no toggle, so that the index counts the rows as shown; toggleRow(2)
    // is therefore null.
    m_rows.append(timeRow);
    m_column->addWidget(timeRow);
    divider();

    m_column->addWidget(toggle("photo", "Show desktop wallpaper", std::move(bindings.showSystemWallpaper)));
    divider();
    m_column->addWidget(toggle("macwindow", "Show in Taskbar", std::move(bindings.showInDock)));
    divider();
    // Shows what the panel passes; a flip asks the panel to toggle, whatever value it would write.
    m_column->addWidget(toggle("power", "Launch at Login",
        { [this] { return m_launchAtLoginEnabled; },
            [this](const bool &) {
                if (m_onToggleLaunchAtLogin)
                    m_onToggleLaunchAtLogin();
            } }));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

ToviraToggleSettingRow *UserMenuQuickSettingsSectionView::toggleRow(int index) const
{
    return index >= 0 && index < m_rows.size() ? dynamic_cast<ToviraToggleSettingRow *>(m_rows.at(index)) : nullptr;
}

void UserMenuQuickSettingsSectionView::setLaunchAtLoginEnabled(bool enabled)
{
    // The value has to be stored before the refresh, because the toggle reads it through its
    // binding. The 5 below is the power row's place in m_rows and must follow any change in the
    // row order.
    m_launchAtLoginEnabled = enabled;
    toggleRow(5)->toggle()->refresh();
}

// Drops the old row and builds a new one on each call, even for the same version; without a
// version the section ends up with no update row. Deleting the row also deletes the text and the
// button inside it, so their pointers are cleared with it.
void UserMenuQuickSettingsSectionView::setAvailableUpdateVersion(const std::optional<QString> &version)
{
    delete m_updateRow;
    delete m_updateDivider;
    m_updateRow = nullptr;
    m_updateDivider = nullptr;
    m_updateText = nullptr;
    m_updateButton = nullptr;
    if (!version)
        return;

    m_updateRow = new UpdateRow;
    auto *layout = new QHBoxLayout(m_updateRow);
    layout->setContentsMargins(14, 8, 14, 8);
    layout->setSpacing(8);
    layout->addWidget(new UpdateDot, 0, Qt::AlignVCenter);
    // The text is translated with its placeholder and the version put in afterwards, so one
    // translation serves every version; 1.4 fills in as "v1.4".
    m_updateText = new MenuText(kit::tr("Update available (v%1)").arg(*version),
        kit::Font::systemFont(12, kit::FontWeight::medium), MenuForeground::primary, 0.75);
    layout->addWidget(m_updateText, 0, Qt::AlignVCenter);
    // The flexible space, at least 8 points, with the stack's gaps on either side of it.
    layout->addSpacerItem(new QSpacerItem(8, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_updateButton = new UpdateButton;
    connect(m_updateButton, &QAbstractButton::clicked, this, [this] {
        if (m_onInstallUpdate)
            m_onInstallUpdate();
    });
    layout->addWidget(m_updateButton, 0, Qt::AlignVCenter);
    m_updateDivider = new ToviraDivider(this);
    // Goes above the first toggle, with its divider below. The insertion also makes the row,
    // created without a parent, a child of this section. m_rows is untouched, so its indexes hold.
    m_column->insertWidget(0, m_updateRow);
    m_column->insertWidget(1, m_updateDivider);
}
