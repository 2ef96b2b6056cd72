// The footer: the metrics row following what the provider publishes, its colours and tooltips, and the
// quit row's click, key and highlight.
#include "menupanel/menu_metrics_row.h"
#include "menupanel/menu_quit_row.h"
#include "menupanel/user_menu_footer_section_view.h"
#include "pickers/menu_row_controls.h"

#include "kit/process_sample_source.h"
#include "kit/test_clock.h"
#include "providers/process_metrics_provider.h"
#include "ui/tovira_colors.h"
#include "ui_snapshot.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives the footer section and its quit row through their own calls and Qt events, and compares
// what they show. Footer chains a fake sample source, a provider and the section, so a test sets a
// sample, lets the test clock pass one interval and reads the row's texts and colour. CPU and
// energy come from the difference between two samples, which is why publish restarts the provider
// for every set of values. Quit counts the row's callbacks instead of ending the process. The last
// test compares both widgets with approved pictures.
constexpr quint64 mebibyte = 1024 * 1024;

struct Footer
{
    Footer()
        : source(std::make_shared<kit::FakeProcessSampleSource>(1))
        , provider(source)
        , section(provider)
    {
        section.resize(320, section.sizeHint().height());
    }

    // One run whose two samples give `memory` MiB and then `cpu` % and an energy score of `energy`.
    void publish(double memory, double cpu, double energy)
    {
        // Starting afresh gives this call its own baseline: the CPU time goes back to 10.0 s,
        // behind the 10.378 s at which a 12.6 % run ended.
        provider.stop();
        source->setSample({ quint64(memory * mebibyte), 10.0, 0 });
        provider.start();
        settle();
        // CPU and energy over 3 s on one processor; wake-ups make up the energy beyond the CPU time.
        const double dCPU = cpu * 3 / 100;
        // Energy must not be below cpu, since a negative count does not fit a quint64. With cpu
        // 3.4 and energy 5 the CPU time is 0.102 s; the other 1.6 % of 3 s is 0.048 s, times 1e6
        // is 48000, and that is divided into wake-ups of wakeupCost.
        const double wakeups = (energy - cpu) * 3 * 1e6 / 100 / ProcessMetricsProvider::wakeupCost;
        source->setSample({ quint64(memory * mebibyte), 10.0 + dCPU, quint64(std::llround(wakeups)) });
        // The factor 3 in the sums above stands for this interval, so the two have to change
        // together.
        clock.advance(ProcessMetricsProvider::sampleInterval);
        settle();
    }
    void settle()
    {
        // Samples still queued have to finish first, so that the drain also runs what they left on
        // the clock.
        provider.waitForQueuedSamples();
        clock.drain();
    }

    // Members are built in this order: the provider needs the source, and the section needs the
    // provider.
    kit::TestClock clock;
    std::shared_ptr<kit::FakeProcessSampleSource> source;
    ProcessMetricsProvider provider;
    UserMenuFooterSectionView section;
};

TEST(MenuMetricsRowTest, ShowsZerosUntilTheProviderPublishes)
{
    Footer f;
    const MenuMetricsRow &row = *f.section.metricsRow();
    EXPECT_EQ(row.cpuText(), QStringLiteral("0%"));
    EXPECT_EQ(row.memoryText(), QStringLiteral("0.0 MB"));
    EXPECT_EQ(row.energyText(), QStringLiteral("Zero"));
    EXPECT_EQ(row.energyColor(), ProcessMetricsProvider::energyColor(0));
}

TEST(MenuMetricsRowTest, FollowsEachPublicationAndColoursOnlyTheEnergy)
{
    // The rows sit on the format's edges: 12.6 loses its decimal while 3.4 keeps it, 1024 MiB
    // turns into 1.0 GB, and 1023 after 1536 shows that the unit also goes back.
    const struct
    {
        const char *name;
        double memory;
        double cpu;
        double energy;
        const char *memoryText;
        const char *cpuText;
        const char *energyText;
    } cases[] = {
        { "low", 87.5, 3.4, 5, "87.5 MB", "3.4%", "Low" },
        { "medium", 512, 12.6, 25, "512.0 MB", "13%", "Medium" },
        { "high at a gibibyte", 1024, 50, 85, "1.0 GB", "50%", "High" },
        { "very high", 1536, 90, 250, "1.5 GB", "90%", "Very High" },
        { "back below a gibibyte", 1023, 0.05, 0.5, "1023.0 MB", "0%", "Zero" },
    };
    Footer f;
    // Taken once before the loop, so the test also requires the same row object to be updated in
    // place.
    const MenuMetricsRow &row = *f.section.metricsRow();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        f.publish(c.memory, c.cpu, c.energy);
        EXPECT_EQ(row.memoryText(), QString::fromUtf8(c.memoryText));
        EXPECT_EQ(row.cpuText(), QString::fromUtf8(c.cpuText));
        EXPECT_EQ(row.energyText(), QString::fromUtf8(c.energyText));
        EXPECT_EQ(row.energyColor(), ProcessMetricsProvider::energyColor(c.energy));
    }
    // Stopped, the row keeps the last values.
    f.provider.stop();
    f.clock.advance(10);
    EXPECT_EQ(row.energyText(), QStringLiteral("Zero"));
}

