/*
 * Combines a magnifying glass, a line edit and a clear button into a search field that reports
 * changes and leaves the state to its owner. Typing, clicks on the clear button, hover and focus
 * changes go out as signals; setText and setFocused bring the state back in, and both skip work
 * that is already done so that an echo of the user's own change is harmless. Focus and key events
 * land on the line edit, so an event filter watches them there. The glass's opacity lives in one
 * fade, which the filter and setFocused both steer.
 */
#include "mainwindow/header_search_field.h"

#include "kit/graphics/symbols.h"
#include "kit/localization.h"
#include "kit/text/font.h"
#include "ui/tovira_colors.h"
#include "ui/tovira_plain_button_style.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace {

constexpr qreal glassSide = 13;
constexpr qreal clearSide = 11;
constexpr qreal clearOpacity = 0.35;

// Draws `symbol` over the whole widget in the primary colour at `opacity`.
void paintSymbol(QWidget *widget, const QString &symbol, qreal side, qreal opacity)
{
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    kit::SymbolConfiguration configuration;
    configuration.pointSize = side;
    configuration.weight = kit::FontWeight::medium;
    configuration.color = ToviraColors::primary(ToviraColors::appearanceOf(widget), opacity);
    kit::Symbols::draw(painter, symbol, QRectF(widget->rect()), configuration);
}

// A symbol in the primary colour at an opacity read at paint time.
class SymbolView : public QWidget
{
public:
    // `opacity` is called at each paint, so the view shows whatever the fade holds then and keeps
    // no copy of its own.
    SymbolView(const QString &symbol, qreal side, std::function<qreal()> opacity, QWidget *parent)
        : QWidget(parent)
        , m_symbol(symbol)
        , m_side(side)
        , m_opacity(std::move(opacity))
    {
        setFixedSize(int(side), int(side));
        // Mouse events fall through to the field beneath, as if the glass were not there.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        ToviraColors::repaintOnAppearanceChange(this);
    }

protected:
    void paintEvent(QPaintEvent *) override { paintSymbol(this, m_symbol, m_side, m_opacity()); }

private:
    QString m_symbol;
    qreal m_side;
    std::function<qreal()> m_opacity;
};

class ClearSearchButton : public ToviraPlainButtonStyle
{
public:
    explicit ClearSearchButton(QWidget *parent)
        : ToviraPlainButtonStyle(parent)
    {
        setObjectName(QStringLiteral("clearSearchButton"));
        setAccessibleName(kit::tr("Clear search"));
        setFixedSize(int(clearSide), int(clearSide));
        // Clicking the button must not take the focus: otherwise the line edit would lose it and
        // the field would report focusChanged(false) in the middle of a search.
        setFocusPolicy(Qt::NoFocus);
        ToviraColors::repaintOnAppearanceChange(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        paintSymbol(this, QStringLiteral("xmark.circle.fill"), clearSide, clearOpacity);
    }
};

} // namespace

HeaderSearchField::HeaderSearchField(QWidget *parent)
    : QWidget(parent)
    , m_glassOpacity([this] {
        // The fade is constructed before the glass exists, so the pointer is null until the
        // constructor's body sets it.
        if (m_glass)
            m_glass->update();
    }, glassOpacity)
{
    setObjectName(QStringLiteral("headerSearchField"));
    setAccessibleName(kit::tr("Search clock faces"));
    setFixedWidth(fieldWidth);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 6, 2, 6);
    layout->setSpacing(6);
    m_glass = new SymbolView(QStringLiteral("magnifyingglass"), glassSide, [this] { return m_glassOpacity.value(); }, this);
    m_glass->setObjectName(QStringLiteral("searchGlass"));
    layout->addWidget(m_glass, 0, Qt::AlignVCenter);

    m_lineEdit = new QLineEdit(this);
    m_lineEdit->setObjectName(QStringLiteral("searchLineEdit"));
    m_lineEdit->setFrame(false);
    m_lineEdit->setPlaceholderText(kit::tr("Search faces\u2026"));
    m_lineEdit->setAccessibleName(kit::tr("Search clock faces"));
    QFont font(kit::Font::systemFont(12).familyName());
    // A pixel size is not scaled by the screen's logical DPI, as a point size would be.
    font.setPixelSize(12);
    m_lineEdit->setFont(font);
    QPalette palette = m_lineEdit->palette();
    // Lets whatever lies behind the field show through the line edit.
    palette.setColor(QPalette::Base, Qt::transparent);
    m_lineEdit->setPalette(palette);
    // Focus comes from a click or the Find command, never from the window's activation choosing a first
    // widget: the field starts unfocused, as the view's state does.
    m_lineEdit->setFocusPolicy(Qt::ClickFocus);
    m_lineEdit->installEventFilter(this);
    layout->addWidget(m_lineEdit, 1, Qt::AlignVCenter);
    // QLineEdit emits textEdited for the user's edits only, not for setText, so text pushed in by
    // the owner is not reported back. For the same reason setText has to update the clear button
    // itself.
    connect(m_lineEdit, &QLineEdit::textEdited, this, [this](const QString &text) {
        updateClearButton();
        emit textEdited(text);
    });

    m_clearButton = new ClearSearchButton(this);
    layout->addWidget(m_clearButton, 0, Qt::AlignVCenter);
    // The click is only reported. The text stays until the owner answers with setText and an empty
    // string.
    connect(m_clearButton, &QAbstractButton::clicked, this, &HeaderSearchField::clearClicked);
    updateClearButton();
}

