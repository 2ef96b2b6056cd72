#pragma once

#include "settings/content_color_mode.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The background a gallery or editor preview draws a face on.
struct GalleryBackgroundOverride
{
    QColor color;
    bool isTransparent = false; // the preview's background is the transparent preset

    friend bool operator==(const GalleryBackgroundOverride &, const GalleryBackgroundOverride &) = default;
};

// The content colour a preview forces.
struct GalleryContentColorOverride
{
    std::optional<QString> displayId;
    ContentColorMode mode = ContentColorMode::automatic;
    std::optional<QColor> customColor;

    friend bool operator==(const GalleryContentColorOverride &, const GalleryContentColorOverride &)
        = default;
};

// One last-in-first-out stack of rendering context. Hosts push before they call into a face (build its
// view or layer, update it, snapshot it) and pop after, in reverse order of their pushes. A pop of an
// empty stack is a fault of the caller: it is refused, logged in "tovira.RenderContext", and reported
// as false, so a stray pop cannot take away another host's context.
template <typename T> class RenderContextStack
{
public:
    explicit RenderContextStack(const char *name)
        : m_name(name)
    {
    }

    void push(const T &value) { m_elements.append(value); }
    // Removes the top; false (and nothing removed) when the stack is empty.
    bool pop();

    // The last element pushed; none when the stack is empty.
    std::optional<T> top() const
    {
        if (m_elements.isEmpty())
            return std::nullopt;
        return m_elements.last();
    }
    bool isEmpty() const { return m_elements.isEmpty(); }
    qsizetype size() const { return m_elements.size(); }
    // Bottom first.
    const QList<T> &elements() const { return m_elements; }
    const char *name() const { return m_name; }

private:
    const char *m_name;
    QList<T> m_elements;
};

namespace RenderContextStackDetail {
// Logs a pop of the empty stack `name`.
void logPopOfEmptyStack(const char *name);
} // namespace RenderContextStackDetail

template <typename T> bool RenderContextStack<T>::pop()
{
    if (m_elements.isEmpty()) {
        RenderContextStackDetail::logPopOfEmptyStack(m_name);
        return false;
    }
    m_elements.removeLast();
    return true;
}

// The seven stacks of rendering context that the settings store owns. A face never receives the display
// it is drawn for, the date, or the gallery colours as arguments: it reads the tops of these stacks.
// Every push on the suppression and slot-highlight stacks is true.
//
// Created once with the store, empty between host calls; nothing here is persisted. Main thread only;
// an identity (not copyable).
class UserSettingsRenderContextState
{
public:
    UserSettingsRenderContextState();
    ~UserSettingsRenderContextState();
    UserSettingsRenderContextState(const UserSettingsRenderContextState &) = delete;
    UserSettingsRenderContextState &operator=(const UserSettingsRenderContextState &) = delete;

    // The display being rendered; an absent element means no particular display.
    RenderContextStack<std::optional<QString>> &renderingDisplayContextStack() { return m_display; }
    const RenderContextStack<std::optional<QString>> &renderingDisplayContextStack() const
    {
        return m_display;
    }
    // The date to render.
    RenderContextStack<QDateTime> &renderingDateContextStack() { return m_date; }
    const RenderContextStack<QDateTime> &renderingDateContextStack() const { return m_date; }
    // True while rendering for the screen saver.
    RenderContextStack<bool> &screenSaverRenderingContextStack() { return m_screenSaver; }
    const RenderContextStack<bool> &screenSaverRenderingContextStack() const { return m_screenSaver; }
    // The background a gallery or editor preview draws the face on.
    RenderContextStack<GalleryBackgroundOverride> &galleryBackgroundOverrideStack()
    {
        return m_galleryBackground;
    }
    const RenderContextStack<GalleryBackgroundOverride> &galleryBackgroundOverrideStack() const
    {
        return m_galleryBackground;
    }
    // The content colour a preview forces.
    RenderContextStack<GalleryContentColorOverride> &galleryContentColorOverrideStack()
    {
        return m_galleryContentColor;
    }
    const RenderContextStack<GalleryContentColorOverride> &galleryContentColorOverrideStack() const
    {
        return m_galleryContentColor;
    }
    // True while building a preview that shows complication-slot highlights.
    RenderContextStack<bool> &complicationSlotHighlightRenderingContextStack() { return m_slotHighlight; }
    const RenderContextStack<bool> &complicationSlotHighlightRenderingContextStack() const
    {
        return m_slotHighlight;
    }
    // True while the desktop host or the editor renders: inline complication slots lay out their content
    // but do not show it.
    RenderContextStack<bool> &complicationSuppressionRenderingContextStack() { return m_suppression; }
    const RenderContextStack<bool> &complicationSuppressionRenderingContextStack() const
    {
        return m_suppression;
    }

    // The top of the date stack, or `fallback` when that stack is empty.
    QDateTime currentRenderingDate(const QDateTime &fallback) const;
    // The top of the display stack; none when the stack is empty or its top is an absent identifier
    // (whatever lies below it).
    std::optional<QString> currentRenderingDisplayId() const;
    // The tops of the flag stacks; false when empty.
    bool isScreenSaverRendering() const;
    bool isComplicationSlotHighlightRendering() const;
    bool isComplicationSuppressed() const;
    // The tops of the gallery override stacks; none when empty.
    std::optional<GalleryBackgroundOverride> currentGalleryBackgroundOverride() const;
    std::optional<GalleryContentColorOverride> currentGalleryContentColorOverride() const;

private:
    RenderContextStack<std::optional<QString>> m_display { "renderingDisplayContextStack" };
    RenderContextStack<QDateTime> m_date { "renderingDateContextStack" };
    RenderContextStack<bool> m_screenSaver { "screenSaverRenderingContextStack" };
    RenderContextStack<GalleryBackgroundOverride> m_galleryBackground { "galleryBackgroundOverrideStack" };
    RenderContextStack<GalleryContentColorOverride> m_galleryContentColor {
        "galleryContentColorOverrideStack"
    };
    RenderContextStack<bool> m_slotHighlight { "complicationSlotHighlightRenderingContextStack" };
    RenderContextStack<bool> m_suppression { "complicationSuppressionRenderingContextStack" };
};
