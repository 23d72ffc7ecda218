#include "core/edit/BaseEditFreeformControlsViewContentController.h"

#include "core/edit/BaseEditController.h"
#include "core/edit/EditControllerDebugDescription.h"

namespace {

QList<FreeformControlsBaseControlDescription *> allControls(FreeformControlsDescription *d)
{
    QList<FreeformControlsBaseControlDescription *> controls;
    for (const auto &section : d->sections())
        for (const auto &control : section->controlDescriptions())
            controls.append(control.get());
    return controls;
}

} // namespace

void BaseEditFreeformControlsViewContentController::teardown()
{
    m_description.reset();
    m_shownValues.clear();
    BaseEditContentController::teardown();
}

BaseEditContentController::Fingerprint
BaseEditFreeformControlsViewContentController::rebuildContent()
{
    auto fresh = std::make_shared<FreeformControlsDescription>();
    buildFreeformControlsDescription(fresh.get());
    const QList<FreeformControlsBaseControlDescription *> controls = allControls(fresh.get());

    Fingerprint fingerprint;
    fingerprint.layout = QString::number(editController()->controlSizeMode()) + u';';
    QList<QVariant> values;
    for (FreeformControlsBaseControlDescription *control : controls) {
        fingerprint.layout += EditControllerDebugDescription::controlKindName(control) + u':' +
                              control->identifier() + u':' + QString::number(control->hidden()) +
                              u';';
        const QVariant value = control->findValue();
        values.append(value);
        fingerprint.content += EditControllerDebugDescription::valueFingerprint(value) + u'\x1f' +
                               control->titleLabel() + u'\x1e';
    }

    const bool sameLayout =
        m_description && allControls(m_description.get()).size() == controls.size();
    if (!sameLayout || m_shownLayout != fingerprint.layout) {
        if (m_description)
            editController()->keepAliveUntilNextTurn(m_description);
        m_description = fresh;
    } else {
        // Same controls: keep the shown form and tell only the changed ones.
        const QList<FreeformControlsBaseControlDescription *> shown =
            allControls(m_description.get());
        for (int i = 0; i < shown.size(); ++i) {
            if (i < m_shownValues.size() && m_shownValues.at(i) != values.at(i))
                shown.at(i)->noteContentChanged();
        }
    }
    m_shownLayout = fingerprint.layout;
    m_shownValues = values;
    return fingerprint;
}
