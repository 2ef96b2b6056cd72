#pragma once

#include "ui/tovira_binding.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class QAbstractButton;
class QBoxLayout;
class SidebarIconTile;
class SidebarTitleView;
class ToviraFade;

// A section of the settings sidebar: a header row that takes clicks anywhere on it (icon tile; the title,
// 13 pt semibold up to two lines; the subtitle, 11 pt secondary, with an optional supplement after it; the
// compact status while collapsed; the disclosure chevron) and, while expanded, the body: the `content`
// widgets stacked 12 pt apart, padded `horizontalPadding` at the sides and 12 pt above and below.
//
// Whether it is expanded is the owner's (`isExpanded`); the section only reads it (refresh()) and writes
// the opposite when its header is clicked, or Space is pressed while the header has the keyboard focus (Tab
// reaches it). Every change then runs one 0.2 s ease-in-out animation (none while the section is off
// screen): the chevron turns a quarter turn (down while expanded), the body fades in or out as one picture
// of its rows, and the status fades out while expanded and back in when collapsed. Hovering the header
// tints it (primary at 3 %), at once. Holds no other state and never touches settings. Takes ownership of
// the widgets it is given. Main thread only.
class CollapsibleSidebarSection : public QWidget
{
    Q_OBJECT

public:
    static constexpr double toggleAnimation = 0.2;

    // `statusView` and `headerSupplementary` may be null (none).
    CollapsibleSidebarSection(const QString &icon, const QString &title, const QString &subtitle, const QColor &iconColor,
        qreal horizontalPadding, ToviraBinding<bool> isExpanded, QWidget *statusView, QWidget *headerSupplementary,
        const QList<QWidget *> &content, QWidget *parent = nullptr);
    ~CollapsibleSidebarSection() override;

    QString title() const { return m_title; }
    // What the section shows: the binding's value at the last refresh.
    bool isExpanded() const { return m_shownExpanded; }
    // Reads the binding again; a change animates.
    void refresh();
    // Replaces the header's supplement (null: none); the old one is deleted.
    void setHeaderSupplementary(QWidget *supplement);

    QAbstractButton *header() const { return m_header; }
    SidebarIconTile *iconTile() const { return m_tile; }
    SidebarTitleView *titleView() const { return m_titleView; }
    QWidget *statusView() const { return m_statusView; }
    QWidget *headerSupplementary() const { return m_supplement; }
    QWidget *body() const { return m_body; }
    // The chevron's turn now, in degrees (0 collapsed, 90 expanded).
    qreal chevronRotation() const;
    // The body's and the status's opacity now, 0…1.
    qreal bodyOpacity() const;
    qreal statusOpacity() const;
    bool isAnimating() const;
    // Whether the body's rows are hidden behind a fading picture of them now.
    bool isBodyFadingAsPicture() const;

private:
    class Presence;

    void toggle();
    void showExpanded(bool expanded, bool animated);

    QString m_title;
    ToviraBinding<bool> m_isExpanded;
    bool m_shownExpanded = false;
    QAbstractButton *m_header = nullptr;
    SidebarIconTile *m_tile = nullptr;
    SidebarTitleView *m_titleView = nullptr;
    QWidget *m_statusView = nullptr;
    QWidget *m_supplement = nullptr;
    QBoxLayout *m_subtitleLine = nullptr;
    QWidget *m_chevron = nullptr;
    QWidget *m_body = nullptr;
    std::unique_ptr<ToviraFade> m_chevronTurn;
    std::unique_ptr<Presence> m_bodyPresence;
    std::unique_ptr<Presence> m_statusPresence;
};
