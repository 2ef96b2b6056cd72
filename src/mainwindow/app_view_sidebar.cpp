// The root view's settings sidebar: seven collapsible sections of which at most one is open (remembered
// under "tovira_expanded_sidebar_section"), the divider and Reset section while something is customised,
// and three action rows; the Settings and Energy sections' rows with their writes, "Display Tovira on
// Screen" over the apply target, the review and bug-report pages, and the Colors header's notice.
#include "mainwindow/app_view.h"

#include "kit/clock.h"
#include "kit/defaults.h"
#include "kit/localization.h"
#include "mainwindow/clock_language_picker.h"
#include "mainwindow/collapsible_sidebar_section.h"
#include "mainwindow/colors_section.h"
#include "mainwindow/face_selection.h"
#include "mainwindow/reset_section.h"
#include "mainwindow/sidebar_action_section.h"
#include "mainwindow/sidebar_pill_label.h"
#include "mainwindow/sidebar_status_rows.h"
#include "pickers/bug_report_page.h"
#include "services/launch_at_login.h"
#include "services/support_links.h"
#include "services/update_controller.h"
#include "settings/clock_text.h"
#include "settings/user_settings.h"
#include "settings/user_settings_keys.h"
#include "ui/tovira_divider.h"
#include "ui/tovira_pill_picker.h"
#include "ui/tovira_setting_row.h"
#include "ui/tovira_toggle.h"
#include "ui/tovira_toggle_setting_row.h"

#include <QBoxLayout>
#include <QDesktopServices>
#include <QSet>
#include <QUrl>

#include <algorithm>

namespace {

QColor rgb(double red, double green, double blue)
{
    return QColor::fromRgbF(float(red), float(green), float(blue), 1.0f);
}

// The languages the site has review pages in; any other gets the English page.
const QSet<QString> &reviewLanguages()
{
    static const QSet<QString> languages { QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("de"),
        QStringLiteral("es"), QStringLiteral("ja"), QStringLiteral("ko") };
    return languages;
}

// A switch row of the sidebar: card style, no extra padding; Tab reaches it and Space flips it.
ToviraToggleSettingRow *switchRow(const QString &icon, const char *label, ToviraBinding<bool> isOn)
{
    auto *row = new ToviraToggleSettingRow(icon, kit::tr(label), ToviraSettingRowStyle::card, 0, 0, std::move(isOn));
    row->setFocusPolicy(Qt::TabFocus);
    return row;
}

} // namespace

// ---- Sections ---------------------------------------------------------------------------------------------

QString AppView::sidebarSectionRawValue(SidebarSection section)
{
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
    return QString();
}

std::optional<AppView::SidebarSection> AppView::parseSidebarSection(const QString &raw)
{
    for (const SidebarSection section : { SidebarSection::settings, SidebarSection::colors, SidebarSection::topBarSync,
             SidebarSection::locationServices, SidebarSection::nowPlaying, SidebarSection::screensaver,
             SidebarSection::energy, SidebarSection::reset }) {
        if (sidebarSectionRawValue(section) == raw)
            return section;
    }
    return std::nullopt;
}

bool AppView::isSidebarSectionExpanded(SidebarSection section) const
{
    // A hidden Reset section shows nothing open; the stored value stays and opens it when it comes back.
    if (section == SidebarSection::reset && !isResetSectionShown())
        return false;
    return parseSidebarSection(expandedSidebarSectionRaw()) == section;
}

void AppView::setExpandedSidebarSection(bool expanded, SidebarSection section)
{
    setExpandedSidebarSectionRaw(expanded ? sidebarSectionRawValue(section) : QString());
}

void AppView::toggleSidebarSection(SidebarSection section, bool expanded)
{
    setExpandedSidebarSection(expanded, section);
}

bool AppView::isResetSectionShown() const
{
    const UserSettings &settings = *m_settings;
    if (settings.hasAnyCustomOffset() || settings.hasAnyCustomScale() || settings.hasCustomBackground()
        || settings.hasCustomContentColor())
        return true;
    // Read as a change token: the answer is asked again whenever a face colour configuration changes.
    (void)settings.faceColorConfigRevision();
    return settings.hasFaceColorOverrides() || settings.hasCustomShowsSeconds();
}

