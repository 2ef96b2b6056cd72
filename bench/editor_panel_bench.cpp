// The editor's bottom panel in edit mode: one clock colour change made on the clock colour panel's picker
// (a click on a solid swatch) through the panel's binding into the settings store, the picker following
// it, and the panel's repaint; and one step of the gradient angle dial through the background binding
// into the store. Both on the main thread, with the edited display beside a second display, at 1× and 2×
// (the panel's repaint at that many pixels per point).
#include "bench_main.h"
#include "complications/complication_editing_state.h"
#include "editor/content_color_swatch_button.h"
#include "editor/desktop_editor_panel_view.h"
#include "editor/desktop_editor_state.h"
#include "editor/watch_color_panel.h"
#include "kit/clock.h"
#include "kit/defaults.h"
#include "settings/user_settings.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct EditedDisplays
{
    EditedDisplays()
    {
        state.begin(nullptr, edited);
        settings.setDisplaySettingsById(settings.setShowsSecondsForDisplay(
            settings.setShowsSecondsForDisplay(settings.displaySettingsById(), edited, kit::Clock::current().now(), true),
            other, kit::Clock::current().now(), true));
    }

    QTemporaryDir dir;
    kit::Defaults defaults { dir.filePath(QStringLiteral("settings.json")) };
    UserSettings settings { defaults };
    ComplicationEditingState complicationEditing;
    DesktopEditorState state { &complicationEditing };
    const QString edited = QStringLiteral("display-edited");
    const QString other = QStringLiteral("display-other");
};

// state.range(0): pixels per point of the panel's repaint; 0: no repaint (the write and the picker's
// following it only).
void clockColourChange(benchmark::State &state)
{
    const qreal scale = qreal(state.range(0));
    EditedDisplays displays;
    WatchColorPanel panel(DesktopEditorPanelView::clockColorMode(displays.state, displays.settings),
        DesktopEditorPanelView::clockCustomColor(displays.state, displays.settings), [] {}, false, nullptr);
    panel.resize(620, panel.sizeHint().height());
    panel.show();
    QImage image((QSizeF(panel.size()) * std::max<qreal>(scale, 1)).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(std::max<qreal>(scale, 1));
    ContentColorSwatchButton *swatches[]
        = { panel.picker()->solidSwatchButton(ContentColorMode::appleRed),
              panel.picker()->solidSwatchButton(ContentColorMode::appleBlue) };
    int step = 0;
    for (auto _ : state) {
        swatches[step++ % 2]->click();
        QCoreApplication::processEvents();
        if (scale > 0) {
            image.fill(Qt::transparent);
            QPainter painter(&image);
            panel.render(&painter);
        }
    }
    state.SetLabel(scale > 0 ? QStringLiteral("clock colour panel change, whole panel repainted at %1x").arg(scale).toStdString()
                             : std::string("clock colour panel change, no repaint"));
    kit::Defaults::flush();
}
BENCHMARK(clockColourChange)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void gradientDialStep(benchmark::State &state)
{
    EditedDisplays displays;
    const ToviraBinding<double> angle
        = DesktopEditorPanelView::backgroundGradientAngle(displays.state, displays.settings);
    double degrees = 0;
    for (auto _ : state) {
        degrees = degrees >= 359 ? 0 : degrees + 1;
        angle.set(degrees);
    }
    state.SetLabel("one dial step into the edited display's record");
    kit::Defaults::flush();
}
BENCHMARK(gradientDialStep)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