TEST(MenuMetricsRowTest, EachCellExplainsItselfInATooltip)
{
    Footer f;
    const QList<QWidget *> cells = f.section.metricsRow()->cells();
    // Fatal, because the lines below index the list.
    ASSERT_EQ(cells.size(), 3);
    EXPECT_EQ(cells[0]->toolTip(), QStringLiteral("CPU usage of Tovira"));
    EXPECT_EQ(cells[1]->toolTip(), QStringLiteral("Memory used by Tovira"));
    EXPECT_EQ(cells[2]->toolTip(), QStringLiteral("Energy impact based on CPU wakes per second"));
}

struct Quit
{
    Quit()
        : row([this] { ++quits; })
    {
        row.resize(320, row.sizeHint().height());
    }

    kit::TestClock clock;
    // Declared before the row, whose callback increments it.
    int quits = 0;
    MenuQuitRow row;
};

TEST(MenuQuitRowTest, AClickOrCtrlQInItsActiveWindowQuitsOnce)
{
    Quit q;
    q.row.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&q.row));
    QTest::mouseClick(&q.row, Qt::LeftButton, Qt::NoModifier, QPoint(q.row.width() / 2, q.row.height() / 2));
    EXPECT_EQ(q.quits, 1);
    // geometry() is in the parent's coordinates, so its centre serves as a position inside the
    // row.
    QTest::mouseClick(&q.row, Qt::LeftButton, Qt::NoModifier, q.row.keyCaps()->geometry().center());
    EXPECT_EQ(q.quits, 2) << "the caps are part of the row";

    // The key counts only while the row's window is active, so the test activates it explicitly
    // before sending Ctrl+Q.
    QApplication::setActiveWindow(&q.row);
    QTest::keyClick(&q.row, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(q.quits, 3);

    // Another window has the keyboard: the panel's key is not the panel's to take.
    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    QApplication::setActiveWindow(&other);
    QTest::keyClick(&other, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(q.quits, 3);
    EXPECT_EQ(q.row.keyCaps()->keys(), (QStringList { QStringLiteral("Ctrl"), QStringLiteral("Q") }));
}

TEST(MenuQuitRowTest, TheHighlightRoundsOnlyTheBottomCorners)
{
    Quit q;
    const QRectF bounds(q.row.rect());
    const QPainterPath shape = q.row.highlightShape();
    // Rounding must cut corners without shrinking the shape, which still spans the whole row.
    EXPECT_EQ(shape.boundingRect(), bounds);
    // The top corners are square, the bottom ones cut away.
    EXPECT_TRUE(shape.contains(bounds.topLeft() + QPointF(0.5, 0.5)));
    EXPECT_TRUE(shape.contains(bounds.topRight() + QPointF(-0.5, 0.5)));
    // A point 1 in and 1 up from the corner lies outside a circular arc only if the radius is
    // above about 3.4, so a barely rounded corner would fail here.
    EXPECT_FALSE(shape.contains(bounds.bottomLeft() + QPointF(1, -1)));
    EXPECT_FALSE(shape.contains(bounds.bottomRight() + QPointF(-1, -1)));

    ToviraColors::setAppearance(&q.row, kit::Appearance::Name::light);
    // DrawChildren without DrawWindowBackground leaves the window background out, so over a
    // transparent image any alpha comes from what the row itself paints.
    const auto render = [&q] {
        QImage image(q.row.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        q.row.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    const QPoint empty(q.row.width() / 2, 2);
    EXPECT_EQ(qAlpha(render().pixel(empty)), 0) << "no highlight at rest";
    hoverEnter(q.row);
    EXPECT_GT(qAlpha(render().pixel(empty)), 0);
    hoverLeave(q.row);
}

TEST(FooterLookTest, MetricsAndQuitRows)
{
    Footer f;
    // An energy of 25 reads Medium, so the picture holds a value other than the resting Zero.
    f.publish(87.5, 3.4, 25);
    expectMatchesApprovedInBothAppearances(f.section, QStringLiteral("footer-metrics"));
    Quit q;
    expectMatchesApprovedInBothAppearances(q.row, QStringLiteral("quit-row"));
    hoverEnter(q.row);
    expectMatchesApprovedInBothAppearances(q.row, QStringLiteral("quit-row-hovered"));
    hoverLeave(q.row);
}

} // namespace
