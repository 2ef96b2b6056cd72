/*
 * Renders widgets into images for comparison with approved PNGs, and feeds widgets mouse and hover
 * events built by hand. The approval check renders one widget four times, for two appearances at
 * two scales, and derives a file name for each. The mouse helpers share one sender, and events go
 * out through sendEvent, so the widget has handled each one when the helper returns.
 */
#include "ui_snapshot.h"

#include "support/approved_image.h"
#include "ui/tovira_colors.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

QImage renderInAppearance(QWidget &widget, kit::Appearance::Name appearance, qreal scale)
{
    // Nothing here sets the appearance back, so the widget keeps the last one rendered.
    ToviraColors::setAppearance(&widget, appearance);
    QImage image(widget.size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(appearance == kit::Appearance::Name::dark ? QColor(30, 30, 32) : QColor(236, 236, 236));
    // DrawChildren without DrawWindowBackground keeps the widget's own background from covering
    // the fill above.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QString approvedUiImage(const QString &name)
{
    // The macro must be a string literal, since it is joined to the folder name at compile time.
    return QStringLiteral(TOVIRA_TEST_DIR "/approved/") + name;
}

void expectMatchesApprovedInBothAppearances(QWidget &widget, const QString &name)
{
    for (const auto appearance : { kit::Appearance::Name::light, kit::Appearance::Name::dark }) {
        for (const qreal scale : { 1.0, 2.0 }) {
            const QString file = QStringLiteral("%1-%2@%3x.png")
                                     .arg(name,
                                         appearance == kit::Appearance::Name::dark ? QStringLiteral("dark")
                                                                                   : QStringLiteral("light"))
                                     .arg(int(scale));
            EXPECT_TRUE(matchesApprovedImage(renderInAppearance(widget, appearance, scale), approvedUiImage(file)));
        }
    }
}

namespace {

void sendMouse(QWidget *widget, QEvent::Type type, QPoint at)
{
    const QPointF local(at);
    const QPointF global = widget->mapToGlobal(local);
    // In Qt, button is the one that caused the event and buttons are those held after it. A move
    // therefore has no button but keeps left held, which makes it a drag, and a release names left
    // with none held.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, local, global, button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

void mousePress(QWidget *widget, QPoint at)
{
    sendMouse(widget, QEvent::MouseButtonPress, at);
}

void mouseMove(QWidget *widget, QPoint at)
{
    sendMouse(widget, QEvent::MouseMove, at);
}

void mouseRelease(QWidget *widget, QPoint at)
{
    sendMouse(widget, QEvent::MouseButtonRelease, at);
}

void mouseClick(QWidget *widget, QPoint at)
{
    mousePress(widget, at);
    mouseRelease(widget, at);
}

void hoverEnter(QWidget &widget)
{
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(&widget, &event);
}

void hoverLeave(QWidget &widget)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(&widget, &event);
}
