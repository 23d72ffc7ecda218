#pragma once

#include "ConfigurationViewBaseLeafControl.h"
#include "core/configuration/MultipleChoiceListGroupConfigurationUserInterfaceControlConfiguration.h"

#include <QAbstractItemModel>
#include <QPointer>

#include "controls/AquaSelectionOutlineView.h"
class QLabel;

// The outline's model: the root group's children as rows, a tri-state check box in column 0
// ("enabled"), the title (the tree column) and, when any node has one, the icon. Checking writes
// the chosen represented objects back through the control.
class ConfigurationViewMultipleChoiceListControlModel : public QAbstractItemModel
{
public:
    using Group = MultipleChoiceListGroupConfigurationUserInterfaceControlConfiguration;
    using Item = MultipleChoiceListItemConfigurationUserInterfaceControlConfiguration;
    enum Column { EnabledColumn, TitleColumn, ImageColumn };

    // valueSource answers the chosen objects; valueSink stores a new choice.
    ConfigurationViewMultipleChoiceListControlModel(
        const std::shared_ptr<Group> &root, int controlSize,
        std::function<QVariantList()> valueSource,
        std::function<void(const QVariantList &)> valueSink, QObject *parent = nullptr);
    ~ConfigurationViewMultipleChoiceListControlModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    bool isGroup(const QModelIndex &index) const;
    // Announces every check box again (after the value changed).
    void refreshCheckStates();
    // A group's state for a chosen set: on when every object below it is chosen (an empty group
    // too), mixed when some are, off otherwise.
    static Qt::CheckState stateOfGroup(const Group &group, const QVariantList &chosen);

    // Row heights for a control size; groups are two points taller.
    static int rowHeightForControlSize(int controlSize, bool group);

private:
    struct Node;
    Node *nodeOf(const QModelIndex &index) const;
    void addChildren(Node *node, const Group &group);

    std::unique_ptr<Node> m_root;
    int m_controlSize = 0;
    bool m_hasImages = false;
    std::function<QVariantList()> m_valueSource;
    std::function<void(const QVariantList &)> m_valueSink;
};

// A tree of choices with a check box per row; the value is the list of the represented objects
// of the checked items. A group's box shows all, some or none of the items below it and chooses
// or clears them all at once.
class ConfigurationViewMultipleChoiceListControl : public ConfigurationViewBaseLeafControl
{
    Q_OBJECT
public:
    using ConfigurationViewBaseLeafControl::ConfigurationViewBaseLeafControl;
    ~ConfigurationViewMultipleChoiceListControl() override;

    void teardown() override;
    void buildSubviews() override;
    void layoutSubviews() override;
    int requiredHeightForWidth(int width) override;
    void updateValueInUserInterface(const QVariant &value) override;
    void updateEnabledInUserInterface(bool enabled) override;
    bool mayExpandHeightToFillEmptySpace() const override { return true; }

    // Expands the group's row and, below it, every nested group.
    void expandAllGroupsInGroup(const QModelIndex &group);

    AquaSelectionOutlineView *outlineView() const { return m_outlineView; }
    ConfigurationViewMultipleChoiceListControlModel *model() const { return m_model; }
    QLabel *titleLabel() const { return m_titleLabel; }

    // Shared with the reorderable list: the optional title above a list that fills the rest.
    static QLabel *makeTitleLabel(QWidget *parent, const Description &description);
    static void layoutTitleLabelAndList(QLabel *label, QWidget *list, int width, int height);

private:
    QVariantList chosenObjects() const;

    QPointer<QLabel> m_titleLabel;
    QPointer<AquaSelectionOutlineView> m_outlineView;
    QPointer<ConfigurationViewMultipleChoiceListControlModel> m_model;
};
