/*
 * Builds the release notes panel from top to bottom. The constructor stores the version and the
 * mode before it stacks header, notes and footer in the card, because makeHeader() and makeNotes()
 * read both fields. The notes come from ReleaseNote::notesToShow() and are turned once into a
 * column of capsules, rules and entries inside a scroll area. The close button and the Continue
 * button both lead to dismiss(). The capsule is painted by hand, and it measures and paints the
 * same three text lines.
 */
#include "onboarding/whats_new_overlay.h"

#include "kit/localization.h"
#include "kit/text/text_line.h"
#include "onboarding/overlay_parts_p.h"
#include "onboarding/release_note.h"
#include "onboarding/whats_new_entry.h"
#include "ui/tovira_colors.h"
#include "ui/tovira_hairline.h"
#include "ui/tovira_shape.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

using namespace overlay_parts;

namespace {

constexpr int kSideInset = 28;

ToviraHairline *rule()
{
    return new ToviraHairline(white(0.08), ToviraHairline::Orientation::horizontal);
}

// `widget` at the leading edge, `top` points below the top of a holder of its own.
QWidget *padded(QWidget *widget, int top)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, top, 0, 0);
    layout->setSpacing(0);
    // An alignment makes the layout keep a widget at its size hint, so it is given only to a
    // widget with a fixed horizontal policy. Others stay unaligned so that they can stretch over
    // the width.
    const bool fillsWidth = widget->sizePolicy().horizontalPolicy() != QSizePolicy::Fixed;
    layout->addWidget(widget, 0, fillsWidth ? Qt::Alignment() : Qt::AlignLeft);
    return holder;
}

// The note's version (11 bold monospaced, accent), "·" (accent at 0.5) and month (accent at 0.7), 6
// points apart, on a capsule of the accent at 0.12 padded 10 by 4.
class VersionCapsule : public QWidget
{
public:
    VersionCapsule(const QString &version, const QString &month, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_version(version)
        , m_month(month)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setAccessibleName(version + QLatin1Char(' ') + kit::tr("·") + QLatin1Char(' ') + month);
        ToviraColors::repaintOnAppearanceChange(this);
        // The texts do not change after construction, so the size is taken once. sizeHint() needs
        // both of them set.
        setFixedSize(sizeHint());
    }

    QSize sizeHint() const override
    {
        // The colour plays no part in measuring; any accent would give the same size.
        const Lines text = lines(ToviraColors::accentDark());
        const qreal width = text.version.advanceWidth() + text.dot.advanceWidth() + text.month.advanceWidth() + 2 * 6;
        const qreal height = std::max({ lineHeight(text.version), lineHeight(text.dot), lineHeight(text.month) });
        // The 2 * 6 above is the two gaps between three pieces; 20 and 8 are the padding of both
        // sides. Pieces of 20.3, 3 and 50 give 85.3, then 105.3, rounded up to 106 so that the
        // text is not cut.
        return { int(std::ceil(width + 20)), int(std::ceil(height + 8)) };
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QColor accent = ToviraColors::accent(this);
        // A copy, since the texts below need the accent without the fill's low alpha.
        QColor fill = accent;
        fill.setAlphaF(0.12f);
        ToviraShape::fillAndRim(painter, ToviraShape::capsule(QRectF(rect())), fill, QColor(), 0);
        const Lines text = lines(accent);
        const qreal ascent = std::max({ text.version.ascent(), text.dot.ascent(), text.month.ascent() });
        const qreal descent = std::max({ text.version.descent(), text.dot.descent(), text.month.descent() });
        // Centres the tallest ascent and descent and sets the three pieces on one baseline: with a
        // height of 22, an ascent of 10 and a descent of 3 it is 4.5 + 10 = 14.5.
        const qreal baseline = (height() - ascent - descent) / 2 + ascent;
        qreal x = 10;
        for (const kit::TextLine *line : { &text.version, &text.dot, &text.month }) {
            line->draw(painter, QPointF(x, baseline));
            // The start at 10 and this gap of 6 must match the sums in sizeHint(), or the text
            // leaves the capsule's padding.
            x += line->advanceWidth() + 6;
        }
    }

private:
    // In drawing order, which is also the order in which lines() fills the members.
    struct Lines
    {
        kit::TextLine version;
        kit::TextLine dot;
        kit::TextLine month;
    };

    static qreal lineHeight(const kit::TextLine &line) { return line.ascent() + line.descent(); }

    // Makes the lines anew for each measuring and painting, so the drawn colours follow the accent
    // passed in.
    Lines lines(const QColor &accent) const
    {
        QColor dot = accent;
        dot.setAlphaF(0.5f);
        QColor month = accent;
        month.setAlphaF(0.7f);
        return { kit::TextLine(kit::AttributedString(m_version, attributes(11, kit::FontWeight::bold, accent, true))),
            kit::TextLine(kit::AttributedString(kit::tr("·"), attributes(11, kit::FontWeight::medium, dot))),
            kit::TextLine(kit::AttributedString(m_month, attributes(11, kit::FontWeight::medium, month))) };
    }

    QString m_version;
    QString m_month;
};

} // namespace

