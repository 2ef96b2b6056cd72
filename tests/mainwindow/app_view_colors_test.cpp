// The Colors section: continuous edits coalesced into one write per commit window (last value, field
// order, last target, at once on hide), the "Override Per-Face Colors" confirmation (answered with the
// mouse, as a user would), the flap colours, a single display, the tabs and the stored tab.
#include "app_view_fixture.h"

#include "facehost/preview_build_scheduler.h"
#include "kit/signpost.h"
#include "mainwindow/collapsible_sidebar_section.h"
#include "mainwindow/color_commit_state.h"
#include "mainwindow/colors_section.h"
#include "mainwindow/face_selection.h"
#include "mainwindow/settings_sidebar.h"
#include "pickers/background_palette_swatches.h"
#include "pickers/color_section_tab.h"
#include "pickers/content_color_palette_swatches.h"
#include "settings/background_preset.h"
#include "settings/content_color_mode.h"
#include "settings/face_color_config.h"
#include "support/approved_image.h"
#include "ui/tovira_colors.h"
#include "ui/tovira_pill_picker.h"
#include "ui_snapshot.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The face that brings the flap tab, and one that doesn't.
const QString flipType = QStringLiteral("flip-type");
const QString otherFace = QStringLiteral("xlarge-right");

// The keys of the defaults domain in the order their values changed.
class WriteLog
{
public:
    // The values present now are the baseline, so only later changes are logged. Make the log
    // after the view is shown to keep the writes of showing it out.
    explicit WriteLog(kit::Defaults &defaults)
        : m_defaults(defaults)
        , m_last(defaults.dictionaryRepresentation())
        , m_subscription(defaults.addChangeObserver([this] { record(); }))
    {
    }
    QStringList keys;

private:
    // Compares the whole domain with the copy from the last notification. Keys changed by one
    // notification are added in alphabetical order, since that is how the map iterates; only the
    // order between notifications tells the order of the writes.
    void record()
    {
        const QVariantMap now = m_defaults.dictionaryRepresentation();
        QStringList changed;
        for (auto it = now.cbegin(); it != now.cend(); ++it) {
            // A key that is new has an invalid value in the old copy, which differs from the
            // stored one, so it counts as changed.
            if (m_last.value(it.key()) != it.value())
                changed.append(it.key());
        }
        // Removed keys are missing from the loop above, so they need a pass of their own.
        for (auto it = m_last.cbegin(); it != m_last.cend(); ++it) {
            if (!now.contains(it.key()))
                changed.append(it.key());
        }
        keys += changed;
        // Moves the baseline on, so the next notification reports only its own changes.
        m_last = now;
    }

    kit::Defaults &m_defaults;
    QVariantMap m_last;
    // Declared last: the observer starts once the baseline is filled and ends before the members
    // it uses are destroyed.
    kit::Subscription m_subscription;
};

// Answers the override alert the next time one runs, with the mouse: ticks "Don't ask again" when told,
// then clicks the button titled `button`. Counts the alerts it answered.
class AlertAnswerer
{
public:
    // Must exist before the edit that asks, because that edit doesn't return until the alert is
    // answered. The timer then fires inside the alert's own event loop and does the clicking
    // there.
    AlertAnswerer(AppView &view, QString button, bool dontAskAgain = false)
    {
        m_poll.setInterval(0);
        QObject::connect(&m_poll, &QTimer::timeout, [this, &view, button, dontAskAgain] {
            // No alert yet, or one not shown yet: look again at the next timeout.
            QMessageBox *alert = view.colors().colorOverrideAlert();
            if (!alert || !alert->isVisible())
                return;
            // Stopped before the clicks, so one answerer answers one alert at most; a second alert
            // needs a second answerer.
            m_poll.stop();
            ++answered;
            // Copied now because the alert is gone by the time the test looks at them.
            texts = { alert->text(), alert->informativeText(), alert->checkBox()->text() };
            for (QAbstractButton *b : alert->buttons())
                buttonTitles.append(b->text());
            modality = alert->windowModality();
            parent = alert->parentWidget();
            // Ticked before the button is clicked, since the click ends the alert.
            if (dontAskAgain)
                QTest::mouseClick(alert->checkBox(), Qt::LeftButton);
            for (QAbstractButton *b : alert->buttons()) {
                // The title must match exactly. With a title that no button has, nothing is
                // clicked and the alert stays open.
                if (b->text() == button)
                    QTest::mouseClick(b, Qt::LeftButton);
            }
            if (onAnswer)
                onAnswer();
        });
        m_poll.start();
    }
    int answered = 0;
    QStringList texts;
    QStringList buttonTitles;
    Qt::WindowModality modality = Qt::NonModal;
    QWidget *parent = nullptr;
    std::function<void()> onAnswer;

private:
    QTimer m_poll;
};

