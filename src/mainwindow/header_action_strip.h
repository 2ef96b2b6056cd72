#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class HeaderActionButtonStyle;

// The header's action strip: About, What's New, Tutorial and, while an update is known, the update item, side
// by side with a vertical hairline (primary at 15 %, 14 pt high) between neighbours, on a rounded fill
// (radius 6, primary at 8 %). Held at its natural width. The update item is built with the strip: a new
// version (or none) means a new strip. Main thread only.
class HeaderActionStrip : public QWidget
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void()> about;
        std::function<void()> whatsNew;
        std::function<void()> tutorial;
        std::function<void()> installUpdate;
    };

    HeaderActionStrip(const std::optional<QString> &updateVersion, Actions actions, QWidget *parent = nullptr);

    std::optional<QString> updateVersion() const { return m_updateVersion; }
    // The items in order (three, or four with the update item).
    QList<HeaderActionButtonStyle *> items() const { return m_items; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<QString> m_updateVersion;
    QList<HeaderActionButtonStyle *> m_items;
};
