#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QHBoxLayout;

enum class ToviraSettingRowStyle {
    card, // a rounded, faintly filled and outlined tile
    plain, // a bare line
};

// A settings line: an optional symbol, the title and a trailing control that keeps its size while the
// title gives way (a card's title wraps to two lines, a plain one shrinks to 75 % on one line, then
// either truncates). The title is drawn verbatim: callers pass translated text.
class ToviraSettingRow : public QWidget
{
    Q_OBJECT

public:
    ToviraSettingRow(std::optional<QString> icon, const QString &label, ToviraSettingRowStyle style,
        QWidget *content, QWidget *parent = nullptr);

    ToviraSettingRowStyle rowStyle() const { return m_style; }
    QWidget *content() const { return m_content; }
    // The title's widget (for tests and accessibility).
    QWidget *title() const { return m_title; }
    // The symbol's widget; null without an icon.
    QWidget *iconWidget() const { return m_icon; }

    static constexpr qreal cardCornerRadius = 14;

    // Cards of one size and look share one picture of their tile (at most 2 MiB of them). A window that
    // closes drops them with its other pictures.
    static qsizetype cachedCardPictureCount();
    static void removeCachedCardPictures();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ToviraSettingRowStyle m_style;
    QWidget *m_icon = nullptr;
    QWidget *m_title = nullptr;
    QWidget *m_content = nullptr;
};
