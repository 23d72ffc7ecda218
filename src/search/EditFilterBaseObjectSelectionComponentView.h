#pragma once

#include "search/EditFilterBaseComponentView.h"

#include <QLineEdit>

#include <memory>

class BaseObject;
class BaseObjectSelectionWidget;
class ManagedObjectContext;

// A read-only field that sends its action on a click instead of starting to edit.
class EditFilterBaseObjectSelectionComponentViewTextField : public QLineEdit
{
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

// A person, place, source, repository or group chosen in a picker; the filter keeps its
// unique ID.
class EditFilterBaseObjectSelectionComponentView : public EditFilterBaseComponentView
{
    Q_OBJECT
public:
    static constexpr int SmallestContentWidth = 100;

    EditFilterBaseObjectSelectionComponentView(EditSubFilterView *filterView,
                                               const QueryObjectsControllerFilterComponent *component,
                                               const QString &componentKey);
    ~EditFilterBaseObjectSelectionComponentView() override;
    void teardown() override;

    EditFilterBaseObjectSelectionComponentViewTextField *textField() const { return m_textField; }
    QString entityName() const;
    // Whether a picker for the component's entity can be opened here.
    bool canSelectBaseObject() const;
    void selectBaseObject();
    // What a picker hands back: the chosen object (null: nothing changes).
    void commitSelectedObject(BaseObject *object);

    void updateComponentView() override;
    void updateViewAppearance() override;
    QSize layoutSubViewsAndReturnSizeForWidth(int width, bool setFrames, bool animated) override;

private:
    // The picker of the component's entity: persons, places and sources have their own.
    std::shared_ptr<BaseObjectSelectionWidget> makePicker() const;

    QPointer<EditFilterBaseObjectSelectionComponentViewTextField> m_textField;
    std::shared_ptr<BaseObjectSelectionWidget> m_picker;
    ManagedObjectContext *m_managedObjectContext = nullptr;
};
