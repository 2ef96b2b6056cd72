/*
 * Identifies each blend group by a UUID string and announces its end by that string, so that views
 * can match it without touching the group.
 */
#include "ui/material_blend_group.h"

#include "kit/notification_center.h"

#include <QUuid>

const QString NSMaterialViewBlendGroup::didDeinitNotification
    = QStringLiteral("MaterialView.BlendGroup.deinit");

NSMaterialViewBlendGroup::NSMaterialViewBlendGroup()
    : m_value(newValue())
{
}

NSMaterialViewBlendGroup::~NSMaterialViewBlendGroup()
{
    kit::NotificationCenter::defaultCenter().post(
        didDeinitNotification, nullptr, { { QStringLiteral("value"), m_value } });
}

std::shared_ptr<NSMaterialViewBlendGroup> NSMaterialViewBlendGroup::shared()
{
    // The static holds one reference, so this group lasts until static destruction.
    static const auto group = std::make_shared<NSMaterialViewBlendGroup>();
    return group;
}

QString NSMaterialViewBlendGroup::newValue()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}
