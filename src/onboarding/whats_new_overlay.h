#pragma once

#include "onboarding/modal_panel_overlay.h"

#include <QString>

class QScrollArea;

// The release notes over the main window: a 380 × 520 panel with a header ("What's New", and the version
// when one version's notes are shown), the notes in a scroll area without indicators, and a "Continue"
// button. The notes are ReleaseNote::notesToShow(version, showAllVersions), each after the first opened
// by a rule, with a capsule of its version and month and its entries.
//
// The scrim, the close button (and Escape) and "Continue" each call `onDismiss` once; the overlay stores
// nothing, runs no animation and does not remove itself. Main thread only.
class WhatsNewOverlay : public ModalPanelOverlay
{
    Q_OBJECT

public:
    static constexpr int panelWidth = 380;
    static constexpr int panelHeight = 520;

    WhatsNewOverlay(const QString &version, bool showAllVersions, std::function<void()> onDismiss,
        QWidget *parent = nullptr);

    QString version() const { return m_version; }
    bool showAllVersions() const { return m_showAllVersions; }
    QScrollArea *scrollArea() const { return m_scrollArea; }

protected:
    QSize cardSize() const override { return { panelWidth, panelHeight }; }

private:
    QWidget *makeHeader();
    QWidget *makeNotes();
    QWidget *makeFooter();

    QString m_version;
    bool m_showAllVersions;
    QScrollArea *m_scrollArea = nullptr;
};