class ColorsTest : public AppViewTest
{
protected:
    // The scheduler is shared by the whole process, so queued builds, its timer and a pause would
    // carry over into the next test. The views go first, so none of them can queue a build after
    // the reset.
    ~ColorsTest() override
    {
        views.clear();
        PreviewBuildScheduler &scheduler = PreviewBuildScheduler::shared();
        scheduler.removeAllQueued();
        scheduler.stopDrainTimer();
        scheduler.setPauseBuildsUntil(0);
    }

    // A shown view in a window of its own (the alerts are the window's).
    AppView &shownView()
    {
        AppView &view = makeView();
        view.show();
        clock.drain();
        return view;
    }

    // Writes the stored text of the target: 1 gives "display:" followed by the id of display 1,
    // and no display gives "global".
    void setTarget(AppView &view, const std::optional<int> &display)
    {
        view.setDisplayApplyTargetStorage(
            display ? QStringLiteral("display:") + idOf(*display) : QStringLiteral("global"));
    }

    // Reads from the settings and not from the view's bindings, which already show an edit before
    // it is written.
    UserSettingsFaceVisualResolver::ResolvedFaceVisuals displayColors(int display) const
    {
        return settings.colorSummaryForTarget(std::nullopt, idOf(display), false);
    }

    // Only the background is set, so this makes background changes ask but not content colour
    // changes.
    void giveFaceABackground(const QString &faceId = QStringLiteral("type-blocks"))
    {
        FaceColorConfig config;
        config.backgroundPresetRawValue = QStringLiteral("midnight");
        settings.setFaceColorConfig(config, faceId);
        // In a helper this ends only the helper, not the test that called it.
        ASSERT_TRUE(settings.hasFaceBackgroundOverrides());
    }

    // Counts only the beginnings, because each flush leaves a begin and an end entry.
    int flushes(const kit::Signpost::Capture &capture) const
    {
        return capture.count(kit::Signpost::Kind::Begin, QStringLiteral("colorCommitFlush"));
    }
};

TEST_F(ColorsTest, EditsWithinOneWindowGiveOneWriteOfTheLastValueAtTheWindowsEnd)
{
    AppView &view = shownView();
    kit::Signpost::Capture capture;
    view.colors().customSolidColorBinding().set(QColor(Qt::red));
    clock.advance(0.02);
    view.colors().customSolidColorBinding().set(QColor(Qt::green));
    clock.advance(0.02);
    view.colors().customSolidColorBinding().set(QColor(Qt::blue));
    EXPECT_EQ(view.colors().customSolidColorBinding().get(), QColor(Qt::blue))
        << "the picker shows the edit at once";
    EXPECT_NE(settings.customSolidColor(), QColor(Qt::blue));
    clock.advance(0.025); // 0.065 s after the first edit
    EXPECT_EQ(flushes(capture), 0);
    clock.advance(0.002);
    EXPECT_EQ(flushes(capture), 1);
    EXPECT_EQ(settings.customSolidColor(), QColor(Qt::blue));
    EXPECT_FALSE(view.colors().colorCommit().hasPending());
    // The begin and the end of the single flush; the first of them carries the target.
    ASSERT_EQ(capture.entries().size(), 2);
    EXPECT_EQ(capture.entries().first().message, QStringLiteral("target=global"));

    // An edit after the write opens a new window.
    view.colors().customSolidColorBinding().set(QColor(Qt::yellow));
    clock.advance(ColorCommitState::commitInterval + 0.001);
    EXPECT_EQ(flushes(capture), 2);
    EXPECT_EQ(settings.customSolidColor(), QColor(Qt::yellow));
}

