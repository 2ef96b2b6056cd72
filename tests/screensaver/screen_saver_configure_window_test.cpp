/*
 * Drives the screen saver's options window and checks what the form offers, what each control
 * writes and how the window is dismissed. The form works on a ScreenSaverPreferences that loads
 * its values when it is constructed, so tests fill the module store first and call window()
 * afterwards. Writes are checked through a second reader of the same file, which shows that they
 * left the process's memory. Dismissal is judged by the captured log lines and, with the fake
 * host, by the calls it recorded.
 */
#include "screen_saver_test_stores.h"

#include "faces/core/face_registry.h"
#include "kit/localization.h"
#include "screensaver/screen_saver_configure_sheet.h"
#include "screensaver/screen_saver_configure_window.h"
#include "screensaver/screen_saver_keys.h"
#include "screensaver/screen_saver_preferences.h"
#include "screensaver/screen_saver_window_host.h"
#include "support/approved_image.h"
#include "support/log_capture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

QString qs(const char *text)
{
    return QString::fromUtf8(text);
}

QString key(QLatin1StringView name)
{
    return QString(name);
}

// Every LogCapture here is opened with this name, and the messages are compared as complete lists,
// so a new log line under it during a dismissal changes the expected results.
const char *const logName = "tovira.ScreenSaver";

// A window system with sheets, as the tests choose: which window holds the sheet, and what was asked.
class FakeWindowHost final : public ScreenSaverWindowHost
{
public:
    // These answers are given for whatever window is asked about; null stands for no such window.
    QWidget *parentOfSheet = nullptr;
    QWidget *ownerOfSheet = nullptr;
    bool modal = false;
    QStringList calls;

    QWidget *sheetParent(const QWidget *) const override { return parentOfSheet; }
    QWidget *windowWithAttachedSheet(const QWidget *) const override { return ownerOfSheet; }
    void endSheet(QWidget *parent, QWidget *) override
    {
        // Told apart by address: any window other than parentOfSheet is noted as the owner, so a
        // test needs two distinct widgets.
        calls.append(parent == parentOfSheet ? qs("endSheet parent") : qs("endSheet owner"));
    }
    bool isModalWindow(const QWidget *) const override { return modal; }
    void stopModal(QWidget *) override { calls.append(qs("stopModal")); }
    void orderOut(QWidget *window) override
    {
        calls.append(qs("orderOut"));
        // Hides the window as well as noting the call, so its visible state agrees with what was
        // asked.
        window->hide();
    }
};

class ConfigureWindowTest : public ScreenSaverStoresTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the stores opened next work on what it prepares.
        ScreenSaverStoresTest::SetUp();
        m_saver = std::make_unique<ScreenSaverProcessStores>();
    }

    void TearDown() override
    {
        // Taken down from user to used: the window refers to the preferences, and the preferences
        // to the stores.
        m_window.reset();
        m_preferences.reset();
        m_saver.reset();
    }

    ScreenSaverProcessStores &saver() { return *m_saver; }

    // The window over the options in the store now.
    ScreenSaverConfigureWindow &window(ScreenSaverWindowHost &host = ScreenSaverWindowHost::qt())
    {
        // The old window goes before the preferences it refers to are replaced. A reference or
        // control pointer from an earlier call is invalid from here on.
        m_window.reset();
        // The options are read here, so a value put in the store later is not seen by this window.
        m_preferences = std::make_unique<ScreenSaverPreferences>(saver().moduleDefaults(), saver().assignmentStore());
        m_window = ScreenSaverConfigureWindow::makeWindow(*m_preferences, host);
        return *m_window;
    }

    void showAndSettle(ScreenSaverConfigureWindow &w)
    {
        w.show();
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // Lets work queued by showing the window run before the caller looks at the result.
        QCoreApplication::processEvents();
    }

    // The module store as another process reads it now.
    QVariant stored(QLatin1StringView name)
    {
        kit::Defaults reader(saver().moduleDefaults().filePath());
        return reader.object(key(name));
    }

    std::unique_ptr<ScreenSaverProcessStores> m_saver;
    std::unique_ptr<ScreenSaverPreferences> m_preferences;
    std::unique_ptr<ScreenSaverConfigureWindow> m_window;
};

