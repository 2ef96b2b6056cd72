/*
 * Lays out a settings line from an icon, a title and a caller's control, and paints the tile
 * behind it for the card style. The icon and title are small private widgets that draw themselves;
 * the row's own paintEvent() draws only the tile. Where the painter maps points onto whole device
 * pixels, the tile comes from a picture cache shared by the rows; otherwise it is drawn directly,
 * through the same paintCardTile().
 */
#include "ui/tovira_setting_row.h"

#include "kit/graphics/symbols.h"
#include "kit/text/text_block.h"
#include "ui/kept_text_layout.h"
#include "ui/tovira_colors.h"
#include "ui/tovira_shape.h"

#include <QCache>
#include <QDataStream>
#include <QHBoxLayout>
#include <QIODevice>
#include <QPainter>

#include <cmath>
#include <memory>
#include <optional>

namespace {

// Card tile pictures by size, scale and colours; the cost is in KiB.
QCache<QByteArray, QImage> &cardPictures()
{
    static QCache<QByteArray, QImage> pictures(2048);
    return pictures;
}

void paintCardTile(QPainter &painter, QSizeF size, const QColor &fill, const QColor &rim)
{
    // The rim is 0.5 wide and centred on the outline, so an inset of half that, 0.25, keeps its
    // outer edge on the widget's bounds instead of being clipped.
    const QRectF tile = QRectF(QPointF(0, 0), size).adjusted(0.25, 0.25, -0.25, -0.25);
    ToviraShape::fillAndRim(
        painter, ToviraShape::roundedRect(tile, ToviraSettingRow::cardCornerRadius), fill, rim, 0.5);
}

// The device scale when the painter maps this widget's pixels onto whole device pixels, one to one at that
// scale, and draws them as they are: a picture drawn there matches the tile drawn in place.
std::optional<qreal> pixelAlignedScale(const QPainter &painter)
{
    // Rotation, shear, uneven scaling and mirroring are refused, as are painters that fade or
    // blend differently. A scale of 2 with a shift of (10, 24) passes; a scale of 1.5 does not,
    // since a tile's edges could then fall between device pixels.
    const QTransform &device = painter.deviceTransform();
    if (device.type() > QTransform::TxScale || device.m11() != device.m22() || device.m11() <= 0
        || painter.opacity() < 1 || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return std::nullopt;
    const qreal scale = device.m11();
    // The tolerance absorbs floating-point residue from combined transforms.
    const auto whole = [](qreal value) { return std::abs(value - std::round(value)) < 1e-6; };
    if (!whole(scale) || !whole(device.dx()) || !whole(device.dy()))
        return std::nullopt;
    return scale;
}

// An 11-point symbol in a fixed 16-point frame, its top at (16 − 11) / 2 = 2.5. The colour is
// looked up on each paint, so a repaint after an appearance change picks up the new one.
class RowIcon : public QWidget
{
public:
    RowIcon(const QString &name, QWidget *parent)
        : QWidget(parent)
        , m_name(name)
    {
        setFixedSize(16, 16);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        kit::SymbolConfiguration configuration;
        configuration.pointSize = 11;
        configuration.weight = kit::FontWeight::semibold;
        configuration.color = ToviraColors::secondary(ToviraColors::appearanceOf(this));
        configuration.renderingMode = kit::SymbolRenderingMode::hierarchical;
        // At the frame's leading edge, centred vertically.
        kit::Symbols::draw(painter, m_name, QRectF(0, (height() - 11) / 2.0, 11, 11), configuration);
    }

private:
    QString m_name;
};

// The title text, painted rather than held in a label. Measuring and drawing both go through
// block(), so the height reported to the layout is that of the text drawn at the same width.
class RowTitle : public QWidget
{
public:
    RowTitle(const QString &text, ToviraSettingRowStyle style, QWidget *parent)
        : QWidget(parent)
        , m_text(text)
        , m_style(style)
    {
        // The text exists only as painted pixels, so assistive tools need it as a name.
        setAccessibleName(text);
        // Ignored lets the layout make the title narrower than its natural width, and the stretch
        // hands it the space the icon and control leave over. Only a card wraps, so only there
        // does height depend on width.
        QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        policy.setHeightForWidth(style == ToviraSettingRowStyle::card);
        policy.setHorizontalStretch(1);
        setSizePolicy(policy);
    }

    // Measured in the colour it is drawn in, so that the drawing takes the layout the measuring made.
    QColor color() const { return ToviraColors::primary(ToviraColors::appearanceOf(this)); }

    kit::TextBlock block(qreal width, const QColor &color) const
    {
        kit::TextAttributes attributes;
        const bool card = m_style == ToviraSettingRowStyle::card;
        attributes.font
            = kit::Font::systemFont(12, card ? kit::FontWeight::semibold : kit::FontWeight::medium);
        attributes.foregroundColor = color;
        kit::TextBlockOptions options;
        options.maximumLineCount = card ? 2 : 1;
        options.minimumScaleFactor = card ? 1.0 : 0.75;
        return kit::TextBlock(kit::AttributedString(m_text, attributes), std::max(width, 1.0), options);
    }

    bool hasHeightForWidth() const override { return m_style == ToviraSettingRowStyle::card; }
    int heightForWidth(int width) const override
    {
        // A layout pass asks again and again for the same width; the text never changes.
        if (width != m_measuredWidth) {
            // Rounded up, because cutting a fractional height to an int would clip the last line.
            m_measuredHeight = int(std::ceil(block(width, color()).size().height()));
            m_measuredWidth = width;
        }
        return m_measuredHeight;
    }
    QSize sizeHint() const override
    {
        // The text never changes: measured once.
        if (!m_natural.isValid()) {
            const kit::TextBlock natural = block(0, color());
            m_natural
                = QSize(int(std::ceil(natural.size().width())), int(std::ceil(natural.size().height())));
        }
        return m_natural;
    }
    QSize minimumSizeHint() const override { return QSize(0, sizeHint().height()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QColor drawn = color();
        const kit::TextBlock &text = m_drawn.get(width(), drawn, [&] { return block(width(), drawn); });
        QPainter painter(this);
        text.draw(painter, QPointF(0, (height() - text.size().height()) / 2));
    }

private:
    QString m_text;
    ToviraSettingRowStyle m_style;
    // No real width is -1, so the first request always measures.
    mutable int m_measuredWidth = -1;
    mutable int m_measuredHeight = 0;
    mutable QSize m_natural;
    KeptTextLayout<kit::TextBlock> m_drawn;
};

} // namespace

// Widgets are added in reading order: icon, title, gap, control. The title is the one item that
// stretches, which pushes the control to the trailing edge.
ToviraSettingRow::ToviraSettingRow(std::optional<QString> icon, const QString &label,
    ToviraSettingRowStyle style, QWidget *content, QWidget *parent)
    : QWidget(parent)
    , m_style(style)
    , m_content(content)
{
    setAttribute(Qt::WA_TranslucentBackground);
    ToviraColors::repaintOnAppearanceChange(this);
    const bool card = style == ToviraSettingRowStyle::card;
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(8);
    layout->setContentsMargins(card ? 12 : 0, card ? 10 : 8, card ? 12 : 0, card ? 10 : 8);
    if (icon) {
        m_icon = new RowIcon(*icon, this);
        layout->addWidget(m_icon, 0, Qt::AlignVCenter);
    }
    m_title = new RowTitle(label, style, this);
    layout->addWidget(m_title, 1, Qt::AlignVCenter);
    // The spacer's minimum, beyond the stack's own 8-point gaps on either side of it.
    layout->addSpacing(std::max(0, (card ? 12 : 8) - 8));
    // Reparenting ties the control's lifetime to the row, which deletes it as a child. The fixed
    // policy holds it at its size hint, so a narrow row takes space from the title instead.
    if (content != nullptr) {
        content->setParent(this);
        content->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        layout->addWidget(content, 0, Qt::AlignVCenter);
    }
}

void ToviraSettingRow::paintEvent(QPaintEvent *)
{
    if (m_style != ToviraSettingRowStyle::card) {
        return;
    }
    QPainter painter(this);
    const auto appearance = ToviraColors::appearanceOf(this);
    const QColor fill = ToviraColors::primary(appearance, 0.028);
    const QColor rim = ToviraColors::primary(appearance, 0.06);
    // A column of cards blends one picture each rather than filling and stroking every outline again.
    const std::optional<qreal> scale = pixelAlignedScale(painter);
    if (!scale) {
        paintCardTile(painter, size(), fill, rim);
        return;
    }
    QByteArray key;
    {
        QDataStream stream(&key, QIODevice::WriteOnly);
        // Everything the picture depends on goes into the key. The appearance needs no entry of
        // its own because it acts only through the two colours; a new input to the tile must be
        // added here, or rows would share a wrong picture.
        stream << size() << *scale << fill.rgba64().toArgb32() << rim.rgba64().toArgb32();
    }
    QCache<QByteArray, QImage> &pictures = cardPictures();
    if (const QImage *picture = pictures.object(key)) {
        painter.drawImage(QPointF(0, 0), *picture);
        return;
    }
    // The scale is whole here, so the pixel size is exact: a 300 × 44 row at 2 gives 600 × 88.
    auto picture = std::make_unique<QImage>(size() * *scale, QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, the tile is painted in points and the picture later covers the row's
    // size in points.
    picture->setDevicePixelRatio(*scale);
    // A new QImage holds uninitialised memory, which would show around the rounded corners.
    picture->fill(Qt::transparent);
    {
        // The inner scope ends this painter before the picture is drawn from.
        QPainter offscreen(picture.get());
        paintCardTile(offscreen, size(), fill, rim);
    }
    // Drawn before insert(), which takes ownership and deletes at once a picture that costs more
    // than the whole cache allows.
    painter.drawImage(QPointF(0, 0), *picture);
    // 600 × 88 pixels of 4 bytes are 211200 bytes, a cost of 206. The floor of 1 makes even a tiny
    // picture count towards the limit.
    const qsizetype cost = std::max<qsizetype>(picture->sizeInBytes() / 1024, 1);
    pictures.insert(key, picture.release(), cost);
}

qsizetype ToviraSettingRow::cachedCardPictureCount()
{
    return cardPictures().size();
}

void ToviraSettingRow::removeCachedCardPictures()
{
    // Rows hold no pointer into the cache, so clearing it between paints is harmless: the next
    // paint builds the picture again.
    cardPictures().clear();
}
