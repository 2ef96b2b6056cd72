/*
 * Swaps in a Qt message handler that keeps the text of messages from one category, and puts the
 * previous handler back on destruction. The handler is a plain function without an object, so
 * category and messages are static.
 */
#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

// Collects what is logged in one category while alive (one capture at a time).
class LogCapture
{
public:
    explicit LogCapture(const char *category)
    {
        s_category = category;
        s_messages.clear();
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList messages() const { return s_messages; }

private:
    static void handle(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        // Other categories are dropped, not passed to the previous handler.
        if (context.category && s_category == context.category)
            s_messages.append(message);
    }
    static inline QByteArray s_category;
    static inline QStringList s_messages;
    QtMessageHandler m_previous = nullptr;
};