TEST_F(ConfigureWindowTest, TheWindowIsTitledSizedAndHoldsTheFormedOptions)
{
    ScreenSaverConfigureWindow &w = window();
    EXPECT_EQ(w.windowTitle(), qs("Tovira Screen Saver"));
    EXPECT_EQ(w.size(), QSize(500, 420));
    EXPECT_EQ(w.sheet()->width(), 480);
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(w.sheet()->doneButton()->isDefault());
    // The accessor gives null when the sheet has no preview button, as in this window.
    EXPECT_EQ(w.sheet()->previewButton(), nullptr);
    // The fixture owns the window through a unique_ptr; deletion on close would destroy it a
    // second time.
    EXPECT_FALSE(w.testAttribute(Qt::WA_DeleteOnClose));
}

TEST_F(ConfigureWindowTest, TheFacePickerOffersTheRegistryLessTheExcludedFaces)
{
    QComboBox *faces = window().sheet()->faceBox();
    QStringList offered;
    for (int i = 0; i < faces->count(); ++i)
        offered.append(faces->itemData(i).toString());
    // Starts from the registry's own order and takes faces out, so the comparison covers the order
    // of the picker as well as its contents.
    QStringList expected = FaceRegistry::shared().faceIds();
    for (const char *excluded : { "monochrome-matrix-calendar", "stencil", "classic-lcd" })
        expected.removeOne(qs(excluded));
    EXPECT_EQ(offered, expected);
    EXPECT_EQ(faces->itemText(0), FaceRegistry::shared().face(qs("flip-type"))->name());
}

TEST_F(ConfigureWindowTest, AnExcludedFaceIsReplacedByTheFirstOfferedOneOnceShown)
{
    saver().moduleDefaults().set(key(ScreenSaverKeys::selectedFaceId), qs("stencil"));
    saver().moduleDefaults().set(key(ScreenSaverKeys::palettePreset), qs("paper"));
    ScreenSaverConfigureWindow &w = window();
    // Loading keeps a stored face that the picker does not offer, so the change seen further down
    // comes from showing the form.
    ASSERT_EQ(m_preferences->selectedFaceId().get(), qs("stencil"));
    EXPECT_EQ(w.sheet()->faceBox()->currentIndex(), -1) << "no choice shown for a face not offered";
    showAndSettle(w);
    EXPECT_EQ(m_preferences->selectedFaceId().get(), qs("flip-type"));
    EXPECT_EQ(w.sheet()->faceBox()->currentData().toString(), qs("flip-type"));
    EXPECT_EQ(stored(ScreenSaverKeys::selectedFaceId), qs("flip-type"));
    EXPECT_EQ(stored(ScreenSaverKeys::palettePreset), qs("paper")) << "a listed palette stays";
}

TEST_F(ConfigureWindowTest, HideSecondsShowsTheSecondsOptionInvertedBothWays)
{
    saver().moduleDefaults().set(key(ScreenSaverKeys::showsSeconds), false);
    ScreenSaverConfigureWindow &w = window();
    // The box states the opposite of the stored option: showsSeconds false appears as checked. The
    // first click clears the box and stores true, and the second checks it and stores false.
    QCheckBox *hide = w.sheet()->hideSecondsBox();
    EXPECT_EQ(hide->text(), qs("Hide Seconds"));
    EXPECT_TRUE(hide->isChecked());
    hide->click();
    EXPECT_EQ(stored(ScreenSaverKeys::showsSeconds), QVariant(true));
    EXPECT_TRUE(m_preferences->showsSeconds().get());
    hide->click();
    EXPECT_EQ(stored(ScreenSaverKeys::showsSeconds), QVariant(false));
    // The second click left the box checked, so it can only be clear afterwards if the form
    // listens to the option itself.
    m_preferences->setShowsSeconds(true);
    EXPECT_FALSE(hide->isChecked()) << "the form follows the options";
}

