#pragma once

#include <QWidget>

// The small hint card of the editor's complication tab: a symbol on a rounded tile beside a title and a
// message that wraps (never truncated), on a rounded card (radius 12) with a faint light outline. It takes
// the full width offered; its height follows the message's lines at that width. The card's material is
// a flat dark fill, as the complication drawer's. Main thread.
class DesktopEditorHintPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal iconPointSize = 14;
    static constexpr qreal iconTileSize = 28;
    static constexpr qreal iconTileRadius = 7;
    static constexpr qreal spacing = 12;
    static constexpr qreal textSpacing = 4;
    static constexpr qreal horizontalPadding = 14;
    static constexpr qreal verticalPadding = 12;
    static constexpr qreal cornerRadius = 12;
    static constexpr qreal outlineWidth = 0.6;

    // `icon`: a symbol name; `title` and `message`: shown as given (callers localize).
    DesktopEditorHintPanel(
        const QString &icon, const QString &title, const QString &message, QWidget *parent = nullptr);
    ~DesktopEditorHintPanel() override;

    QString icon() const { return m_icon; }
    QString title() const { return m_title; }
    QString message() const { return m_message; }
    // The message's lines at the card's current width.
    int messageLineCount() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal textWidth(int width) const;

    QString m_icon;
    QString m_title;
    QString m_message;
};
