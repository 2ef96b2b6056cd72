/*
 * Lays out a row of buttons with hairlines between them and paints the rounded fill behind. The
 * constructor does the building through one local function, add, which places a separator if
 * needed, creates the button and ties its click to a callback taken from the actions. paintEvent
 * later brings the hairlines' colours up to date before it fills the background, so an appearance
 * change needs nothing but a repaint.
 */
#include "mainwindow/header_action_strip.h"

#include "kit/localization.h"
#include "mainwindow/header_action_button_style.h"
#include "ui/tovira_colors.h"
#include "ui/tovira_hairline.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal cornerRadius = 6;
constexpr qreal fillOpacity = 0.08;
constexpr qreal separatorOpacity = 0.15;
constexpr int separatorHeight = 14;

} // namespace

HeaderActionStrip::HeaderActionStrip(const std::optional<QString> &updateVersion, Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_updateVersion(updateVersion)
{
    setObjectName(QStringLiteral("headerActionStrip"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const auto add = [&](HeaderActionButtonStyle::Kind kind, const char *symbol, const QString &title,
                         const QString &accessibilityLabel, const QString &help, std::function<void()> action) {
        // m_items is empty only for the first button, so no separator leads the row: four buttons
        // get three hairlines.
        if (!m_items.isEmpty()) {
            auto *separator = new ToviraHairline(
                ToviraColors::primary(ToviraColors::appearanceOf(this), separatorOpacity),
                ToviraHairline::Orientation::vertical, this);
            separator->setObjectName(QStringLiteral("headerActionSeparator"));
            separator->setFixedHeight(separatorHeight);
            layout->addWidget(separator, 0, Qt::AlignVCenter);
        }
        auto *item = new HeaderActionButtonStyle(kind, QString::fromLatin1(symbol), title, accessibilityLabel, help, this);
        // The connection owns the callback. An action left empty makes the click do nothing;
        // calling an empty std::function would throw.
        connect(item, &QAbstractButton::clicked, this, [action = std::move(action)] {
            if (action)
                action();
        });
        layout->addWidget(item, 0, Qt::AlignVCenter);
        m_items.append(item);
    };
    using Kind = HeaderActionButtonStyle::Kind;
    // Each callback is moved out of `actions` once, so `actions` must not be read for it
    // afterwards. The order of these calls is the order on screen and in items().
    add(Kind::plain, "person.crop.circle", kit::tr("About"), kit::tr("About"), QString(), std::move(actions.about));
    add(Kind::plain, "newspaper", kit::tr("What's New"), kit::tr("What's New"), kit::tr("View release notes"),
        std::move(actions.whatsNew));
    add(Kind::plain, "sparkles", kit::tr("Tutorial"), kit::tr("Tutorial"), kit::tr("Relaunch onboarding tutorial"),
        std::move(actions.tutorial));
    // Without a version the installUpdate callback is simply dropped. With "2.1" the untranslated
    // title reads "Update (v2.1)".
    if (updateVersion) {
        add(Kind::update, "arrow.down.circle", kit::tr("Update (v%1)").arg(*updateVersion), kit::tr("Update available"),
            kit::tr("Install update v%1").arg(*updateVersion), std::move(actions.installUpdate));
    }
    ToviraColors::repaintOnAppearanceChange(this);
}

void HeaderActionStrip::paintEvent(QPaintEvent *)
{
    const kit::Appearance::Name appearance = ToviraColors::appearanceOf(this);
    // The separators follow the appearance too (they keep the colour they are given).
    const QColor separator = ToviraColors::primary(appearance, separatorOpacity);
    // The hairlines are direct children of the strip, so the search need not go into the buttons.
    // Comparing first means an ordinary repaint sets no colours.
    for (ToviraHairline *line : findChildren<ToviraHairline *>(Qt::FindDirectChildrenOnly)) {
        if (line->color() != separator)
            line->setColor(separator);
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.fillPath(shape, ToviraColors::primary(appearance, fillOpacity));
}