WhatsNewOverlay::WhatsNewOverlay(
    const QString &version, bool showAllVersions, std::function<void()> onDismiss, QWidget *parent)
    : ModalPanelOverlay(std::move(onDismiss), parent)
    , m_version(version)
    , m_showAllVersions(showAllVersions)
{
    card()->setAccessibleName(kit::tr("What's New in version %1").arg(version));
    auto *stack = new QVBoxLayout(card());
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(makeHeader());
    // The stretch gives the notes the height that header and footer leave over in the card.
    stack->addWidget(makeNotes(), 1);
    stack->addWidget(makeFooter());
    // This class's overrides, such as cardSize(), are in force only once the base constructor is
    // done, so the call is made from here.
    layOutCard();
}

// The parts are made without a parent; adding them to a layout that is set on a widget makes that
// widget their owner.
QWidget *WhatsNewOverlay::makeHeader()
{
    auto *header = new QWidget;
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(kSideInset, kSideInset, kSideInset, 0);
    column->setSpacing(0);

    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    auto *close = new CloseButton;
    close->setObjectName(QStringLiteral("closeButton"));
    close->setAccessibleName(kit::tr("Close What's New"));
    close->setAccessibleDescription(kit::tr("Dismisses release notes"));
    connect(close, &QAbstractButton::clicked, this, &WhatsNewOverlay::dismiss);
    closeRow->addWidget(close);
    column->addLayout(closeRow);
    column->addSpacing(16);

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    titleRow->addWidget(
        new SymbolView(QStringLiteral("sparkles"), 18, kit::FontWeight::semibold, white(0.9), QSize(20, 20)));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto *title = new TextView(kit::tr("What's New"), attributes(20, kit::FontWeight::semibold, white(1)), false);
    title->setObjectName(QStringLiteral("title"));
    titles->addWidget(title);
    // With several versions listed, each capsule tells its own version, so a single one here would
    // mislead.
    if (!m_showAllVersions) {
        auto *subtitle = new TextView(kit::tr("Version %1").arg(m_version),
            attributes(11, kit::FontWeight::medium, white(0.4), true), false);
        subtitle->setObjectName(QStringLiteral("subtitle"));
        titles->addWidget(subtitle);
    }
    titleRow->addLayout(titles);
    titleRow->addStretch(1);
    column->addLayout(titleRow);
    column->addSpacing(16);
    column->addWidget(rule());
    return header;
}

QWidget *WhatsNewOverlay::makeNotes()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("notes"));
    content->setAttribute(Qt::WA_TranslucentBackground);
    auto *list = new QVBoxLayout(content);
    list->setContentsMargins(kSideInset, 16, kSideInset, 16);
    list->setSpacing(16);
    // An unknown version gives an empty list; the panel then shows its header and footer around an
    // empty middle.
    const QList<ReleaseNote> notes = ReleaseNote::notesToShow(m_version, m_showAllVersions);
    for (qsizetype index = 0; index < notes.size(); ++index) {
        const ReleaseNote &note = notes[index];
        // A later note opens with a rule; its rule and capsule each stand 4 points lower.
        const int topPadding = index > 0 ? 4 : 0;
        // Between two notes this makes 16 + 4 = 20 points above the rule and 20 more down to the
        // capsule, against 16 between entries.
        if (index > 0) {
            auto *separator = rule();
            separator->setObjectName(QStringLiteral("noteSeparator"));
            list->addWidget(padded(separator, topPadding));
        }
        auto *capsule = new VersionCapsule(note.version, note.formattedDate());
        capsule->setObjectName(QStringLiteral("versionCapsule"));
        list->addWidget(padded(capsule, topPadding));
        for (const ReleaseNote::Entry &entry : note.entries)
            list->addWidget(new WhatsNewEntry(entry.icon, entry.title, entry.detail));
    }
    // Takes up the spare height, so a short list stays at the top instead of being spread out.
    list->addStretch(1);

    m_scrollArea = new QScrollArea;
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Hides only the bar; the list still scrolls by wheel.
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Keeps the content at the viewport's width, so long details wrap instead of running out
    // sideways.
    m_scrollArea->setWidgetResizable(true);
    // Clear all the way down: the panel's material shows through the list.
    m_scrollArea->setAutoFillBackground(false);
    m_scrollArea->setAttribute(Qt::WA_TranslucentBackground);
    m_scrollArea->viewport()->setAutoFillBackground(false);
    m_scrollArea->viewport()->setAttribute(Qt::WA_TranslucentBackground);
    // Hands the content to the scroll area. The fill must be switched off after this call, as it
    // is this call that switches it on.
    m_scrollArea->setWidget(content);
    // The scroll area makes its content fill itself; the list stays clear.
    content->setAutoFillBackground(false);
    return m_scrollArea;
}

// Has no top margin: its rule closes off the scrolling list directly.
QWidget *WhatsNewOverlay::makeFooter()
{
    auto *footer = new QWidget;
    auto *column = new QVBoxLayout(footer);
    column->setContentsMargins(kSideInset, 0, kSideInset, kSideInset);
    column->setSpacing(0);
    column->addWidget(rule());
    column->addSpacing(16);
    auto *button = new RowButton({ QStringLiteral("checkmark"), kit::FontWeight::medium, kit::tr("Continue"), {} });
    button->setObjectName(QStringLiteral("continueButton"));
    connect(button, &QAbstractButton::clicked, this, &WhatsNewOverlay::dismiss);
    column->addWidget(button);
    return footer;
}