CollapsibleSidebarSection *AppView::sidebarSection(SidebarSection section) const
{
    for (const auto &[key, view] : m_sidebarSections) {
        if (key == section)
            return view;
    }
    return nullptr;
}

CollapsibleSidebarSection *AppView::makeSidebarSection(SidebarSection section, const QString &icon, const char *title,
    const char *subtitle, const QColor &iconColor, QWidget *statusView, QWidget *supplement,
    const QList<QWidget *> &content)
{
    const QPointer<AppView> view(this);
    ToviraBinding<bool> isExpanded {
        [view, section] { return view && view->isSidebarSectionExpanded(section); },
        [view, section](const bool &expanded) {
            if (view)
                view->toggleSidebarSection(section, expanded);
        },
    };
    auto *widget = new CollapsibleSidebarSection(icon, kit::tr(title), kit::tr(subtitle), iconColor,
        sidebarHorizontalPadding, std::move(isExpanded), statusView, supplement, content);
    widget->setObjectName(sidebarSectionRawValue(section) + QStringLiteral("Section"));
    m_sidebarSections.emplace_back(section, widget);
    m_sidebarContentLayout->addWidget(widget);
    return widget;
}

// ---- Layout -----------------------------------------------------------------------------------------------

void AppView::buildSidebar()
{
    makeSidebarSection(SidebarSection::settings, QStringLiteral("gearshape.fill"), "Settings",
        "Time, units, language & startup", rgb(0.55, 0.55, 0.58), nullptr, nullptr, settingsSection());
    m_colorsOverrideKind = m_colors->colorsHeaderOverrideKind();
    makeSidebarSection(SidebarSection::colors, QStringLiteral("paintpalette.fill"), "Colors",
        "Solid, gradient, dynamic & custom", rgb(0.85, 0.45, 0.25), nullptr,
        new GlobalColorInfoBanner(*m_colorsOverrideKind), colorsSection());
    makeSidebarSection(SidebarSection::topBarSync, QStringLiteral("rectangle.topthird.inset.filled"), "Top bar sync",
        "Match the top bar with the wallpaper", rgb(0.25, 0.52, 0.95),
        SidebarStatusRows::makeTopBarSyncInlineStatus(), nullptr,
        { SidebarStatusRows::makeTopBarSyncInfoRow() });
    makeSidebarSection(SidebarSection::locationServices, QStringLiteral("location.fill"), "Location services",
        "Weather, sky & astronomical data", rgb(0.25, 0.6, 0.95),
        SidebarStatusRows::makeLocationServicesInlineStatus(), nullptr,
        { SidebarStatusRows::makeLocationServicesInfoRow() });
    makeSidebarSection(SidebarSection::screensaver, QStringLiteral("sparkles.tv"), "Screensaver",
        "Use Tovira as a screensaver", rgb(0.6, 0.4, 0.9), SidebarStatusRows::makeScreenSaverInlineStatus(),
        nullptr, { SidebarStatusRows::makeScreenSaverInfoRow(*this) });
    makeSidebarSection(SidebarSection::energy, QStringLiteral("bolt.fill"), "Energy",
        "Optimization & display protection", rgb(0.2, 0.78, 0.35), nullptr, nullptr, energySection());
    m_resetDivider = new ToviraDivider;
    m_resetDivider->setObjectName(QStringLiteral("resetDivider"));
    m_sidebarContentLayout->addWidget(m_resetDivider);
    makeSidebarSection(SidebarSection::reset, QStringLiteral("arrow.counterclockwise"), "Reset",
        "Reset position, size & colors", rgb(0.9, 0.55, 0.22), nullptr, nullptr, resetSection());

    const QPointer<AppView> view(this);
    m_reviewRow = new SidebarActionSection(QStringLiteral("star.bubble"), kit::tr("Leave a Review"),
        rgb(0.95, 0.75, 0.2), sidebarHorizontalPadding, false,
        [view] {
            if (view)
                view->leaveReviewURL();
        },
        sidebarPillLabel("Open", QStringLiteral("arrow.up.right")));
    m_reviewRow->setObjectName(QStringLiteral("reviewRow"));
    m_bugReportRow = new SidebarActionSection(QStringLiteral("ladybug.fill"), kit::tr("Report a Bug"),
        rgb(0.82, 0.34, 0.3), sidebarHorizontalPadding, false,
        [view] {
            if (view)
                view->reportBug();
        },
        sidebarPillLabel("Open", QStringLiteral("arrow.up.right")));
    m_bugReportRow->setObjectName(QStringLiteral("bugReportRow"));
    m_updateRow = new SidebarActionSection(QStringLiteral("arrow.triangle.2.circlepath"), kit::tr("Check for Updates"),
        rgb(0.55, 0.55, 0.58), sidebarHorizontalPadding, !m_updateController->canCheckForUpdates().get(),
        [view] {
            if (view)
                view->m_updateController->checkForUpdates();
        },
        sidebarPillLabel("Check", QStringLiteral("arrow.triangle.2.circlepath")));
    m_updateRow->setObjectName(QStringLiteral("updateRow"));
    for (SidebarActionSection *row : { m_reviewRow, m_bugReportRow, m_updateRow })
        m_sidebarContentLayout->addWidget(row);

    // Neither is observable: each change asks for a pass.
    m_launchAtLoginObserver = m_launchAtLogin->isEnabled().subscribe([view](const bool &) {
        if (view)
            view->scheduleEvaluation();
    });
    m_canCheckForUpdatesObserver = m_updateController->canCheckForUpdates().subscribe([view](const bool &) {
        if (view)
            view->scheduleEvaluation();
    });
    addEvaluationStep([this] { configureSidebar(); });
}

