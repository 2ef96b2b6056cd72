/*
 * Builds the top section of the menu panel: a clickable header, a face row and three shortcut
 * rows, which forward their clicks to the callbacks in m_actions. The panel pushes texts in
 * through the setters, while the section reads the editor state itself. followEditMode() watches
 * that state, and a change comes back over the main queue to applyEditMode(), which dims the face
 * row and hides the two switching rows. The header and the face row paint their highlights from
 * hover flags they keep themselves.
 */
#include "menupanel/user_menu_overview_section_view.h"

#include "kit/graphics/rounded_shape.h"
#include "kit/localization.h"
#include "kit/main_queue.h"
#include "kit/observable.h"
#include "pickers/menu_panel_parts.h"
#include "pickers/menu_row_controls.h"
#include "services/desktop_editor_state_source.h"
#include "services/status_bar_icon.h"
#include "ui/tovira_colors.h"
#include "ui/tovira_divider.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The application's icon as a template image: drawn 20 points square in the primary colour, centred on
// a slot 16 points wide, so it overhangs the slot by 2 points on each side.
class AppIcon : public QWidget
{
public:
    explicit AppIcon(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(16, 20);
        ToviraColors::repaintOnAppearanceChange(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const kit::Appearance::Name appearance = ToviraColors::appearanceOf(this);
        // The image is asked for at each paint, in the variant for the current appearance and at a
        // scale that follows the screen's pixel ratio: 2 at ratio 1, 4 at ratio 2.
        const QImage image = StatusBarIcon::plainImage(appearance == kit::Appearance::Name::dark, 2 * devicePixelRatioF());
        // Without an image nothing is drawn, but the fixed size still keeps the slot in the
        // header.
        if (image.isNull())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Only the alpha of the primary colour is used; the dark flag above has already chosen the
        // image.
        painter.setOpacity(ToviraColors::primary(appearance).alphaF());
        painter.drawImage(QRectF(-2, 0, 20, 20), image);
    }
};

// The product name and the version after it, on one baseline, 8 points apart.
class TitleLine : public QWidget
{
public:
    // Takes both texts as children, which setAppVersion() relies on when it casts the version's
    // parent back to this class. The mouse attribute covers the children too, so presses on the
    // title land on the header.
    TitleLine(MenuText *product, MenuText *version, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_product(product)
        , m_version(version)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        product->setParent(this);
        version->setParent(this);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const QSize product = m_product->sizeHint();
        // isHidden() tells of an explicit hide(), so the answer is right even before the panel is
        // shown, when isVisible() would be false for both texts.
        if (m_version->isHidden())
            return product;
        const QSize version = m_version->sizeHint();
        const int versionTop = versionOffset();
        // With a product text 50 wide and a version 40 wide the line is 50 + 8 + 40 = 98 wide. The
        // height reaches down to whichever text ends lower, counting the version's offset.
        return QSize(product.width() + spacing + version.width(),
            std::max(product.height(), versionTop + version.height()));
    }

    // Runs on a resize and also directly from setAppVersion(), because a new text can move things
    // without a resize event arriving. updateGeometry() then makes the header's layout ask for the
    // size hint again.
    void relayout()
    {
        m_product->setGeometry(QRect(QPoint(0, 0), m_product->sizeHint()));
        m_version->setGeometry(QRect(QPoint(m_product->sizeHint().width() + spacing, versionOffset()), m_version->sizeHint()));
        updateGeometry();
    }

protected:
    void resizeEvent(QResizeEvent *) override { relayout(); }

private:
    static constexpr int spacing = 8;

    // How far the version sits below the product name so that their first baselines meet.
    int versionOffset() const
    {
        // The baselines are compared at each text's natural size, so both are resized first, even
        // though this method is const. The difference is rounded to a whole number: baselines of
        // 13.6 and 10.2 differ by 3.4, which gives an offset of 3.
        m_product->resize(m_product->sizeHint());
        m_version->resize(m_version->sizeHint());
        return int(std::lround(m_product->baseline() - m_version->baseline()));
    }

