#pragma once

#include <QLineEdit>
#include <QPointer>

#include <functional>
#include <memory>

class BaseFloatingWidget;
class BaseObject;
class ManagedObjectContext;
class QToolButton;

// A read-only field that shows one linked object and picks it in the picker of its entity
// (persons, places, sources, repositories, person groups) with a click; a clear button empties
// it. Every change of the object is reported to the selection action, clearing with null.
class SearchAndReplaceObjectSelectTextField : public QLineEdit
{
    Q_OBJECT
public:
    static constexpr int FittingHeight = 30;
    using SelectionAction = std::function<void(BaseObject *object)>;

    explicit SearchAndReplaceObjectSelectTextField(ManagedObjectContext *context,
                                                   QWidget *parent = nullptr);
    ~SearchAndReplaceObjectSelectTextField() override;

    QString entityName() const { return m_entityName; }
    // Another entity clears the selection; the same one keeps it.
    void setEntityName(const QString &entityName);
    BaseObject *selectedObject() const { return m_selectedObject; }
    void setSelectedObject(BaseObject *object);
    void setObjectSelectedAction(SelectionAction action) { m_action = std::move(action); }
    QToolButton *clearButton() const { return m_clearButton; }
    // Opens the picker of the entity at the view; nothing for an entity without a picker.
    void selectBaseObject(QWidget *attachTo);
    // The picker open now, if any.
    BaseFloatingWidget *openPicker() const { return m_picker.get(); }
    void clearSelection() { setSelectedObject(nullptr); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeClearButton();

    ManagedObjectContext *m_context;
    QString m_entityName;
    BaseObject *m_selectedObject = nullptr;
    SelectionAction m_action;
    QToolButton *m_clearButton = nullptr;
    std::shared_ptr<BaseFloatingWidget> m_picker;
};
