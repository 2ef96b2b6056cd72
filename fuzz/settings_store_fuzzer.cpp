// The settings store loading what a defaults domain may hold (the multi-display document, the five
// configuration dictionaries, the stored background values), then taking a few edits.
//
// Invariants: entries of a stored dictionary that no edit touched survive the load and the edits; the
// multi-display document on disk, once the store has written it, is the records it holds in memory.

#include "fuzz_support.h"

#include "kit/defaults.h"
#include "kit/test_clock.h"
#include "settings/color_functions.h"
#include "settings/multi_display_diagnostics.h"
#include "settings/multi_display_settings_envelope.h"
#include "settings/user_settings.h"
#include "settings/user_settings_keys.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace {

using Keys = UserSettingsKeys;

// The one face the edits name. The loss check at the end exempts this id and the key that
// UserSettings::displayFaceKey makes of it and an edited display.
const QString faceId = QStringLiteral("flip-type");

// One of these per run receives the input bytes, and the loss check at the end looks at that one
// alone.
const QLatin1StringView dictionaryKeys[] = {
    Keys::complicationConfigsKey,
    Keys::displayFaceComplicationConfigsKey,
    Keys::faceColorConfigsKey,
    Keys::facePlacementsKey,
    Keys::displayFaceColorConfigsKey,
};

DisplayDescriptor display(const char *id, DisplayKind kind)
{
    return DisplayDescriptor { .id = QString::fromLatin1(id),
        .rawScreenId = QString::fromLatin1(id),
        .displayKind = kind,
        .localizedName = QString::fromLatin1(id),
        .isOLED = false };
}

std::optional<double> maybeDouble(FuzzedDataProvider &input)
{
    if (input.ConsumeBool())
        return std::nullopt;
    return fuzz::interestingDouble(input);
}

QColor anyColor(FuzzedDataProvider &input)
{
    // Separate statements fix the order of the draws; as function arguments it would be up to the
    // compiler. The components are not held to 0…1, so hexString and the store can also meet
    // extended or invalid colors.
    const double r = fuzz::interestingDouble(input);
    const double g = fuzz::interestingDouble(input);
    const double b = fuzz::interestingDouble(input);
    return QColor::fromRgbF(float(r), float(g), float(b));
}

FaceColorConfig colorConfig(FuzzedDataProvider &input)
{
    FaceColorConfig config;
    if (input.ConsumeBool()) {
        // The list needs at least one preset: FuzzedDataProvider aborts when a range's minimum
        // exceeds its maximum.
        const QList<BackgroundPreset> &presets = allCases<BackgroundPreset>();
        config.backgroundPresetRawValue
            = rawValue(presets.value(input.ConsumeIntegralInRange<qsizetype>(0, presets.size() - 1)));
    }
    if (input.ConsumeBool())
        config.customSolidColorHex = hexString(anyColor(input));
    config.customGradientAngle = maybeDouble(input);
    config.clockScale = maybeDouble(input);
    config.clockOffsetX = maybeDouble(input);
    // Two draws give three states: unset, true and false.
    if (input.ConsumeBool())
        config.showsSeconds = input.ConsumeBool();
    return config;
}

// Values the store reads at start besides the documents, in the kinds a file may hold them.
QVariant storedScalar(FuzzedDataProvider &input)
{
    // The kind is drawn without regard to the key, so a setting that is meant to be a number may
    // start out as text or a bool.
    switch (input.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
        return fuzz::interestingDouble(input);
    case 1:
        return fuzz::interestingString(input, 12);
    case 2:
        return input.ConsumeBool();
    default:
        return QVariant::fromValue(input.ConsumeIntegral<qint64>());
    }
}

QString describe(const DisplaySettings &record)
{
    // Serves the failure messages, so a record that cannot be encoded still has to print
    // something; a 0 in that text may stand for an unset value.
    const std::optional<QJsonObject> json = record.toJson();
    if (!json)
        return QStringLiteral("(cannot be encoded: a number is not finite) angle %1, scale %2")
            .arg(record.customGradientAngle.value_or(0.0))
            .arg(record.clockScale.value_or(0.0));
    return QString::fromUtf8(QJsonDocument(*json).toJson(QJsonDocument::Compact));
}

