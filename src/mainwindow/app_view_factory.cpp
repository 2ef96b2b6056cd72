#include "mainwindow/app_view_factory.h"

#include "app/main_window_content_source.h"
#include "editor/desktop_editor_state.h"
#include "faces/core/clock_face.h"
#include "mainwindow/app_view.h"

void installAppViewFactory()
{
    MainWindowContentSource &source = MainWindowContentSource::shared();
    MainWindowContentSource::Handlers handlers = source.handlers();
    handlers.makeAppView = [](const std::optional<QString> &displayId, std::function<void(const QString &)> onSelect) {
        AppViewEnvironment environment;
        environment.editingFaceId = []() -> std::optional<QString> {
            const DesktopEditorState &editor = DesktopEditorState::shared();
            if (!editor.isActive())
                return std::nullopt;
            const std::shared_ptr<const ClockFace> face = editor.editingFace();
            return face ? std::optional(face->id()) : std::nullopt;
        };
        return std::unique_ptr<QWidget>(std::make_unique<AppView>(displayId, std::move(onSelect), environment));
    };
    source.setHandlers(std::move(handlers));
}
