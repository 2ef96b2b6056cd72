/*
 * Renders the Adage face at one fixed moment and compares the results with approved images. The
 * quote is not left to the day's choice: the test stores it beforehand in the standard defaults.
 */
#include "faces/adage/adage_face.h"

#include "faces/adage/quote_provider.h"
#include "kit/defaults.h"
#include "kit/test_clock.h"
#include "support/face_test_support.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using namespace FaceTestSupport;

// Nine forty-one on a Saturday, with a fixed quote stored as that day's pick.
QDateTime fixedDate()
{
    return QDateTime(QDate(2026, 3, 14), QTime(9, 41, 0), QTimeZone("Europe/Berlin"));
}

TEST(AdageSnapshotTest, MatchesTheApprovedImages)
{
    // All three values are set before a face is made. The day key is built from fixedDate(),
    // 2026-73 for 14 March, so the stored pick belongs to the date being drawn.
    kit::Defaults &defaults = kit::Defaults::standard();
    defaults.set(QString(QuoteProvider::cachedDayKey), QuoteProvider::dayKey(fixedDate()));
    defaults.set(QString(QuoteProvider::cachedTextKey),
        QStringLiteral("Dost thou love life? Then do not squander time, for that's the stuff life is made of."));
    defaults.set(QString(QuoteProvider::cachedAuthorKey), QStringLiteral("Benjamin Franklin"));

    kit::TestClock clock;
    const ReduceMotion still(false);
    SettingsChoice choice;
    choice.timeFormat = TimeFormatPreference::twelveHour;
    expectSnapshotsMatchApproved(
        [] { return std::make_unique<AdageFace>(); }, QStringLiteral("adage"), BackgroundPreset::paper, choice,
        fixedDate(), clock);
}

} // namespace
