/*
 * Declares the chart page section, which keeps its persons as a list of IDs and not as child rows.
 */
#pragma once

#include "core/books/BookBaseReportBuilderSection.h"

// A page holding one chart of a chart builder, about the persons chosen for it (none, one, or
// two for a relationship chart).
class BookChartPageReportBuilderSection : public BookBaseReportBuilderSection
{
    Q_OBJECT
public:
    static inline const QString TypeName = QStringLiteral("BookChartPageReportBuilderSectionType");
    // The class name may be left empty for a section that readProperties() fills in afterwards.
    explicit BookChartPageReportBuilderSection(const QString &chartBuilderClassName = QString(),
                                               QObject *parent = nullptr);

    QString type() const override { return TypeName; }
    // Being a leaf also makes BookController::updateReportBuilderSection() leave this section
    // alone, so persons are set through setPersonUniqueIDs().
    bool isLeafNode() const override { return true; }
    QString chartBuilderClassName() const { return m_chartBuilderClassName; }
    QStringList personUniqueIDs() const { return m_personUniqueIDs; }
    void setPersonUniqueIDs(const QStringList &uniqueIDs);

    QString bookContentsListIconName() const override;
    QString defaultTitle() const override;
    QString bookContentsListSubTitle() const override;
    QList<QVariantMap> warnings() const override;
    // BookController::addSection() hands this on to the view delegate when the new section is
    // announced.
    bool needsConfigurationWhenAdded() const override { return true; }
    bool isEditable() const override { return false; }
    static QStringList availableChartBuilderClasses();

    void writeProperties(QCborMap &map) const override;
    bool readProperties(const QCborMap &map, QString *error) override;

private:
    QString m_chartBuilderClassName;
    // Holds unique IDs, not object pointers, so a person who no longer exists can still be listed
    // here and is reported by warnings().
    QStringList m_personUniqueIDs;
};
