#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class BaseConfiguration;
class BaseEditController;
class BaseObject;

// One view a merge page hosts in one of its areas: an object's editor (not editing), a small
// interactive tree around a person or family, or a map of a place. It fills its container and
// follows its size. clear() tears the view down and removes it.
class MergeHostedView
{
public:
    MergeHostedView();
    ~MergeHostedView();
    MergeHostedView(const MergeHostedView &) = delete;
    MergeHostedView &operator=(const MergeHostedView &) = delete;

    void showEditorForObject(BaseObject *object, QWidget *container);
    void showTreeForObject(BaseObject *object, QWidget *container);
    void showMapForObject(BaseObject *object, QWidget *container);
    void clear();
    QWidget *view() const { return m_view; }

private:
    BaseConfiguration *configurationForClass(const QString &className, BaseObject *object);

    QPointer<QWidget> m_view;
    std::unique_ptr<BaseEditController> m_editController;
    BaseConfiguration *m_treeConfiguration = nullptr;
};
