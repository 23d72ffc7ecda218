#pragma once

#include <QList>

class BaseChartCompositorObject;
class ChartsEditor;

// What a chart editor tells its owners. Every operation is optional.
class ChartsEditorDelegate
{
public:
    virtual ~ChartsEditorDelegate() = default;
    virtual void chartsEditorDidChangeSelectedObjectsFromToNewSelectedObjects(
        ChartsEditor *editor, const QList<BaseChartCompositorObject *> &oldSelectedObjects,
        const QList<BaseChartCompositorObject *> &newSelectedObjects)
    {
        Q_UNUSED(editor) Q_UNUSED(oldSelectedObjects) Q_UNUSED(newSelectedObjects)
    }
};
