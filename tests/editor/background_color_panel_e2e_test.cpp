// The background colour panel in a panel window on a real display (scripts/e2e-session, openbox, picom):
// a swatch's context menu copies its colour to the clipboard another program reads, and a colour well
// opens the colour panel above the panel window, whose typed hex value reaches the binding.
#include "support/display_probe.h"

#include "background_picker_test_support.h"

#include "editor/background_color_panel.h"
#include "kit/platform/platform_backends.h"
#include "kit/widgets/color_panel.h"
#include "kit/widgets/window_role_backend.h"
#include "kit/widgets/window_roles.h"
#include "pickers/background_color_well.h"
#include "pickers/background_custom_color_editor.h"
#include "pickers/background_swatch_button.h"
#include "settings/color_functions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QScrollArea>
#include <QWindow>

namespace {

using P = BackgroundPreset;

class BackgroundColorPanelE2E : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(e2e::onRealDisplay()) << "needs TOVIRA_TEST_USE_DISPLAY=1";
        picom = e2e::startPicom();
        panel = std::make_unique<BackgroundColorPanel>(
            host.settings, host.selectionBinding(), host.colorBinding(host.solid, host.solidWrites),
            host.colorBinding(host.start, host.startWrites), host.colorBinding(host.end, host.endWrites),
            host.angleBinding(), [] {}, false, nullptr, 236);
        roles.apply(panel.get(), kit::WindowRole::DesktopPanel, kit::WindowOption::Transparent);
        // Fitted to its content as laid out at its width (as the editor's panel host fits it), before it is
        // shown: a window resized while the window manager places it is reported at a stale position.
        panel->setGeometry(200, 300, 420, 600);
        panel->layout()->activate();
        panel->setGeometry(200, 300, 420, panel->sizeHint().height());
        panel->show();
        const WId id = panel->winId();
        ASSERT_TRUE(
            e2e::waitUntil([this, id] { return panel->windowHandle()->isExposed() && e2e::isViewable(id); }));
        settle();
    }

    void TearDown() override
    {
        if (kit::ColorPanel *colorPanel = kit::ColorPanel::existing())
            colorPanel->hide();
        panel.reset();
    }

    // Nothing changes for a while: the events of the last input have all been handled.
    static void settle()
    {
        e2e::waitUntil([] { return false; }, 600);
    }

    // Runs a program while this process keeps answering the display (it may be asked for the clipboard).
    static std::optional<QString> runServingEvents(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForStarted(5000))
            return std::nullopt;
        if (!e2e::waitUntil([&process] { return process.state() == QProcess::NotRunning; }, 10000)) {
            process.kill();
            process.waitForFinished();
            return std::nullopt;
        }
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    // Clicks (left or right) at where `target` says now, again every second, until `landed` holds: the window
    // manager may still be placing the panel window after its last resize.
    static bool clickUntil(
        const std::function<QPoint()> &target, const std::function<bool()> &landed, const char *button = "1")
    {
        for (int attempt = 0; attempt < 10; ++attempt) {
            const QPoint at = target();
            e2e::run(QStringLiteral("xdotool"),
                { QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                    QStringLiteral("click"), QString::fromLatin1(button) });
            if (e2e::waitUntil(landed, 1000))
                return true;
        }
        return false;
    }

    // Where a point of `widget` is on the screen, from the X server's own idea of its window's place: Qt's
    // may lag behind the window manager's placement of a panel window.
    static QPoint onScreen(const QWidget *widget, QPoint local)
    {
        const QWidget *top = widget->window();
        const std::optional<QString> info
            = e2e::run(QStringLiteral("xwininfo"), { QStringLiteral("-id"), QString::number(top->winId()) });
        QPoint origin = top->mapToGlobal(QPoint());
        if (info) {
            for (const QString &line : info->split(QLatin1Char('\n'))) {
                const QString trimmed = line.trimmed();
                if (trimmed.startsWith(QLatin1String("Absolute upper-left X:")))
                    origin.setX(trimmed.section(QLatin1Char(':'), 1).trimmed().toInt());
                else if (trimmed.startsWith(QLatin1String("Absolute upper-left Y:")))
                    origin.setY(trimmed.section(QLatin1Char(':'), 1).trimmed().toInt());
            }
        }
        return origin + widget->mapTo(top, local);
    }

    QPoint centreOf(const BackgroundSwatchButton *button) const
    {
        return onScreen(button, button->tileRect().center().toPoint());
    }

    void screenshot(const QString &name) const
    {
        const QString file = QDir::current().filePath(name);
        e2e::run(QStringLiteral("import"), { QStringLiteral("-window"), QStringLiteral("root"), file });
    }

    BackgroundPickerHost host;
    std::unique_ptr<e2e::Background> picom;
    kit::WindowRoles roles { kit::PlatformBackends::windowRoles() };
    std::unique_ptr<BackgroundColorPanel> panel;
};

