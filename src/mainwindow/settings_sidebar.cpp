// The settings sidebar's frame: the collapsible sections with at most one open, the divider and Reset
// section while something is customised, the three action rows and the Colors header's notice.
#include "mainwindow/settings_sidebar.h"

#include "kit/localization.h"
#include "mainwindow/collapsible_sidebar_section.h"
#include "mainwindow/sidebar_action_section.h"
#include "mainwindow/sidebar_pill_label.h"
#include "services/update_controller.h"
#include "settings/user_settings.h"
#include "ui/tovira_divider.h"

#include <QBoxLayout>
#include <QPointer>

namespace {

// Opaque colour from components in 0…1; the casts are there because Qt 6's fromRgbF takes floats.
QColor rgb(double red, double green, double blue)
{
    return QColor::fromRgbF(float(red), float(green), float(blue), 1.0f);
}

} // namespace

// Makes no widgets. makeSections() has to run before configure(), which uses the divider and the
// update row without a null check.
SettingsSidebar::SettingsSidebar(Inputs inputs, Requests requests)
    : m_inputs(std::move(inputs))
    , m_requests(std::move(requests))
{
}

SettingsSidebar::~SettingsSidebar() = default;

// ---- Sections ---------------------------------------------------------------------------------------------

QString SettingsSidebar::sidebarSectionRawValue(SidebarSection section)
{
    // There is no default case, so the compiler can warn when a new section has no string here.
    // The strings are what gets stored: after a rename, the old stored value no longer parses and
    // the sidebar comes up with everything collapsed. They also form the widgets' object names,
    // such as "energySection".
    switch (section) {
    case SidebarSection::settings:
        return QStringLiteral("settings");
    case SidebarSection::colors:
        return QStringLiteral("colors");
    case SidebarSection::topBarSync:
        return QStringLiteral("topBarSync");
    case SidebarSection::locationServices:
        return QStringLiteral("locationServices");
    case SidebarSection::nowPlaying:
        return QStringLiteral("nowPlaying");
    case SidebarSection::screensaver:
        return QStringLiteral("screensaver");
    case SidebarSection::energy:
        return QStringLiteral("energy");
    case SidebarSection::reset:
        return QStringLiteral("reset");
    }
    // Reached only by a value outside the enumeration. The empty string is also what stands for
    // "nothing open".
    return QString();
}

std::optional<SettingsSidebar::SidebarSection> SettingsSidebar::parseSidebarSection(const QString &raw)
{
    // Inverts sidebarSectionRawValue() by trying each case, so the strings live in one place. The
    // list is kept by hand: a section missing here could be stored but would never read back as
    // open. A stored "nowPlaying" does parse, yet matches no section that makeSections() builds,
    // so everything stays collapsed.
    for (const SidebarSection section : { SidebarSection::settings, SidebarSection::colors,
             SidebarSection::topBarSync, SidebarSection::locationServices, SidebarSection::nowPlaying,
             SidebarSection::screensaver, SidebarSection::energy, SidebarSection::reset }) {
        if (sidebarSectionRawValue(section) == raw)
            return section;
    }
    return std::nullopt;
}

bool SettingsSidebar::isSidebarSectionExpanded(SidebarSection section) const
{
    // A hidden Reset section shows nothing open; the stored value stays and opens it when it comes back.
    if (section == SidebarSection::reset && !isResetSectionShown())
        return false;
    // An optional without a value equals no section, so an empty or unknown string makes this
    // false for every one. With "energy" stored, only SidebarSection::energy gives true.
    return parseSidebarSection(m_inputs.expandedSection.get()) == section;
}

void SettingsSidebar::setExpandedSidebarSection(bool expanded, SidebarSection section)
{
    // One string holds the open section, which is what keeps at most one open: with "colors"
    // stored, expanding Energy overwrites it with "energy" and Colors then reads as collapsed.
    // Collapsing clears the string without looking at which section it names.
    m_inputs.expandedSection.set(expanded ? sidebarSectionRawValue(section) : QString());
}

void SettingsSidebar::toggleSidebarSection(SidebarSection section, bool expanded)
{
    // Only the stored value changes here. The section that was open before finds out when its
    // refresh() reads the binding again.
    setExpandedSidebarSection(expanded, section);
}

