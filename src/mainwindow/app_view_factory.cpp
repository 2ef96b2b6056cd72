/*
 * Installs a handler in the shared content source that builds an AppView on each call, giving it
 * the display, the selection callback and the face-editing query.
 */
#include "mainwindow/app_view_factory.h"

#include "mainwindow/app_view.h"
#include "services/main_window_content_source.h"

void installAppViewFactory(std::function<std::optional<QString>()> editingFaceId)
{
    MainWindowContentSource &source = MainWindowContentSource::shared();
    MainWindowContentSource::Handlers handlers = source.handlers();
    handlers.makeAppView = [editingFaceId = std::move(editingFaceId)](
                               const std::optional<QString> &displayId, std::function<void(const QString &)> onSelect) {
        AppViewEnvironment environment;
        // Copied, not moved, so the handler can build further views.
        environment.editingFaceId = editingFaceId;
        return std::unique_ptr<QWidget>(std::make_unique<AppView>(displayId, std::move(onSelect), environment));
    };
    source.setHandlers(std::move(handlers));
}
