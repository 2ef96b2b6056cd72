#pragma once

#include <QDateTime>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

namespace kit {
class Layer;
}

// Helpers shared by the faces drawn by a view rather than by a layer tree of their own. They read the
// settings store's render context, which hosts push around every call into a face. Main thread only.

// Fills a face's display identifier from the render context when the face holds none yet: the top of
// the display stack (none when the stack is empty or its top names no display). Once filled it is kept.
void adoptRenderingDisplayId(std::optional<QString> &faceDisplayId);

// The makeLayer of a face drawn by a view: adoptRenderingDisplayId on the face's display identifier,
// then a new empty layer with the frame (0, 0, size) and a clear background. The drawing is all in the
// face's view.
std::shared_ptr<kit::Layer> makeClearFaceLayer(std::optional<QString> &faceDisplayId, QSizeF size);

// The date a face is to show: the top of the render context's date stack, else `fallback` (callers
// pass now, so outside any render context the face shows the present).
QDateTime faceRenderDate(const QDateTime &fallback);