// The edits come as end colour, solid colour, angle, but the writes must come as solid colour, end
// colour, angle, so the order belongs to the commit and not to the user.
TEST_F(ColorsTest, TwoFieldsOfOneWindowAreWrittenTogetherSolidFirst)
{
    AppView &view = shownView();
    kit::Signpost::Capture capture;
    WriteLog log(defaults);
    view.colors().gradientEndColorBinding().set(QColor(Qt::cyan));
    view.colors().customSolidColorBinding().set(QColor(Qt::magenta));
    view.colors().gradientAngleBinding().set(90.0);
    EXPECT_EQ(view.colors().gradientAngleBinding().get(), 90.0);
    clock.advance(0.1);
    EXPECT_EQ(flushes(capture), 1);
    EXPECT_EQ(settings.customSolidColor(), QColor(Qt::magenta));
    EXPECT_EQ(settings.customGradientEndColor(), QColor(Qt::cyan));
    EXPECT_EQ(settings.customGradientAngle(), 90.0);
    // The expected order is the reverse of the alphabetical one. If all three keys changed in a
    // single notification, the log would give angle, end, solid and the checks below would fail.
    const qsizetype solid = log.keys.indexOf(QStringLiteral("tovira_custom_solid_color"));
    const qsizetype end = log.keys.indexOf(QStringLiteral("tovira_custom_gradient_end_color"));
    const qsizetype angle = log.keys.indexOf(QStringLiteral("tovira_custom_gradient_angle"));
    // A missing key has index -1, which would pass as smaller than the next one. With this one
    // present, the two comparisons below also prove the other two present.
    ASSERT_GE(solid, 0);
    EXPECT_LT(solid, end);
    EXPECT_LT(end, angle);
}

// The target is read when the window ends, not when an edit is made. Red is chosen while display 0
// is the target, yet it goes to the global settings with green.
TEST_F(ColorsTest, ATargetChangeWithinTheWindowSendsEveryPendingValueToTheLastTarget)
{
    AppView &view = shownView();
    setTarget(view, 0);
    view.colors().customSolidColorBinding().set(QColor(Qt::red));
    setTarget(view, std::nullopt);
    view.colors().gradientStartColorBinding().set(QColor(Qt::green));
    kit::Signpost::Capture capture;
    clock.advance(0.1);
    EXPECT_EQ(settings.customSolidColor(), QColor(Qt::red));
    EXPECT_EQ(settings.customGradientStartColor(), QColor(Qt::green));
    EXPECT_FALSE(settings.displaySettingsById().value(idOf(0)).customSolidColorHex)
        << "the display keeps no colour";
    EXPECT_EQ(capture.entries().first().message, QStringLiteral("target=global"));
}

// The counterpart of the global write: the record of display 1 gets both colours and the global
// settings stay without any.
TEST_F(ColorsTest, ADisplayTargetWritesItsRecordAndLeavesTheGlobalColours)
{
    AppView &view = shownView();
    setTarget(view, 1);
    view.colors().customSolidColorBinding().set(QColor(Qt::red));
    view.colors().customContentColorBinding().set(QColor(Qt::yellow));
    kit::Signpost::Capture capture;
    clock.advance(0.1);
    EXPECT_EQ(displayColors(1).customSolidColor, QColor(Qt::red));
    EXPECT_EQ(displayColors(1).customContentColor, QColor(Qt::yellow));
    EXPECT_EQ(settings.customSolidColor(), std::nullopt);
    EXPECT_EQ(capture.entries().first().message, QStringLiteral("target=") + idOf(1));
    // The getters now read the display's record.
    EXPECT_EQ(view.colors().customSolidColorBinding().get(), QColor(Qt::red));
}

// No time passes between the edit and the check, so the flush can only come from hiding the view.
TEST_F(ColorsTest, HidingTheWindowWritesAtOnceAndTheTimerNeverFires)
{
    AppView &view = shownView();
    kit::Signpost::Capture capture;
    view.colors().customContentColorBinding().set(QColor(Qt::darkRed));
    view.hide();
    EXPECT_EQ(flushes(capture), 1);
    EXPECT_EQ(settings.customContentColor(), QColor(Qt::darkRed));
    EXPECT_FALSE(view.colors().colorCommit().hasPending());
    // Far beyond the commit window: a timer still running would have made a second flush.
    clock.advance(1.0);
    EXPECT_EQ(flushes(capture), 1);
}