QList<QWidget *> AppView::settingsSection()
{
    const QPointer<AppView> view(this);
    UserSettings *settings = m_settings;
    auto *time = new ToviraPillPicker<TimeFormatPreference>(
        ToviraBinding<TimeFormatPreference> { [settings] { return settings->timeFormat(); },
            [view](const TimeFormatPreference &format) {
                if (view)
                    view->chooseTimeFormat(format);
            } },
        { TimeFormatPreference::system, TimeFormatPreference::twelveHour, TimeFormatPreference::twentyFourHour },
        ToviraPillPickerStyle::prominent, [](const TimeFormatPreference &format) {
            switch (format) {
            case TimeFormatPreference::twelveHour:
                return QStringLiteral("12h");
            case TimeFormatPreference::twentyFourHour:
                return QStringLiteral("24h");
            case TimeFormatPreference::system:
                break;
            }
            return kit::tr("Auto");
        });
    auto *temperature = new ToviraPillPicker<TemperatureUnit>(
        ToviraBinding<TemperatureUnit> { [settings] { return settings->temperatureUnit(); },
            [view](const TemperatureUnit &unit) {
                if (view)
                    view->chooseTemperatureUnit(unit);
            } },
        { TemperatureUnit::celsius, TemperatureUnit::fahrenheit }, ToviraPillPickerStyle::prominent,
        [](const TemperatureUnit &unit) {
            return unit == TemperatureUnit::celsius ? QStringLiteral("°C") : QStringLiteral("°F");
        });
    auto *speed = new ToviraPillPicker<SpeedUnit>(
        ToviraBinding<SpeedUnit> { [settings] { return settings->speedUnit(); },
            [view](const SpeedUnit &unit) {
                if (view)
                    view->chooseSpeedUnit(unit);
            } },
        { SpeedUnit::kmh, SpeedUnit::mph }, ToviraPillPickerStyle::prominent,
        [](const SpeedUnit &unit) { return unit == SpeedUnit::kmh ? QStringLiteral("km/h") : QStringLiteral("mph"); });
    m_pillPickers = { time, temperature, speed };
    for (ToviraPillPickerBase *picker : m_pillPickers) {
        for (QWidget *pill : picker->pills())
            pill->setFocusPolicy(Qt::TabFocus);
    }
    m_clockLanguagePicker = new ClockLanguagePicker(ToviraBinding<ClockLanguage> {
        [settings] { return settings->clockLanguage(); },
        [view](const ClockLanguage &language) {
            if (view)
                view->chooseClockLanguage(language);
        } });

    LaunchAtLogin *launchAtLogin = m_launchAtLogin;
    m_settingsRows = {
        new ToviraSettingRow(QStringLiteral("clock"), kit::tr("Time"), ToviraSettingRowStyle::card, time),
        switchRow(QStringLiteral("timer"), "Display Seconds",
            { [settings] { return settings->showsSeconds(); },
                [view](const bool &shows) {
                    if (view)
                        view->chooseShowsSeconds(shows);
                } }),
        new ToviraSettingRow(
            QStringLiteral("thermometer.medium"), kit::tr("Temperature"), ToviraSettingRowStyle::card, temperature),
        new ToviraSettingRow(QStringLiteral("wind"), kit::tr("Speed"), ToviraSettingRowStyle::card, speed),
        new ToviraSettingRow(QStringLiteral("character.bubble"), kit::tr("Clock Language"), ToviraSettingRowStyle::card,
            m_clockLanguagePicker),
        // The switch asks the system to change and then shows what it reports, whatever was asked.
        switchRow(QStringLiteral("power"), "Launch at Login",
            { [launchAtLogin] { return launchAtLogin->isEnabled().get(); },
                [launchAtLogin](const bool &) { launchAtLogin->toggle(); } }),
        switchRow(QStringLiteral("macwindow"), "Show in Taskbar",
            { [settings] { return settings->showsDockIcon(); },
                [settings](const bool &shows) { settings->setShowsDockIcon(shows); } }),
        switchRow(QStringLiteral("eye"), "Display Tovira on Screen",
            { [view] { return view && view->isClockShownOnTarget(); },
                [view](const bool &shown) {
                    if (view)
                        view->setClockShownOnTarget(shown);
                } }),
    };
    return m_settingsRows;
}

