/*
 * Builds the options form and keeps its controls and the preferences in step in both directions. A
 * change in a control goes through a setter of the preferences; a change of the preferences comes
 * back through a subscription to a show method, which blocks the control's signals so that the
 * round trip ends there. The first time the form is shown it queues a check that replaces a face
 * or palette it does not offer. Ending the window around the form is separate: dismiss() works on
 * any window and leaves the steps to the host.
 */
#include "screensaver/screen_saver_configure_sheet.h"

#include "faces/core/face_registry.h"
#include "kit/localization.h"
#include "kit/log.h"
#include "kit/main_queue.h"
#include "screensaver/screen_saver_preferences.h"
#include "screensaver/screen_saver_window_host.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QLoggingCategory &logCategory()
{
    return kit::Log::category("ScreenSaver");
}

QFormLayout *makeGroupLayout(QGroupBox *group)
{
    auto *layout = new QFormLayout(group);
    layout->setVerticalSpacing(10);
    // Fields keep their preferred width instead of stretching across the form.
    layout->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    return layout;
}

// The entry of `box` whose data is `value`, shown; none shown when no entry has it.
void showEntry(QComboBox *box, const QString &value)
{
    // Without the blocker, showing a value would run the connected handler and write that value
    // back to the preferences.
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(box->findData(value));
}

} // namespace

ScreenSaverConfigureSheet::ScreenSaverConfigureSheet(ScreenSaverPreferences &preferences,
    std::function<void()> onDone, std::function<void()> onPreview, QWidget *parent)
    : QWidget(parent)
    , m_preferences(preferences)
    , m_onDone(std::move(onDone))
    , m_onPreview(std::move(onPreview))
{
    // The order matters. The show methods use the controls, so the form is built first. The
    // handlers are connected after the values are shown, because a combo box selects its first
    // item as soon as one is added: connected earlier, filling the face box would write the first
    // face over the stored one.
    buildForm();
    showFace(m_preferences.selectedFaceId().get());
    showTimeFormat(rawValue(m_preferences.timeFormat().get()));
    showSeconds(m_preferences.showsSeconds().get());
    showPowerSaving(m_preferences.powerSavingMode().get());
    showBackgroundMode(rawValue(m_preferences.backgroundMode().get()));
    showPalette(m_preferences.palettePreset().get());
    connectControls();
    observePreferences();
}

// The subscriptions are destroyed with the other members, before QWidget's destructor deletes the
// child controls that their callbacks use.
ScreenSaverConfigureSheet::~ScreenSaverConfigureSheet() = default;

const QSet<QString> &ScreenSaverConfigureSheet::excludedFaceIds()
{
    static const QSet<QString> ids { QStringLiteral("monochrome-matrix-calendar"), QStringLiteral("stencil"),
        QStringLiteral("classic-lcd") };
    return ids;
}

// Makes a new list on each call; the pointers in it are the registry's own faces, which the caller
// must not delete.
QList<const ClockFace *> ScreenSaverConfigureSheet::offeredFaces()
{
    QList<const ClockFace *> faces;
    for (const ClockFace *face : FaceRegistry::shared().allFaces()) {
        if (!excludedFaceIds().contains(face->id()))
            faces.append(face);
    }
    return faces;
}

QString ScreenSaverConfigureSheet::paletteTitle(BackgroundPreset preset)
{
    if (preset == BackgroundPreset::dynamic)
        return kit::tr("Sky Dynamic");
    return displayName(preset);
}

