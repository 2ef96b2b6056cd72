#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

// The main window: an ordinary window titled "Tovira", 1200 x 800 points and at least 1040 x 700, not
// restored at the next launch, whose content is the gallery's root view (empty until the gallery
// exists). Closing it calls `onClose` before it hides. Main thread only.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    explicit MainWindow(std::function<void()> onClose);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::function<void()> m_onClose;
};

// Builds the main window and places it.
class AppWindowFactory
{
public:
    AppWindowFactory() = delete;

    static constexpr QSizeF contentSize { 1200.0, 800.0 };
    static constexpr QSizeF minimumSize { 1040.0, 700.0 };

    // A new main window for `displayId` (not shown): its content from MainWindowContentSource, whose
    // selection callback is `onSelect`. Owned by the caller.
    static std::unique_ptr<MainWindow> makeMainWindow(const std::optional<QString> &displayId,
        std::function<void(const QString &faceId)> onSelect, std::function<void()> onClose);

    // Where a window of `current` size goes on a screen whose visible frame is `visibleFrame`: centred,
    // its size kept when it fits, grown to `minimum`, shrunk to the visible frame. None for a visible
    // frame without width or height. Any y-direction: the rectangle is centred on the frame's middle.
    static std::optional<QRectF> placedFrame(const QRectF &visibleFrame, const QSizeF &minimum, const QSizeF &current);
};
