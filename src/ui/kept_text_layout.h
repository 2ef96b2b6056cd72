#pragma once

#include <QColor>

#include <optional>

// A text layout (kit::TextLine or kit::TextBlock) a widget keeps for its paints while the width and colour
// it was made for stay: the process-wide layout caches turn over with every tick of the gallery's live
// previews, and shaping the same text again on each repaint is most of such a repaint.
template <typename Layout> class KeptTextLayout
{
public:
    // The kept layout, made anew by `make` when the width or colour differ.
    template <typename Make> const Layout &get(qreal width, const QColor &color, Make make)
    {
        if (!m_layout || width != m_width || color != m_color) {
            m_layout = make();
            m_width = width;
            m_color = color;
        }
        return *m_layout;
    }

private:
    std::optional<Layout> m_layout;
    qreal m_width = -1;
    QColor m_color;
};
