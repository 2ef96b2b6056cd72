#pragma once

#include <QString>
#include <QWidget>

// The header of a gallery section: the symbol and title (13 pt semibold) with the count ("%1 faces",
// 11 pt medium, secondary) beside them, and the subtitle below (11 pt, secondary). Main thread only.
class GallerySectionHeader : public QWidget
{
    Q_OBJECT

public:
    GallerySectionHeader(const QString &title, const QString &symbol, int count, const QString &subtitle,
        QWidget *parent = nullptr);

    void setValue(const QString &title, const QString &symbol, int count, const QString &subtitle);
    QString title() const { return m_title; }
    QString symbol() const { return m_symbol; }
    int count() const { return m_count; }
    QString subtitle() const { return m_subtitle; }
    // The count as shown: "22 faces".
    QString countText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    QString m_symbol;
    int m_count = 0;
    QString m_subtitle;
};