// Takes the solid colour through three stages: the edit that asks is lost even when the answer is
// Override, the next one goes through without asking, and the overrides disappear only when that
// one is written.
TEST_F(ColorsTest, WithOverridesTheFirstEditAsksAndIsDroppedAndTheWriteClearsTheOverrides)
{
    giveFaceABackground();
    AppView &view = shownView();
    kit::Signpost::Capture capture;
    // A clock colour waits for its write when the alert comes: the commit timer runs while it is up.
    view.colors().customContentColorBinding().set(QColor(Qt::yellow));
    bool writtenWhileAsking = false;
    {
        AlertAnswerer answer(view, QStringLiteral("Override"));
        answer.onAnswer = [&] {};
        // Queued before the edit, so it runs in the alert's event loop while set() below is still
        // waiting. Advancing 0.1 s is more than the commit window.
        QTimer::singleShot(0, [&] {
            clock.advance(0.1);
            writtenWhileAsking = settings.customContentColor() == QColor(Qt::yellow);
        });
        // Asks because a face has a background of its own. The content colour above didn't, since
        // no face overrides that.
        view.colors().customSolidColorBinding().set(QColor(Qt::red));
        EXPECT_EQ(answer.answered, 1);
        EXPECT_EQ(answer.texts,
            (QStringList { QStringLiteral("Override Per-Face Colors"),
                QStringLiteral(
                    "Some watch faces have custom color settings. Changing the color here will override all "
                    "per-face color customizations."),
                QStringLiteral("Don't ask again") }));
        EXPECT_EQ(
            answer.buttonTitles, (QStringList { QStringLiteral("Override"), QStringLiteral("Cancel") }));
        EXPECT_EQ(answer.modality, Qt::WindowModal);
        EXPECT_EQ(answer.parent, view.window());
    }
    EXPECT_TRUE(writtenWhileAsking);
    EXPECT_FALSE(view.colors().colorOverrideAlert());
    // Override is remembered by this view alone; the stored setting stays off because the box
    // wasn't ticked.
    EXPECT_TRUE(view.colors().confirmedColorOverrideForSession());
    EXPECT_FALSE(view.suppressColorOverrideWarning());
    EXPECT_FALSE(view.colors().colorCommit().hasPending()) << "the edit that asked is dropped";
    EXPECT_TRUE(settings.hasFaceBackgroundOverrides());

    // Expected to stay idle. If an alert came after all, it would be cancelled and counted, and
    // the test would fail instead of waiting for an answer.
    AlertAnswerer none(view, QStringLiteral("Cancel"));
    view.colors().customSolidColorBinding().set(QColor(Qt::blue));
    EXPECT_EQ(none.answered, 0);
    EXPECT_TRUE(settings.hasFaceBackgroundOverrides()) << "removed only when written";
    clock.advance(0.1);
    EXPECT_FALSE(settings.hasFaceBackgroundOverrides());
    EXPECT_EQ(settings.customSolidColor(), QColor(Qt::blue));
}

// A preset isn't held for the commit window: after Override it is stored, and the overrides are
// gone, as soon as set() returns. No clock is advanced here.
TEST_F(ColorsTest, APresetOverFaceBackgroundsOverridesOrChangesNothing)
{
    giveFaceABackground();
    AppView &view = shownView();
    const BackgroundPreset stored = settings.backgroundPreset();
    ASSERT_NE(stored, BackgroundPreset::appleRed);
    {
        // Ticks "Don't ask again" and then cancels, to show that the tick counts only together
        // with Override.
        AlertAnswerer answer(view, QStringLiteral("Cancel"), true);
        view.colors().backgroundPresetBinding().set(BackgroundPreset::appleRed);
        EXPECT_EQ(answer.answered, 1);
    }
    EXPECT_EQ(settings.backgroundPreset(), stored);
    EXPECT_EQ(view.colors().backgroundPresetBinding().get(), stored);
    EXPECT_TRUE(settings.hasFaceBackgroundOverrides());
    EXPECT_FALSE(view.colors().confirmedColorOverrideForSession());
    EXPECT_FALSE(view.suppressColorOverrideWarning()) << "a cancelled alert stores not even its check box";
    // Not stored at all, which the getter alone couldn't tell from a stored false.
    EXPECT_FALSE(defaults.dictionaryRepresentation().contains(
        QString::fromLatin1(AppView::suppressColorOverrideWarningKey)));
    {
        AlertAnswerer answer(view, QStringLiteral("Override"));
        view.colors().backgroundPresetBinding().set(BackgroundPreset::appleRed);
        EXPECT_EQ(answer.answered, 1) << "asks again after a cancel";
    }
    EXPECT_EQ(settings.backgroundPreset(), BackgroundPreset::appleRed);
    EXPECT_FALSE(settings.hasFaceBackgroundOverrides());
}