bool SettingsSidebar::isResetSectionShown() const
{
    // The settings pointer is used unchecked, so it must be set. The tests stop at the first
    // customisation found. Those after it are then not read in this pass, which is enough: they
    // cannot change the answer until an earlier one turns false, and that earlier one has been
    // read.
    const UserSettings &settings = *m_inputs.settings;
    if (settings.hasAnyCustomOffset() || settings.hasAnyCustomScale() || settings.hasCustomBackground()
        || settings.hasCustomContentColor())
        return true;
    // Read as a change token: the answer is asked again whenever a face colour configuration changes.
    (void)settings.faceColorConfigRevision();
    return settings.hasFaceColorOverrides() || settings.hasCustomShowsSeconds();
}

CollapsibleSidebarSection *SettingsSidebar::sidebarSection(SidebarSection section) const
{
    // A linear search over a handful of entries. Gives null before makeSections() and for
    // nowPlaying, which gets no widget.
    for (const auto &[key, view] : m_sidebarSections) {
        if (key == section)
            return view;
    }
    return nullptr;
}

CollapsibleSidebarSection *SettingsSidebar::makeSidebarSection(SidebarSection section, const QString &icon,
    const char *title, const char *subtitle, const QColor &iconColor, QWidget *supplement,
    const SectionContent &content)
{
    // The section widget belongs to the layout's side and may outlive this object, so the binding
    // holds a guarded pointer. Once the sidebar is gone the getter answers false and the setter
    // does nothing.
    const QPointer<SettingsSidebar> sidebar(this);
    ToviraBinding<bool> isExpanded {
        [sidebar, section] { return sidebar && sidebar->isSidebarSectionExpanded(section); },
        [sidebar, section](const bool &expanded) {
            if (sidebar)
                sidebar->toggleSidebarSection(section, expanded);
        },
    };
    // Title and subtitle arrive as untranslated keys and are translated here, so callers pass
    // plain literals.
    auto *widget = new CollapsibleSidebarSection(icon, kit::tr(title), kit::tr(subtitle), iconColor,
        sidebarHorizontalPadding, std::move(isExpanded), content.statusView, supplement, content.body);
    widget->setObjectName(sidebarSectionRawValue(section) + QStringLiteral("Section"));
    // Entries are kept in creation order, which is also the order from top to bottom. configure(),
    // refreshSidebarSections() and sidebarSection() all work from this list.
    m_sidebarSections.emplace_back(section, widget);
    m_layout->addWidget(widget);
    return widget;
}

// ---- Layout -----------------------------------------------------------------------------------------------