QList<QWidget *> AppView::energySection()
{
    UserSettings *settings = m_settings;
    m_energyRows = {
        switchRow(QStringLiteral("pause.circle"), "Pause when hidden",
            { [settings] { return settings->isEnergyOptimizationEnabled(); },
                [settings](const bool &enabled) { settings->setEnergyOptimizationEnabled(enabled); } }),
        switchRow(QStringLiteral("shield"), "Burn-in protection",
            { [settings] { return settings->isBurnInProtectionEnabled(); },
                [settings](const bool &enabled) { settings->setBurnInProtectionEnabled(enabled); } }),
    };
    return { m_energyRows.begin(), m_energyRows.end() };
}

// The Colors body is a ColorsSection, the Reset rows a ResetSection.

QList<QWidget *> AppView::colorsSection()
{
    const QPointer<AppView> view(this);
    setColorCommit({
        [view] { return view && view->m_colors->colorCommit().hasPending(); },
        [view] {
            if (view)
                view->m_colors->flushPendingEdits();
        },
    });
    QList<QWidget *> body = m_colors->makeBody();
    addEvaluationStep([this] { m_colors->configure(); });
    return body;
}

QList<QWidget *> AppView::resetSection()
{
    QWidget *body = m_resets->makeBody();
    addEvaluationStep([this] { m_resets->configure(); });
    return { body };
}

SidebarPillLabel *AppView::sidebarPillLabel(const char *title, const QString &symbol)
{
    return new SidebarPillLabel(kit::tr(title), symbol);
}

void AppView::refreshSidebarSections()
{
    for (const auto &[section, widget] : m_sidebarSections)
        widget->refresh();
}

void AppView::configureSidebar()
{
    // Read here so that a change of any of them asks for a pass.
    const bool resetShown = isResetSectionShown();
    m_resetDivider->setVisible(resetShown);
    for (const auto &[section, widget] : m_sidebarSections) {
        if (section == SidebarSection::reset)
            widget->setVisible(resetShown);
        widget->refresh();
    }
    const std::optional<GlobalColorInfoBanner::OverrideKind> kind = m_colors->colorsHeaderOverrideKind();
    if (m_colorsOverrideKind != kind) {
        m_colorsOverrideKind = kind;
        sidebarSection(SidebarSection::colors)->setHeaderSupplementary(new GlobalColorInfoBanner(kind));
    }
    m_updateRow->setActionDisabled(!m_updateController->canCheckForUpdates().get());

    (void)m_settings->timeFormat();
    (void)m_settings->temperatureUnit();
    (void)m_settings->speedUnit();
    for (ToviraPillPickerBase *picker : m_pillPickers)
        picker->update();
    (void)m_settings->clockLanguage();
    m_clockLanguagePicker->refresh();
    // The switches follow observable settings themselves; the login item and the apply target are not.
    for (QWidget *row : m_settingsRows) {
        if (auto *switchRow = qobject_cast<ToviraToggleSettingRow *>(row))
            switchRow->toggle()->refresh();
    }
}

