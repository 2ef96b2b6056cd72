#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

// The header row of a panel: an icon badge and a title with an optional subtitle at the leading edge, the
// caller's trailing widgets at the trailing edge, 12 points between neighbours, inset 16 points at both
// sides and not at all at top and bottom. `title` and `subtitle` are drawn as given (callers localize).
// `icon` names a kit::Symbols symbol, drawn in `iconForeground` on a 24-point badge tinted with
// `iconBackground` at 0.18. An invalid `titleColor` or `subtitleColor` stands for the primary or secondary
// label colour of the appearance the header is drawn in (it follows a change of appearance). The header
// takes ownership of the trailing widgets; it keeps no state.
class ToviraPanelHeader : public QWidget
{
    Q_OBJECT

public:
    ToviraPanelHeader(const QString &title, const std::optional<QString> &subtitle, const QString &icon,
        const QColor &iconBackground, const QColor &titleColor, const QColor &subtitleColor,
        const QColor &iconForeground, const QList<QWidget *> &trailing, QWidget *parent = nullptr);
    ~ToviraPanelHeader() override;

    // The badge, title and subtitle, as one child.
    QWidget *titleBlock() const { return m_titleBlock; }
    QList<QWidget *> trailing() const { return m_trailing; }

private:
    QWidget *m_titleBlock;
    QList<QWidget *> m_trailing;
};
