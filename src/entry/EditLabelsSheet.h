#pragma once

#include "EditVocabularySheet.h"

// The database's labels: edited in place, added, and removed after a question that "do not ask
// again" silences.
class EditLabelsSheet : public EditVocabularySheet
{
    Q_OBJECT
public:
    static inline const QString LabelsChangedNotificationName = QStringLiteral("LabelsChanged");
    static inline const QString DeleteLabelQuestionIdentifier = QStringLiteral("DeleteLabelAlert");

    explicit EditLabelsSheet(ManagedObjectContext *context, QObject *parent = nullptr);

    QString nibName() const override { return QStringLiteral("EditLabelsSheet"); }
    QString titleForHeader() const override;
    bool isResizable() const override { return true; }
    QSize minSheetSize() const override { return QSize(450, 500); }

    void add() override;
    void remove() override;
    // The labels are removed (after the question was answered with OK).
    void removeLabels(const ObjectList &labels);

protected:
    bool loadNibNamed(const QString &name) override;
};
