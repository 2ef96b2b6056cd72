// The layer border engine inside a face's tick: an update whose measured frames equal the last ones, for a
// face with four bordered slots, outside editing and while a slot is selected in edit mode.
#include "bench_main.h"
#include "complications/complication_editing_state.h"
#include "complications/complication_layer_border_engine.h"
#include "kit/graphics/layer.h"
#include "settings/user_settings.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

const QString face = QStringLiteral("classic-lcd");
const QString display = QStringLiteral("display-1");

// state.range(0): 1 while editing the face with its first slot selected, 0 outside editing.
void equalFramesUpdate(benchmark::State &state)
{
    const bool editing = state.range(0) == 1;
    ComplicationEditingState editingState;
    auto root = std::make_shared<kit::Layer>();
    root->setBounds(QRectF(0, 0, 1920, 1080));
    ComplicationLayerBorderEngine engine(face, display, root, editingState, UserSettings::shared());
    QList<ComplicationSlot> declared;
    ComplicationLayerBorderEngine::FrameBySlotId measured;
    for (int index = 0; index < 4; ++index) {
        ComplicationSlot slot;
        slot.id = QStringLiteral("slot%1").arg(index);
        slot.normalizedFrame = QRectF(0.1 + 0.2 * index, 0.7, 0.15, 0.05);
        slot.defaultComplication = ComplicationType::dateShort;
        declared.append(slot);
        measured.insert(slot.id, QRectF(200 + 380 * index, 260, 250, 48));
    }
    engine.setSlots(declared);
    engine.bindEditingState();
    if (editing) {
        editingState.faceId().set(face);
        editingState.activeDisplayId().set(display);
        editingState.isEditing().set(true);
        editingState.selectedSlotId().set(declared.front().id);
    }
    engine.update(measured);
    for (auto _ : state)
        engine.update(measured);
    state.SetLabel(editing ? "editing, a slot selected" : "outside editing");
}
BENCHMARK(equalFramesUpdate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    const ScratchHome home;
    if (!home.isValid())
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
