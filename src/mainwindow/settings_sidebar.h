#pragma once

#include "kit/subscription.h"
#include "pickers/global_color_info_banner.h"
#include "ui/tovira_binding.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class CollapsibleSidebarSection;
class QBoxLayout;
class QColor;
class QWidget;
class SidebarActionSection;
class SidebarPillLabel;
class ToviraDivider;
class UpdateController;
class UserSettings;

// The settings sidebar's frame: seven collapsible sections of which at most one is open, the divider and
// Reset section while something is customised, and three action rows (Leave a Review, Report a Bug, Check
// for Updates). The sections' bodies and status views are made by their own classes and handed in; the open
// section is the window's stored value, read and written through an input. Main thread only.
//
// A QObject only so that its rows can tell it went away: a row that outlives the sidebar does nothing.
class SettingsSidebar : public QObject
{
public:
    // A section of the sidebar; its raw value is what the window stores as the open section. No section uses
    // `nowPlaying`.
    enum class SidebarSection {
        settings,
        colors,
        topBarSync,
        locationServices,
        nowPlaying,
        screensaver,
        energy,
        reset,
    };
    static QString sidebarSectionRawValue(SidebarSection section);
    // The case whose raw value equals `raw` exactly; none for anything else, the empty string included.
    static std::optional<SidebarSection> parseSidebarSection(const QString &raw);
    // Widths and insets of the sidebar's rows, in points.
    static constexpr qreal sidebarHorizontalPadding = 20;

    // What the sidebar reads, and the window's state it writes.
    struct Inputs
    {
        // The customisations that bring the Reset section.
        UserSettings *settings = nullptr;
        // Whether a check can start, which the update row shows.
        UpdateController *updateController = nullptr;
        // The stored open section's raw value; empty: every section collapsed.
        ToviraBinding<QString> expandedSection;
        // The notice the Colors header shows; none: no notice.
        std::function<std::optional<GlobalColorInfoBanner::OverrideKind>()> colorsOverrideKind;
    };

    // What the sidebar asks of the window.
    struct Requests
    {
        // The action rows' clicks.
        std::function<void()> leaveReview;
        std::function<void()> reportBug;
        std::function<void()> checkForUpdates;
        // Another evaluation pass, for a change the pass does not observe.
        std::function<void()> reevaluate;
    };

    // A section's status view (may be null) and body, made by the class that owns them; the section takes
    // the widgets.
    struct SectionContent
    {
        QWidget *statusView = nullptr;
        QList<QWidget *> body;
    };
    struct Content
    {
        SectionContent settings;
        SectionContent colors;
        SectionContent topBarSync;
        SectionContent locationServices;
        SectionContent screensaver;
        SectionContent energy;
        SectionContent reset;
    };

    SettingsSidebar(Inputs inputs, Requests requests);
    ~SettingsSidebar() override;
    SettingsSidebar(const SettingsSidebar &) = delete;
    SettingsSidebar &operator=(const SettingsSidebar &) = delete;

    // Makes the sections, the divider and the action rows in `layout`, once.
    void makeSections(QBoxLayout *layout, Content content);
    // Shows the Reset section and its divider, each section's open state, the Colors header's notice and the
    // update row's state. Run inside the window's evaluation pass, so that what it reads asks for the next
    // one.
    void configure();
    // Each section reads its open state again (and animates a change).
    void refreshSidebarSections();

    // Whether the stored open section is `section`. The Reset section counts only while it is shown.
    bool isSidebarSectionExpanded(SidebarSection section) const;
    // Stores `section` as the open one (expanded) or nothing open (collapsed).
    void setExpandedSidebarSection(bool expanded, SidebarSection section);
    // The setter of a section's binding: setExpandedSidebarSection (the section animates the change).
    void toggleSidebarSection(SidebarSection section, bool expanded);
    // Whether the Reset section (and the divider above it) is shown: a customised offset, scale,
    // background, clock colour, split-flap colour or seconds setting exists.
    bool isResetSectionShown() const;

    // The pill of a trailing action button: `title` (translated here) and `symbol`.
    static SidebarPillLabel *sidebarPillLabel(const char *title, const QString &symbol);

    // The sidebar's rows; null until made.
    CollapsibleSidebarSection *sidebarSection(SidebarSection section) const;
    ToviraDivider *resetDivider() const { return m_resetDivider; }
    SidebarActionSection *reviewRow() const { return m_reviewRow; }
    SidebarActionSection *bugReportRow() const { return m_bugReportRow; }
    SidebarActionSection *updateRow() const { return m_updateRow; }

private:
    CollapsibleSidebarSection *makeSidebarSection(SidebarSection section, const QString &icon,
        const char *title, const char *subtitle, const QColor &iconColor, QWidget *supplement,
        const SectionContent &content);

    Inputs m_inputs;
    Requests m_requests;
    QBoxLayout *m_layout = nullptr;
    std::vector<std::pair<SidebarSection, CollapsibleSidebarSection *>> m_sidebarSections;
    ToviraDivider *m_resetDivider = nullptr;
    SidebarActionSection *m_reviewRow = nullptr;
    SidebarActionSection *m_bugReportRow = nullptr;
    SidebarActionSection *m_updateRow = nullptr;
    // The notice the Colors header shows now; none before the sections are made.
    std::optional<std::optional<GlobalColorInfoBanner::OverrideKind>> m_colorsOverrideKind;
    kit::Subscription m_canCheckForUpdatesObserver;
};