// Only the stored setting can silence the second view, because the confirmation for the session
// ends with the first one.
TEST_F(ColorsTest, DontAskAgainWithOverrideStopsAskingAlsoInANewWindow)
{
    giveFaceABackground();
    {
        AppView &view = shownView();
        AlertAnswerer answer(view, QStringLiteral("Override"), true);
        view.colors().backgroundPresetBinding().set(BackgroundPreset::appleRed);
        EXPECT_EQ(answer.answered, 1);
        EXPECT_TRUE(view.suppressColorOverrideWarning());
        // The answerer outlives the view it refers to, but its timer stopped when it answered, so
        // it doesn't look at the view again.
        views.clear();
    }
    // The first override removed the face's background, so the second view needs a new one to have
    // any reason to ask.
    giveFaceABackground();
    AppView &view = shownView();
    EXPECT_FALSE(view.colors().confirmedColorOverrideForSession());
    AlertAnswerer answer(view, QStringLiteral("Cancel"));
    view.colors().backgroundPresetBinding().set(BackgroundPreset::gradientSunset);
    EXPECT_EQ(answer.answered, 0);
    EXPECT_EQ(settings.backgroundPreset(), BackgroundPreset::gradientSunset);
}

// The same course for content colours, here with an override on a face that isn't the selected
// one: any face's override is enough to ask.
TEST_F(ColorsTest, ANewWindowAsksAgainAfterAnOverrideWithoutDontAskAgain)
{
    FaceColorConfig config;
    config.contentColorModeRawValue = QStringLiteral("paper");
    settings.setFaceColorConfig(config, otherFace);
    {
        AppView &view = shownView();
        AlertAnswerer answer(view, QStringLiteral("Override"));
        view.colors().contentColorModeBinding().set(ContentColorMode::custom);
        EXPECT_EQ(answer.answered, 1);
        EXPECT_EQ(settings.contentColorMode(), ContentColorMode::custom);
        EXPECT_FALSE(settings.hasFaceContentColorOverrides());
        views.clear();
    }
    // Put back because the confirmed change removed it.
    settings.setFaceColorConfig(config, otherFace);
    AppView &view = shownView();
    AlertAnswerer answer(view, QStringLiteral("Cancel"));
    view.colors().contentColorModeBinding().set(ContentColorMode::automatic);
    EXPECT_EQ(answer.answered, 1);
    // The cancelled change to automatic leaves the mode that the first view stored.
    EXPECT_EQ(settings.contentColorMode(), ContentColorMode::custom);
}

// The flap colour of display 1 makes a change on display 0 ask, but confirming it removes nothing
// there. This differs from backgrounds and content colours, where Override clears what the faces
// have.
TEST_F(ColorsTest, FlapChangesAskOnlyForAColourAndKeepOtherDisplaysFlaps)
{
    FaceColorConfig other;
    other.departureFlapColorModeRawValue = QStringLiteral("paper");
    settings.setDisplayFaceColorConfig(other, flipType, idOf(1));
    AppView &view = shownView();
    setTarget(view, 0);
    {
        AlertAnswerer answer(view, QStringLiteral("Cancel"));
        view.colors().flapColorModeBinding().set(ContentColorMode::automatic);
        view.colors().customFlapColorBinding().set(std::nullopt);
        EXPECT_EQ(answer.answered, 0) << "automatic and no colour never ask";
    }
    {
        AlertAnswerer answer(view, QStringLiteral("Override"));
        // The first change that brings a colour. The two above only take one away, so they pass in
        // silence although display 1 has an override.
        view.colors().flapColorModeBinding().set(ContentColorMode::custom);
        EXPECT_EQ(answer.answered, 1);
    }
    // Covered by the Override just given, so no answerer is needed. Flap changes are stored at
    // once and don't wait for the commit window.
    view.colors().customFlapColorBinding().set(QColor(Qt::red));
    EXPECT_EQ(settings.departureFlapColorMode(idOf(0)), ContentColorMode::custom);
    EXPECT_EQ(view.colors().flapColorModeBinding().get(), ContentColorMode::custom);
    EXPECT_EQ(view.colors().customFlapColorBinding().get(), QColor(Qt::red));
    EXPECT_EQ(settings.faceColorConfigForDisplayFace(flipType, idOf(1)).departureFlapColorModeRawValue,
        QStringLiteral("paper"));
}