void SettingsSidebar::makeSections(QBoxLayout *layout, Content content)
{
    // Set first because makeSidebarSection() appends to it. From here on, the order of the calls
    // is the order on screen.
    m_layout = layout;
    makeSidebarSection(SidebarSection::settings, QStringLiteral("gearshape.fill"), "Settings",
        "Time, units, language & startup", rgb(0.55, 0.55, 0.58), nullptr, content.settings);
    // Remembered together with the banner built from it below, so that configure() replaces the
    // banner only when the notice differs. The outer optional means "not read yet", the inner one
    // "no notice"; the dereference below passes on the inner one.
    m_colorsOverrideKind = m_inputs.colorsOverrideKind();
    makeSidebarSection(SidebarSection::colors, QStringLiteral("paintpalette.fill"), "Colors",
        "Solid, gradient, dynamic & custom", rgb(0.85, 0.45, 0.25),
        new GlobalColorInfoBanner(*m_colorsOverrideKind), content.colors);
    makeSidebarSection(SidebarSection::topBarSync, QStringLiteral("rectangle.topthird.inset.filled"),
        "Top bar sync", "Match the top bar with the wallpaper", rgb(0.25, 0.52, 0.95), nullptr,
        content.topBarSync);
    makeSidebarSection(SidebarSection::locationServices, QStringLiteral("location.fill"), "Location services",
        "Weather, sky & astronomical data", rgb(0.25, 0.6, 0.95), nullptr, content.locationServices);
    makeSidebarSection(SidebarSection::screensaver, QStringLiteral("sparkles.tv"), "Screensaver",
        "Use Tovira as a screensaver", rgb(0.6, 0.4, 0.9), nullptr, content.screensaver);
    makeSidebarSection(SidebarSection::energy, QStringLiteral("bolt.fill"), "Energy",
        "Optimization & display protection", rgb(0.2, 0.78, 0.35), nullptr, content.energy);
    // Added just before the Reset section so that it stands directly above it. Neither is hidden
    // here; configure() sets the visibility of both.
    m_resetDivider = new ToviraDivider;
    m_resetDivider->setObjectName(QStringLiteral("resetDivider"));
    m_layout->addWidget(m_resetDivider);
    makeSidebarSection(SidebarSection::reset, QStringLiteral("arrow.counterclockwise"), "Reset",
        "Reset position, size & colors", rgb(0.9, 0.55, 0.22), nullptr, content.reset);

    // Shared by the three click handlers and the update observer below, so that a late click or
    // notification does nothing once the sidebar is gone.
    const QPointer<SettingsSidebar> sidebar(this);
    m_reviewRow = new SidebarActionSection(
        QStringLiteral("star.bubble"), kit::tr("Leave a Review"), rgb(0.95, 0.75, 0.2),
        sidebarHorizontalPadding, false,
        [sidebar] {
            if (sidebar)
                sidebar->m_requests.leaveReview();
        },
        sidebarPillLabel("Open", QStringLiteral("arrow.up.right")));
    m_reviewRow->setObjectName(QStringLiteral("reviewRow"));
    m_bugReportRow = new SidebarActionSection(
        QStringLiteral("ladybug.fill"), kit::tr("Report a Bug"), rgb(0.82, 0.34, 0.3),
        sidebarHorizontalPadding, false,
        [sidebar] {
            if (sidebar)
                sidebar->m_requests.reportBug();
        },
        sidebarPillLabel("Open", QStringLiteral("arrow.up.right")));
    m_bugReportRow->setObjectName(QStringLiteral("bugReportRow"));
    // The row takes "disabled" while the controller reports "can check", hence the negation. This
    // is only the starting state; the subscription below asks for a pass on each change, and
    // configure() then applies the new value.
    m_updateRow = new SidebarActionSection(
        QStringLiteral("arrow.triangle.2.circlepath"), kit::tr("Check for Updates"), rgb(0.55, 0.55, 0.58),
        sidebarHorizontalPadding, !m_inputs.updateController->canCheckForUpdates().get(),
        [sidebar] {
            if (sidebar)
                sidebar->m_requests.checkForUpdates();
        },
        sidebarPillLabel("Check", QStringLiteral("arrow.triangle.2.circlepath")));
    m_updateRow->setObjectName(QStringLiteral("updateRow"));
    for (SidebarActionSection *row : { m_reviewRow, m_bugReportRow, m_updateRow })
        m_layout->addWidget(row);

    // Not observable: each change asks for a pass.
    m_canCheckForUpdatesObserver
        = m_inputs.updateController->canCheckForUpdates().subscribe([sidebar](const bool &) {
              if (sidebar)
                  sidebar->m_requests.reevaluate();
          });
}

SidebarPillLabel *SettingsSidebar::sidebarPillLabel(const char *title, const QString &symbol)
{
    // Created without a parent: the SidebarActionButton that receives the pill makes itself the
    // parent and so takes ownership.
    return new SidebarPillLabel(kit::tr(title), symbol);
}

void SettingsSidebar::refreshSidebarSections()
{
    // Re-reads the open state only. Unlike configure(), it leaves the Reset section's visibility,
    // the Colors notice and the update row as they are.
    for (const auto &[section, widget] : m_sidebarSections)
        widget->refresh();
}

void SettingsSidebar::configure()
{
    // Read here so that a change of any of them asks for a pass.
    const bool resetShown = isResetSectionShown();
    m_resetDivider->setVisible(resetShown);
    // Every section is refreshed, Reset included, because its open state depends on whether it is
    // shown. With "reset" stored and nothing customised it is hidden and reads as collapsed; once
    // an offset is set, the next pass shows it and it reads as open.
    for (const auto &[section, widget] : m_sidebarSections) {
        if (section == SidebarSection::reset)
            widget->setVisible(resetShown);
        widget->refresh();
    }
    // Asked on every pass, but a new banner is built only when the answer differs from the one on
    // display. Going from one kind to none counts as a difference and installs a banner made with
    // no kind.
    const std::optional<GlobalColorInfoBanner::OverrideKind> kind = m_inputs.colorsOverrideKind();
    if (m_colorsOverrideKind != kind) {
        m_colorsOverrideKind = kind;
        sidebarSection(SidebarSection::colors)->setHeaderSupplementary(new GlobalColorInfoBanner(kind));
    }
    // Cheap to call on every pass, since the row returns early when the state is unchanged.
    m_updateRow->setActionDisabled(!m_inputs.updateController->canCheckForUpdates().get());
}
