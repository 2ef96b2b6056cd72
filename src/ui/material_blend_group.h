#pragma once

#include <QString>

#include <memory>

// An identity several material views share so that their backdrops are captured and blended as one group.
// Whoever makes a group owns it (std::shared_ptr); views hold it weakly. When the group is released it
// posts "MaterialView.BlendGroup.deinit" on kit::NotificationCenter::defaultCenter(), with no object and
// the user info {"value": value()}, on the releasing thread; the views of that group then blend alone.
class NSMaterialViewBlendGroup
{
public:
    static const QString didDeinitNotification;

    // A group with a new UUID string.
    NSMaterialViewBlendGroup();
    ~NSMaterialViewBlendGroup();
    NSMaterialViewBlendGroup(const NSMaterialViewBlendGroup &) = delete;
    NSMaterialViewBlendGroup &operator=(const NSMaterialViewBlendGroup &) = delete;

    const QString &value() const { return m_value; }

    // The process-wide group, made on first use; the same group every time.
    static std::shared_ptr<NSMaterialViewBlendGroup> shared();

    // A new UUID string, as a group's value or a lone view's group name.
    static QString newValue();

private:
    QString m_value;
};