// Each combo box entry carries a stored identifier as its data next to the label the user sees.
// The handlers and the show methods go by that data alone, so labels can be translated and entries
// reordered without touching what is stored.
void ScreenSaverConfigureSheet::buildForm()
{
    setFixedWidth(formWidth);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(14);
    layout->setContentsMargins(16, 16, 16, 16);

    auto *heading = new QLabel(kit::tr("Tovira Screen Saver"), this);
    QFont headingFont = heading->font();
    headingFont.setPixelSize(15);
    headingFont.setWeight(QFont::DemiBold);
    heading->setFont(headingFont);
    layout->addWidget(heading);

    auto *faceGroup = new QGroupBox(this);
    QFormLayout *faceLayout = makeGroupLayout(faceGroup);
    m_faceBox = new QComboBox(faceGroup);
    for (const ClockFace *face : offeredFaces())
        m_faceBox->addItem(face->name(), face->id());
    faceLayout->addRow(kit::tr("Clock Face"), m_faceBox);
    m_timeFormatBox = new QComboBox(faceGroup);
    m_timeFormatBox->addItem(kit::tr("Auto"), rawValue(TimeFormatPreference::system));
    m_timeFormatBox->addItem(QStringLiteral("12h"), rawValue(TimeFormatPreference::twelveHour));
    m_timeFormatBox->addItem(QStringLiteral("24h"), rawValue(TimeFormatPreference::twentyFourHour));
    faceLayout->addRow(kit::tr("Time Format"), m_timeFormatBox);
    m_hideSecondsBox = new QCheckBox(kit::tr("Hide Seconds"), faceGroup);
    // The empty label text places the check box in the field column, under the combo boxes.
    faceLayout->addRow(QString(), m_hideSecondsBox);
    m_powerSavingBox = new QCheckBox(kit::tr("Power saving mode"), faceGroup);
    faceLayout->addRow(QString(), m_powerSavingBox);
    layout->addWidget(faceGroup);

    auto *backgroundGroup = new QGroupBox(this);
    QFormLayout *backgroundLayout = makeGroupLayout(backgroundGroup);
    m_backgroundModeBox = new QComboBox(backgroundGroup);
    for (const ScreenSaverBackgroundMode mode : allCases<ScreenSaverBackgroundMode>())
        m_backgroundModeBox->addItem(title(mode), rawValue(mode));
    backgroundLayout->addRow(kit::tr("Background"), m_backgroundModeBox);
    m_paletteBox = new QComboBox(backgroundGroup);
    for (const BackgroundPreset preset : ScreenSaverPreferences::palettePresets())
        m_paletteBox->addItem(paletteTitle(preset), rawValue(preset));
    backgroundLayout->addRow(kit::tr("Palette"), m_paletteBox);
    layout->addWidget(backgroundGroup);

    // Both groups' labels line up in one column.
    const int labelWidth = std::max({ faceLayout->labelForField(m_faceBox)->sizeHint().width(),
        faceLayout->labelForField(m_timeFormatBox)->sizeHint().width(),
        backgroundLayout->labelForField(m_backgroundModeBox)->sizeHint().width(),
        backgroundLayout->labelForField(m_paletteBox)->sizeHint().width() });
    // Each form layout sizes its label column on its own, so the widest of the four labels becomes
    // the minimum width of them all. With widths of 70, 76, 74 and 50, each label gets at least 76
    // and the fields of both groups start at the same position.
    for (QFormLayout *form : { faceLayout, backgroundLayout }) {
        for (int row = 0; row < form->rowCount(); ++row) {
            // QFormLayout makes no label for an empty label text, so the check box rows have no
            // item here and are skipped.
            if (QLayoutItem *item = form->itemAt(row, QFormLayout::LabelRole); item && item->widget())
                item->widget()->setMinimumWidth(labelWidth);
        }
    }

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 4, 0, 0);
    // Without a preview callback the button is not made and m_previewButton stays null.
    // connectControls() tests that pointer, which is why its handler can call m_onPreview without
    // a test of its own.
    if (m_onPreview) {
        m_previewButton = new QPushButton(kit::tr("Preview"), this);
        // In a dialog, a focused auto-default button takes the Return key over from the default
        // button. With this off, Return still means "Done" while "Preview" has the focus.
        m_previewButton->setAutoDefault(false);
        buttons->addWidget(m_previewButton);
    }
    buttons->addStretch(1);
    m_doneButton = new QPushButton(kit::tr("Done"), this);
    m_doneButton->setDefault(true);
    buttons->addWidget(m_doneButton);
    layout->addLayout(buttons);
}

void ScreenSaverConfigureSheet::connectControls()
{
    connect(m_faceBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The index is -1 when no entry is selected; without this test an empty face id would be
        // stored.
        if (index >= 0)
            m_preferences.setSelectedFaceId(m_faceBox->itemData(index).toString());
    });
    connect(m_timeFormatBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (const auto format = fromRawValue<TimeFormatPreference>(m_timeFormatBox->itemData(index).toString()))
            m_preferences.setTimeFormat(*format);
    });
    // The box states the opposite of the option: checked stores false. showSeconds() inverts it
    // again on the way back, and the two must stay a pair.
    connect(m_hideSecondsBox, &QCheckBox::toggled, this, [this](bool hide) { m_preferences.setShowsSeconds(!hide); });
    connect(m_powerSavingBox, &QCheckBox::toggled, this, [this](bool on) { m_preferences.setPowerSavingMode(on); });
    connect(m_backgroundModeBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        // With no entry selected the data is an empty string, which matches no mode, so nothing is
        // written.
        const QString raw = m_backgroundModeBox->itemData(index).toString();
        if (const auto mode = fromRawValue<ScreenSaverBackgroundMode>(raw))
            m_preferences.setBackgroundMode(*mode);
    });
    connect(m_paletteBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (const auto preset = fromRawValue<BackgroundPreset>(m_paletteBox->itemData(index).toString()))
            m_preferences.setPalettePreset(*preset);
    });
    connect(m_doneButton, &QPushButton::clicked, this, [this] {
        if (m_onDone)
            m_onDone();
    });
    if (m_previewButton)
        connect(m_previewButton, &QPushButton::clicked, this, [this] { m_onPreview(); });
}

