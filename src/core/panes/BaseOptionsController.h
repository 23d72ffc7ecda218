#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class BaseOptionsPresenter;
class ManagedObjectContext;
class OptionsSavingDelegateProtocol;

// The option values of one options popover, for an object (which may be none) in a database.
// Values go through the options-saving delegate (a pane stores them as its settings) and fall
// back to the controller's own map when there is no delegate or it stores nothing. Every change
// is told to the delegate and announced with optionValueChanged. The controller owns the
// presenter that shows it. Main thread only; call teardown() before releasing.
class BaseOptionsController : public QObject
{
    Q_OBJECT
public:
    BaseOptionsController(const QVariant &optionsObject, ManagedObjectContext *context,
                          QObject *parent = nullptr);
    ~BaseOptionsController() override;

    QVariant optionsObject() const { return m_optionsObject; }
    ManagedObjectContext *managedObjectContext() const { return m_context; }

    OptionsSavingDelegateProtocol *optionsSavingDelegate() const { return m_delegate; }
    void setOptionsSavingDelegate(OptionsSavingDelegateProtocol *delegate)
    {
        m_delegate = delegate;
    }

    // The value of an option: the delegate's, else the controller's own, else defaultValue.
    QVariant valueForKey(const QString &key, const QVariant &defaultValue = QVariant()) const;
    // Changes an option (nothing when the value is the current one).
    void setValueForKey(const QVariant &value, const QString &key);

    // The presenter (owned; replacing it deletes the former one).
    BaseOptionsPresenter *optionsPresenter() const { return m_presenter; }
    void setOptionsPresenter(BaseOptionsPresenter *presenter);

    void teardown();

Q_SIGNALS:
    void optionValueChanged(const QString &key);

private:
    QVariant m_optionsObject;
    ManagedObjectContext *m_context = nullptr; // the database's, outlives its panes
    OptionsSavingDelegateProtocol *m_delegate = nullptr;
    QVariantMap m_values;
    QPointer<BaseOptionsPresenter> m_presenter;
};
