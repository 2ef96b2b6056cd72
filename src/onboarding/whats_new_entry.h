#pragma once

#include <QString>
#include <QWidget>

// One entry of a release note: its symbol (12 semibold, white at 0.85) in a 24-point circle of white at
// 0.1, then, 10 points on, the title (13 semibold, white) over the detail (12 regular, white at 0.6, 2
// points between lines), which wraps onto as many lines as it needs. Top-aligned. Main thread only.
class WhatsNewEntry : public QWidget
{
    Q_OBJECT

public:
    WhatsNewEntry(const QString &icon, const QString &title, const QString &detail, QWidget *parent = nullptr);

    QString icon() const { return m_icon; }
    QString title() const { return m_title; }
    QString detail() const { return m_detail; }

private:
    QString m_icon;
    QString m_title;
    QString m_detail;
};