// The flap setting lives in the face's own colour record, so the first change creates the very
// override that makes the second one ask.
TEST_F(ColorsTest, AFlapColourStoredGloballyAsksOnTheNextChange)
{
    AppView &view = shownView();
    {
        AlertAnswerer none(view, QStringLiteral("Cancel"));
        view.colors().flapColorModeBinding().set(ContentColorMode::custom); // nothing stored yet: no alert
        EXPECT_EQ(none.answered, 0);
    }
    EXPECT_EQ(settings.departureFlapColorMode(), ContentColorMode::custom);
    AlertAnswerer answer(view, QStringLiteral("Cancel"));
    view.colors().customFlapColorBinding().set(QColor(Qt::green));
    EXPECT_EQ(answer.answered, 1);
    // The cancelled colour is not kept, not even as a pending value.
    EXPECT_EQ(view.colors().customFlapColorBinding().get(), std::nullopt);
}

// The custom colour comes before the plain one: #00FF00 over #FF0000 gives green, and red shows
// only when no custom colour is stored. Custom text that isn't a colour gives none and doesn't
// fall back to red.
TEST_F(ColorsTest, AFlapColourThatDoesNotParseReadsAsNone)
{
    for (const auto &[custom, plain, expected] : std::initializer_list<
             std::tuple<std::optional<QString>, std::optional<QString>, std::optional<QColor>>> {
             { QStringLiteral("#00FF00"), QStringLiteral("#FF0000"), QColor(Qt::green) },
             { std::nullopt, QStringLiteral("#FF0000"), QColor(Qt::red) },
             { QStringLiteral("no colour"), QStringLiteral("#FF0000"), std::nullopt },
             { std::nullopt, std::nullopt, std::nullopt },
         }) {
        FaceColorConfig config;
        config.departureFlapColorModeRawValue = QStringLiteral("custom");
        config.departureCustomFlapColorHex = custom;
        config.departureFlapColorHex = plain;
        settings.setFaceColorConfig(config, flipType);
        // A new view for each row, so nothing remembered from the row before can affect the
        // result.
        AppView &view = makeView();
        EXPECT_EQ(view.colors().customFlapColorBinding().get(), expected)
            << custom.value_or("-").toStdString();
    }
}

TEST_F(ColorsTest, WithOneDisplayEveryChangeGoesToItsRecord)
{
    // Cut down before the view is made, so the view knows a single display from the start.
    screens = screens.mid(0, 1);
    AppView &view = shownView();
    // The stored target says global, but with one display the changes must still go to that
    // display's record and leave the global values alone.
    view.setDisplayApplyTargetStorage(QStringLiteral("global"));
    view.colors().backgroundPresetBinding().set(BackgroundPreset::appleRed);
    view.colors().customContentColorBinding().set(QColor(Qt::cyan));
    clock.advance(0.1);
    EXPECT_EQ(displayColors(0).backgroundPreset, BackgroundPreset::appleRed);
    EXPECT_EQ(displayColors(0).customContentColor, QColor(Qt::cyan));
    EXPECT_NE(settings.backgroundPreset(), BackgroundPreset::appleRed);
    EXPECT_EQ(settings.customContentColor(), std::nullopt);
}

