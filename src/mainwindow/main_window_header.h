#pragma once

#include "kit/observable.h"
#include "kit/subscription.h"
#include "mainwindow/face_filter.h"
#include "settings/display_descriptor.h"
#include "settings/display_target_option.h"
#include "ui/tovira_binding.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class ApplyTargetPicker;
class FaceSelection;
class FilterTabStrip;
class HeaderSearchField;
class HeaderTitleRow;
class LaunchAtLogin;
class QBoxLayout;
class ToviraDivider;
class UpdateController;

// The main window's header above the face gallery: the title row with the application's identity and the
// action strip in its full or compact tier, the search-and-filter row, and the "Apply to" row while two or
// more displays are connected; and the actions they run. The search state and the stored apply target are
// the window's (the gallery reads them too); the header shows and writes them through its inputs. Main
// thread only.
//
// A QObject only so that its rows can tell it went away: a row that outlives the header does nothing.
class MainWindowHeader : public QObject
{
public:
    enum class HeaderLayoutTier {
        full,
        compact,
    };

    // What the header reads, and the window's state it writes.
    struct Inputs
    {
        // The update item's version, and the check it starts.
        UpdateController *updateController = nullptr;
        // Read afresh before the tutorial shows.
        LaunchAtLogin *launchAtLogin = nullptr;
        // The resolved apply target the "Apply to" row shows.
        const FaceSelection *selection = nullptr;
        // The connected displays in screen order.
        std::function<QList<DisplayDescriptor>()> connectedDisplays;
        // The window's search state, bound both ways to the field and the tabs.
        ToviraBinding<QString> searchText;
        ToviraBinding<bool> searchFocused;
        ToviraBinding<bool> searchHovered;
        ToviraBinding<FaceFilter> selectedFilter;
        // The count a filter tab shows.
        std::function<int(const FaceFilter &)> filterFaceCount;
        // Stores an apply target in its string form.
        std::function<void(const QString &)> storeApplyTarget;
    };

    // What the header asks of the window.
    struct Requests
    {
        // Show an overlay, fading in over `animation` seconds.
        std::function<void(double animation)> showAbout;
        std::function<void(double animation)> showWhatsNew;
        std::function<void(double animation)> showTutorial;
        // Another evaluation pass, for a change the pass does not observe.
        std::function<void()> reevaluate;
    };

    MainWindowHeader(Inputs inputs, Requests requests);
    ~MainWindowHeader() override;
    MainWindowHeader(const MainWindowHeader &) = delete;
    MainWindowHeader &operator=(const MainWindowHeader &) = delete;

    // Makes the title row and the search-and-filter row in `layout`, once; the "Apply to" row joins it and
    // leaves it in configure().
    void makeRows(QBoxLayout *layout);
    // Shows the tier, the update item, the search state, the tab counts and the apply target. Run inside the
    // window's evaluation pass, so that what it reads asks for the next one.
    void configure();

    // Registers with observation tracking.
    HeaderLayoutTier headerLayoutTier() const { return m_headerLayoutTier.get(); }
    void setHeaderLayoutTier(HeaderLayoutTier tier) { m_headerLayoutTier.set(tier); }
    // The title row's width, in points: compact below 1220, else full; nothing is written when unchanged.
    static constexpr qreal headerCompactBelowWidth = 1220;
    void updateHeaderLayoutTier(qreal width);

    // The Tutorial item: the launch-at-login switch reads the system's state, then the tutorial shows.
    void relaunchOnboarding();
    // The update item: the version is cleared (the item goes) and the updater's own check runs.
    void installAvailableUpdate();
    // The "Apply to" menu's entries for the connected displays, and its title: the entry of the resolved
    // target, else "Global".
    QList<DisplayTargetOption> applyTargetOptions() const;
    QString applyTargetMenuTitle() const;
    // A pick in the "Apply to" menu: the option's target in its string form, stored at once.
    void setApplyTarget(const DisplayTargetOption &option);

    // The rows; null until made.
    HeaderTitleRow *headerTitleRow() const { return m_headerTitleRow; }
    HeaderSearchField *searchField() const { return m_searchField; }
    FilterTabStrip *filterTabStrip() const { return m_filterTabStrip; }
    // The apply-target row and the divider above it; null with fewer than two displays.
    ApplyTargetPicker *applyTargetPicker() const { return m_applyTargetPicker; }
    ToviraDivider *applyTargetDivider() const { return m_applyTargetDivider; }

private:
    Inputs m_inputs;
    Requests m_requests;
    kit::Observable<HeaderLayoutTier> m_headerLayoutTier { HeaderLayoutTier::full };

    QBoxLayout *m_layout = nullptr;
    HeaderTitleRow *m_headerTitleRow = nullptr;
    HeaderSearchField *m_searchField = nullptr;
    FilterTabStrip *m_filterTabStrip = nullptr;
    ToviraDivider *m_applyTargetDivider = nullptr;
    ApplyTargetPicker *m_applyTargetPicker = nullptr;
    bool m_applyTargetRowStale = false; // the displays changed since the row was built
    kit::Subscription m_updateVersionObserver;
    kit::Subscription m_screenObserver;
};
