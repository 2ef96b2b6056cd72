/*
 * Lays out a panel's header: a painted title block at the leading edge, a stretch, then the
 * caller's widgets. TitleBlock draws the badge and text itself instead of using child widgets. It
 * measures the text at construction to fix its size, and builds the lines again at each paint so
 * that their colours match the current appearance. Measuring and drawing share lines() and the
 * spacing constants, so a change there reaches both.
 */
#include "ui/tovira_panel_header.h"

#include "kit/graphics/symbols.h"
#include "kit/text/text_line.h"
#include "ui/tovira_colors.h"
#include "ui/tovira_shape.h"

#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kBadgeSide = 24;
constexpr qreal kBadgeRadius = 8;
constexpr qreal kBadgeGap = 8;
constexpr qreal kLineGap = 2;

kit::TextLine line(const QString &text, qreal size, qreal weight, const QColor &color)
{
    kit::TextAttributes attributes;
    attributes.font = kit::Font::systemFont(size, weight);
    attributes.foregroundColor = color;
    return kit::TextLine(kit::AttributedString(text, attributes));
}

// The badge and the text stack, centred on each other vertically, 8 points apart.
class TitleBlock : public QWidget
{
public:
    TitleBlock(const QString &title, const std::optional<QString> &subtitle, const QString &icon,
        const QColor &iconBackground, const QColor &titleColor, const QColor &subtitleColor,
        const QColor &iconForeground, QWidget *parent)
        : QWidget(parent)
        , m_icon(icon)
        , m_iconBackground(iconBackground)
        , m_iconForeground(iconForeground)
        , m_titleText(title)
        , m_subtitleText(subtitle)
        , m_titleColor(titleColor)
        , m_subtitleColor(subtitleColor)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        // The text is painted, not held in labels, so assistive tools get it from here: title
        // "Export" with subtitle "Ready" becomes "Export, Ready".
        setAccessibleName(subtitle ? title + QStringLiteral(", ") + *subtitle : title);
        ToviraColors::repaintOnAppearanceChange(this);
        setFixedSize(sizeHint());
    }

    QSize sizeHint() const override
    {
        // Any appearance would do here, as it changes only the colours. Text 100.3 wide and 30
        // high gives 24 + 8 + 100.3 = 132.3, rounded up to 133, by 30; rounding down could cut the
        // last glyph.
        const QSizeF text = textSize(lines(kit::Appearance::Name::light));
        return QSize(int(std::ceil(kBadgeSide + kBadgeGap + text.width())),
            int(std::ceil(std::max(kBadgeSide, text.height()))));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRectF badge(0, (height() - kBadgeSide) / 2, kBadgeSide, kBadgeSide);
        QColor tint = m_iconBackground;
        // Scales the caller's own alpha instead of replacing it: a background at 0.5 ends at 0.09.
        tint.setAlphaF(tint.alphaF() * 0.18f);
        ToviraShape::fillAndRim(painter, ToviraShape::roundedRect(badge, kBadgeRadius), tint, QColor(), 0);
        kit::SymbolConfiguration symbol;
        symbol.pointSize = 11;
        symbol.weight = kit::FontWeight::semibold;
        symbol.color = m_iconForeground;
        kit::Symbols::draw(painter, m_icon,
            QRectF(badge.center() - QPointF(symbol.pointSize / 2, symbol.pointSize / 2),
                QSizeF(symbol.pointSize, symbol.pointSize)),
            symbol);

        const Lines text = lines(ToviraColors::appearanceOf(this));
        const QSizeF size = textSize(text);
        const qreal x = kBadgeSide + kBadgeGap;
        // draw() takes the baseline, hence the added ascent. With a title of 12 up and 3 down and
        // a subtitle of 10 and 3, the stack is 30 high; in a block of that height the baselines
        // fall at 12 and at 15 + 2 + 10 = 27.
        qreal top = (height() - size.height()) / 2;
        text.title.draw(painter, QPointF(x, top + text.title.ascent()));
        if (text.subtitle) {
            top += text.title.ascent() + text.title.descent() + kLineGap;
            text.subtitle->draw(painter, QPointF(x, top + text.subtitle->ascent()));
        }
    }

private:
    struct Lines
    {
        kit::TextLine title;
        std::optional<kit::TextLine> subtitle;
    };

    // Builds new lines on each call, since an invalid colour is resolved for the appearance passed
    // in.
    Lines lines(kit::Appearance::Name appearance) const
    {
        Lines result { line(m_titleText, 13, kit::FontWeight::semibold,
            m_titleColor.isValid() ? m_titleColor : ToviraColors::primary(appearance)), std::nullopt };
        // A subtitle that is present but empty still counts as a second line and adds the gap;
        // only nullopt leaves it out.
        if (m_subtitleText) {
            result.subtitle = line(*m_subtitleText, 11, kit::FontWeight::regular,
                m_subtitleColor.isValid() ? m_subtitleColor : ToviraColors::secondary(appearance));
        }
        return result;
    }

    static QSizeF textSize(const Lines &text)
    {
        qreal width = text.title.advanceWidth();
        qreal height = text.title.ascent() + text.title.descent();
        if (text.subtitle) {
            width = std::max(width, text.subtitle->advanceWidth());
            height += kLineGap + text.subtitle->ascent() + text.subtitle->descent();
        }
        return { width, height };
    }

    QString m_icon;
    QColor m_iconBackground;
    QColor m_iconForeground;
    QString m_titleText;
    std::optional<QString> m_subtitleText;
    QColor m_titleColor;
    QColor m_subtitleColor;
};

} // namespace

ToviraPanelHeader::ToviraPanelHeader(const QString &title, const std::optional<QString> &subtitle,
    const QString &icon, const QColor &iconBackground, const QColor &titleColor, const QColor &subtitleColor,
    const QColor &iconForeground, const QList<QWidget *> &trailing, QWidget *parent)
    : QWidget(parent)
    , m_titleBlock(new TitleBlock(title, subtitle, icon, iconBackground, titleColor, subtitleColor, iconForeground, this))
    , m_trailing(trailing)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(12);
    row->addWidget(m_titleBlock, 0, Qt::AlignVCenter);
    // The flexible spacer has no minimum: it pushes the title to the leading edge and the trailing views to
    // the trailing one, and takes no spacing of its own when it is empty.
    row->addStretch(1);
    // Adding a widget to the row makes the header its parent, which is how ownership passes; the
    // list's order is the order along the row.
    for (QWidget *widget : trailing)
        row->addWidget(widget, 0, Qt::AlignVCenter);
}

ToviraPanelHeader::~ToviraPanelHeader() = default;
