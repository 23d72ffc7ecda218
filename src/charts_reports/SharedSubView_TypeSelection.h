#pragma once

#include "controls/AquaSelectionTableView.h"
#include "core/configuration/ConfigurationDelegate.h"
#include "panes/BaseFunctionPaneContainerSubViewController.h"

#include <QLabel>
#include <QPointer>
#include <QVariantList>
#include <QWidget>

class AquaSelectionTableView;
class BaseConfiguration;
class ButtonBarButton;
class QStandardItemModel;
class SharedSubView_TypeSelection;

// What the pane hosting a type column tells it: the option set that receives the kind, the
// property, the kinds in order and a title and subtitle for each.
class SharedSubView_TypeSelectionProtocol
{
public:
    virtual ~SharedSubView_TypeSelectionProtocol() = default;
    virtual BaseConfiguration *
    sharedSubViewTypeSelectionRequestsConfigurationToAssignType(SharedSubView_TypeSelection *column) = 0;
    virtual QString
    sharedSubViewTypeSelectionRequestsKeyInConfigurationToAssignType(SharedSubView_TypeSelection *column) = 0;
    virtual QVariantList
    sharedSubViewTypeSelectionRequestsAllRepresentedObjectsForTypes(SharedSubView_TypeSelection *column) = 0;
    virtual QString sharedSubViewTypeSelectionRequestsTitleOfRepresentedObject(
        SharedSubView_TypeSelection *column, const QVariant &object) = 0;
    virtual QString sharedSubViewTypeSelectionRequestsSubTitleOfRepresentedObject(
        SharedSubView_TypeSelection *column, const QVariant &object) = 0;
};

// One row of the type column: the kind's title over its subtitle.
class SharedSubView_TypeSelectionTableCellView : public QWidget
{
    Q_OBJECT
public:
    explicit SharedSubView_TypeSelectionTableCellView(QWidget *parent = nullptr);
    QLabel *textField() const { return m_textField; }
    QLabel *subTitleLabel() const { return m_subTitleLabel; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void updateSubTitleColor();

    QLabel *m_textField;
    QLabel *m_subTitleLabel;
};

// A pane column listing the kinds a chart or list report can show; choosing one writes it into
// a property of the pane's option set, and a change of that property made elsewhere moves the
// selection (without writing it back).
class SharedSubView_TypeSelection : public BaseFunctionPaneContainerSubViewController,
                                    public ConfigurationDelegate
{
    Q_OBJECT
public:
    static inline const QString CellIdentifier = QStringLiteral("cellView");
    using BaseFunctionPaneContainerSubViewController::BaseFunctionPaneContainerSubViewController;
    ~SharedSubView_TypeSelection() override;

    QString nibName() const override { return QStringLiteral("SharedSubView_TypeSelection"); }
    bool manuallyCreateContentView() override;
    int backgroundMode() const override { return 20; }
    bool showHeaderTab() const override { return false; }

    void reloadData();
    void reloadTableView();
    void updateSelectionInTableView();
    BaseConfiguration *configurationToAssignType() const { return m_configurationToAssignType; }
    void setConfigurationToAssignType(BaseConfiguration *configuration);
    QString keyInConfigurationToAssignType() const { return m_keyInConfigurationToAssignType; }
    void setKeyInConfigurationToAssignType(const QString &key);
    QVariantList typeRepresentedObjects() const { return m_typeRepresentedObjects; }

    AquaSelectionTableView *tableView() const { return m_tableView; }
    int numberOfRowsInTableView() const { return int(m_typeRepresentedObjects.size()); }
    SharedSubView_TypeSelectionTableCellView *viewForRow(int row) const;
    int selectedRow() const;
    // The user chose a row (what the table's selection change does).
    void tableViewSelectionDidChange();

    void didChangeValueForPropertyName(const QString &propertyName, const QVariant &fromValue,
                                       const QVariant &toValue,
                                       BaseConfiguration *configuration) override;
    using ConfigurationDelegate::didChangeValueForPropertyName;

    QList<QWidget *> additionalViewsForNavigationButtonBar() override;
    void toggleListVisibility();
    void updateToggleButton();
    ButtonBarButton *listToggleButton() const { return m_listToggleButton; }
    void didBeginOrderInPaneAnimation(int transition) override;
    void teardown() override;

private:
    SharedSubView_TypeSelectionProtocol *host() const;

    QPointer<AquaSelectionTableView> m_tableView;
    QStandardItemModel *m_model = nullptr;
    QVariantList m_typeRepresentedObjects;
    BaseConfiguration *m_configurationToAssignType = nullptr;
    QString m_keyInConfigurationToAssignType;
    QPointer<ButtonBarButton> m_listToggleButton;
    bool m_updatingSelection = false;
    bool m_typeColumnTornDown = false;
};
