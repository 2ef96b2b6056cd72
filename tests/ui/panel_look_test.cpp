// The panel chrome's looks, light and dark, at scales 1 and 2, against approved images.
#include "ui/tovira_panel_close_button.h"
#include "ui/tovira_panel_header.h"
#include "ui/tovira_panel_reset_button.h"
#include "ui/tovira_panel_surface.h"

#include "kit/test_clock.h"
#include "ui_snapshot.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>

namespace {

// A panel as the editor builds it: a header led column with room for the panel's own content.
QWidget *panelContent(const std::optional<QString> &subtitle, bool resetButton)
{
    // Made without a parent, so whoever receives the column has to take it over.
    auto *column = new QWidget;
    // Keeps the column from painting a background of its own, which would hide the tone these
    // images are meant to show.
    column->setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    QList<QWidget *> trailing;
    if (resetButton)
        trailing.append(new ToviraPanelResetButton([] {}));
    // The close button is appended last, so it follows the reset button in the list whenever there
    // is one.
    trailing.append(new ToviraPanelCloseButton([] {}));
    layout->addWidget(new ToviraPanelHeader(QStringLiteral("Background"), subtitle, QStringLiteral("calendar"),
        QColor(90, 140, 255), QColor(), QColor(), Qt::white, trailing));
    layout->addSpacing(48);
    // With the width fixed, adjustSize() in the tests gives the same width with or without a
    // subtitle or a reset button.
    column->setFixedWidth(300);
    return column;
}

TEST(PanelLookTest, Tones)
{
    // Declared ahead of the widgets, so it is in place when they are built and is destroyed after
    // them.
    kit::TestClock clock;
    struct Case {
        const char *name;
        ToviraSurfaceTone tone;
    };
    const Case cases[] = {
        { "panel-tone-accent", ToviraSurfaceTone::accent(QColor(60, 200, 170)) },
        { "panel-tone-subtle", ToviraSurfaceTone::subtle() },
        { "panel-tone-standard", ToviraSurfaceTone::standard() },
        { "panel-tone-emphasized", ToviraSurfaceTone::emphasized() },
    };
    // The case's name also names its snapshot, so it has to stay unique across both tests.
    for (const Case &c : cases) {
        ToviraPanelSurface surface(16, 16, c.tone, true, panelContent(std::nullopt, false));
        surface.adjustSize();
        surface.show();
        expectMatchesApprovedInBothAppearances(surface, QString::fromLatin1(c.name));
    }
}

TEST(PanelLookTest, Headers)
{
    kit::TestClock clock;
    struct Case {
        const char *name;
        std::optional<QString> subtitle;
        bool reset;
    };
    const Case cases[] = {
        { "panel-header-plain", std::nullopt, false },
        { "panel-header-subtitle-reset", QStringLiteral("Behind the clock"), true },
    };
    for (const Case &c : cases) {
        // The tone and the other surface arguments stay the same for both cases, so their images
        // can differ only through the header.
        ToviraPanelSurface surface(16, 0, ToviraSurfaceTone::standard(), false, panelContent(c.subtitle, c.reset));
        surface.adjustSize();
        surface.show();
        expectMatchesApprovedInBothAppearances(surface, QString::fromLatin1(c.name));
    }
}

} // namespace