// ---- Writes -----------------------------------------------------------------------------------------------

void AppView::chooseTimeFormat(TimeFormatPreference format)
{
    if (m_settings->timeFormat() != format)
        m_settings->setTimeFormat(format);
    m_settings->defaults().set(QString(UserSettingsKeys::timeFormatKey), rawValue(format));
    setActiveTimeFormatPreference(format);
    rebuildTimeFormatters();
}

void AppView::chooseShowsSeconds(bool showsSeconds)
{
    m_settings->setShowsSeconds(showsSeconds);
    m_settings->scheduleShowsSecondsOverrideClear();
    m_settings->clearShowsSecondsOverrides();
}

void AppView::chooseTemperatureUnit(TemperatureUnit unit)
{
    if (m_settings->temperatureUnit() != unit)
        m_settings->setTemperatureUnit(unit);
    m_settings->defaults().set(QString(UserSettingsKeys::temperatureUnitKey), rawValue(unit));
}

void AppView::chooseSpeedUnit(SpeedUnit unit)
{
    if (m_settings->speedUnit() != unit)
        m_settings->setSpeedUnit(unit);
    m_settings->defaults().set(QString(UserSettingsKeys::speedUnitKey), rawValue(unit));
}

void AppView::chooseClockLanguage(ClockLanguage language)
{
    // Stores the language and rebuilds the clock-text formatters in its locale.
    m_settings->setClockLanguage(language);
}

bool AppView::isClockShownOnTarget() const
{
    const QList<DisplayDescriptor> displays = connectedDisplays();
    const UserSettings::DisplaySettingsById &records = m_settings->displaySettingsById();
    const auto shows = [&records](const QString &displayId) {
        const auto record = records.constFind(displayId);
        return record == records.cend() || record->enabled.value_or(true);
    };
    const DisplayApplyTarget target = m_selection->resolvedApplyTarget();
    if (!target.isGlobal())
        return shows(target.displayId());
    return std::any_of(displays.cbegin(), displays.cend(),
        [&shows](const DisplayDescriptor &display) { return shows(display.id); });
}

void AppView::setClockShownOnTarget(bool shown)
{
    const QList<DisplayDescriptor> displays = connectedDisplays();
    const UserSettings::DisplaySettingsById &records = m_settings->displaySettingsById();
    QSet<QString> showing;
    const DisplayApplyTarget target = m_selection->resolvedApplyTarget();
    if (target.isGlobal()) {
        if (shown) {
            for (const DisplayDescriptor &display : displays)
                showing.insert(display.id);
        }
    } else {
        for (const DisplayDescriptor &display : displays) {
            const auto record = records.constFind(display.id);
            if (record == records.cend() || record->enabled.value_or(true))
                showing.insert(display.id);
        }
        if (shown)
            showing.insert(target.displayId());
        else
            showing.remove(target.displayId());
    }
    m_settings->setDisplaySettingsById(
        UserSettings::setDisplayEnabled(showing, displays, records, kit::Clock::current().now()));
}

QString AppView::reviewPageAddress(const QLocale &locale)
{
    const QLocale::Language language = locale.language();
    QString code = language == QLocale::AnyLanguage || language == QLocale::C ? QString()
                                                                               : QLocale::languageToCode(language);
    if (!reviewLanguages().contains(code))
        code = QStringLiteral("en");
    QString root = supportBaseURL().toString();
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return root + code + QStringLiteral("/reviews");
}

void AppView::leaveReviewURL()
{
    const QUrl url(reviewPageAddress(QLocale()), QUrl::StrictMode);
    if (url.isValid() && !url.isRelative())
        openUrl(url);
}

void AppView::reportBug()
{
    const QPointer<const AppView> view(this);
    openBugReportPage([view](const QUrl &url) {
        if (view)
            view->openUrl(url);
    });
}

void AppView::openUrl(const QUrl &url) const
{
    if (m_environment.openUrl)
        m_environment.openUrl(url);
    else
        QDesktopServices::openUrl(url);
}
