#pragma once

#include "ui/tovira_fade.h"

#include <QWidget>

class QLineEdit;
class ToviraPlainButtonStyle;

// The gallery's search field: the magnifying glass (13 pt, primary at 60 % while the field has focus, else
// 35 %, easing over 0.15 s), a frameless text field (12 pt, "Search faces…") and, while there is any text
// (a space counts), a clear button (primary at 35 %, "Clear search"); 6 pt apart, padded 2 pt at the sides and
// 6 pt above and below. It draws no background or border: focus shows only in the glass. Return does nothing.
// The owner binds it: setText/setFocused push the state in, the signals report the user's changes. Main
// thread only.
class HeaderSearchField : public QWidget
{
    Q_OBJECT

public:
    static constexpr int fieldWidth = 160; // points
    static constexpr double animation = 0.15; // seconds
    static constexpr qreal focusedGlassOpacity = 0.6;
    static constexpr qreal glassOpacity = 0.35;

    explicit HeaderSearchField(QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return m_lineEdit; }
    ToviraPlainButtonStyle *clearButton() const { return m_clearButton; }
    bool isHovered() const { return m_isHovered; }
    // The glass's opacity now, and the one it eases to.
    qreal glassOpacityNow() const;
    qreal glassOpacityTarget() const;

    // The state's text; nothing changes (not the cursor either) when it is the text shown.
    void setText(const QString &text);
    // Gives the text field the focus, or takes it away.
    void setFocused(bool focused);

signals:
    void textEdited(const QString &text);
    void focusChanged(bool focused);
    void hoveredChanged(bool hovered);
    void clearClicked();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateClearButton();
    void setGlassFocused(bool focused);

    QLineEdit *m_lineEdit = nullptr;
    QWidget *m_glass = nullptr;
    ToviraPlainButtonStyle *m_clearButton = nullptr;
    ToviraFade m_glassOpacity;
    bool m_isHovered = false;
};