    MenuText *m_product;
    MenuText *m_version;
};

// A hint at a row's trailing end: a text and the caps of the shortcut that does the same, 6 points apart.
QHBoxLayout *hint(const QString &text, const QStringList &keys)
{
    // The layout is returned without a parent; the caller's addLayout() takes it over and gives
    // its widgets their parent.
    auto *layout = new QHBoxLayout;
    layout->setSpacing(6);
    layout->addWidget(new MenuText(text, kit::Font::systemFont(12, kit::FontWeight::medium), MenuForeground::secondary),
        0, Qt::AlignVCenter);
    auto *caps = new ShortcutKeyCaps(keys);
    // Lets a press on the caps reach the header or row beneath them.
    caps->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(caps, 0, Qt::AlignVCenter);
    return layout;
}

void call(const std::function<void()> &action)
{
    // Calling an empty std::function throws, so an action left unset does nothing instead.
    if (action)
        action();
}

} // namespace

// The header: responds over its whole rectangle; a click opens the main window.
class UserMenuOverviewSectionView::Header : public QWidget
{
public:
    Header(std::function<void()> onClick, QWidget *parent)
        : QWidget(parent)
        , m_onClick(std::move(onClick))
    {
        setAttribute(Qt::WA_Hover);
        setAttribute(Qt::WA_TranslucentBackground);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        ToviraColors::repaintOnAppearanceChange(this);
    }

    bool isHovered() const { return m_hovered; }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave || event->type() == QEvent::Hide) {
            // Enter sets the flag, Leave and Hide clear it. Hide counts because a panel closed
            // under the pointer may get no Leave, and the highlight would still be there at the
            // next opening.
            m_hovered = event->type() == QEvent::Enter;
            update();
        }
        return QWidget::event(event);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        // Each press rewrites the flag, so a right press while the left button is down cancels the
        // click. Accepting the event keeps it from travelling on to the parent widget.
        m_pressed = event->button() == Qt::LeftButton;
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A click needs the left button to go down on the header and come up inside it; a release
        // outside drops it. The flag is reset before the callback runs, as the callback may close
        // the panel.
        const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
        m_pressed = false;
        event->accept();
        if (click)
            call(m_onClick);
    }
    void paintEvent(QPaintEvent *) override
    {
        if (!m_hovered)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ToviraColors::primary(ToviraColors::appearanceOf(this), 0.03));
        // The panel's top corners; the bottom ones meet the divider square.
        painter.drawPath(kit::RoundedShape::rect(QRectF(rect()), panelCornerRadius, kit::CornerCurve::continuous,
            kit::RoundedShape::topLeft | kit::RoundedShape::topRight));
    }

private:
    std::function<void()> m_onClick;
    bool m_hovered = false;
    bool m_pressed = false;
};

// The face row: a plain button (no look or cursor of its own) with a square highlight while hovered.
class UserMenuOverviewSectionView::FaceRow : public QAbstractButton
{
public:
    FaceRow(std::function<bool()> isEditing, QWidget *parent)
        : QAbstractButton(parent)
        , m_isEditing(std::move(isEditing))
    {
        setAttribute(Qt::WA_Hover);
        setAttribute(Qt::WA_TranslucentBackground);
        setFocusPolicy(Qt::NoFocus);
        // A button keeps its natural width by default; the face row gives way to the panel's.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        ToviraColors::repaintOnAppearanceChange(this);
    }

    bool isHovered() const { return m_hovered; }
    // Asks about the editor again because editing can start while the pointer already rests on the
    // row: m_hovered stays true then, yet no highlight is drawn.
    bool isHighlighted() const { return m_hovered && !m_isEditing(); }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::Enter) {
            // Entering while the editor is open does not count as hovering.
            m_hovered = !m_isEditing();
            update();
        } else if (event->type() == QEvent::Leave || event->type() == QEvent::Hide) {
            m_hovered = false;
            update();
        }
        return QAbstractButton::event(event);
    }
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
    void paintEvent(QPaintEvent *) override
    {
        if (!isHighlighted())
            return;
        QPainter painter(this);
        painter.fillRect(rect(), ToviraColors::primary(ToviraColors::appearanceOf(this), 0.03));
    }

private:
    std::function<bool()> m_isEditing;
    bool m_hovered = false;
};

