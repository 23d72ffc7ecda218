#pragma once

#include "EditVocabularySheet.h"

#include <QLineEdit>

// The database's source repositories: name and details edited in place, added (selected, with
// the cursor in the name field) and removed at once; the sources that used a removed repository
// lose their link.
class EditSourceRepositoriesSheet : public EditVocabularySheet
{
    Q_OBJECT
public:
    static inline const QString SourceRepositoriesChangedNotificationName =
        QStringLiteral("SourceRepositoriesChanged");

    explicit EditSourceRepositoriesSheet(ManagedObjectContext *context, QObject *parent = nullptr);

    QString nibName() const override { return QStringLiteral("EditSourceRepositoriesSheet"); }
    QString titleForHeader() const override;
    bool isResizable() const override { return true; }
    QSize minSheetSize() const override { return QSize(766, 500); }
    QSize maxSheetSize() const override { return QSize(766, 1200); }
    QLineEdit *nameTextField() const { return m_nameTextField; }

    void add() override;
    void remove() override;

protected:
    bool loadNibNamed(const QString &name) override;

private:
    void showSelectedName();

    QPointer<QLineEdit> m_nameTextField;
};
