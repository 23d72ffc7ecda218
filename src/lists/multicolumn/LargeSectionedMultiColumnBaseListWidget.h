#pragma once

#include "lists/multicolumn/SectionedMultiColumnListViewDelegateProtocol.h"
#include "panes/BaseFloatingWidget.h"

#include "lists/multicolumn/SectionedMultiColumnListView.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QSize>

#include <memory>
#include <optional>

class LargeSectionedMultiColumnBaseListWidget;
class ManagedObjectContext;
class PreferenceStore;
class QLineEdit;
class QPushButton;
class QToolButton;
class SectionedMultiColumnListInformation;
class SectionedMultiColumnListView;

class LargeSectionedMultiColumnBaseListWidgetDelegateProtocol
{
public:
    virtual ~LargeSectionedMultiColumnBaseListWidgetDelegateProtocol() = default;
    virtual void largeSectionedMultiColumnBaseListWidgetDidSelectObject(LargeSectionedMultiColumnBaseListWidget *widget,
                                                                        BaseObject *object) = 0;
};

// A big popover with every object of one entity in a multi-column list, a search field, a
// column options button and buttons to select, add and delete objects. Choosing an object (the
// select button, a double click, or adding one) tells the delegate once and closes the widget.
// The list keeps its columns, widths and sort under
// "AutosaveNameForLargeSectionedMultiColumnList-<entity>". The entity classes say which entity,
// their sizes and how objects are made and removed.
class LargeSectionedMultiColumnBaseListWidget : public BaseFloatingWidget,
                                                public SectionedMultiColumnListViewDelegateProtocol
{
    Q_OBJECT
public:
    static inline const QString AutosaveNamePrefix =
        QStringLiteral("AutosaveNameForLargeSectionedMultiColumnList");

    LargeSectionedMultiColumnBaseListWidget(ManagedObjectContext *context, BaseObject *objectToSelectFirst,
                                            PreferenceStore *objectForHandlingPreferences, QObject *parent = nullptr);
    ~LargeSectionedMultiColumnBaseListWidget() override;

    // A widget of one of the entity classes by its class name, or null.
    static std::shared_ptr<LargeSectionedMultiColumnBaseListWidget>
    createWidgetOfClass(const QString &className, ManagedObjectContext *context, BaseObject *objectToSelectFirst,
                        PreferenceStore *objectForHandlingPreferences);
    static bool isWidgetClassAvailable(const QString &className);

    bool allowsMultiselect() const { return m_allowsMultiselect; }
    void setAllowsMultiselect(bool allows) { m_allowsMultiselect = allows; }
    bool runInReadOnlyMode() const { return m_runInReadOnlyMode; }
    void setRunInReadOnlyMode(bool readOnly) { m_runInReadOnlyMode = readOnly; }
    void setLargeSectionedMultiColumnBaseListWidgetDelegate(LargeSectionedMultiColumnBaseListWidgetDelegateProtocol *d)
    {
        m_delegate = d;
    }
    LargeSectionedMultiColumnBaseListWidgetDelegateProtocol *largeSectionedMultiColumnBaseListWidgetDelegate() const
    {
        return m_delegate;
    }

    // min(screen width, default width) by min(screen height, window height) - 100, each side
    // within the minimal and maximal sizes.
    QSize preferredSizeForScreenSize(const QSize &screenSize, const QSize &windowSize) const;

    virtual QString entityName() const { return {}; }
    virtual std::optional<SectionedMultiColumnListInformation> multiColumnListInformation() const;
    virtual QSize minimalWidgetSize() const { return {100, 100}; }
    virtual QSize defaultWidgetSize() const { return {1024, 768}; }
    QSize maximalWidgetSize() const { return {1000000, 1000000}; }
    // Whether the entity class can make objects (the add button exists only then).
    virtual bool canAddObjects() const { return false; }
    virtual int rowHeight() const { return 0; }

    ManagedObjectContext *managedObjectContext() const { return m_managedObjectContext; }
    SectionedMultiColumnListView *sectionedMultiColumnListView() const { return m_listView; }
    QLineEdit *searchField() const { return m_searchField; }
    QPushButton *selectObjectButton() const { return m_selectObjectButton; }
    QPushButton *addObjectButton() const { return m_addObjectButton; }
    QPushButton *deleteObjectButton() const { return m_deleteObjectButton; }
    QToolButton *optionsButton() const { return m_optionsButton; }

    void selectObject(QObject *sender = nullptr);
    void addObject();
    // Removes every selected object through the context, without asking (the list asks first).
    void removeObject();
    void searchStringChanged(const QString &text);
    void openListConfigurationView(QWidget *sender);
    void updateButtonsForSelectedObjects();

    QString nibName() const override { return className(); }
    QString className() const { return QString::fromLatin1(metaObject()->className()); }
    void teardown() override;

    // SectionedMultiColumnListViewDelegateProtocol
    void sectionedMultiColumnListViewDidSelectObjects(SectionedMultiColumnListView *, const ObjectList &) override;
    void sectionedMultiColumnListViewDidDoubleClickObject(SectionedMultiColumnListView *, BaseObject *object) override;
    bool implementsDeleteObjects() const override { return true; }
    void sectionedMultiColumnListViewDeleteObjects(SectionedMultiColumnListView *, const ObjectList &) override;

    // For the nib.
    void setNibOutlets(QWidget *listContentView, QLineEdit *searchField, QToolButton *optionsButton,
                       QPushButton *select, QPushButton *add, QPushButton *remove);
    static void registerNib(const QString &className);

protected:
    void nibDidLoad() override;
    void widgetDidOpen() override;
    void widgetWillClose() override;
    virtual BaseObject *createNewObject() { return nullptr; }
    virtual void removeObjectFromContext(BaseObject *object) { Q_UNUSED(object) }

private:
    void chooseObject(BaseObject *object);

    ManagedObjectContext *m_managedObjectContext = nullptr;
    BaseObject *m_objectToSelectFirst = nullptr;
    PreferenceStore *m_objectForHandlingPreferences = nullptr;
    bool m_allowsMultiselect = false;
    bool m_runInReadOnlyMode = false;
    bool m_hasChosen = false;
    LargeSectionedMultiColumnBaseListWidgetDelegateProtocol *m_delegate = nullptr;
    QPointer<SectionedMultiColumnListView> m_listView;
    QPointer<QWidget> m_listContentView;
    QPointer<QLineEdit> m_searchField;
    QPointer<QToolButton> m_optionsButton;
    QPointer<QPushButton> m_selectObjectButton;
    QPointer<QPushButton> m_addObjectButton;
    QPointer<QPushButton> m_deleteObjectButton;
    bool m_widgetTornDown = false;
};

