/*
 * Renders the face for one fixed moment and compares it with approved images, for an opaque and a
 * transparent background at scale 1 and scale 2. Each row applies its settings, builds a fresh
 * face and looks up its image by the row's name.
 */
#include "faces/departure/departure_face.h"

#include "kit/test_clock.h"
#include "support/face_test_support.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using namespace FaceTestSupport;

// Nine forty-one on a Saturday: every digit of the row differs from its neighbours.
QDateTime fixedDate()
{
    return QDateTime(QDate(2026, 3, 14), QTime(9, 41, 0), QTimeZone("Europe/Berlin"));
}

TEST(DepartureSnapshotTest, MatchesTheApprovedImages)
{
    struct Case
    {
        const char *name;
        BackgroundPreset background;
        QSizeF size;
        qreal scale;
    };
    const Case cases[] = {
        { "departure-opaque-1920x1080@1", BackgroundPreset::charcoal, QSizeF(1920, 1080), 1 },
        { "departure-transparent-1920x1080@1", BackgroundPreset::transparent, QSizeF(1920, 1080), 1 },
        { "departure-opaque-3840x2160@2", BackgroundPreset::charcoal, QSizeF(3840, 2160), 2 },
        { "departure-transparent-3840x2160@2", BackgroundPreset::transparent, QSizeF(3840, 2160), 2 },
    };
    kit::TestClock clock;
    const ReduceMotion still(false);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SettingsChoice choice;
        choice.background = c.background;
        // Built before the face and destroyed after it, so the row's background is in force
        // throughout the rendering.
        const Settings settings(clock, choice);
        DepartureFace face;
        EXPECT_TRUE(snapshotMatchesApproved(face, fixedDate(), c.size, c.scale, QString::fromLatin1(c.name)));
    }
}

} // namespace
