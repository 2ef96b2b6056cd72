/*
 * Pushes the values of a MaterialView into one long-lived NSMaterialView through its Coordinator,
 * and builds a widget with a material behind some content. materialBackground() ties a coordinator
 * to the life of a holder widget, updates it once and stacks material and content in one grid
 * cell.
 */
#include "ui/material_view.h"

#include "kit/graphics/transaction.h"

#include <QGridLayout>

MaterialView::Coordinator::Coordinator(QWidget *parent)
    : m_materialView(new NSMaterialView(parent))
    , m_owned(parent == nullptr)
{
}

MaterialView::Coordinator::~Coordinator()
{
    // The pointer is a QPointer: when the view was destroyed earlier, this deletes null.
    if (m_owned)
        delete m_materialView.data();
}

void MaterialView::Coordinator::update(const MaterialView &values)
{
    NSMaterialView *view = m_materialView;
    if (!view)
        return;
    // Replacing the old group may release its last reference and post its end while the view still
    // bears its name; setBlendingGroup() below then gives the view its final name.
    m_blendGroup = values.blendGroup;
    kit::Transaction::begin();
    kit::Transaction::setDisableActions(true);
    view->setEffect(values.effect);
    view->setState(values.state);
    view->setContentView(values.isWindowContentView);
    view->setBlendingMode(values.blendingMode);
    view->setBlendingGroup(values.blendGroup);
    view->setCornerRadius(values.cornerRadius);
    view->setCornerMask(values.cornerMask);
    view->setEmphasized(values.isEmphasized);
    view->setMaskImage(values.maskImage.value_or(QImage()));
    view->setUsesContinuousCorners(values.usesContinuousCorners);
    view->setScale(values.scale);
    view->setReduceTransparencyOverride(values.reduceTransparencyOverride);
    view->setIncreaseContrastOverride(values.increaseContrastOverride);
    kit::Transaction::commit();
}

QWidget *materialBackground(QWidget *content, const NSMaterialView::Effect &effect,
    const std::shared_ptr<NSMaterialView::BlendGroup> &blendGroup, qreal cornerRadius, int cornerMask,
    QWidget *parent)
{
    auto *holder = new QWidget(parent);
    auto *layout = new QGridLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The material is its own widget under the content, so hiding it from accessibility hides no content.
    auto *coordinator = new MaterialView::Coordinator(holder);
    // The coordinator is not a QObject, so nothing else would delete it. Made with a parent, it
    // leaves the view to the holder.
    QObject::connect(holder, &QObject::destroyed, [coordinator] { delete coordinator; });
    coordinator->update({ .effect = effect,
        .state = NSMaterialView::active,
        .isWindowContentView = false,
        .blendingMode = NSMaterialView::withinWindow,
        .blendGroup = blendGroup,
        .cornerRadius = cornerRadius,
        .cornerMask = cornerMask,
        .isEmphasized = false,
        .maskImage = std::nullopt,
        .usesContinuousCorners = true,
        .scale = 0.25,
        .reduceTransparencyOverride = std::nullopt,
        .increaseContrastOverride = std::nullopt });
    layout->addWidget(coordinator->materialView(), 0, 0);
    // Added after the material and to the same cell, so the content lies on top; the material
    // fills the cell.
    if (content)
        layout->addWidget(content, 0, 0, Qt::AlignCenter);
    return holder;
}
