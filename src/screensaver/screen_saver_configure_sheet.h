#pragma once

#include "kit/subscription.h"
#include "settings/background_preset.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class ClockFace;
class QCheckBox;
class QComboBox;
class QPushButton;
class ScreenSaverPreferences;
class ScreenSaverWindowHost;

// The screen saver's options form, 480 points wide: face, time format, "Hide Seconds" (the seconds
// option inverted), power saving, background mode and palette, then "Done" (the default button, pressed
// by Return) and, when there is an `onPreview`, "Preview". Every control writes its option at once
// through the preferences' setters; the form follows every change of the options. Once first shown it
// queues validateSelection().
//
// Main thread; the preferences must outlive the form.
class ScreenSaverConfigureSheet : public QWidget
{
    Q_OBJECT

public:
    static constexpr int formWidth = 480;

    ScreenSaverConfigureSheet(ScreenSaverPreferences &preferences, std::function<void()> onDone,
        std::function<void()> onPreview = {}, QWidget *parent = nullptr);
    ~ScreenSaverConfigureSheet() override;

    // The faces the screen saver leaves out: "monochrome-matrix-calendar", "stencil", "classic-lcd".
    static const QSet<QString> &excludedFaceIds();
    // The registry's faces in gallery order, less the excluded ones.
    static QList<const ClockFace *> offeredFaces();
    // "Sky Dynamic" for dynamic, else the palette's display name; localized.
    static QString paletteTitle(BackgroundPreset preset);

    // A face that is not offered is replaced by the first offered one; a custom palette by dynamic. Both
    // persisted through the setters.
    void validateSelection();

    // Ends `window` by the first way that applies, logged in "tovira.ScreenSaver": as a sheet of its
    // parent, as a sheet found among the application's windows, by stopping its modal run, or none of
    // them; then it is hidden.
    static void dismiss(QWidget *window, ScreenSaverWindowHost &host);

    QComboBox *faceBox() const { return m_faceBox; }
    QComboBox *timeFormatBox() const { return m_timeFormatBox; }
    QCheckBox *hideSecondsBox() const { return m_hideSecondsBox; }
    QCheckBox *powerSavingBox() const { return m_powerSavingBox; }
    QComboBox *backgroundModeBox() const { return m_backgroundModeBox; }
    QComboBox *paletteBox() const { return m_paletteBox; }
    QPushButton *doneButton() const { return m_doneButton; }
    // Null without an `onPreview`.
    QPushButton *previewButton() const { return m_previewButton; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    void connectControls();
    void observePreferences();
    void showFace(const QString &faceId);
    void showTimeFormat(const QString &raw);
    void showSeconds(bool showsSeconds);
    void showPowerSaving(bool enabled);
    void showBackgroundMode(const QString &raw);
    void showPalette(BackgroundPreset preset);

    ScreenSaverPreferences &m_preferences;
    std::function<void()> m_onDone;
    std::function<void()> m_onPreview;
    QComboBox *m_faceBox = nullptr;
    QComboBox *m_timeFormatBox = nullptr;
    QCheckBox *m_hideSecondsBox = nullptr;
    QCheckBox *m_powerSavingBox = nullptr;
    QComboBox *m_backgroundModeBox = nullptr;
    QComboBox *m_paletteBox = nullptr;
    QPushButton *m_doneButton = nullptr;
    QPushButton *m_previewButton = nullptr;
    bool m_wasShown = false;
    std::vector<kit::Subscription> m_subscriptions;
};
