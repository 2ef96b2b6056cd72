// Every face with seconds hidden: a second within the minute changes nothing on screen, so it repaints
// nothing and starts no animation (each would draw frames for nothing).
#include "faces/core/clock_face.h"
#include "faces/core/face_registry.h"
#include "kit/graphics/layer.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/test_clock.h"
#include "kit/views/view.h"
#include "support/face_test_support.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using namespace FaceTestSupport;

QDateTime at(int minute, int second)
{
    return QDateTime(QDate(2026, 3, 14), QTime(10, minute, second), QTimeZone("Europe/Berlin"));
}

TEST(SecondsHidden, ASecondWithinTheMinuteRepaintsNothing)
{
    // Faces whose drawing follows the seconds whatever the setting: the colour of the time and its code.
    const QStringList followSeconds { QStringLiteral("hex-matrix") };
    const QStringList ids = FaceRegistry::shared().faceIds();
    ASSERT_EQ(ids.size(), 22);
    for (const QString &id : ids) {
        if (followSeconds.contains(id))
            continue;
        SCOPED_TRACE(id.toStdString());
        kit::TestClock clock { at(30, 10) };
        SettingsChoice choice;
        choice.showsSeconds = false;
        const Settings settings(clock, choice);
        std::unique_ptr<ClockFace> face = FaceRegistry::shared().makeFace(id);
        ASSERT_TRUE(face);
        const QSizeF size(400, 300);
        std::unique_ptr<kit::View> view = face->makeView(size);
        std::shared_ptr<kit::Layer> root;
        if (view) {
            view->setFrame(QRectF(QPointF(), size));
            root = view->outerLayer();
        } else {
            root = face->makeLayer(size);
        }
        ASSERT_TRUE(root);
        kit::LayerRenderer renderer(root, size);
        face->update(at(30, 10));
        renderer.dirtyRegion();
        // Whatever the build started has ended.
        clock.advance(5);
        renderer.dirtyRegion();
        for (const int second : { 11, 12, 13 }) {
            clock.setNow(at(30, second));
            face->update(at(30, second));
            const QRegion dirty = renderer.dirtyRegion();
            EXPECT_TRUE(dirty.isEmpty()) << "second " << second << ": repaints "
                                         << qPrintable(QDebug::toString(dirty.boundingRect()));
            EXPECT_FALSE(renderer.hasAnimationsOnScreen()) << "second " << second;
            clock.advance(0.9);
            renderer.dirtyRegion();
        }
    }
}

} // namespace
