// A layer window's views through Qt's accessibility, as an AT-SPI reader asks for them: the text
// elements of the tree, read by their labels, at their places, in tree order.
#include "kit/views/stack_view.h"
#include "kit/views/text_view.h"
#include "kit/widgets/layer_window.h"

#include <gtest/gtest.h>

#include <QAccessible>

namespace kit {
namespace {

// Builds a small tree of stacks and texts in a layer window and reads it back through the window's
// QAccessibleInterface. The nested stacks do not appear there: the window's children are the shown
// texts, in one flat list. The tree is then changed step by step, and the same interface is asked
// again after the changes, so an answer kept from before would fail the test.
AttributedString text(const QString &string)
{
    return AttributedString(string, { Font::systemFont(20) });
}

// Asks for the children anew at each call. A missing child is reported and left out, so the
// comparison of the lists fails as well instead of the test crashing.
QStringList labels(QAccessibleInterface &window)
{
    QStringList labels;
    for (int i = 0; i < window.childCount(); ++i) {
        QAccessibleInterface *child = window.child(i);
        EXPECT_TRUE(child && child->isValid()) << i;
        if (child)
            labels.append(child->text(QAccessible::Name));
    }
    return labels;
}

TEST(LayerWindowAccessibleTest, TheTreesTextsAreReadInOrderAndFollowChanges)
{
    LayerWindow window;
    auto column = StackView::vertical();
    // addSubview takes ownership and returns a plain pointer, which stays usable after the column
    // has moved into the window.
    auto *first = column->addSubview(std::make_unique<TextView>(text(QStringLiteral("10:42"))));
    auto row = StackView::horizontal();
    row->addSubview(std::make_unique<TextView>(text(QStringLiteral("Wednesday"))));
    auto *hidden = row->addSubview(std::make_unique<TextView>(text(QStringLiteral("hidden"))));
    hidden->setHidden(true);
    column->addSubview(std::move(row));
    window.setContentView(std::move(column));
    window.resize(400, 300);
    window.show();
    window.displayIfNeeded();

    // Qt's accessibility cache owns the interface, so the test must not delete it.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&window);
    ASSERT_TRUE(accessible);
    EXPECT_EQ(accessible->role(), QAccessible::Window);
    EXPECT_EQ(labels(*accessible), (QStringList { QStringLiteral("10:42"), QStringLiteral("Wednesday") }));

    QAccessibleInterface *time = accessible->child(0);
    EXPECT_EQ(time->role(), QAccessible::StaticText);
    EXPECT_EQ(time->text(QAccessible::Value), QStringLiteral("10:42"));
    EXPECT_EQ(time->parent(), accessible);
    EXPECT_EQ(accessible->indexOfChild(time), 0);
    const QRect rect = time->rect();
    // The view's bounds go to window coordinates, are widened to whole pixels and then moved to
    // the screen, since rect() is in screen coordinates.
    EXPECT_EQ(rect.topLeft(),
        window.mapToGlobal(first->convertRectToWindowContent(first->bounds()).toAlignedRect().topLeft()));
    EXPECT_EQ(accessible->childAt(rect.center().x(), rect.center().y()), time);

    // Read again when asked: a new text, a shown view, a removed one.
    first->setText(QStringLiteral("10:43"));
    hidden->setHidden(false);
    EXPECT_EQ(labels(*accessible),
        (QStringList { QStringLiteral("10:43"), QStringLiteral("Wednesday"), QStringLiteral("hidden") }));
    EXPECT_EQ(accessible->child(0), time) << "the same element";
    // The returned pointer keeps the view alive, so the count falls from 3 to 2 because the view
    // left the tree, not because it was destroyed.
    const std::unique_ptr<View> removed = hidden->removeFromSuperview();
    EXPECT_EQ(accessible->childCount(), 2);
    const std::unique_ptr<View> content = window.takeContentView();
    EXPECT_EQ(accessible->childCount(), 0);
    // The views still live in `content`, yet the element is invalid once they have left the
    // window. The interface object itself must still exist to answer this.
    EXPECT_FALSE(time->isValid());
}

} // namespace
} // namespace kit
