#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class ToviraPlainButtonStyle;

// What the flat gallery shows when nothing is left to show. With search text: a magnifying glass, "No
// results", "No faces match "<text>"" and a "Clear Search" button that calls `onClearSearch`; without (the
// Favorites tab with no favourites): a crossed-out heart, "No favorites yet" and "Click the heart on any face
// to save it here", no button. On a faint rounded panel (radius 12, 0.5 pt rim), 20 pt below what precedes
// it, as wide as the column. Main thread only.
class GalleryEmptyStateView : public QWidget
{
    Q_OBJECT

public:
    GalleryEmptyStateView(const QString &searchText, std::function<void()> onClearSearch, QWidget *parent = nullptr);

    void setValue(const QString &searchText, std::function<void()> onClearSearch);
    QString searchText() const { return m_searchText; }
    QString symbolName() const;
    QString titleText() const;
    QString messageText() const;
    // The "Clear Search" button; null without search text.
    ToviraPlainButtonStyle *clearSearchButton() const { return m_clearButton; }
    // The panel, in widget coordinates.
    QRectF panelRect() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutButton();

    QString m_searchText;
    std::function<void()> m_onClearSearch;
    ToviraPlainButtonStyle *m_clearButton = nullptr;
};
