// Uploads made inside batches reach the window system once, when the outermost batch ends; outside a batch
// at once.
#include "kit/window_upload.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRegion>

namespace {

// Counted in globals because the sender is a plain function pointer and can't capture the test.
int g_sends = 0;
int g_otherSends = 0;

void sendMine()
{
    ++g_sends;
}

void sendOther()
{
    ++g_otherSends;
}

class QueueingUpload : public kit::WindowUpload
{
public:
    explicit QueueingUpload(void (*sender)() = sendMine)
        : m_send(sender)
    {
    }
    bool upload(const QImage &, const QRegion &) override
    {
        // Nothing is sent here: the base class decides whether the sender runs now or waits for a
        // batch.
        sendWhenBatchEnds(m_send);
        return true;
    }
    QImage::Format pixelFormat() override { return QImage::Format_Invalid; }
    QImage paintBuffer(QSize, qsizetype) override { return {}; }
    bool send(const QImage &, QPoint, const QRegion &) override { return false; }

private:
    void (*m_send)();
};

class WindowUploadBatchTest : public testing::Test
{
protected:
    // The counters outlive each test, so they start from zero here.
    WindowUploadBatchTest() { g_sends = g_otherSends = 0; }
    QueueingUpload upload;
    QueueingUpload other { sendOther };
};

TEST_F(WindowUploadBatchTest, WithoutABatchEachUploadGoesAtOnce)
{
    upload.upload({}, {});
    upload.upload({}, {});
    EXPECT_EQ(g_sends, 2);
}

TEST_F(WindowUploadBatchTest, NestedBatchesSendOnceWhenTheOutermostEnds)
{
    {
        const kit::WindowUpload::Batch outer;
        upload.upload({}, {});
        {
            const kit::WindowUpload::Batch inner;
            upload.upload({}, {});
        }
        // The end of the inner batch sends nothing while the outer one is open.
        EXPECT_EQ(g_sends, 0);
        upload.upload({}, {});
    }
    EXPECT_EQ(g_sends, 1);
    // Nothing left waiting for a later batch.
    {
        // A sender left in the queue would run when this batch ends and make the count 2.
        const kit::WindowUpload::Batch empty;
    }
    EXPECT_EQ(g_sends, 1);
}

TEST_F(WindowUploadBatchTest, AnotherRoadsQueueIsNotLost)
{
    {
        const kit::WindowUpload::Batch batch;
        upload.upload({}, {});
        other.upload({}, {});
        // Queueing a different sender runs the waiting one at once, still inside the batch. The
        // end of the batch then runs only sendOther, so both counts finish at 1.
        EXPECT_EQ(g_sends, 1);
    }
    EXPECT_EQ(g_sends, 1);
    EXPECT_EQ(g_otherSends, 1);
}

} // namespace
