#include "kit/log.h"

#include <QMutex>

#include <map>
#include <memory>
#include <string>

namespace kit {

const QLoggingCategory &Log::category(const char *name)
{
    // QLoggingCategory keeps the pointer to its name, so names are stored beside the categories.
    struct Entry
    {
        std::string name;
        std::unique_ptr<QLoggingCategory> category;
    };
    static QMutex mutex;
    static std::map<std::string, std::unique_ptr<Entry>> categories;

    QMutexLocker lock(&mutex);
    auto &entry = categories[name];
    if (!entry) {
        entry = std::make_unique<Entry>();
        entry->name = std::string("tovira.") + name;
        entry->category = std::make_unique<QLoggingCategory>(entry->name.c_str());
    }
    return *entry->category;
}

} // namespace kit