QStringList objectKeys(const QByteArray &data)
{
    // Broken JSON and arrays both give an empty list, which for the stored dictionary turns the
    // loss check off.
    const QJsonDocument document = QJsonDocument::fromJson(data);
    return document.isObject() ? document.object().keys() : QStringList();
}

// One edit of the kind a user makes, on display `displayId` and the face above. Returns false for a
// reset, which may remove any entry.
bool edit(UserSettings &store, FuzzedDataProvider &input, const QString &displayId, const QDateTime &now)
{
    // Used-up input draws 0, so leftover steps become gradient angle edits rather than resets.
    switch (input.ConsumeIntegralInRange<int>(0, 9)) {
    case 0:
        store.setCustomGradientAngle(fuzz::interestingDouble(input));
        break;
    case 1:
        store.setDisplaySettingsById(store.setBackgroundPresetForDisplay(store.displaySettingsById(), displayId,
            now, input.ConsumeBool() ? BackgroundPreset::customGradient : BackgroundPreset::slate));
        break;
    case 2:
        store.setDisplaySettingsById(store.setGradientAngleForDisplay(
            store.displaySettingsById(), displayId, now, fuzz::interestingDouble(input)));
        break;
    case 3: {
        // A braced list is evaluated left to right, so the three draws keep their order.
        const FacePlacement placement { maybeDouble(input), maybeDouble(input), maybeDouble(input) };
        store.setFacePlacement(placement, faceId, displayId);
        break;
    }
    case 4:
        store.setFaceColorConfig(colorConfig(input), faceId);
        break;
    case 5:
        store.setDisplayFaceColorConfig(colorConfig(input), faceId, displayId);
        break;
    case 6: {
        ComplicationConfig config;
        if (input.ConsumeBool())
            config.slotAssignments.insert(QStringLiteral("top"), ComplicationType::none);
        // The display is named or left out; the caller's touched set covers both, as it holds the
        // bare face id and the display key.
        store.persistComplicationConfig(
            config, faceId, input.ConsumeBool() ? std::optional<QString>(displayId) : std::nullopt);
        break;
    }
    case 7:
        store.setClockScale(fuzz::interestingDouble(input));
        break;
    case 8:
        store.setCustomGradientStartColor(anyColor(input));
        break;
    // Only a draw of 9 gets here. The caller must learn of it, since after a reset a missing entry
    // is no loss.
    default:
        store.resetAllCustomizations();
        return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    kit::TestClock clock;
    QDir folder(fuzz::scratchDir() + QStringLiteral("/store"));
    // Each run starts from an empty folder; a settings.json left by the previous input would feed
    // into this one, and a saved input might not fail again by itself.
    folder.removeRecursively();
    folder.mkpath(QStringLiteral("."));
    auto defaults = std::make_unique<kit::Defaults>(folder.filePath(QStringLiteral("settings.json")));
    auto suite = std::make_unique<kit::Defaults>(folder.filePath(QStringLiteral("suite.json")));
    auto diagnostics = std::make_unique<MultiDisplayDiagnostics>(*defaults);

    // What the domain holds before the store starts.
    for (const QLatin1StringView key : { Keys::customGradientAngleKey, Keys::backgroundPresetKey,
             Keys::customGradientStartColorKey, Keys::clockScaleKey, Keys::selectedFaceKey }) {
        if (input.ConsumeBool())
            defaults->set(key, storedScalar(input));
    }
    // The whole input is both the stored document and the stored dictionary; every choice comes from its
    // last bytes (FuzzedDataProvider takes numbers from the end), so a JSON seed stays JSON.
    const QByteArray documentBytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray &dictionaryBytes = documentBytes;
    // Kept because the last check has to tell a document put here by the driver from one the store
    // wrote.
    const bool storesDocument = input.ConsumeBool();
    const QLatin1StringView dictionaryKey
        = dictionaryKeys[input.ConsumeIntegralInRange<size_t>(0, std::size(dictionaryKeys) - 1)];
    if (storesDocument) {
        defaults->set(Keys::multiDisplaySchemaVersionKey, qint64(2));
        defaults->set(Keys::multiDisplaySettingsV2Key, documentBytes);
    }
    defaults->set(dictionaryKey, dictionaryBytes);

    const QList<DisplayDescriptor> displays { display("A", DisplayKind::builtIn),
        display("B", DisplayKind::external) };
    // Locals are destroyed in reverse order, so defaults, suite, diagnostics and displays, all
    // declared before the store, outlive it. The store gets references and raw pointers to them,
    // while they stay owned here.
    UserSettings store(*defaults,
        UserSettings::Environment {
            .connectedDisplays = [&] { return displays; },
            .diagnostics = diagnostics.get(),
            .screenSaverSuite = suite.get(),
        });
    clock.drain();

    QSet<QString> touched;
    bool reset = false;
    for (int step = input.ConsumeIntegralInRange<int>(0, 4); step > 0; --step) {
        const QString displayId = input.ConsumeBool() ? QStringLiteral("A") : QStringLiteral("B");
        // Both keys are exempted for every edit, whatever it changes. With a stored {"flip-type":
        // …, "other": …}, "flip-type" may vanish after an edit but "other" must stay.
        touched.insert(faceId);
        touched.insert(UserSettings::displayFaceKey(displayId, faceId));
        // |= calls edit every time; with || the edits after a reset would be skipped. Once true,
        // reset stays true.
        reset |= !edit(store, input, displayId, clock.now());
        clock.drain();
    }

    // Entries nobody edited are still stored (unless everything was reset).
    const QStringList before = objectKeys(dictionaryBytes);
    // A dictionary that is gone from the defaults reads as empty here, so each entry nobody
    // touched counts as lost.
    const QByteArray stored = defaults->data(dictionaryKey).value_or(QByteArray());
    // Identical bytes need no look. Otherwise only the presence of keys is compared, not the
    // values or the layout of the text.
    if (!reset && !before.isEmpty() && stored != dictionaryBytes) {
        const QStringList after = objectKeys(stored);
        for (const QString &key : before) {
            if (!touched.contains(key) && !after.contains(key))
                fuzz::fail("a stored dictionary entry was lost",
                    QString(dictionaryKey) + QStringLiteral(": ") + key + QStringLiteral("\nbefore: ")
                        + QString::fromUtf8(dictionaryBytes) + QStringLiteral("\nafter: ")
                        + QString::fromUtf8(stored));
        }
    }

    // A document the store wrote holds what the store holds.
    const std::optional<QByteArray> document = defaults->data(Keys::multiDisplaySettingsV2Key);
    // Bytes equal to the input may simply be the driver's own, and they need not even be JSON. If
    // the driver stored none, a document found here came from the store.
    if (document && (!storesDocument || *document != documentBytes)) {
        const std::optional<MultiDisplaySettingsEnvelope> envelope
            = MultiDisplaySettingsEnvelope::fromJsonData(*document);
        if (!envelope)
            fuzz::fail("the store wrote a document it cannot read", QString::fromUtf8(*document));
        UserSettings::DisplaySettingsById onDisk;
        // Indexed by displayId, so the order of the records in the document does not count.
        for (const DisplaySettings &record : envelope->displays)
            onDisk.insert(record.displayId, record);
        const UserSettings::DisplaySettingsById &inMemory = store.displaySettingsById();
        // The loop below walks the in-memory records only, so without this test an extra display
        // on disk would go unnoticed.
        if (onDisk.size() != inMemory.size())
            fuzz::fail("the stored document holds another number of displays", QString::fromUtf8(*document));
        for (auto it = inMemory.constBegin(); it != inMemory.constEnd(); ++it) {
            if (!(onDisk.value(it.key()) == it.value()))
                fuzz::fail("the stored document is not what the store holds",
                    QStringLiteral("in memory: ") + describe(it.value()) + QStringLiteral("\non disk:   ")
                        + describe(onDisk.value(it.key())));
        }
    }
    return 0;
}