// m_self is a shared cell holding this pointer; weak copies of it tell queued work whether the
// view still exists. The children have to be in place before the closing calls of the constructor,
// which write to the texts, the effect and the rows.
UserMenuOverviewSectionView::UserMenuOverviewSectionView(Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_self(std::make_shared<UserMenuOverviewSectionView *>(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Header.
    m_header = new Header([this] { call(m_actions.onOpenStudio); }, this);
    auto *header = new QHBoxLayout(m_header);
    header->setContentsMargins(14, 10, 14, 10);
    header->setSpacing(8);
    header->addWidget(new AppIcon, 0, Qt::AlignTop);
    auto *product = new MenuText(kit::tr("Tovira"), kit::Font::systemFont(14, kit::FontWeight::semibold), MenuForeground::primary);
    m_version = new MenuText(QString(), kit::Font::monospacedSystemFont(11, kit::FontWeight::medium), MenuForeground::secondary);
    // Stays hidden until setAppVersion() gets a value, so the empty text adds no gap after the
    // product name.
    m_version->hide();
    header->addWidget(new TitleLine(product, m_version), 0, Qt::AlignTop);
    header->addStretch(1);
    header->addLayout(hint(kit::tr("Open App"), { QStringLiteral("Ctrl"), QStringLiteral("O") }));
    // addLayout() takes no alignment, so it is set on the item just added, the last one in the
    // layout.
    header->itemAt(header->count() - 1)->setAlignment(Qt::AlignTop);
    column->addWidget(m_header);
    column->addWidget(new ToviraDivider(this));

    // Face row.
    m_faceRow = new FaceRow([this] { return isEditing(); }, this);
    auto *face = new QHBoxLayout(m_faceRow);
    face->setContentsMargins(14, 8, 14, 8);
    face->setSpacing(8);
    auto *faceColumn = new QVBoxLayout;
    faceColumn->setSpacing(3);
    faceColumn->addWidget(new MenuText(kit::tr("Active Face"), kit::Font::systemFont(10, kit::FontWeight::medium), MenuForeground::tertiary));
    m_faceName = new MenuText(QString(), kit::Font::systemFont(18, kit::FontWeight::semibold), MenuForeground::primary);
    faceColumn->addWidget(m_faceName);
    m_displayName = new MenuText(QString(), kit::Font::systemFont(11), MenuForeground::secondary, 0.75);
    m_displayName->hide();
    faceColumn->addWidget(m_displayName);
    face->addLayout(faceColumn, 1);
    face->addLayout(hint(kit::tr("Edit face"), { QStringLiteral("Ctrl"), QStringLiteral("E") }));
    face->itemAt(face->count() - 1)->setAlignment(Qt::AlignTop);
    // The row owns the effect, which has to stay installed: faceRowOpacity() and applyEditMode()
    // cast graphicsEffect() without a null check.
    m_faceRow->setGraphicsEffect(new QGraphicsOpacityEffect(m_faceRow));
    // The row stays enabled while the editor is open, so the click still arrives and has to be
    // dropped here.
    connect(m_faceRow, &QAbstractButton::clicked, this, [this] {
        if (!isEditing())
            call(m_actions.onEditFace);
    });
    column->addWidget(m_faceRow);
    column->addWidget(new ToviraDivider(this));

    // Face switching.
    auto *rows = new QVBoxLayout;
    rows->setContentsMargins(8, 8, 8, 8);
    rows->setSpacing(4);
    m_previous = new MenuShortcutRow(kit::tr("Previous Face"), QStringLiteral("chevron.left.circle"),
        { QStringLiteral("Ctrl"), QStringLiteral("←") }, [this] { call(m_actions.onPreviousFace); });
    m_next = new MenuShortcutRow(kit::tr("Next Face"), QStringLiteral("chevron.right.circle"),
        { QStringLiteral("Ctrl"), QStringLiteral("→") }, [this] { call(m_actions.onNextFace); });
    m_find = new MenuShortcutRow(kit::tr("Find…"), QStringLiteral("magnifyingglass"),
        { QStringLiteral("Ctrl"), QStringLiteral("F") }, [this] { call(m_actions.onFindFace); });
    rows->addWidget(m_previous);
    rows->addWidget(m_next);
    rows->addWidget(m_find);
    // Joining the column gives the three rows this view as their parent. That has to come before
    // applyEditMode(), whose setVisible(true) would open a parentless widget as a window of its
    // own.
    column->addLayout(rows);

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCurrentFaceName(QString());
    // The state at construction is applied first, then tracking begins for later changes.
    applyEditMode();
    followEditMode();
}

// m_self goes with the members, so an edit-mode update still waiting in the main queue finds its
// weak pointer expired and does nothing.
UserMenuOverviewSectionView::~UserMenuOverviewSectionView() = default;

void UserMenuOverviewSectionView::setAppVersion(const std::optional<QString> &version)
{
    // Text and visibility come first, because relayout() measures the text and the size hint asks
    // whether it is hidden. A present but empty string would leave the version shown and keep the
    // gap.
    m_version->setText(version.value_or(QString()));
    m_version->setVisible(version.has_value());
    static_cast<TitleLine *>(m_version->parentWidget())->relayout();
}

void UserMenuOverviewSectionView::setDisplayName(const std::optional<QString> &name)
{
    m_displayName->setText(name.value_or(QString()));
    // A hidden text takes no room in the column, so the row gets lower without a display name.
    m_displayName->setVisible(name.has_value());
}

void UserMenuOverviewSectionView::setCurrentFaceName(const QString &name)
{
    m_faceName->setText(name);
    // The button has no text of its own, so assistive tools need this name; it has to follow each
    // change of the face.
    m_faceRow->setAccessibleName(kit::tr("Edit %1").arg(name));
}

QWidget *UserMenuOverviewSectionView::header() const
{
    return m_header;
}

QAbstractButton *UserMenuOverviewSectionView::faceRow() const
{
    return m_faceRow;
}

QList<MenuShortcutRow *> UserMenuOverviewSectionView::shortcutRows() const
{
    QList<MenuShortcutRow *> present;
    // Goes by isHidden(), so the list is right even while the panel is not on screen. With the
    // editor open only the find row is left.
    for (MenuShortcutRow *row : { m_previous, m_next, m_find })
        if (!row->isHidden())
            present.append(row);
    return present;
}

bool UserMenuOverviewSectionView::isHeaderHovered() const
{
    return m_header->isHovered();
}

bool UserMenuOverviewSectionView::isFaceHovered() const
{
    return m_faceRow->isHovered();
}

bool UserMenuOverviewSectionView::isFaceHighlighted() const
{
    return m_faceRow->isHighlighted();
}

qreal UserMenuOverviewSectionView::faceRowOpacity() const
{
    const auto *effect = static_cast<QGraphicsOpacityEffect *>(m_faceRow->graphicsEffect());
    // The effect keeps its reduced opacity even when disabled, so the value counts only while it
    // is enabled: 0.4 when editing, otherwise 1.
    return effect->isEnabled() ? effect->opacity() : 1.0;
}

bool UserMenuOverviewSectionView::isEditing() const
{
    return DesktopEditorStateSource::shared().isActive();
}

void UserMenuOverviewSectionView::followEditMode()
{
    // The observer and the queued call hold this weak pointer and not the view, so neither touches
    // a view that has been destroyed.
    std::weak_ptr<UserMenuOverviewSectionView *> self = m_self;
    // isActive() is read inside the first function so that it becomes the watched value. The
    // change callback only queues work; the state is read again on a later turn of the main queue,
    // and tracking is then set up anew for the next change.
    kit::withObservationTracking([] { return DesktopEditorStateSource::shared().isActive(); },
        [self] {
            kit::MainQueue::async([self] {
                if (const auto view = self.lock()) {
                    (*view)->applyEditMode();
                    (*view)->followEditMode();
                }
            });
        });
}

void UserMenuOverviewSectionView::applyEditMode()
{
    // Sets everything from the current state and toggles nothing, so repeated calls do no harm.
    const bool editing = isEditing();
    // The effect draws through an offscreen image: only while it dims anything.
    auto *effect = static_cast<QGraphicsOpacityEffect *>(m_faceRow->graphicsEffect());
    effect->setOpacity(editModeOpacity);
    effect->setEnabled(editing);
    m_previous->setVisible(!editing);
    m_next->setVisible(!editing);
    // The highlight depends on the editor state, so the row is repainted even when the pointer has
    // not moved.
    m_faceRow->update();
}