TEST_F(ConfigureWindowTest, ThePalettePickerListsTheThirtyEightPalettesWithSkyDynamicBetween)
{
    QComboBox *palettes = window().sheet()->paletteBox();
    const QList<BackgroundPreset> &presets = ScreenSaverPreferences::palettePresets();
    ASSERT_EQ(palettes->count(), 38);
    // Positions 0 to 18 come before the dynamic palette, 19 is the dynamic one and 20 to 37 are
    // the gradients: 19 + 1 + 18 = 38. Dynamic has its own label in this picker instead of its
    // general display name.
    for (int i = 0; i < palettes->count(); ++i) {
        EXPECT_EQ(palettes->itemData(i).toString(), rawValue(presets.at(i))) << i;
        const QString label = presets.at(i) == BackgroundPreset::dynamic ? qs("Sky Dynamic") : displayName(presets.at(i));
        EXPECT_EQ(palettes->itemText(i), label) << i;
    }
    EXPECT_EQ(palettes->itemText(19), qs("Sky Dynamic"));
    EXPECT_EQ(palettes->itemData(18).toString(), qs("applePink"));
    EXPECT_EQ(palettes->itemData(20).toString(), qs("gradientGraphite"));
    // Nothing is stored here, so the picker stands on the default palette.
    EXPECT_EQ(palettes->currentData().toString(), qs("gradientNight"));
}

TEST_F(ConfigureWindowTest, EveryControlWritesItsOptionAtOnce)
{
    struct Case
    {
        const char *name;
        std::function<void(ScreenSaverConfigureSheet &)> act;
        QLatin1StringView key;
        QVariant expected;
    };
    // Turns a combo box getter and a stored value into an action on the sheet. The value must be
    // one the box offers, as findData otherwise gives -1 and the selection is cleared. Only the
    // pointer to the text is captured, which suits string literals.
    const auto pick = [](QComboBox *(ScreenSaverConfigureSheet::*box)() const, const char *value) {
        return [box, value](ScreenSaverConfigureSheet &sheet) {
            QComboBox *combo = (sheet.*box)();
            combo->setCurrentIndex(combo->findData(qs(value)));
        };
    };
    // Each expected value differs from the option's default, so a control that writes nothing
    // fails its row. The rows share one window, and earlier choices stay in force.
    const Case cases[] = {
        { "face", pick(&ScreenSaverConfigureSheet::faceBox, "word-clock"), ScreenSaverKeys::selectedFaceId,
            qs("word-clock") },
        { "time format", pick(&ScreenSaverConfigureSheet::timeFormatBox, "twentyFourHour"), ScreenSaverKeys::timeFormat,
            qs("twentyFourHour") },
        { "hide seconds", [](ScreenSaverConfigureSheet &s) { s.hideSecondsBox()->click(); },
            ScreenSaverKeys::showsSeconds, QVariant(false) },
        { "power saving", [](ScreenSaverConfigureSheet &s) { s.powerSavingBox()->click(); },
            ScreenSaverKeys::powerSavingMode, QVariant(true) },
        { "background", pick(&ScreenSaverConfigureSheet::backgroundModeBox, "fluidGradient"),
            ScreenSaverKeys::backgroundMode, qs("fluidGradient") },
        { "palette", pick(&ScreenSaverConfigureSheet::paletteBox, "dynamic"), ScreenSaverKeys::palettePreset,
            qs("dynamic") },
    };
    ScreenSaverConfigureWindow &w = window();
    for (const Case &c : cases) {
        c.act(*w.sheet());
        EXPECT_EQ(stored(c.key), c.expected) << c.name;
    }
}