// All persons; adding a person to a tree without start person makes it the start person.
class LargeSectionedMultiColumnPersonListWidget : public LargeSectionedMultiColumnBaseListWidget
{
    Q_OBJECT
public:
    using LargeSectionedMultiColumnBaseListWidget::LargeSectionedMultiColumnBaseListWidget;
    QString entityName() const override { return QStringLiteral("Person"); }
    QSize minimalWidgetSize() const override { return {1000, 400}; }
    QSize defaultWidgetSize() const override { return {1280, 720}; }
    bool canAddObjects() const override { return true; }

protected:
    BaseObject *createNewObject() override;
    void removeObjectFromContext(BaseObject *object) override;
};

// All families.
class LargeSectionedMultiColumnFamilyListWidget : public LargeSectionedMultiColumnBaseListWidget
{
    Q_OBJECT
public:
    using LargeSectionedMultiColumnBaseListWidget::LargeSectionedMultiColumnBaseListWidget;
    QString entityName() const override { return QStringLiteral("Family"); }
    QSize minimalWidgetSize() const override { return {1000, 400}; }
    QSize defaultWidgetSize() const override { return {1200, 720}; }
    bool canAddObjects() const override { return true; }
    int rowHeight() const override { return 26; }

protected:
    BaseObject *createNewObject() override;
    void removeObjectFromContext(BaseObject *object) override;
};
