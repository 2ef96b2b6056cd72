#include "mainwindow/app_view_factory.h"

#include "app/main_window_content_source.h"
#include "mainwindow/app_view.h"

void installAppViewFactory()
{
    MainWindowContentSource &source = MainWindowContentSource::shared();
    MainWindowContentSource::Handlers handlers = source.handlers();
    handlers.makeAppView = [](const std::optional<QString> &displayId, std::function<void(const QString &)> onSelect) {
        return std::unique_ptr<QWidget>(std::make_unique<AppView>(displayId, std::move(onSelect)));
    };
    source.setHandlers(std::move(handlers));
}
