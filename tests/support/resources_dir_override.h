#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Points TOVIRA_RESOURCES_DIR at a folder for the life of the object, then restores what was there.
class ResourcesDirOverride
{
public:
    explicit ResourcesDirOverride(const QString &folder)
        : m_previous(qgetenv("TOVIRA_RESOURCES_DIR"))
        , m_hadPrevious(qEnvironmentVariableIsSet("TOVIRA_RESOURCES_DIR"))
    {
        qputenv("TOVIRA_RESOURCES_DIR", folder.toLocal8Bit());
    }
    ~ResourcesDirOverride()
    {
        if (m_hadPrevious)
            qputenv("TOVIRA_RESOURCES_DIR", m_previous);
        else
            qunsetenv("TOVIRA_RESOURCES_DIR");
    }
    ResourcesDirOverride(const ResourcesDirOverride &) = delete;
    ResourcesDirOverride &operator=(const ResourcesDirOverride &) = delete;

private:
    QByteArray m_previous;
    bool m_hadPrevious;
};
