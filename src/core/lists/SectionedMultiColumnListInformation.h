#pragma once

#include "SectionedListObjectAttributeInformation.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <vector>

// What a multi-column list shows for an entity: the columns in their default order, each with
// its header title, widths, the cell class that draws it, the key path of the value shown and
// the attribute information the list sorts and sections by when the column is the sort column;
// and the name under which a host remembers the list's layout.
class SectionedMultiColumnListInformation
{
public:
    static inline const QString CheckBoxColumnIdentifier =
        QStringLiteral("SectionedMultiColumnListCheckBoxColumnIdentifier");
    static inline const QString KeyPathToDisplayKey = QStringLiteral("KeyPathToDisplay");
    static inline const QString HasTemplateImageKey = QStringLiteral("HasTemplateImage");
    // The value is a stored date text, shown as the date preferences write dates.
    static inline const QString ShowsDateTextKey = QStringLiteral("ShowsDateText");
    static inline const QString TextCellClass = QStringLiteral("SectionedMultiColumnListTextCellView");
    static inline const QString ImageCellClass = QStringLiteral("SectionedMultiColumnListImageCellView");
    static inline const QString PictureCellClass = QStringLiteral("SectionedMultiColumnListPictureCellView");
    static inline const QString CheckBoxCellClass = QStringLiteral("SectionedMultiColumnListCheckBoxCellView");

    struct Column
    {
        QString identifier;
        QString keyPathToDisplay;
        QString cellClass;
        int defaultWidth = 120;
        int minWidth = 40;
        int maxWidth = 1000;
        bool hasTemplateImage = false;
        bool showsDateText = false;
        bool shownByDefault = true;
        QString headerIconName;
        SectionedListObjectAttributeInformation attributeInformation;
    };

    SectionedMultiColumnListInformation() = default;
    SectionedMultiColumnListInformation(const QString &entityName, std::vector<Column> columns,
                                        const QString &defaultColumn);

    // The information of an entity's lists; an entity without one answers an empty entity name.
    static SectionedMultiColumnListInformation defaultMultiColumnListInformationForEntityName(const QString &entityName);
    static QStringList entityNamesWithInformation();

    bool isNull() const { return m_entityName.isEmpty(); }
    const QString &entityName() const { return m_entityName; }
    const QString &autosaveName() const { return m_autosaveName; }
    void setAutosaveName(const QString &name) { m_autosaveName = name; }

    QStringList columnOrder() const;
    bool hasColumn(const QString &identifier) const { return column(identifier) != nullptr; }
    QString columnHeaderTitleForColumnWithIdentifier(const QString &identifier) const;
    QImage columnHeaderIconForColumnWithIdentifier(const QString &identifier) const;
    int columnMinWidthForColumnWithIdentifier(const QString &identifier) const;
    int columnMaxWidthForColumnWithIdentifier(const QString &identifier) const;
    int columnDefaultWidthForColumnWithIdentifier(const QString &identifier) const;
    const QString &columnIdentifierForDefaultColumn() const { return m_defaultColumn; }
    SectionedListObjectAttributeInformation objectAttributeInformationForColumnWithIdentifier(const QString &identifier) const;
    QString tableCellViewClassForColumnWithIdentifier(const QString &identifier) const;
    // Whether a new list shows the column (until the user or the view options say otherwise).
    bool columnIsShownByDefault(const QString &identifier) const;
    // "KeyPathToDisplay", "HasTemplateImage" and "ShowsDateText"; empty for an unknown column.
    QVariantMap columnInformationForColumnWithIdentifier(const QString &identifier) const;
    // The attribute informations of every column, for the list controller.
    QList<SectionedListObjectAttributeInformation> objectAttributeInformations() const;

    void addColumnInformationForCheckBoxColumn();
    void removeColumnInformationForCheckBoxColumn();

private:
    const Column *column(const QString &identifier) const;

    QString m_entityName;
    QString m_autosaveName;
    std::vector<Column> m_columns;
    QString m_defaultColumn;
};