TEST_F(BackgroundColorPanelE2E, CopyColorFromASwatchsMenuFillsTheClipboard)
{
    BackgroundSwatchButton *red = panel->picker()->swatchButton(P::appleRed);
    ASSERT_NE(red, nullptr);
    QMenu *menu = nullptr;
    const auto menuShown = [&menu] {
        menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        return menu && e2e::isViewable(menu->winId());
    };
    ASSERT_TRUE(clickUntil([&] { return centreOf(red); }, menuShown, "3"))
        << "the swatch at " << centreOf(red).x() << ", " << centreOf(red).y();
    ASSERT_EQ(menu->actions().size(), 1);
    QAction *copy = menu->actions().first();
    EXPECT_EQ(copy->text(), QStringLiteral("Copy Color"));
    screenshot(QStringLiteral("background-panel-e2e-menu.png"));
    e2e::click(menu->mapToGlobal(menu->actionGeometry(copy).center()));
    const QString expected = hexString(::representativeColor(P::appleRed));
    std::optional<QString> pasted;
    EXPECT_TRUE(e2e::waitUntil([&] {
        pasted = runServingEvents(QStringLiteral("xclip"),
            { QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard") });
        return pasted == expected;
    })) << pasted.value_or(QStringLiteral("(nothing)")).toStdString()
        << " for " << expected.toStdString();
    EXPECT_EQ(host.selectionWrites, 0) << "the right click selected nothing";
}

TEST_F(BackgroundColorPanelE2E, AWellOpensTheColourPanelAboveThePanelAndATypedHexReachesTheBinding)
{
    kit::ColorPanel::shared().setHidesOnDeactivate(false);
    BackgroundSwatchButton *gradient = panel->picker()->swatchButton(P::customGradient);
    // The custom row lies below the visible part of the scroll area.
    panel->scrollArea()->ensureWidgetVisible(gradient, 0, 30);
    settle();
    ASSERT_TRUE(clickUntil(
        [&] { return centreOf(gradient); }, [this] { return host.selection.get() == P::customGradient; }));
    settle();
    BackgroundColorWell *start
        = panel->picker()->customEditor()->well(BackgroundPaletteSwatches::Well::start);
    ASSERT_NE(start, nullptr);
    // The editor may have grown the scroll area's content: bring the well into view.
    panel->scrollArea()->ensureWidgetVisible(start, 0, 30);
    settle();
    const std::optional<QColor> before = host.start;
    kit::ColorPanel &colorPanel = kit::ColorPanel::shared();
    ASSERT_TRUE(clickUntil([start] { return onScreen(start, start->rect().center()); },
        [&] { return colorPanel.isVisible() && e2e::isViewable(colorPanel.dialog()->winId()); }));
    settle();
    EXPECT_EQ(host.start, before) << "opening the colour panel writes nothing";
    const QList<WId> stacking = e2e::stacking();
    const qsizetype panelIndex = stacking.indexOf(panel->winId());
    const qsizetype colorIndex = stacking.indexOf(colorPanel.dialog()->winId());
    ASSERT_GE(panelIndex, 0);
    ASSERT_GE(colorIndex, 0);
    EXPECT_GT(colorIndex, panelIndex) << "the colour panel stands above the panel window";

    QLineEdit *html = nullptr;
    for (QLineEdit *edit : colorPanel.dialog()->findChildren<QLineEdit *>()) {
        if (edit->text().startsWith(QLatin1Char('#')))
            html = edit;
    }
    ASSERT_NE(html, nullptr) << "the colour dialog's HTML field";
    const QPoint field = onScreen(html, html->rect().center());
    ASSERT_TRUE(e2e::clickUntil(field, [html] { return html->hasFocus(); }));
    e2e::run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("ctrl+a") });
    e2e::run(QStringLiteral("xdotool"), { QStringLiteral("type"), QStringLiteral("#336699") });
    EXPECT_TRUE(e2e::waitUntil([this] { return host.start == QColor(0x33, 0x66, 0x99); }))
        << (host.start ? hexString(*host.start).toStdString() : std::string("(none)"));
    EXPECT_FALSE(host.end.has_value() && *host.end == QColor(0x33, 0x66, 0x99))
        << "only the start well's binding";
    settle();
    screenshot(QStringLiteral("background-panel-e2e-color-panel.png"));
}

} // namespace