TEST_F(ConfigureWindowTest, ReturnPressesDoneAndTheCloseButtonEndsTheWindowOnce)
{
    struct Case
    {
        const char *name;
        std::function<void(ScreenSaverConfigureWindow &)> act;
        QStringList log;
    };
    const QString orderedOut = qs("dismiss: no parent found, ordering out");
    // Return goes through the default button and so logs "onDone fired" before the dismissal; the
    // close button and Escape go straight to the dismissal. Either way there must be exactly one
    // dismissal line, although pressing Done also closes the window.
    const Case cases[] = {
        { "Return", [](ScreenSaverConfigureWindow &w) { QTest::keyClick(&w, Qt::Key_Return); },
            { qs("onDone fired"), orderedOut } },
        { "Done", [](ScreenSaverConfigureWindow &w) { w.sheet()->doneButton()->click(); },
            { qs("onDone fired"), orderedOut } },
        { "close button", [](ScreenSaverConfigureWindow &w) { w.close(); }, { orderedOut } },
        { "Escape", [](ScreenSaverConfigureWindow &w) { QTest::keyClick(&w, Qt::Key_Escape); }, { orderedOut } },
    };
    for (const Case &c : cases) {
        ScreenSaverConfigureWindow &w = window();
        showAndSettle(w);
        // Becomes null if dismissal deletes the window, which lets the ASSERT below stop the test
        // before w is used again.
        const QPointer<ScreenSaverConfigureWindow> alive(&w);
        // Opened after the window is shown, so it holds only what the dismissal logs.
        const LogCapture capture(logName);
        c.act(w);
        QCoreApplication::processEvents();
        EXPECT_EQ(capture.messages(), c.log) << c.name;
        ASSERT_TRUE(alive) << c.name;
        EXPECT_FALSE(w.isVisible()) << c.name;
    }
}

TEST_F(ConfigureWindowTest, AModalRunIsStoppedByDone)
{
    ScreenSaverConfigureWindow &w = window();
    const LogCapture capture(logName);
    // Queued in advance because exec() blocks: the timer fires once the modal loop runs, and the
    // key press is what ends that loop.
    QTimer::singleShot(0, &w, [&w] { QTest::keyClick(&w, Qt::Key_Return); });
    w.exec();
    EXPECT_EQ(capture.messages(), (QStringList { qs("onDone fired"), qs("dismiss: stopping modal") }));
    EXPECT_FALSE(w.isVisible());
}

TEST_F(ConfigureWindowTest, ASheetEndsThroughItsParentOrTheWindowThatHoldsIt)
{
    struct Case
    {
        const char *name;
        bool hasParent;
        bool hasOwner;
        bool modal;
        QString log;
        QStringList calls;
    };
    // The rows follow the order of precedence: the sheet's parent, then the window holding the
    // sheet, then a modal run, then plain ordering out. The first row offers the first three at
    // once, and only the parent is used. In each row the window is ordered out last.
    const Case cases[] = {
        { "sheet parent", true, true, true, qs("dismiss: ending sheet via sheetParent"),
            { qs("endSheet parent"), qs("orderOut") } },
        { "attached sheet", false, true, true, qs("dismiss: ending sheet via attachedSheet lookup"),
            { qs("endSheet owner"), qs("orderOut") } },
        { "modal", false, false, true, qs("dismiss: stopping modal"), { qs("stopModal"), qs("orderOut") } },
        { "none", false, false, false, qs("dismiss: no parent found, ordering out"), { qs("orderOut") } },
    };
    // Never shown; they serve as two different addresses for the fake host to hand out.
    QWidget parent;
    QWidget owner;
    for (const Case &c : cases) {
        FakeWindowHost host;
        host.parentOfSheet = c.hasParent ? &parent : nullptr;
        host.ownerOfSheet = c.hasOwner ? &owner : nullptr;
        host.modal = c.modal;
        ScreenSaverConfigureWindow &w = window(host);
        const LogCapture capture(logName);
        w.close();
        EXPECT_EQ(capture.messages(), QStringList { c.log }) << c.name;
        EXPECT_EQ(host.calls, c.calls) << c.name;
    }
}

TEST_F(ConfigureWindowTest, TheWindowLooksAsApproved)
{
    // Stored before the window is built, so the picture shows a chosen face and a checked box
    // instead of the defaults.
    saver().moduleDefaults().set(key(ScreenSaverKeys::selectedFaceId), qs("word-clock"));
    saver().moduleDefaults().set(key(ScreenSaverKeys::showsSeconds), false);
    ScreenSaverConfigureWindow &w = window();
    showAndSettle(w);
    const QImage image = w.grab().toImage();
    EXPECT_TRUE(matchesApprovedImage(image, qs(TOVIRA_TEST_DIR "/approved/configure-window.png")));
}

} // namespace