// The callbacks hold a bare pointer to the form, so the subscriptions are kept in a member and go
// when the form goes.
void ScreenSaverConfigureSheet::observePreferences()
{
    m_subscriptions.push_back(m_preferences.selectedFaceId().subscribe([this](const QString &id) { showFace(id); }));
    m_subscriptions.push_back(m_preferences.timeFormat().subscribe(
        [this](TimeFormatPreference format) { showTimeFormat(rawValue(format)); }));
    m_subscriptions.push_back(m_preferences.showsSeconds().subscribe([this](bool shows) { showSeconds(shows); }));
    m_subscriptions.push_back(m_preferences.powerSavingMode().subscribe([this](bool on) { showPowerSaving(on); }));
    m_subscriptions.push_back(m_preferences.backgroundMode().subscribe(
        [this](ScreenSaverBackgroundMode mode) { showBackgroundMode(rawValue(mode)); }));
    m_subscriptions.push_back(
        m_preferences.palettePreset().subscribe([this](BackgroundPreset preset) { showPalette(preset); }));
}

void ScreenSaverConfigureSheet::showFace(const QString &faceId)
{
    showEntry(m_faceBox, faceId);
}

void ScreenSaverConfigureSheet::showTimeFormat(const QString &raw)
{
    showEntry(m_timeFormatBox, raw);
}

void ScreenSaverConfigureSheet::showSeconds(bool showsSeconds)
{
    const QSignalBlocker blocker(m_hideSecondsBox);
    m_hideSecondsBox->setChecked(!showsSeconds);
}

void ScreenSaverConfigureSheet::showPowerSaving(bool enabled)
{
    const QSignalBlocker blocker(m_powerSavingBox);
    m_powerSavingBox->setChecked(enabled);
}

void ScreenSaverConfigureSheet::showBackgroundMode(const QString &raw)
{
    showEntry(m_backgroundModeBox, raw);
}

void ScreenSaverConfigureSheet::showPalette(BackgroundPreset preset)
{
    // A custom palette is no entry: none shows until validateSelection() replaces it.
    showEntry(m_paletteBox, rawValue(preset));
}

void ScreenSaverConfigureSheet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt sends a show event again whenever the form reappears after being hidden; only the first
    // one queues the check.
    if (m_wasShown)
        return;
    m_wasShown = true;
    // The form may be destroyed before the queued call runs. The QPointer is null by then, and the
    // check is dropped.
    kit::MainQueue::async([sheet = QPointer<ScreenSaverConfigureSheet>(this)] {
        if (sheet)
            sheet->validateSelection();
    });
}

// Writes only to the preferences and leaves the boxes to the subscriptions. A stored "stencil",
// for example, is on the excluded list, so the id of the first offered face is stored in its place
// and the face box follows.
void ScreenSaverConfigureSheet::validateSelection()
{
    const QList<const ClockFace *> offered = offeredFaces();
    const QString selected = m_preferences.selectedFaceId().get();
    const bool isOffered
        = std::any_of(offered.begin(), offered.end(), [&](const ClockFace *face) { return face->id() == selected; });
    // With no face on offer there is nothing to fall back on, and the stored choice stays.
    if (!isOffered && !offered.isEmpty())
        m_preferences.setSelectedFaceId(offered.first()->id());
    if (isCustom(m_preferences.palettePreset().get()))
        m_preferences.setPalettePreset(BackgroundPreset::dynamic);
}

// The ways of ending are tried in order and at most one is used: a window that has a sheet parent
// is ended as a sheet even if it is modal too.
void ScreenSaverConfigureSheet::dismiss(QWidget *window, ScreenSaverWindowHost &host)
{
    if (!window)
        return;
    if (QWidget *parent = host.sheetParent(window)) {
        qCInfo(logCategory()) << "dismiss: ending sheet via sheetParent";
        host.endSheet(parent, window);
    } else if (QWidget *owner = host.windowWithAttachedSheet(window)) {
        qCInfo(logCategory()) << "dismiss: ending sheet via attachedSheet lookup";
        host.endSheet(owner, window);
    } else if (host.isModalWindow(window)) {
        qCInfo(logCategory()) << "dismiss: stopping modal";
        host.stopModal(window);
    } else {
        qCInfo(logCategory()) << "dismiss: no parent found, ordering out";
    }
    // Every branch comes through here, so a window that was neither a sheet nor modal is ordered
    // out as well.
    host.orderOut(window);
}