qreal HeaderSearchField::glassOpacityNow() const
{
    return m_glassOpacity.value();
}

qreal HeaderSearchField::glassOpacityTarget() const
{
    return m_glassOpacity.target();
}

void HeaderSearchField::setText(const QString &text)
{
    // QLineEdit::setText moves the cursor to the end, so writing back text just typed in the
    // middle would make the cursor jump after each keystroke.
    if (m_lineEdit->text() != text)
        m_lineEdit->setText(text);
    updateClearButton();
}

void HeaderSearchField::setFocused(bool focused)
{
    if (focused && !m_lineEdit->hasFocus()) {
        // A field not on screen yet takes the focus when its window is shown.
        m_lineEdit->setFocus(Qt::OtherFocusReason);
    } else if (!focused && m_lineEdit->hasFocus()) {
        m_lineEdit->clearFocus();
    }
    // Set here as well because setFocus on a field that is not on screen delivers no FocusIn yet.
    // When the event does arrive at once, eventFilter has already chosen this target and this call
    // changes nothing; focusChanged is emitted on that path too.
    setGlassFocused(focused);
}

void HeaderSearchField::updateClearButton()
{
    m_clearButton->setVisible(!m_lineEdit->text().isEmpty());
}

void HeaderSearchField::setGlassFocused(bool focused)
{
    const qreal target = focused ? focusedGlassOpacity : glassOpacity;
    // Compared with the target, not the current value, so a repeated request during the ease does
    // not restart it: at 0.5 on the way to 0.6, another request for 0.6 is ignored.
    if (m_glassOpacity.target() != target)
        m_glassOpacity.animateTo(target, animation);
}

bool HeaderSearchField::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave: {
        const bool hovered = event->type() == QEvent::Enter;
        // hoveredChanged is emitted once per real change, even if two Enter events come in a row.
        if (hovered != m_isHovered) {
            m_isHovered = hovered;
            emit hoveredChanged(hovered);
        }
        break;
    }
    default:
        break;
    }
    return QWidget::event(event);
}

// Sees the line edit's events before it does. Apart from Return and Enter, they are passed on, so
// the cursor and the editing work as usual.
bool HeaderSearchField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lineEdit) {
        switch (event->type()) {
        case QEvent::FocusIn:
            setGlassFocused(true);
            emit focusChanged(true);
            break;
        case QEvent::FocusOut:
            // The window losing the focus, or a menu popping up, leaves the field focused within the window, as it
            // is when the window or the menu returns it.
            if (const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
                reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                // Clicking into another widget that takes the focus, for example, eases the glass
                // back to 0.35 and reports the loss; switching to another window does neither.
                setGlassFocused(false);
                emit focusChanged(false);
            }
            break;
        case QEvent::KeyPress: {
            // Return commits nothing: the gallery already follows every keystroke.
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Returning true consumes the key, so the line edit never emits returnPressed and no
            // parent widget sees it. Key_Enter is the one on the keypad.
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                return true;
            break;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
