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
    // The kinds and identifiers of the controls: a form of the same structure is kept.
    QString structure = fingerprint.layout;
    QList<QVariant> values;
    for (FreeformControlsBaseControlDescription *control : controls) {
        const QString name =
            EditControllerDebugDescription::controlKindName(control) + u':' + control->identifier();
        structure += name + u';';
        fingerprint.layout += name + u':' + QString::number(control->hidden()) + u';';
        const QVariant value = control->findValue();
        values.append(value);
        fingerprint.content += EditControllerDebugDescription::valueFingerprint(value) + u'\x1f' +
                               control->titleLabel() + u'\x1e';
    }

    const bool sameStructure =
        m_description && allControls(m_description.get()).size() == controls.size();
    if (!sameStructure || m_shownStructure != structure) {
        if (m_description)
            editController()->keepAliveUntilNextTurn(m_description);
        m_description = fresh;
    } else {
        // Same controls: keep the shown form (the control being typed into keeps its text and
        // the focus), take over which controls are shown and tell only the changed ones.
        const QList<FreeformControlsBaseControlDescription *> shown =
            allControls(m_description.get());
        for (int i = 0; i < shown.size(); ++i) {
            if (shown.at(i)->hidden() != controls.at(i)->hidden())
                shown.at(i)->setHidden(controls.at(i)->hidden());
            else if (i < m_shownValues.size() && m_shownValues.at(i) != values.at(i)) {
                // A read-only line holds the text it was built with: the shown one takes the
                // new text (an editable control reads its object again by itself).
                if (!controls.at(i)->editable() && controls.at(i)->valueGetter())
                    shown.at(i)->setValueGetter(controls.at(i)->valueGetter());
                else
                    shown.at(i)->noteContentChanged();
            }
        }
    }
    m_shownStructure = structure;
    m_shownValues = values;
    return fingerprint;
}