TEST_F(ColorsTest, TheFlapTabComesWithTheSplitFlapFaceAndTheStoredTabReturnsWithIt)
{
    AppView &view = shownView();
    // The rest of the test relies on the split-flap face being the one selected at first.
    ASSERT_EQ(view.selection().displayedSelectedFaceId(), flipType);
    EXPECT_EQ(view.colors().availableColorSectionTabs(),
        (QList<ColorSectionTab> {
            ColorSectionTab::background, ColorSectionTab::contentColor, ColorSectionTab::flapColor }));
    EXPECT_TRUE(qobject_cast<BackgroundPaletteSwatches *>(view.colors().colorPicker()));
    ASSERT_EQ(view.colors().colorTabStrip()->pills().size(), 3);
    // The third pill is the flap tab; content and flap colours share one kind of picker, so the
    // picker changes from the background swatches.
    QTest::mouseClick(view.colors().colorTabStrip()->pills().at(2), Qt::LeftButton);
    clock.drain();
    EXPECT_EQ(view.appColorSectionTabRaw(), QStringLiteral("flapColor"));
    EXPECT_TRUE(qobject_cast<ContentColorPaletteSwatches *>(view.colors().colorPicker()));

    // This face has no flap tab, so the strip drops to two pills and the view falls back to the
    // background. The stored text stays "flapColor", which is what brings the tab back below.
    settings.selectFace(otherFace);
    clock.drain();
    EXPECT_EQ(view.colors().colorTabStrip()->pills().size(), 2);
    EXPECT_EQ(view.colors().colorSectionTabBinding().get(), ColorSectionTab::background);
    EXPECT_EQ(view.colors().colorTabStrip()->selectedIndex(), 0);
    EXPECT_TRUE(qobject_cast<BackgroundPaletteSwatches *>(view.colors().colorPicker()));
    EXPECT_EQ(view.appColorSectionTabRaw(), QStringLiteral("flapColor")) << "reading keeps the stored text";

    settings.selectFace(flipType);
    clock.drain();
    EXPECT_EQ(view.colors().colorTabStrip()->pills().size(), 3);
    EXPECT_EQ(view.colors().colorTabStrip()->selectedIndex(), 2);
    EXPECT_TRUE(qobject_cast<ContentColorPaletteSwatches *>(view.colors().colorPicker()));
}

// The text must match exactly: "ContentColor" differs only in its capital and reads as background.
// Text that isn't recognised is left as stored, not replaced by the fallback.
TEST_F(ColorsTest, StoredTabTextReadsAsItsTabOrAsBackground)
{
    for (const auto &[text, expected] : std::initializer_list<std::pair<const char *, ColorSectionTab>> {
             { "contentColor", ColorSectionTab::contentColor },
             { "flapColor", ColorSectionTab::flapColor },
             { "ContentColor", ColorSectionTab::background },
             { "", ColorSectionTab::background },
             { "palette", ColorSectionTab::background },
         }) {
        defaults.set(QString::fromLatin1(AppView::appColorTabKey), QString::fromLatin1(text));
        AppView &view = makeView();
        EXPECT_EQ(view.colors().colorSectionTabBinding().get(), expected) << text;
        EXPECT_EQ(view.appColorSectionTabRaw(), QString::fromLatin1(text));
    }
}

// Compares six images: three tabs, each in light and dark. A difference doesn't end the test, so
// one run reports every image that differs.
TEST_F(ColorsTest, TheColorsSectionLooksAsApprovedPerTab)
{
    for (const char *tab : { "background", "contentColor", "flapColor" }) {
        // Both values are stored before the view is made, so it comes up with the section open on
        // the wanted tab.
        defaults.set(QString::fromLatin1(AppView::appColorTabKey), QString::fromLatin1(tab));
        defaults.set(QString::fromLatin1(AppView::expandedSidebarSectionKey), QStringLiteral("colors"));
        AppView &view = shownView();
        // Work from the clock's queue can post Qt events and those can queue more work, so the two
        // take turns until the layout has settled.
        for (int i = 0; i < 3; ++i) {
            clock.drain();
            QCoreApplication::sendPostedEvents();
        }
        clock.advance(1.0); // the section's and the pickers' animations
        QCoreApplication::sendPostedEvents();
        QWidget *section = view.sidebar().sidebarSection(SettingsSidebar::SidebarSection::colors);
        for (const auto appearance : { kit::Appearance::Name::light, kit::Appearance::Name::dark }) {
            ToviraColors::setAppearance(&view, appearance);
            clock.drain();
            QCoreApplication::sendPostedEvents();
            // One pixel for each unit of the section's size, to match the @1x in the file name.
            QImage image(section->size(), QImage::Format_ARGB32_Premultiplied);
            // A new image has undefined pixels, and DrawChildren alone leaves out the window
            // background, so the fill supplies what lies behind the section.
            image.fill(AppView::windowColor(appearance));
            section->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            const QString file = QStringLiteral("sidebar-colors-%1-%2@1x.png")
                                     .arg(QString::fromLatin1(tab),
                                         appearance == kit::Appearance::Name::dark ? QStringLiteral("dark")
                                                                                   : QStringLiteral("light"));
            EXPECT_TRUE(matchesApprovedImage(image, approvedUiImage(file)));
        }
        ToviraColors::setAppearance(&view, std::nullopt);
        // The next tab gets a view of its own, made after its stored values are set.
        views.clear();
    }
}

} // namespace
